#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/pattern_entry.h"
#include "core/port_bit_map.h"

namespace segcode {

/// One problem of a list entry; line is the entry's 1-based position, its line in the list file.
struct ListProblem {
  std::size_t line;
  std::string message;
  bool operator==(const ListProblem&) const = default;
};

/// Every entry whose code does not convert, whose code an earlier entry already uses, whose code lies outside
/// 0 to 255, or whose segment digits are not all "0" or "1" (a missing digit included), in list order.
std::vector<ListProblem> CheckPatternList(const PatternList& list);

/// One problem of a wiring slot; the message quotes the slot's Windows-1251 text.
struct WiringProblem {
  std::size_t bit;
  std::string message;
  bool operator==(const WiringProblem&) const = default;
};

/// Every wiring slot that gives "?" in the register digits, BIT0 first.
std::vector<WiringProblem> CheckWiring(const PortBitMap& map);

}  // namespace segcode
