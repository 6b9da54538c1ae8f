#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace segcode {

/// The wiring of the eight register bits: slots[0] is BIT0. A slot normally holds one character:
/// "0", "1" or a segment letter "a".."h"; an empty slot is unknown, a longer one counts by its first character.
struct PortBitMap {
  std::array<std::string, 8> slots;
  bool operator==(const PortBitMap&) const = default;
};

/// Direct: common cathode, a lit segment is a 1 bit. Inverse: common anode, a lit segment is a 0 bit.
enum class DisplayMode { Direct, Inverse };

/// The eight characters written after "0b" for one entry, BIT7 first.
struct RegisterDigits {
  std::array<char, 8> chars{};
  bool operator==(const RegisterDigits&) const = default;
  std::string_view View() const { return {chars.data(), chars.size()}; }
};

/// The register digits of an entry's segment digits (EntryDigits) for a wiring and polarity.
/// A missing digit gives "?" in both modes. Cannot fail.
RegisterDigits AssembleRegisterDigits(std::string_view digits, const PortBitMap& map, DisplayMode mode);

/// The character that decides each register bit, BIT7 first: a slot's first character, "?" for an empty slot.
using SlotCharacters = std::array<char, 8>;

SlotCharacters SlotCharactersOf(const PortBitMap& map);

/// The same, with the wiring's slot characters taken once for a whole list.
RegisterDigits AssembleRegisterDigits(std::string_view digits, const SlotCharacters& slots, DisplayMode mode);

/// The comment character of a code: the byte of its low eight bits when the code is above 32, else none.
std::optional<char> CharacterComment(std::int32_t code);

}  // namespace segcode
