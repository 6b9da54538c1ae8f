#pragma once

#include <string>
#include <string_view>

namespace segcode {

/// Replaces the file at `path` with `bytes` without ever leaving a half-written target: a temporary file in the
/// same folder is written and flushed, then renamed over the target, and the folder is flushed. A symbolic link is
/// followed, the old permission bits are kept, and an existing file that may not be written is refused.
/// Throws StorageError "Cannot create file "<full path>". <reason>" or "Stream write error"; on failure the target
/// is exactly as it was and no temporary file is left.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace segcode
