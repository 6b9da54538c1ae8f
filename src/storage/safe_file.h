#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace segcode {

/// Replaces the file at `path` with `bytes` without ever leaving a half-written target: a temporary file in the
/// same folder is written and flushed, then renamed over the target, and the folder is flushed. A symbolic link is
/// followed, the old permission bits are kept, and an existing file that may not be written is refused.
/// Throws StorageError "Cannot create file "<full path>". <reason>" or "Stream write error"; on failure the target
/// is exactly as it was and no temporary file is left.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

/// The same, with the new text handed over piece by piece: `nextPiece` is called until it gives an empty piece, and
/// each piece it gives must stay valid until the next call. A long text is so written without ever being held whole.
void ReplaceFileContentsWith(const std::string& path, const std::function<std::string_view()>& nextPiece);

/// The path made absolute against the current folder, for messages ("a/./b" becomes "<cwd>/a/b").
std::string FullPathForMessage(const std::string& path);

/// The system's text for an error number, without the blanks, line breaks and full stops at its end.
std::string SystemReason(int error);

/// All bytes of the file at `path`, read in one piece; throws StorageError "Cannot open file "<full path>". <reason>".
std::string ReadWholeFile(const std::string& path);

/// The bytes of a regular file, at most as many as its size when opened; nullopt when it is missing, not a regular
/// file or cannot be read. The limit keeps a file that grows while it is read from growing our memory too.
std::optional<std::string> ReadRegularFileBounded(const std::string& path, int* error = nullptr);

}  // namespace segcode
