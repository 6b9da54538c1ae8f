#pragma once

#include <string>
#include <string_view>

#include "core/pattern_entry.h"

namespace segcode {

/// The entries of a list file's bytes: the text ends before a byte 0; CR LF, CR and LF each end one line.
PatternList ParsePatternListText(std::string_view bytes);

/// The list's file text: every entry followed by CR LF.
std::string FormatPatternListText(const PatternList& list);

/// Throws StorageError "Cannot open file "<full path>". <reason>".
PatternList ReadPatternListFile(const std::string& path);

/// Replaces the file through a FileReplacement; throws StorageError "Cannot create file "<full path>". <reason>"
/// or "Cannot write file "<full path>". <reason>".
void WritePatternListFile(const std::string& path, const PatternList& list);

}  // namespace segcode
