/*
 * Opens a path or takes standard input, reads it to the end, and turns a system error into a
 * StorageError whose message start was prepared beforehand.
 */
#include "tool_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/safe_file.h"
#include "storage/storage_error.h"
#include "text_io.h"

namespace segcode {

ToolInput::ToolInput(const std::optional<std::string>& path) : m_readFailure(std::string(kStandardInputFailure)) {
  if (!path) return;
  m_readFailure = OpenFailure(*path);
  // Opened blocking, as cat opens it: a FIFO waits here for its writer.
  const int fd = ::open(path->c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw StorageError(m_readFailure + SystemReason(errno));
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    // open() accepts a folder for reading, so the refusal has to be made here.
    error = EISDIR;
  }
  // A throwing constructor never reaches the destructor, so the descriptor is closed here; close()
  // may change errno, hence the saved copy.
  if (error != 0) {
    ::close(fd);
    throw StorageError(m_readFailure + SystemReason(error));
  }
  m_fd = fd;
  m_owned = true;
}

ToolInput::~ToolInput() {
  // Standard input is not owned and stays open.
  if (m_owned) ::close(m_fd);
}

std::string ReadToolInput(const std::optional<std::string>& path) {
  const ToolInput input(path);
  std::string bytes;
  if (!ReadAllBytes(input.Descriptor(), bytes)) throw StorageError(input.ReadFailure() + SystemReason(errno));
  return bytes;
}

}  // namespace segcode
