#include "port_bit_map.h"

#include <algorithm>

namespace segcode {
namespace {

// The register digit of one slot character, from the entry's digits after the polarity was applied.
char RegisterDigit(char slot, std::string_view digits) {
  if (slot == '0' || slot == '1') return slot;  // constants ignore the entry and the polarity
  if (slot < 'a' || slot > 'h') return '?';
  const auto segment = static_cast<std::size_t>(slot - 'a');
  return segment < digits.size() ? digits[segment] : '?';  // a short entry lacks this segment's digit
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
  // First the polarity: with Inverse, "0" becomes "1" and every other digit "0".
  std::array<char, 8> polarized{};
  const std::size_t count = std::min(digits.size(), polarized.size());
  for (std::size_t i = 0; i < count; ++i) {
    polarized[i] = mode == DisplayMode::Direct ? digits[i] : digits[i] == '0' ? '1' : '0';
  }
  // Then each register bit by its slot character.
  RegisterDigits result;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    result.chars[i] = RegisterDigit(slots[i], std::string_view(polarized.data(), count));
  }
  return result;
}

std::optional<char> CharacterComment(std::int32_t code) {
  if (code <= 32) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace segcode
