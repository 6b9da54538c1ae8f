#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "port_bit_map.h"

namespace segcode {

/// A wiring resolved once for many entries, so that each entry's register digits come from a few register
/// operations on its eight digits. Gives exactly what AssembleRegisterDigits gives.
struct RegisterPlan {
  /// For each register digit, BIT7 first: the bit offset of its segment's digit in the packed digits.
  std::array<std::uint8_t, 8> shift{};
  /// The register digits that carry a segment (0xFF bytes), and the fixed characters of all others.
  std::uint64_t segmentBytes = 0;
  std::uint64_t fixedBytes = 0;
};

RegisterPlan PlanRegisterDigits(const PortBitMap& map);

RegisterDigits ApplyRegisterPlan(const RegisterPlan& plan, std::string_view digits, DisplayMode mode);

/// The register digits for one wiring and polarity, made for long lists: entries whose eight digits are all "0"
/// or "1" (every entry this system writes) are looked up by their lit segments, four at a time; any other entry
/// goes through the plan. Gives exactly what AssembleRegisterDigits gives.
class RegisterTable final {
 public:
  RegisterTable(const PortBitMap& map, DisplayMode mode);

  RegisterDigits Digits(std::string_view digits) const;

 private:
  RegisterPlan m_plan;
  DisplayMode m_mode;
  // Packed register digits by segments a..d lit (with the fixed slots) and by segments e..h lit.
  std::array<std::uint64_t, 16> m_byLowSegments{};
  std::array<std::uint64_t, 16> m_byHighSegments{};
};

}  // namespace segcode
