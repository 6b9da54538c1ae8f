#include "safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "replacement_calls.h"
#include "storage_error.h"

namespace segcode {

namespace {

// Symbolic links followed before giving up, as the kernel does.
constexpr int kMaxLinkHops = 40;

// Attempts at a fresh temporary name before giving up.
constexpr int kMaxTempAttempts = 100;

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempSuffixLength = 8;
constexpr std::string_view kTempDigits = "0123456789abcdefghijklmnopqrstuvwxyz";

class FileDescriptor final {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }

  int Get() const { return m_fd; }
  bool Valid() const { return m_fd >= 0; }
  int Release() { return std::exchange(m_fd, -1); }

 private:
  int m_fd;
};

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw StorageError("Cannot create file \"" + FullPathForMessage(path) + "\". " + SystemReason(error));
}

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
  throw StorageError(OpenFailure(path) + SystemReason(error));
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

// The text of a symbolic link. readlink says nothing when the buffer was too small, it just fills it; so a link
// that fills the buffer is read again with a bigger one.
std::string ReadLink(const std::string& path, const std::string& link, std::size_t sizeHint) {
  std::string target(std::max<std::size_t>(sizeHint, 255) + 1, '\0');
  for (;;) {
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length < 0) ThrowCannotCreate(path, errno);
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// Follows symbolic links so that the link's target is replaced, not the link. Returns the path of the final
// target (which may not exist yet) or throws with the error that the system would give for the path.
std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    const std::string target = ReadLink(path, current, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    if (target.empty()) ThrowCannotCreate(path, ENOENT);
    current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
  }
  ThrowCannotCreate(path, ELOOP);
}

std::string TempPrefix(const std::string& target) {
  std::string prefix(".");
  prefix.append(NameOf(target)).append(kTempMark);
  return prefix;
}

std::string TempCandidate(const std::string& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  unsigned long long rest = ticks ^ (static_cast<unsigned long long>(::getpid()) << 20) ^
                            (static_cast<unsigned long long>(counter.fetch_add(1)) << 40) ^
                            static_cast<unsigned long long>(attempt);
  std::string name = FolderOf(target) + "/" + TempPrefix(target);
  for (std::size_t i = 0; i < kTempSuffixLength; ++i) {
    name += kTempDigits[rest % kTempDigits.size()];
    rest /= kTempDigits.size();
  }
  return name;
}

// A fresh temporary file beside the target, locked for as long as it is open: the lock tells a later writer that
// it belongs to a writer still at work. -1 with errno set when the folder refuses it.
int CreateTemporary(const std::string& target, std::string& tempPath) {
  for (int attempt = 0; attempt < kMaxTempAttempts; ++attempt) {
    tempPath = TempCandidate(target, attempt);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      // Another writer's clean-up may have taken the file for a stale one in the moment before it was locked.
      struct stat opened {};
      struct stat named {};
      if (::fstat(fd, &opened) == 0 && ::stat(tempPath.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
          opened.st_dev == named.st_dev) {
        return fd;
      }
      ::close(fd);
      continue;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

bool IsTempName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempSuffixLength || !name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  return name.find_first_not_of(kTempDigits) == std::string_view::npos;
}

// Removes the temporary files of earlier writers of the same target that died before their rename. A file whose
// lock can be taken has no writer any more, since the system drops the lock of a process that ends. Best effort.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = TempPrefix(target);
  DIR* const listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* item = ::readdir(listing)) {
    if (!IsTempName(item->d_name, prefix)) continue;
    const std::string path = folder + "/" + item->d_name;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Valid() && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
  }
  ::closedir(listing);
}

// In a sticky folder (such as /tmp) only root, the owner of the folder and the owner of a file may rename over the
// file, whatever its permission bits allow.
bool StickyFolderForbidsRename(const std::string& target, const struct stat& file) {
  struct stat folder {};
  if (::stat(FolderOf(target).c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0) return false;
  const uid_t user = ::geteuid();
  return user != 0 && file.st_uid != user && folder.st_uid != user;
}

void FlushFolder(const std::string& folder) {
  // A folder that cannot be flushed leaves the new name to the system's own schedule.
  const FileDescriptor file(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (file.Valid()) CurrentReplacementCalls().fsync(file.Get());
}

}  // namespace

ReplacementCalls& CurrentReplacementCalls() {
  static ReplacementCalls calls{::fsync, ::rename};
  return calls;
}

FileReplacement::FileReplacement(const std::string& path) : m_path(path) {
  if (path.empty()) ThrowCannotCreate(path, ENOENT);
  m_target = ResolveLinks(path);
  if (m_target.back() == '/') ThrowCannotCreate(path, EISDIR);

  struct stat old {};
  const bool exists = ::stat(m_target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) ThrowCannotCreate(path, errno);

  // A rename would replace a file that we may not write, so ask the system the question an open would. Without
  // blocking: a FIFO with no reader gives ENXIO at once instead of waiting, and a folder gives EISDIR.
  FileDescriptor existing(exists ? ::open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1);
  if (exists) {
    if (!existing.Valid()) ThrowCannotCreate(path, errno);
    if (::fstat(existing.Get(), &old) != 0) ThrowCannotCreate(path, errno);
    // A FIFO that has a reader, or a socket: nothing we could promise about the text holds for those.
    if (!S_ISREG(old.st_mode) && !S_ISCHR(old.st_mode)) ThrowCannotCreate(path, ENXIO);
    ::fcntl(existing.Get(), F_SETFL, ::fcntl(existing.Get(), F_GETFL) & ~O_NONBLOCK);
    if (S_ISCHR(old.st_mode)) {
      // A device cannot be renamed over; it takes the text as it comes.
      m_mode = Mode::Device;
      m_fd = existing.Release();
      return;
    }
  }

  // Where the folder takes no temporary file or no rename over the target, but the target may be written, it is
  // written in place, as late as possible.
  if (exists && StickyFolderForbidsRename(m_target, old)) {
    m_mode = Mode::InPlace;
    m_fd = existing.Release();
    return;
  }
  m_fd = CreateTemporary(m_target, m_tempPath);
  if (m_fd < 0) {
    const int error = errno;
    m_tempPath.clear();
    if (exists && (error == EACCES || error == EPERM || error == EROFS)) {
      m_mode = Mode::InPlace;
      m_fd = existing.Release();
      return;
    }
    ThrowCannotCreate(path, error);
  }

  if (exists) {
    // Best effort for the owner (only root may give a file away); the permission bits must hold.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(m_fd, old.st_uid, old.st_gid);
    }
    if (::fchmod(m_fd, old.st_mode & 07777) != 0) {
      const int error = errno;
      ::unlink(m_tempPath.c_str());
      ::close(m_fd);
      ThrowCannotCreate(path, error);
    }
  }
}

