#include "tool_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/safe_file.h"
#include "storage/storage_error.h"

namespace segcode {
namespace {

std::string CannotOpen(const std::string& path) {
  return "Cannot open file \"" + FullPathForMessage(path) + "\". ";
}

}  // namespace

ToolInput::ToolInput(const std::optional<std::string>& path) : m_readFailure("Cannot read standard input. ") {
  if (!path) return;
  m_readFailure = CannotOpen(*path);
  // Opened blocking, as cat opens it: a FIFO waits here for its writer.
  const int fd = ::open(path->c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw StorageError(m_readFailure + SystemReason(errno));
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  }
  if (error != 0) {
    ::close(fd);
    throw StorageError(m_readFailure + SystemReason(error));
  }
  m_fd = fd;
  m_owned = true;
}

ToolInput::~ToolInput() {
  if (m_owned) ::close(m_fd);
}

std::string ReadToolInput(const std::string& path) {
  const ToolInput input(path);
  std::string bytes;
  if (!ReadAllBytes(input.Descriptor(), bytes)) throw StorageError(input.ReadFailure() + SystemReason(errno));
  return bytes;
}

}  // namespace segcode
