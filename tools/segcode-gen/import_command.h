#pragma once

#include "core/pattern_entry.h"
#include "core/port_bit_map.h"
#include "options.h"

namespace segcode {

/// The pattern list of the table that --import names, read with its headers, -D names, table choice and codes.
/// Throws TableImportError for the table, StorageError for a file that cannot be read.
PatternList ImportedList(const ToolOptions& options, const PortBitMap& wiring);

}  // namespace segcode
