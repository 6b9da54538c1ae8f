#include "program_identity.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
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

// Whether this process may create files in `folder` ("" is the current folder). The effective ids decide, as they
// decide the writes at close; root may write anywhere but on a read-only file system.
bool MayWrite(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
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

RunContext::RunContext(const std::string& folder, QString title)
    : RunContext(folder + std::string(kListFileName), folder + std::string(kSettingsFileName), std::move(title)) {}

RunContext::RunContext(std::string listFile, std::string settingsFile, QString title)
    : listFilePath(std::move(listFile)),
      settingsFilePath(std::move(settingsFile)),
      applicationTitle(std::move(title)) {}

UserFolderVariables UserFolderVariablesOfProcess() {
  UserFolderVariables variables{Variable("XDG_CONFIG_HOME"), Variable("XDG_DATA_HOME"), Variable("HOME")};
  if (variables.home.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
      variables.home = user->pw_dir;
    }
  }
  return variables;
}

QString ApplicationTitle(const QString& executablePath) {
  QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    name.truncate(dot);
  }
  if (name.isEmpty()) {
    return name;
  }
  // The first character keeps its case; only the rest is lowered.
  return name.left(1) + name.mid(1).toLower();
}

std::string ProgramFolderOf(std::string_view executablePath) {
  const std::size_t slash = executablePath.rfind('/');
  if (slash == std::string_view::npos) {
    return {};
  }
  return std::string(executablePath.substr(0, slash + 1));
}

RunContext RunContextOf(const QString& executablePath, const UserFolderVariables& variables) {
  const std::string folder = ProgramFolderOf(QFile::encodeName(executablePath).toStdString());
  QString title = ApplicationTitle(executablePath);
  if (MayWrite(folder) || HoldsEntry(folder + std::string(kListFileName)) ||
      HoldsEntry(folder + std::string(kSettingsFileName))) {
    return {folder, std::move(title)};
  }
  const std::string config = BaseFolder(variables.xdgConfigHome, variables.home, ".config");
  const std::string data = BaseFolder(variables.xdgDataHome, variables.home, ".local/share");
  if (config.empty() || data.empty()) {
    // No folder of the user's is known: the files stay beside the executable, and a close that cannot write them
    // says so.
    return {folder, std::move(title)};
  }
  return {Join(Join(data, "segcode"), kListFileName), Join(Join(config, "segcode"), kSettingsFileName),
          std::move(title)};
}

RunContext RunContextOf(const QString& executablePath) {
  return RunContextOf(executablePath, UserFolderVariablesOfProcess());
}

void CreateFoldersOf(const RunContext& context) {
  CreateFolder(std::filesystem::path(context.listFilePath).parent_path());
  CreateFolder(std::filesystem::path(context.settingsFilePath).parent_path());
}

}  // namespace segcode
