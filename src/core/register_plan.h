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

}  // namespace segcode
