/*
 * Gives tests plain file access, a forked child for work under other privileges or limits, and a
 * catcher for storage errors. RunInChild applies the options in the child, runs the body there and
 * sends its text through a pipe; the parent reads that to the end and then collects the exit
 * status.
 */
#include "support/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "storage/storage_error.h"

namespace segcode::test {

namespace {

constexpr uid_t kNobody = 65534;

// Child exit codes that say the child could not even start its work.
constexpr int kChildSetupFailed = 90;

}  // namespace

std::string ReadBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ADD_FAILURE() << "cannot read " << path << ": " << std::strerror(errno);
    return {};
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << "cannot write " << path << ": " << std::strerror(errno);
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  ::close(fd);
  ASSERT_EQ(written, static_cast<ssize_t>(bytes.size()));
}

int ModeBits(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  // The mask drops the file type and keeps the set-user-ID, set-group-ID and sticky bits beside
  // the nine permission bits.
  return static_cast<int>(info.st_mode & 07777);
}

ChildOutcome RunInChild(const ChildOptions& options, const std::function<std::string()>& body) {
  ChildOutcome outcome;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return outcome;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return outcome;
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (options.unprivileged && ::geteuid() == 0) {
      // The order matters: after setuid the process may no longer change its groups.
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ::_exit(kChildSetupFailed);
      }
    }
    if (options.fileSizeLimit >= 0) {
      ::signal(SIGXFSZ, SIG_IGN);
      // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
      // child.
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kChildSetupFailed);
    }
    std::string result;
    try {
      // An exception must end here, or it would unwind into the child's copy of the test
      // framework.
      result = body();
    } catch (const std::exception& error) {
      result = std::string("exception: ") + error.what();
    } catch (...) {
      result = "exception";
    }
    std::string_view rest = result;
    while (!rest.empty()) {
      // A write may take only part of the text; rest keeps what is still to be sent.
      const ssize_t written = ::write(pipeEnds[1], rest.data(), rest.size());
      if (written <= 0) ::_exit(kChildSetupFailed + 1);
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  char buffer[4096];
  // Reading comes before waitpid: a child with more text than the pipe holds would otherwise block
  // in write while the parent waits for it. The loop ends when the child's end of the pipe is
  // closed.
  for (;;) {
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    outcome.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.exitedNormally = WIFEXITED(status);
  // A child killed by a signal gives -1; 90 means that its setup failed, 91 that its text could
  // not be sent.
  outcome.exitCode = outcome.exitedNormally ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string StorageMessage(const std::function<void()>& action) {
  try {
    // Exceptions of other types pass through to the caller.
    action();
  } catch (const StorageError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace segcode::test
