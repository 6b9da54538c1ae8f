#include "port_bit_map.h"

#include <cstring>

#include "segment_state.h"

namespace segcode {

// Each slot is judged by itself, so one odd slot never shifts the meaning of its neighbours: an empty slot is
// unknown, a longer one counts by its first character.
RegisterWiring RegisterWiringOf(const PortBitMap& map) {
  RegisterWiring wiring{};
  for (std::size_t i = 0; i < wiring.from.size(); ++i) {
    const std::string& slot = map.slots[map.slots.size() - 1 - i];  // BIT7 is written first
    const char first = slot.empty() ? '?' : slot.front();
    wiring.from[i] = static_cast<std::uint8_t>(kSegmentCount + i);
    wiring.otherwise[i] = '?';
    if (first == '0' || first == '1') {
      wiring.otherwise[i] = first;  // constants ignore the entry and the polarity
    } else if (first >= 'a' && first <= 'h') {
      wiring.from[i] = static_cast<std::uint8_t>(first - 'a');
    }
  }
  return wiring;
}

RegisterDigits AssembleRegisterDigits(std::string_view digits, const PortBitMap& map, DisplayMode mode) {
  return AssembleRegisterDigits(digits, RegisterWiringOf(map), mode);
}

RegisterDigits AssembleRegisterDigits(std::string_view digits, const RegisterWiring& wiring, DisplayMode mode) {
  // The polarity: with Inverse, "0" becomes "1" and every other digit "0".
  const auto polar = [mode](char digit) { return mode == DisplayMode::Direct ? digit : digit == '0' ? '1' : '0'; };
  RegisterDigits result;
  if (digits.size() >= kSegmentCount) {
    // Every segment has its digit. The digits and then the bits' own characters stand in one row, where each bit is
    // one look-up wherever it comes from (bench_segcode_gen).
    std::array<char, 2 * kSegmentCount> row{};
    for (std::size_t at = 0; at < kSegmentCount; ++at) row[at] = polar(digits[at]);
    std::memcpy(row.data() + kSegmentCount, wiring.otherwise.data(), kSegmentCount);
    for (std::size_t i = 0; i < result.chars.size(); ++i) result.chars[i] = row[wiring.from[i]];
    return result;
  }
  for (std::size_t i = 0; i < result.chars.size(); ++i) {
    // A segment the entry lacks gives the bit's own character, as a constant or an unknown slot does.
    const std::size_t from = wiring.from[i];
    result.chars[i] = from < digits.size() ? polar(digits[from]) : wiring.otherwise[i];
  }
  return result;
}

std::optional<char> CharacterComment(std::int32_t code) {
  if (code <= 32) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace segcode
