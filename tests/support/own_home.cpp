/*
 * Builds a home tree in a temporary folder and points HOME and the XDG variables at it. The
 * variables belong to the whole process, so code that reads them must run after the constructor.
 */
#include "support/own_home.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace segcode::test {

OwnHome::OwnHome() {
  struct Variable {
    const char* name;
    const char* folder;  // inside the home; empty for the home itself
    mode_t mode;
  };
  constexpr Variable kVariables[] = {
      {"HOME", "", 0777},
      {"XDG_CONFIG_HOME", ".config", 0777},
      {"XDG_DATA_HOME", ".local/share", 0777},
      {"XDG_STATE_HOME", ".local/state", 0777},
      {"XDG_CACHE_HOME", ".cache", 0777},
      {"XDG_RUNTIME_DIR", "runtime", 0700},
  };
  for (const Variable& variable : kVariables) {
    const std::string path = *variable.folder == '\0' ? Path() : m_folder / variable.folder;
    // The umask narrows new folders, so chmod follows; .local, made only as a parent, gets its
    // mode after the loop.
    std::filesystem::create_directories(path);
    ::chmod(path.c_str(), variable.mode);
    ::setenv(variable.name, path.c_str(), 1);
  }
  ::chmod((m_folder / ".local").c_str(), 0777);
}

OwnHome::~OwnHome() = default;

}  // namespace segcode::test
