#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace segcode {

/// Windows-1251 bytes as the text a widget shows; every byte keeps its own character.
QString ToQString(std::string_view bytes);

/// A widget's text back to Windows-1251 bytes; characters the code page lacks become '?'.
std::string FromQString(const QString& text);

}  // namespace segcode
