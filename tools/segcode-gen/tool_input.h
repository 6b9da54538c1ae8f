#pragma once

#include <unistd.h>

#include <optional>
#include <string>

namespace segcode {

/// An input of segcode-gen, read as cat reads it: a regular file, a FIFO or pipe (`<(cmd)`, /dev/stdin), a character
/// device; only a folder is refused. Without a path it is standard input. (The window's readers refuse FIFOs, so that
/// it never waits at start-up; a command line that names one means it.)
class ToolInput final {
 public:
  /// Throws StorageError "Cannot open file "<full path>". <reason>".
  explicit ToolInput(const std::optional<std::string>& path);
  ToolInput(const ToolInput&) = delete;
  ToolInput& operator=(const ToolInput&) = delete;
  ~ToolInput();

  int Descriptor() const { return m_fd; }
  /// The start of a read error's message, to which the system's reason is appended.
  const std::string& ReadFailure() const { return m_readFailure; }

 private:
  int m_fd = STDIN_FILENO;
  bool m_owned = false;
  std::string m_readFailure;
};

/// All bytes of the input at `path` (standard input without one), opened as ToolInput opens it. Throws StorageError.
std::string ReadToolInput(const std::optional<std::string>& path);

}  // namespace segcode
