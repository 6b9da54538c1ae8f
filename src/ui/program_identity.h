#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace segcode {

/// Where a run keeps its files and what it calls itself in its boxes.
struct RunContext {
  std::string programFolder;  // file-system bytes, ending in "/"
  QString applicationTitle;
};

/// The title a run shows in its message and error boxes, formed from the executable's path: the file name without
/// its folder, cut before its first ".", every character after the first in lower case ("segcode" stays "segcode").
QString ApplicationTitle(const QString& executablePath);

/// The folder of an executable path with its trailing "/" ("" when the path names no folder).
std::string ProgramFolderOf(std::string_view executablePath);

/// The run of the executable at `executablePath`: its folder and the title formed from its name.
RunContext RunContextOf(const QString& executablePath);

/// The two files a run reads at start-up and writes at close, in the program folder.
inline constexpr std::string_view kListFileName = "ListLEDstste.txt";
inline constexpr std::string_view kSettingsFileName = "SEGCODE.ini";

}  // namespace segcode
