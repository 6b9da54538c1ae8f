#pragma once

#include <string>
#include <string_view>

#include "core/pattern_entry.h"

namespace segcode {

/// The entries of a list file's bytes: the text ends before a byte 0; CR LF, CR and LF each end one line.
PatternList ParsePatternListText(std::string_view bytes);

/// The list's file text: every entry followed by CR LF.
std::string FormatPatternListText(const PatternList& list);

/// Reads a list file; throws StorageError "Cannot open file "<full path>". <reason>".
PatternList ReadPatternListFile(const std::string& path);

/// Writes a list file, replacing it safely; throws StorageError "Cannot create file "<full path>". <reason>"
/// or "Stream write error", and leaves an existing file as it was on failure.
void WritePatternListFile(const std::string& path, const PatternList& list);

}  // namespace segcode
