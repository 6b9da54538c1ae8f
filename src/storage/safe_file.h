#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace segcode {

/// A replacement of the file at `path` in progress.
///
/// Wherever the folder allows it, the new text goes to a temporary file beside the target (".NAME.tmp-XXXXXXXX"),
/// and Commit flushes it to disk, renames it over the target and flushes the folder: the target holds its old text
/// or the whole new one, whatever happens, a crash included. A symbolic link is followed, the old permission bits
/// are kept, an existing file that may not be written is refused, and temporary files that a crashed writer left
/// behind are removed by the next replacement that succeeds.
///
/// A name too long for the usual temporary name gets a temporary name cut to fit; every name is used relative to the
/// folder, so a path up to the system's limit can be replaced.
///
/// When the folder refuses the temporary file (EACCES, EPERM, EROFS) but the target opens for writing, the text is
/// held in memory and Commit writes it into the target in place (reserve the whole length, write over the old text,
/// cut after it, flush): a failure before Commit, a full disk or a size limit still leave the old text; a crash or
/// a kill during the write may leave a mix of the new text and the end of the old one.
///
/// A character device is written in place as the text comes. Anything else that is not a regular file (a FIFO, a
/// socket) is refused, so that no write waits for a reader.
class FileReplacement final {
 public:
  /// Throws StorageError "Cannot create file "<full path>". <reason>".
  explicit FileReplacement(const std::string& path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  /// Without a Commit that succeeded: removes the temporary file and leaves the target untouched.
  ~FileReplacement();

  /// Throws StorageError "Cannot write file "<full path>". <reason>" when the system takes fewer bytes; the
  /// replacement is then spoiled, and every later Write and Commit throws the same.
  void Write(std::string_view bytes);
  /// Puts the new text in place. Throws StorageError "Cannot write file ...", or "Cannot create file ..." when the
  /// rename is refused; the target is then as it was (but see the in-place fallback above). Once only: a second
  /// Commit throws.
  void Commit();

 private:
  enum class Mode { Temporary, InPlace, Device };

  void CommitTemporary();
  void CommitInPlace();
  [[noreturn]] void Fail(int error);
  void Discard();

  std::string m_path;      // as given, for messages
  std::string m_target;    // symbolic links followed
  int m_folderFd = -1;     // the target's folder, O_PATH
  std::string m_tempName;  // in that folder; empty once renamed, or when there is none
  int m_fd = -1;
  int m_keptBits = -1;  // the old file's permission bits, for the temporary file; -1 for a new file
  Mode m_mode = Mode::Temporary;
  std::string m_held;     // the text, in place mode only
  std::string m_failure;  // the message of the failure that spoiled the replacement, if any
};

/// Replaces the file at `path` with `bytes` through a FileReplacement.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

/// The same, with the new text handed over piece by piece: `nextPiece` is called until it gives an empty piece, and
/// each piece it gives must stay valid until the next call. A long text is so written without ever being held whole.
/// Whatever `nextPiece` throws passes through, and the target stays as it was.
void ReplaceFileContentsWith(const std::string& path, const std::function<std::string_view()>& nextPiece);

/// All bytes of the regular file at `path`, read to its end. Anything else is refused: a folder, and a device or
/// FIFO, whose reading might never end or wait for ever. Throws StorageError
/// "Cannot open file "<full path>". <reason>".
std::string ReadWholeFile(const std::string& path);

/// The regular file at `path`, open for reading, refused as ReadWholeFile refuses it; closed at the end of its life.
class InputFile final {
 public:
  /// Throws StorageError "Cannot open file "<full path>". <reason>".
  explicit InputFile(const std::string& path);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();
  int Descriptor() const { return m_fd; }

 private:
  int m_fd;
};

/// Reads `fd` to its end, appending to `bytes`; false (errno set) on a read error.
bool ReadAllBytes(int fd, std::string& bytes);

/// One read of at most `room` bytes into `into`, resumed after an interruption: the count read, 0 at the end, or -1
/// (errno set) on a read error.
long ReadSomeBytes(int fd, char* into, std::size_t room);

/// Writes every byte to `fd`, resuming after interruptions and short writes; false (errno set) when the system
/// takes fewer.
bool WriteAllBytes(int fd, std::string_view bytes);

/// The path made absolute against the current folder, for messages ("a/./b" becomes "<cwd>/a/b").
std::string FullPathForMessage(const std::string& path);

/// "Cannot open file "<full path>". ", which the system's reason completes: a file that cannot be opened or read.
std::string OpenFailure(const std::string& path);

/// The system's text for an error number, without the blanks, line breaks and full stops at its end.
std::string SystemReason(int error);

}  // namespace segcode
