#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/port_bit_map.h"

namespace segcode {

/// Where the problems of the list's entries go, as they are found.
class ListProblemSink {
 public:
  virtual ~ListProblemSink() = default;
  /// One problem of the entry on `line` (its 1-based position, its line in the list file); the message is valid
  /// during the call only. It quotes the entry's Windows-1251 text unless `plain`: then it is ASCII without control
  /// characters, and needs neither conversion nor escapes.
  virtual void Problem(std::size_t line, std::string_view message, bool plain) = 0;
};

/// Checks a list entry by entry, in list order, holding nothing of an entry once it is checked but the first line
/// of each code and the message that repeats it: a fixed table, whatever the list's length. Reports every entry whose
/// code does not convert, whose code an earlier entry already uses, whose code lies outside 0 to 255, or whose segment
/// digits are not all "0" or "1" (a missing digit included).
class ListChecker final {
 public:
  ListChecker();
  /// Checks the next entry, on line 1 for the first and one line further for each next.
  void Check(std::string_view entry, ListProblemSink& sink);

 private:
  void CheckDigits(std::string_view entry, ListProblemSink& sink);

  std::size_t m_line = 0;
  struct FirstUse {
    std::size_t line = 0;  // 0 while no entry had the code
    std::string repeated;  // the message for the entries after it, once one came
  };
  // The first use of each code a code text can spell.
  std::vector<FirstUse> m_firstUse;
  std::string m_message;
};

/// One problem of a wiring slot; the message quotes the slot's Windows-1251 text.
struct WiringProblem {
  std::size_t bit;
  std::string message;
  bool operator==(const WiringProblem&) const = default;
};

/// Every wiring slot that gives "?" in the register digits, BIT0 first.
std::vector<WiringProblem> CheckWiring(const PortBitMap& map);

}  // namespace segcode
