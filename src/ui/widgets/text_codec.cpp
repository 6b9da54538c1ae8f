/*
 * Joins the core's Windows-1251 conversion to QString, passing UTF-16 by pointer and length, so a
 * zero character does not end the text.
 */
#include "text_codec.h"

#include "core/cp1251.h"

namespace segcode {

QString ToQString(std::string_view bytes) {
  const std::u16string utf16 = Cp1251ToUtf16(bytes);
  return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

std::string FromQString(const QString& text) {
  return Utf16ToCp1251(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

}  // namespace segcode
