#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace segcode {

/// The title a run shows in its message and error boxes, formed from the executable's path: the file name without
/// its folder, cut before its first ".", every character after the first in lower case ("segcode" stays "segcode").
QString ApplicationTitle(const QString& executablePath);

/// The folder of an executable path with its trailing "/" ("" when the path names no folder).
std::string ProgramFolderOf(std::string_view executablePath);

/// The two files a run reads at start-up and writes at close, in the program folder.
inline constexpr std::string_view kListFileName = "ListLEDstste.txt";
inline constexpr std::string_view kSettingsFileName = "SEGCODE.ini";

}  // namespace segcode
