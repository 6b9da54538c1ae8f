#pragma once

#include "entry_source.h"
#include "generation_inputs.h"
#include "line_sink.h"

namespace segcode {

/// The three C texts: the switch function ValueToSegment that returns the register byte for a code, the constant
/// array LED_MAP of register bytes in list order, and the function ValueToSegment that writes the register byte
/// into the named register.
enum class CodeFormat { ValueFunction, MapArray, PortWrite };

/// Writes one text of the entries into the sink, each line as soon as it is complete. An entry whose code does not
/// convert stops it with ConversionError; for Hex, an entry whose register digits are not all "0" or "1" stops it
/// with NoHexFormError (after its code was read). Either way the lines before that entry were delivered and nothing
/// of its own line was.
void Emit(CodeFormat format, const GenerationInputs& inputs, EntrySource& entries, LineSink& sink);

}  // namespace segcode