FileReplacement::~FileReplacement() {
  // The name goes first, while the lock still says that a writer owns it.
  if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
  if (m_fd >= 0) ::close(m_fd);
}

void FileReplacement::Write(std::string_view bytes) {
  if (m_spoiled) ThrowStreamWriteError();
  if (m_mode == Mode::InPlace) {
    m_held.append(bytes);
    return;
  }
  if (!WriteAllBytes(m_fd, bytes)) {
    m_spoiled = true;
    ThrowStreamWriteError();
  }
}

void FileReplacement::Commit() {
  if (m_spoiled || m_fd < 0) ThrowStreamWriteError();
  m_spoiled = true;  // whatever happens now, this replacement is over
  switch (m_mode) {
    case Mode::Temporary:
      CommitTemporary();
      break;
    case Mode::InPlace:
      CommitInPlace();
      break;
    case Mode::Device:
      break;
  }
  ::close(std::exchange(m_fd, -1));
}

void FileReplacement::CommitTemporary() {
  // The text must be on the disk before its new name is, or a crash could leave the target empty.
  if (CurrentReplacementCalls().fsync(m_fd) != 0) ThrowStreamWriteError();
  if (CurrentReplacementCalls().rename(m_tempPath.c_str(), m_target.c_str()) != 0) ThrowCannotCreate(m_path, errno);
  m_tempPath.clear();
  FlushFolder(FolderOf(m_target));
  RemoveStaleTemporaries(m_target);
}

void FileReplacement::CommitInPlace() {
  if (::ftruncate(m_fd, 0) != 0 || !WriteAllBytes(m_fd, m_held) || CurrentReplacementCalls().fsync(m_fd) != 0) {
    ThrowStreamWriteError();
  }
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  FileReplacement replacement(path);
  replacement.Write(bytes);
  replacement.Commit();
}

void ReplaceFileContentsWith(const std::string& path, const std::function<std::string_view()>& nextPiece) {
  FileReplacement replacement(path);
  for (std::string_view piece = nextPiece(); !piece.empty(); piece = nextPiece()) replacement.Write(piece);
  replacement.Commit();
}

InputFile::InputFile(const std::string& path) {
  // Opened without blocking, so that a FIFO with no writer cannot hold us before it is refused.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.Valid()) ThrowCannotOpen(path, errno);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) ThrowCannotOpen(path, errno);
  if (S_ISDIR(info.st_mode)) ThrowCannotOpen(path, EISDIR);
  if (!S_ISREG(info.st_mode)) ThrowCannotOpen(path, ENXIO);
  m_fd = file.Release();
}

InputFile::~InputFile() {
  ::close(m_fd);
}

std::string ReadWholeFile(const std::string& path) {
  const InputFile file(path);
  std::string bytes;
  if (!ReadAllBytes(file.Descriptor(), bytes)) ThrowCannotOpen(path, errno);
  return bytes;
}

bool ReadAllBytes(int fd, std::string& bytes) {
  // A regular file's size is only a hint (it may change while it is read), but with one byte to spare it lets the
  // read that finds the end need no more room.
  struct stat info {};
  std::size_t room = 64 * 1024;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    room = static_cast<std::size_t>(info.st_size) + 1;
  }
  std::size_t filled = bytes.size();
  bytes.resize(filled + room);
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const long got = ReadSomeBytes(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      const int error = errno;
      bytes.resize(filled);
      errno = error;
      return false;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return true;
}

long ReadSomeBytes(int fd, char* into, std::size_t room) {
  for (;;) {
    const ssize_t got = ::read(fd, into, room);
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool WriteAllBytes(int fd, std::string_view bytes) {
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

std::string OpenFailure(const std::string& path) {
  return "Cannot open file \"" + FullPathForMessage(path) + "\". ";
}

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

}  // namespace segcode
