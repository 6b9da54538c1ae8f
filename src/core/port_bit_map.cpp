#include "port_bit_map.h"

namespace segcode {
namespace {

char RegisterDigit(char slot, std::string_view digits, DisplayMode mode) {
  if (slot == '0' || slot == '1') return slot;  // constants ignore the entry and the polarity
  if (slot < 'a' || slot > 'h') return '?';
  const auto segment = static_cast<std::size_t>(slot - 'a');
  if (segment >= digits.size()) return '?';  // a short entry lacks this segment's digit
  if (mode == DisplayMode::Direct) return digits[segment];
  return digits[segment] == '0' ? '1' : '0';
}

}  // namespace

// Each slot is judged by itself, so one odd slot never shifts the meaning of its neighbours: an empty slot is
// unknown, a longer one counts by its first character.
SlotCharacters SlotCharactersOf(const PortBitMap& map) {
  SlotCharacters slots{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string& slot = map.slots[map.slots.size() - 1 - i];  // BIT7 is written first
    slots[i] = slot.empty() ? '?' : slot.front();
  }
  return slots;
}

RegisterDigits AssembleRegisterDigits(std::string_view digits, const PortBitMap& map, DisplayMode mode) {
  return AssembleRegisterDigits(digits, SlotCharactersOf(map), mode);
}

RegisterDigits AssembleRegisterDigits(std::string_view digits, const SlotCharacters& slots, DisplayMode mode) {
  RegisterDigits result;
  for (std::size_t i = 0; i < slots.size(); ++i) result.chars[i] = RegisterDigit(slots[i], digits, mode);
  return result;
}

std::optional<char> CharacterComment(std::int32_t code) {
  if (code <= 32) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace segcode
