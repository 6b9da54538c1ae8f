#include "program_identity.h"

#include <QFile>

namespace segcode {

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

RunContext RunContextOf(const QString& executablePath) {
  return {ProgramFolderOf(QFile::encodeName(executablePath).toStdString()), ApplicationTitle(executablePath)};
}

}  // namespace segcode
