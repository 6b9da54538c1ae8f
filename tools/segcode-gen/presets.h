#pragma once

#include <optional>
#include <string_view>

#include "core/pattern_entry.h"

namespace segcode {

/// The standard pattern sets the tool can write as a list.
enum class Preset { Digits, Hex, Letters, Ascii };

/// The preset of a command-line name ("digits", "hex", "letters", "ascii").
std::optional<Preset> PresetByName(std::string_view name);

/// The preset's entries, one per character in ascending code order, each under its character code.
PatternList PresetList(Preset preset);

}  // namespace segcode
