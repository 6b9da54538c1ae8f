#include "safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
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
// The part of the target's name that a temporary name repeats: what is left of the longest name a folder entry may
// have once the leading dot, the mark and the suffix are added.
constexpr std::size_t kMaxTempNameStem = NAME_MAX - 1 - kTempMark.size() - kTempSuffixLength;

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

std::string CannotCreateMessage(const std::string& path, int error) {
  return "Cannot create file \"" + FullPathForMessage(path) + "\". " + SystemReason(error);
}

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw StorageError(CannotCreateMessage(path, error));
}

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
  throw StorageError(OpenFailure(path) + SystemReason(error));
}

std::string CannotWriteMessage(const std::string& path, int error) {
  return "Cannot write file \"" + FullPathForMessage(path) + "\". " + SystemReason(error);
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
  prefix.append(NameOf(target).substr(0, kMaxTempNameStem)).append(kTempMark);
  return prefix;
}

// A temporary name in the target's folder, relative to it.
std::string TempCandidate(const std::string& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  unsigned long long rest = ticks ^ (static_cast<unsigned long long>(::getpid()) << 20) ^
                            (static_cast<unsigned long long>(counter.fetch_add(1)) << 40) ^
                            static_cast<unsigned long long>(attempt);
  std::string name = TempPrefix(target);
  for (std::size_t i = 0; i < kTempSuffixLength; ++i) {
    name += kTempDigits[rest % kTempDigits.size()];
    rest /= kTempDigits.size();
  }
  return name;
}

