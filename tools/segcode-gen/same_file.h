#pragma once

#include "options.h"

namespace segcode {

/// Throws UsageError when the output file is one of the inputs (the list, the settings file, the table, or the
/// file that standard input reads): the same device and inode, links followed, so that a run never replaces what
/// it reads. An output that does not exist yet is no input.
void RefuseOutputOverInput(const ToolOptions& options);

}  // namespace segcode
