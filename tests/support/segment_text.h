#pragma once

#include <string>
#include <string_view>

#include "core/segment_state.h"

namespace segcode::test {

/// The state with the segments named in `lit` lit ("abc": a, b and c), the others dark.
SegmentState StateOf(std::string_view lit);

/// The state that entry digits describe ("10100000": segment a first, '1' lit); missing digits are dark.
SegmentState FromDigits(std::string_view digits);

/// A state as entry digits, segment a first, so that failures read like list entries.
std::string Digits(const SegmentState& state);

}  // namespace segcode::test
