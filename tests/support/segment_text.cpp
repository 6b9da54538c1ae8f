/*
 * Converts between segment states and two short notations, segment letters and entry digits.
 */
#include "support/segment_text.h"

#include <cstddef>

namespace segcode::test {

SegmentState StateOf(std::string_view lit) {
  SegmentState state;
  // 'a' gives index 0 and 'c' index 2; at() throws for a character outside the range.
  for (const char segment : lit) state.lit.at(static_cast<std::size_t>(segment - 'a')) = true;
  return state;
}

SegmentState FromDigits(std::string_view digits) {
  SegmentState state;
  for (std::size_t i = 0; i < kSegmentCount && i < digits.size(); ++i) state.lit[i] = digits[i] == '1';
  return state;
}

std::string Digits(const SegmentState& state) {
  std::string out;
  for (const bool lit : state.lit) out += lit ? '1' : '0';
  return out;
}

}  // namespace segcode::test
