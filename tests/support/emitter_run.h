#pragma once

#include <cstddef>
#include <string_view>

#include "core/emitters.h"

namespace segcode::test {

/// The three emitters, for the tests that hold each of them to the same rules.
enum class EmitterKind { ValueFunction, MapArray, PortWrite };

inline constexpr EmitterKind kEveryEmitter[] = {EmitterKind::ValueFunction, EmitterKind::MapArray,
                                                EmitterKind::PortWrite};

/// Runs one emitter; `registerName` counts for PortWriteEmitter only.
void RunEmitter(EmitterKind kind, const PatternList& list, const PortBitMap& map, DisplayMode mode,
                std::string_view registerName, LineSink sink);

/// The lines an emitter delivers before the first entry line.
std::size_t OpeningLineCount(EmitterKind kind);

/// The lines an emitter delivers after the last entry line.
std::size_t ClosingLineCount(EmitterKind kind);

}  // namespace segcode::test
