#include "port_bit_map.h"

namespace segcode {
namespace {

// Each slot is judged by itself, so one odd slot never shifts the meaning of its neighbours.
char BitCharacter(std::string_view slot, std::string_view digits, DisplayMode mode) {
  if (slot.empty()) return '?';
  const char c = slot.front();
  if (c == '0' || c == '1') return c;
  if (c < 'a' || c > 'h') return '?';
  const auto index = static_cast<std::size_t>(c - 'a');
  if (index >= digits.size()) return '?';  // the entry is too short to hold this segment's digit
  const char digit = digits[index];
  if (mode == DisplayMode::Direct) return digit;
  return digit == '0' ? '1' : '0';
}

}  // namespace

RegisterDigits AssembleRegisterDigits(std::string_view digits, const PortBitMap& map, DisplayMode mode) {
  RegisterDigits result;
  for (std::size_t bit = 0; bit < map.slots.size(); ++bit) {
    result.chars[map.slots.size() - 1 - bit] = BitCharacter(map.slots[bit], digits, mode);
  }
  return result;
}

std::optional<char> CharacterComment(std::int32_t code) {
  if (code <= 32) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace segcode
