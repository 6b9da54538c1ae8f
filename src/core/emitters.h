#pragma once

#include <string_view>

#include "line_sink.h"
#include "pattern_entry.h"
#include "port_bit_map.h"

namespace segcode {

/// The switch function ValueToSegment that returns the register byte for a code.
/// Lines go to the sink as they are complete; an entry whose code does not convert stops the emitter with
/// ConversionError after the lines before it were delivered.
void ValueFunctionEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, LineSink sink);

/// The constant array LED_MAP of register bytes in list order. Same stop-on-error contract.
void MapArrayEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, LineSink sink);

/// The function ValueToSegment that writes the register byte into the named register. Same stop-on-error contract.
void PortWriteEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, std::string_view registerName,
                      LineSink sink);

}  // namespace segcode
