#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace segcode {

/// The codes a pattern is given in the window: one byte of the 8-bit code page.
inline constexpr int kLowestCode = 0;
inline constexpr int kHighestCode = 255;

/// The wiring of a run without settings: segment a on BIT0 up to h on BIT7, one character per slot, BIT0 first.
inline constexpr std::string_view kDefaultWiring = "abcdefgh";

/// The eight slot texts of a wiring written one character per slot, BIT0 first; slots past the text stay empty.
inline std::array<std::string, 8> WiringSlots(std::string_view characters) {
  std::array<std::string, 8> slots;
  for (std::size_t bit = 0; bit < slots.size() && bit < characters.size(); ++bit) slots[bit].assign(1, characters[bit]);
  return slots;
}

}  // namespace segcode
