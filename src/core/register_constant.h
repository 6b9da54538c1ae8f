#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "port_bit_map.h"

namespace segcode {

/// How the generated text writes an entry's register byte: "0b00111111" (binary constants are an extension of
/// many compilers before C23) or "0x3F" (which every C compiler takes).
enum class ConstantRadix { Binary, Hex };

/// Raised when an entry's register byte has no hex form: one of its register digits is not "0" or "1" (a slot
/// that gives "?", or an entry digit of another character). what() names the entry and the bit.
class NoHexFormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The C constant of one register byte, at most ten characters.
struct RegisterConstant {
  std::array<char, 10> chars{};
  std::size_t size = 0;
  std::string_view View() const { return {chars.data(), size}; }
};

/// The constant of `digits` (the register digits of `entry`) in the radix; throws NoHexFormError for Hex when a
/// digit is neither "0" nor "1". Binary writes the digits as they are, whatever they hold.
RegisterConstant FormRegisterConstant(std::string_view entry, const RegisterDigits& digits, ConstantRadix radix);

}  // namespace segcode
