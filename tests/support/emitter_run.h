#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/emitters.h"

namespace segcode::test {

/// The three texts, for the tests that hold each of them to the same rules.
using EmitterKind = CodeFormat;

inline constexpr EmitterKind kEveryEmitter[] = {EmitterKind::ValueFunction, EmitterKind::MapArray,
                                                EmitterKind::PortWrite};

/// Receives each line as it is complete, without its line end.
using LineCallback = std::function<void(std::string_view line)>;

/// Runs the one emitter entry on a list, as the window does; `registerName` counts for the port text only.
void RunEmitter(EmitterKind kind, const PatternList& list, const PortBitMap& map, DisplayMode mode,
                std::string_view registerName, const LineCallback& onLine);

/// The lines an emitter delivers before the first entry line.
std::size_t OpeningLineCount(EmitterKind kind);

/// The lines an emitter delivers after the last entry line.
std::size_t ClosingLineCount(EmitterKind kind);

}  // namespace segcode::test
