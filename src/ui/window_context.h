#pragma once

#include <QString>
#include <string>

#include "storage/run_context.h"

namespace segcode {

/// What the window is given about its run: where its two files lie and what it calls itself in its boxes.
struct WindowContext {
  /// Both files in `folder` (file-system bytes ending in "/").
  WindowContext(const std::string& folder, QString title);
  WindowContext(RunContext files, QString title);

  RunContext files;
  QString applicationTitle;
};

/// The title a run shows in its message and error boxes, formed from the executable's path: the file name without
/// its folder, cut before its first ".", every character after the first in lower case ("segcode" stays "segcode").
QString ApplicationTitle(const QString& executablePath);

/// The run of the executable at `executablePath`, with this process's variables.
WindowContext WindowContextOf(const QString& executablePath);

}  // namespace segcode
