#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace segcode {

/// Where a run keeps its two files and what it calls itself in its boxes.
struct RunContext {
  /// Both files in `folder` (file-system bytes ending in "/"), as a copy run from a folder of the user's keeps them.
  RunContext(const std::string& folder, QString title);
  RunContext(std::string listFile, std::string settingsFile, QString title);

  std::string listFilePath;  // file-system bytes
  std::string settingsFilePath;
  QString applicationTitle;
};

/// The environment variables that place a user's own folders; each empty when unset.
struct UserFolderVariables {
  std::string xdgConfigHome;
  std::string xdgDataHome;
  std::string home;
};

/// This process's variables; a missing HOME is taken from the user database.
UserFolderVariables UserFolderVariablesOfProcess();

/// The title a run shows in its message and error boxes, formed from the executable's path: the file name without
/// its folder, cut before its first ".", every character after the first in lower case ("segcode" stays "segcode").
QString ApplicationTitle(const QString& executablePath);

/// The folder of an executable path with its trailing "/" ("" when the path names no folder).
std::string ProgramFolderOf(std::string_view executablePath);

/// The run of the executable at `executablePath`. Its two files lie beside it when this user may write its folder
/// or the folder already holds either file (a build folder, an unpacked copy, an existing user's files); else the
/// settings file lies in $XDG_CONFIG_HOME/segcode/ and the list file in $XDG_DATA_HOME/segcode/, by default
/// ~/.config/segcode/ and ~/.local/share/segcode/.
RunContext RunContextOf(const QString& executablePath, const UserFolderVariables& variables);
/// The same with this process's variables.
RunContext RunContextOf(const QString& executablePath);

/// Creates the missing folders that the run's two files lie in, open to this user alone as a user's own folders
/// are. A folder that cannot be made is left to the write that follows, which reports it.
void CreateFoldersOf(const RunContext& context);

/// The two files a run reads at start-up and writes at close.
inline constexpr std::string_view kListFileName = "ListLEDstste.txt";
inline constexpr std::string_view kSettingsFileName = "SEGCODE.ini";

}  // namespace segcode
