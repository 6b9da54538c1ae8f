#include "run_context.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace segcode {
namespace {

std::string Join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.ends_with('/')) {
    path += '/';
  }
  path += name;
  return path;
}

// An XDG base folder: the variable when it holds an absolute path (a relative one counts as unset, as the base
// directory rules say), else the default under the home folder; "" when neither is absolute.
std::string BaseFolder(const std::string& variable, const std::string& home, std::string_view defaultUnderHome) {
  if (variable.starts_with('/')) {
    return variable;
  }
  if (home.starts_with('/')) {
    return Join(home, defaultUnderHome);
  }
  return {};
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool HoldsEntry(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The effective ids decide, as they decide the writes at close; root may write anywhere but on a read-only file
// system. "" is the current folder.
bool Allows(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.empty() ? "." : path.c_str(), mode, AT_EACCESS) == 0;
}

// A file beside the executable serves this user when the close can write it: an existing file must itself be
// writable (a file another user left there, root above all, would refuse every close); a missing one needs a
// folder this user may create files in.
bool MayKeep(const std::string& folder, std::string_view name) {
  const std::string path = folder + std::string(name);
  return HoldsEntry(path) ? Allows(path, W_OK) : Allows(folder, W_OK | X_OK);
}

// The bin folder of an install prefix (/usr/local/bin, ~/.local/bin): its sibling "share" holds the installed
// data. A copy there is shared by its users or sits among unrelated programs, so its files are the user's own.
bool IsInstallPrefixBin(const std::string& folder) {
  const std::filesystem::path bin = std::filesystem::path(folder).parent_path();
  if (bin.filename() != "bin") {
    return false;
  }
  std::error_code ignored;
  return std::filesystem::is_directory(bin.parent_path() / "share", ignored);
}

void CreateFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (folder.empty() || std::filesystem::exists(folder, ignored)) {
    return;
  }
  CreateFolder(folder.parent_path());
  ::mkdir(folder.c_str(), 0700);
}

}  // namespace

RunContext::RunContext(const std::string& folder)
    : RunContext(folder + std::string(kListFileName), folder + std::string(kSettingsFileName)) {}

RunContext::RunContext(std::string listFile, std::string settingsFile)
    : listFilePath(std::move(listFile)), settingsFilePath(std::move(settingsFile)) {}

UserFolderVariables UserFolderVariablesOfProcess() {
  UserFolderVariables variables{Variable("XDG_CONFIG_HOME"), Variable("XDG_DATA_HOME"), Variable("HOME")};
  if (variables.home.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
      variables.home = user->pw_dir;
    }
  }
  return variables;
}

std::string ProgramFolderOf(std::string_view executablePath) {
  const std::size_t slash = executablePath.rfind('/');
  if (slash == std::string_view::npos) {
    return {};
  }
  return std::string(executablePath.substr(0, slash + 1));
}

RunContext RunContextOf(std::string_view executablePath, const UserFolderVariables& variables) {
  const std::string folder = ProgramFolderOf(executablePath);
  if (!IsInstallPrefixBin(folder) && MayKeep(folder, kListFileName) && MayKeep(folder, kSettingsFileName)) {
    return RunContext(folder);
  }
  const std::string config = BaseFolder(variables.xdgConfigHome, variables.home, ".config");
  const std::string data = BaseFolder(variables.xdgDataHome, variables.home, ".local/share");
  if (config.empty() || data.empty()) {
    // No folder of the user's is known: the files stay beside the executable, and a close that cannot write them
    // says so.
    return RunContext(folder);
  }
  return {Join(Join(data, "segcode"), kListFileName), Join(Join(config, "segcode"), kSettingsFileName)};
}

RunContext RunContextOf(std::string_view executablePath) {
  return RunContextOf(executablePath, UserFolderVariablesOfProcess());
}

void CreateFoldersOf(const RunContext& context) {
  CreateFolder(std::filesystem::path(context.listFilePath).parent_path());
  CreateFolder(std::filesystem::path(context.settingsFilePath).parent_path());
}

}  // namespace segcode
