#pragma once

#include <functional>

namespace segcode {

/// The system calls whose order makes a file replacement safe, called through this table so that a test can watch
/// or fail them. The program itself never changes it.
struct ReplacementCalls {
  std::function<int(int fd)> fsync;
  std::function<int(const char* from, const char* to)> rename;
};

/// The calls in use: ::fsync and ::rename unless a test put others in their place.
ReplacementCalls& CurrentReplacementCalls();

}  // namespace segcode
