/*
 * Spells one register byte as C source text in a fixed buffer. Binary copies the eight digits
 * behind "0b"; hex first folds them into a number, which only works when each is "0" or "1", so
 * the first other digit ends the call with an exception.
 */
#include "register_constant.h"

#include <string>

namespace segcode {

RegisterConstant FormRegisterConstant(std::string_view entry, const RegisterDigits& digits, ConstantRadix radix) {
  RegisterConstant constant;
  constant.chars[0] = '0';
  if (radix == ConstantRadix::Binary) {
    constant.chars[1] = 'b';
    for (std::size_t at = 0; at < digits.chars.size(); ++at) constant.chars[2 + at] = digits.chars[at];
    constant.size = 2 + digits.chars.size();
    return constant;
  }
  unsigned value = 0;
  for (std::size_t at = 0; at < digits.chars.size(); ++at) {
    const char digit = digits.chars[at];
    if (digit != '0' && digit != '1') {
      const std::size_t bit = digits.chars.size() - 1 - at;  // the digits are written BIT7 first
      throw NoHexFormError("'" + std::string(entry) + "' has no hex form: BIT" + std::to_string(bit) + " is '" +
                           std::string(1, digit) + "'");
    }
    // BIT7 comes in first and ends up highest: "00111111" gives 63, whose halves 3 and 15 are
    // written as "3F".
    value = value << 1 | (digit == '1' ? 1U : 0U);
  }
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  constant.chars[1] = 'x';
  constant.chars[2] = kHexDigits[value >> 4];
  constant.chars[3] = kHexDigits[value & 0xF];
  constant.size = 4;
  return constant;
}

}  // namespace segcode
