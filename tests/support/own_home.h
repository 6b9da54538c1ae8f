#pragma once

#include <string>

#include "support/temp_folder.h"

namespace segcode::test {

/// A fresh home for the test program, so that nothing a test runs (a file dialog, a settings store, a child
/// program) writes into the real user's one: HOME and the XDG base folders point into a new folder under /tmp for
/// the life of this object, which then removes it with everything in it. The folders are open to every user, like a
/// TempFolder, except the runtime folder, which must be the user's alone.
class OwnHome final {
 public:
  OwnHome();
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;
  ~OwnHome();

  const std::string& Path() const { return m_folder.Path(); }

 private:
  TempFolder m_folder;
};

}  // namespace segcode::test
