#pragma once

#include <string_view>

#include "entry_source.h"
#include "line_sink.h"
#include "pattern_entry.h"
#include "port_bit_map.h"
#include "register_constant.h"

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

/// The same three texts from entries handed over one at a time, with the register byte in the given radix, written
/// straight into the writer's text. For Hex, an entry whose register digits are not all "0" or "1" stops the emitter
/// with NoHexFormError, after its code was read and after the lines before it were delivered, as a code that does not
/// convert does. A failing entry leaves nothing of its line in the writer's text.
void ValueFunctionEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                          LineWriter& writer);
void MapArrayEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                     LineWriter& writer);
void PortWriteEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                      std::string_view registerName, LineWriter& writer);

}  // namespace segcode
