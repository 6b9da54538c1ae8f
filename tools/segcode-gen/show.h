#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/pattern_entry.h"

namespace segcode {

/// The list's patterns drawn as small seven-segment figures with their point, each labelled below with its code
/// and (when it has a printable one) its character, as many side by side as `width` columns hold. The lines are in
/// UTF-8 (box-drawing strokes) or, with `utf8` false, in ASCII with the label characters as Windows-1251 bytes.
/// A segment is lit where the entry's digit is "1", as the window shows a recalled entry. Throws ConversionError
/// for an entry whose code does not convert.
std::vector<std::string> DrawPatterns(const PatternList& list, std::size_t width, bool utf8);

}  // namespace segcode
