#pragma once

#include <functional>

namespace segcode {

/// The system calls whose order makes a file replacement safe, called through this table so that a test can watch
/// or fail them. The program itself never changes it.
struct ReplacementCalls {
  std::function<int(int fd)> fsync;
  // Both names are relative to the folder open at `folder`, so that no path ever grows past the system's limit.
  std::function<int(int folder, const char* from, const char* to)> renameat;
};

/// The calls in use: ::fsync and ::renameat unless a test put others in their place.
ReplacementCalls& CurrentReplacementCalls();

}  // namespace segcode
