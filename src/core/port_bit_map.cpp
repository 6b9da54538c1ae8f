#include "port_bit_map.h"

namespace segcode {

// Each slot is judged by itself, so one odd slot never shifts the meaning of its neighbours: an empty slot is
// unknown, a longer one counts by its first character.
RegisterWiring RegisterWiringOf(const PortBitMap& map) {
  RegisterWiring wiring{};
  for (std::size_t i = 0; i < wiring.size(); ++i) {
    const std::string& slot = map.slots[map.slots.size() - 1 - i];  // BIT7 is written first
    const char first = slot.empty() ? '?' : slot.front();
    if (first == '0' || first == '1') {
      wiring[i].otherwise = first;  // constants ignore the entry and the polarity
    } else if (first >= 'a' && first <= 'h') {
      wiring[i].segment = static_cast<std::size_t>(first - 'a');
    }
  }
  return wiring;
}

RegisterDigits AssembleRegisterDigits(std::string_view digits, const PortBitMap& map, DisplayMode mode) {
  return AssembleRegisterDigits(digits, RegisterWiringOf(map), mode);
}

RegisterDigits AssembleRegisterDigits(std::string_view digits, const RegisterWiring& wiring, DisplayMode mode) {
  RegisterDigits result;
  for (std::size_t i = 0; i < wiring.size(); ++i) {
    const RegisterBitSource& source = wiring[i];
    if (source.segment >= digits.size()) {
      result.chars[i] = source.otherwise;  // a constant, an unknown slot, or a segment the entry lacks
      continue;
    }
    // The polarity: with Inverse, "0" becomes "1" and every other digit "0".
    const char digit = digits[source.segment];
    result.chars[i] = mode == DisplayMode::Direct ? digit : digit == '0' ? '1' : '0';
  }
  return result;
}

std::optional<char> CharacterComment(std::int32_t code) {
  if (code <= 32) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace segcode
