/*
 * Gathers a run's files and title, either as the caller gives them or both derived from the
 * executable's path.
 */
#include "window_context.h"

#include <QFile>
#include <utility>

namespace segcode {

WindowContext::WindowContext(const std::string& folder, QString title)
    : WindowContext(RunContext(folder), std::move(title)) {}

WindowContext::WindowContext(RunContext files, QString title)
    : files(std::move(files)), applicationTitle(std::move(title)) {}

QString ApplicationTitle(const QString& executablePath) {
  QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
  // The first dot counts, not the last: "/opt/SegCode.v2.bin" is cut to "SegCode" and becomes
  // "Segcode", while ".hidden" leaves an empty title.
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

WindowContext WindowContextOf(const QString& executablePath) {
  return {RunContextOf(QFile::encodeName(executablePath).toStdString()), ApplicationTitle(executablePath)};
}

}  // namespace segcode
