#pragma once

#include <string>
#include <string_view>

namespace segcode {

/// Where a run keeps its two files (file-system bytes).
struct RunContext {
  /// Both files in `folder` (ending in "/"), as a copy run from a folder of the user's keeps them. Not explicit:
  /// a folder alone names a run's files.
  RunContext(const std::string& folder);
  RunContext(std::string listFile, std::string settingsFile);

  std::string listFilePath;
  std::string settingsFilePath;
  bool operator==(const RunContext&) const = default;
};

/// The environment variables that place a user's own folders; each empty when unset.
struct UserFolderVariables {
  std::string xdgConfigHome;
  std::string xdgDataHome;
  std::string home;
};

/// This process's variables; a missing HOME is taken from the user database.
UserFolderVariables UserFolderVariablesOfProcess();

/// The folder of an executable path with its trailing "/" ("" when the path names no folder).
std::string ProgramFolderOf(std::string_view executablePath);

/// The run of the executable at `executablePath`. Its two files lie beside it when this user may write both there:
/// an existing file itself, a missing one its folder (a build folder, an unpacked copy, the user's own files). An
/// executable in the bin folder of an install prefix (a "bin" folder beside a "share" folder: /usr/local,
/// ~/.local) never keeps them beside it. Otherwise the settings file lies in $XDG_CONFIG_HOME/segcode/ and the list
/// file in $XDG_DATA_HOME/segcode/, by default ~/.config/segcode/ and ~/.local/share/segcode/.
RunContext RunContextOf(std::string_view executablePath, const UserFolderVariables& variables);
/// The same with this process's variables.
RunContext RunContextOf(std::string_view executablePath);

/// Creates the missing folders that the run's two files lie in, open to this user alone as a user's own folders
/// are. A folder that cannot be made is left to the write that follows, which reports it.
void CreateFoldersOf(const RunContext& context);

/// The two files a run reads at start-up and writes at close.
inline constexpr std::string_view kListFileName = "ListLEDstste.txt";
inline constexpr std::string_view kSettingsFileName = "SEGCODE.ini";

}  // namespace segcode
