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

/// Where the eight register bits come from, worked out once for a whole list, BIT7 first: bit i is the digit of the
/// segment `from[i]` (0 for a to 7 for h) when the entry has that digit, else `otherwise[i]`. A constant slot ("0",
/// "1") and an unknown one ("?") name no segment: their `from` is 8 + i, past every digit, which is also the place
/// of `otherwise[i]` when the eight digits and the eight `otherwise` characters stand in one row. A segment slot's
/// `otherwise` is "?", for an entry too short to hold its digit.
struct RegisterWiring {
  std::array<std::uint8_t, 8> from{};
  std::array<char, 8> otherwise{};
};

RegisterWiring RegisterWiringOf(const PortBitMap& map);

/// The same as above, with the wiring worked out once for a whole list.
RegisterDigits AssembleRegisterDigits(std::string_view digits, const RegisterWiring& wiring, DisplayMode mode);

/// The comment character of a code: the byte of its low eight bits when the code is above 32, else none.
std::optional<char> CharacterComment(std::int32_t code);

}  // namespace segcode
