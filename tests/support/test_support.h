#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace segcode::test {

/// The file's bytes; fails the test when it cannot be read.
std::string ReadBytes(const std::string& path);

/// Writes the bytes plainly, creating or truncating the file.
void WriteBytes(const std::string& path, std::string_view bytes);

/// The permission bits of a file, or -1 when it cannot be examined.
int ModeBits(const std::string& path);

/// What a forked child reported: its exit status and what its function returned.
struct ChildOutcome {
  bool exitedNormally = false;
  int exitCode = -1;
  std::string output;
};

struct ChildOptions {
  // Runs without root's powers, so that permission bits bind: as root the child drops to uid and gid 65534 first;
  // any other user has none of them and runs as it is. A file or folder that its owner may not write then stops
  // the child either way.
  bool unprivileged = false;
  long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes when not negative; SIGXFSZ is ignored
};

/// Runs `body` in a forked child that never returns into the test framework; its result text comes back through a
/// pipe. An exception escaping `body` is reported as "exception: <what>".
ChildOutcome RunInChild(const ChildOptions& options, const std::function<std::string()>& body);

/// The message of the StorageError that `action` throws, or "no error" when it returns normally.
std::string StorageMessage(const std::function<void()>& action);

}  // namespace segcode::test
