// Safe replacement of a file: temporary file, flush, rename, flush the folder.
#include "safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>

#include "storage_error.h"

namespace segcode {

namespace {

// Symbolic links followed before giving up, as the kernel does.
constexpr int kMaxLinkHops = 40;

// Attempts at a fresh temporary name before giving up.
constexpr int kMaxTempAttempts = 100;

class FileDescriptor final {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }

  int Get() const { return m_fd; }
  bool Valid() const { return m_fd >= 0; }
  /// Closes now; returns false when close reports an error (data may not have reached the file).
  bool Close();

 private:
  int m_fd;
};

bool FileDescriptor::Close() {
  if (m_fd < 0) return true;
  const int result = ::close(m_fd);
  m_fd = -1;
  return result == 0 || errno == EINTR;
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw StorageError("Cannot create file \"" + FullPathForMessage(path) + "\". " + SystemReason(error));
}

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
  throw StorageError("Cannot open file \"" + FullPathForMessage(path) + "\". " + SystemReason(error));
}

[[noreturn]] void ThrowStreamWriteError() {
  throw StorageError("Stream write error");
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links so that the link's target is replaced, not the link. Returns the path of the final
// target (which may not exist yet) or throws with the error that the system would give for the path.
std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) ThrowCannotCreate(path, errno);
    target.resize(static_cast<std::size_t>(length));
    if (target.empty()) ThrowCannotCreate(path, ENOENT);
    current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
  }
  ThrowCannotCreate(path, ELOOP);
}

// Writes every byte; false (errno set) when the system took fewer.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), std::numeric_limits<ssize_t>::max());
    const ssize_t written = ::write(fd, bytes.data(), chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes every piece until the first empty one; false (errno set) when the system took fewer bytes.
bool WritePieces(int fd, const std::function<std::string_view()>& nextPiece) {
  for (std::string_view piece = nextPiece(); !piece.empty(); piece = nextPiece()) {
    if (!WriteAll(fd, piece)) return false;
  }
  return true;
}

std::string TempCandidate(const std::string& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  const unsigned long long mix = ticks ^ (static_cast<unsigned long long>(::getpid()) << 20) ^
                                 (static_cast<unsigned long long>(counter.fetch_add(1)) << 40) ^
                                 static_cast<unsigned long long>(attempt);
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  unsigned long long rest = mix;
  for (int i = 0; i < 8; ++i) {
    suffix += kDigits[rest % 36];
    rest /= 36;
  }
  return FolderOf(target) + "/." + NameOf(target) + ".tmp-" + suffix;
}

// A device, a pipe or a socket cannot be renamed over; such a target is written into directly.
void WriteInPlace(const std::string& path, const std::string& target,
                  const std::function<std::string_view()>& nextPiece) {
  FileDescriptor file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
  if (!file.Valid()) ThrowCannotCreate(path, errno);
  if (!WritePieces(file.Get(), nextPiece)) ThrowStreamWriteError();
  if (!file.Close()) ThrowStreamWriteError();
}

}  // namespace

std::string FullPathForMessage(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  return absolute.lexically_normal().string();
}

std::string SystemReason(int error) {
  std::string reason = std::strerror(error);
  while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\t' || reason.back() == '\r' ||
                             reason.back() == '\n' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  bool given = false;
  ReplaceFileContentsWith(path, [&given, bytes]() -> std::string_view {
    if (given) return {};
    given = true;
    return bytes;
  });
}

void ReplaceFileContentsWith(const std::string& path, const std::function<std::string_view()>& nextPiece) {
  if (path.empty()) ThrowCannotCreate(path, ENOENT);
  const std::string target = ResolveLinks(path);
  if (target.back() == '/') ThrowCannotCreate(path, EISDIR);

  struct stat old {};
  bool exists = false;
  if (::stat(target.c_str(), &old) == 0) {
    exists = true;
  } else if (errno != ENOENT) {
    ThrowCannotCreate(path, errno);
  }

  if (exists) {
    if (S_ISDIR(old.st_mode)) ThrowCannotCreate(path, EISDIR);
    if (!S_ISREG(old.st_mode)) {
      WriteInPlace(path, target, nextPiece);
      return;
    }
    // A rename would replace a file that we may not write; ask the system the same question an open would.
    FileDescriptor probe(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!probe.Valid()) ThrowCannotCreate(path, errno);
  }

  std::string tempPath;
  int tempFd = -1;
  for (int attempt = 0; attempt < kMaxTempAttempts && tempFd < 0; ++attempt) {
    tempPath = TempCandidate(target, attempt);
    tempFd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (tempFd < 0 && errno != EEXIST) ThrowCannotCreate(path, errno);
  }
  if (tempFd < 0) ThrowCannotCreate(path, EEXIST);

  FileDescriptor temp(tempFd);
  const auto discard = [&tempPath, &temp] {
    temp.Close();
    ::unlink(tempPath.c_str());
  };

  if (exists) {
    // Best effort for the owner (only root may give a file away); the permission bits must hold.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(temp.Get(), old.st_uid, old.st_gid);
    }
    if (::fchmod(temp.Get(), old.st_mode & 07777) != 0) {
      const int error = errno;
      discard();
      ThrowCannotCreate(path, error);
    }
  }

  bool written = false;
  try {
    written = WritePieces(temp.Get(), nextPiece) && ::fsync(temp.Get()) == 0 && temp.Close();
  } catch (...) {
    discard();  // whatever gives the pieces failed: the target stays as it was
    throw;
  }
  if (!written) {
    discard();
    ThrowStreamWriteError();
  }

  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    const int error = errno;
    discard();
    ThrowCannotCreate(path, error);
  }

  // The new name must survive a crash too; a folder that cannot be flushed leaves the rename to the system.
  FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Valid()) {
    [[maybe_unused]] const int ignored = ::fsync(folder.Get());
  }
}

std::string ReadWholeFile(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
  if (!file.Valid()) ThrowCannotOpen(path, errno);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) ThrowCannotOpen(path, errno);
  if (S_ISDIR(info.st_mode)) ThrowCannotOpen(path, EISDIR);

  std::string bytes;
  std::size_t filled = 0;
  // The size is only a hint: the file may grow or shrink while it is read, and a pipe has none.
  std::size_t capacity = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(filled == 0 ? capacity : bytes.size() * 2);
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowCannotOpen(path, errno);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

std::optional<std::string> ReadRegularFileBounded(const std::string& path, int* error) {
  const auto fail = [error](int code) -> std::optional<std::string> {
    if (error != nullptr) *error = code;
    return std::nullopt;
  };
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.Valid()) return fail(errno);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return fail(errno);
  if (!S_ISREG(info.st_mode)) return fail(0);

  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  if (error != nullptr) *error = 0;
  return bytes;
}

}  // namespace segcode
