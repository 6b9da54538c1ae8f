#pragma once

#include <stdexcept>

namespace segcode {

/// A file that could not be read or written; what() is the exact message shown to the user.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace segcode