// A fresh temporary file in `folder`, locked for as long as it is open: the lock tells a later writer that it
// belongs to a writer still at work. -1 with errno set when the folder refuses it.
int CreateTemporary(int folder, const std::string& target, std::string& tempName) {
  for (int attempt = 0; attempt < kMaxTempAttempts; ++attempt) {
    tempName = TempCandidate(target, attempt);
    const int fd = ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      // Another writer's clean-up may have taken the file for a stale one in the moment before it was locked.
      struct stat opened {};
      struct stat named {};
      if (::fstat(fd, &opened) == 0 && ::fstatat(folder, tempName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
          opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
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
void RemoveStaleTemporaries(int folder, const std::string& target) {
  const std::string prefix = TempPrefix(target);
  const int listingFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listingFd < 0) return;
  DIR* const listing = ::fdopendir(listingFd);
  if (listing == nullptr) {
    ::close(listingFd);
    return;
  }
  while (const dirent* item = ::readdir(listing)) {
    if (!IsTempName(item->d_name, prefix)) continue;
    const FileDescriptor file(
        ::openat(folder, item->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Valid() && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) ::unlinkat(folder, item->d_name, 0);
  }
  ::closedir(listing);
}

// In a sticky folder (such as /tmp) only root, the owner of the folder and the owner of a file may rename over the
// file, whatever its permission bits allow.
bool StickyFolderForbidsRename(int folder, const struct stat& file) {
  struct stat info {};
  if (::fstat(folder, &info) != 0 || (info.st_mode & S_ISVTX) == 0) return false;
  const uid_t user = ::geteuid();
  return user != 0 && file.st_uid != user && info.st_uid != user;
}

void FlushFolder(int folder) {
  // A folder that cannot be flushed leaves the new name to the system's own schedule.
  const FileDescriptor file(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (file.Valid()) CurrentReplacementCalls().fsync(file.Get());
}

// Reserves the first `length` bytes of the file, so that a full disk or a size limit shows before its old text is
// touched. A file system that cannot reserve space says so, and the write goes ahead without. An error number, or 0.
int ReserveLength(int fd, std::size_t length) {
  if (length == 0) return 0;
  const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(length));
  return error == EOPNOTSUPP || error == EINVAL ? 0 : error;
}

}  // namespace

ReplacementCalls& CurrentReplacementCalls() {
  static ReplacementCalls calls{
      ::fsync, [](int folder, const char* from, const char* to) { return ::renameat(folder, from, folder, to); }};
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

  // The folder is held open and every name in it is used relative to it: a path near the system's length limit
  // stays usable, however long the temporary name beside it. O_PATH asks for no permission on the folder itself.
  m_folderFd = ::open(FolderOf(m_target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  try {
    if (m_folderFd >= 0 && exists && StickyFolderForbidsRename(m_folderFd, old)) {
      // Where the folder allows no rename over the target, but the target may be written, it is written in place.
      m_mode = Mode::InPlace;
      m_fd = existing.Release();
      return;
    }
    m_fd = m_folderFd < 0 ? -1 : CreateTemporary(m_folderFd, m_target, m_tempName);
    if (m_fd < 0) {
      const int error = errno;
      m_tempName.clear();
      if (exists && (error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG)) {
        m_mode = Mode::InPlace;
        m_fd = existing.Release();
        return;
      }
      ThrowCannotCreate(path, error);
    }
    if (exists) {
      // Best effort for the owner (only root may give a file away); the permission bits must hold. A change of
      // owner clears the setuid and setgid bits, and so does a write by anyone but root: the bits are set here,
      // so that a file that may not keep them fails now, and again at Commit, after the last write.
      if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        [[maybe_unused]] const int ignored = ::fchown(m_fd, old.st_uid, old.st_gid);
      }
      m_keptBits = static_cast<int>(old.st_mode & 07777);
      if (::fchmod(m_fd, static_cast<mode_t>(m_keptBits)) != 0) ThrowCannotCreate(path, errno);
    }
  } catch (...) {
    Discard();
    throw;
  }
}

FileReplacement::~FileReplacement() {
  Discard();
}

void FileReplacement::Discard() {
  // The name goes first, while the lock still says that a writer owns it.
  if (!m_tempName.empty()) ::unlinkat(m_folderFd, m_tempName.c_str(), 0);
  m_tempName.clear();
  if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
  if (m_folderFd >= 0) ::close(std::exchange(m_folderFd, -1));
}

void FileReplacement::Fail(int error) {
  m_failure = CannotWriteMessage(m_path, error);
  throw StorageError(m_failure);
}

void FileReplacement::Write(std::string_view bytes) {
  if (!m_failure.empty()) throw StorageError(m_failure);
  if (m_mode == Mode::InPlace) {
    m_held.append(bytes);
    return;
  }
  if (!WriteAllBytes(m_fd, bytes)) Fail(errno);
}

void FileReplacement::Commit() {
  if (!m_failure.empty()) throw StorageError(m_failure);
  // Whatever happens now, this replacement is over: a second Commit must not put a spoiled text in place.
  m_failure = CannotWriteMessage(m_path, EBADF);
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
  if (m_keptBits >= 0 && ::fchmod(m_fd, static_cast<mode_t>(m_keptBits)) != 0) Fail(errno);
  // The text must be on the disk before its new name is, or a crash could leave the target empty.
  if (CurrentReplacementCalls().fsync(m_fd) != 0) Fail(errno);
  const std::string name = NameOf(m_target);
  if (CurrentReplacementCalls().renameat(m_folderFd, m_tempName.c_str(), name.c_str()) != 0) {
    const int error = errno;
    m_failure = CannotCreateMessage(m_path, error);
    throw StorageError(m_failure);
  }
  m_tempName.clear();
  FlushFolder(m_folderFd);
  RemoveStaleTemporaries(m_folderFd, m_target);
}

void FileReplacement::CommitInPlace() {
  // The space is taken before the old text is cut, so a full disk or a size limit stops the write while the old
  // text is still whole.
  if (const int error = ReserveLength(m_fd, m_held.size()); error != 0) Fail(error);
  // Written over the old text and cut after it: truncating first would give the reserved space back.
  if (::lseek(m_fd, 0, SEEK_SET) != 0 || !WriteAllBytes(m_fd, m_held) ||
      ::ftruncate(m_fd, static_cast<off_t>(m_held.size())) != 0 || CurrentReplacementCalls().fsync(m_fd) != 0) {
    Fail(errno);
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
