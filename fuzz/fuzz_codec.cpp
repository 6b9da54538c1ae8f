// The code page conversions: every byte string survives Windows-1251 to UTF-8 and to UTF-16 and back; any UTF-8
// text either is refused or converts to bytes whose UTF-8 form converts back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = segcode::Cp1251ToUtf8(bytes);
  if (segcode::Utf8ToCp1251(utf8) != std::optional<std::string>(bytes)) std::abort();
  std::string appended = "x";
  segcode::AppendCp1251AsUtf8(appended, bytes);
  if (appended != "x" + utf8) std::abort();
  const std::u16string utf16 = segcode::Cp1251ToUtf16(bytes);
  if (utf16.size() != bytes.size() || segcode::Utf16ToCp1251(utf16) != bytes) std::abort();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (segcode::CodePointToCp1251(segcode::Cp1251ToCodePoint(byte)) != byte) std::abort();
  }

  // The input as UTF-8: a text that converts gives bytes that stand for the same characters, those the code page
  // holds, so converting once more changes nothing.
  if (const std::optional<std::string> converted = segcode::Utf8ToCp1251(bytes)) {
    if (converted->size() > bytes.size()) std::abort();
    if (segcode::Utf8ToCp1251(segcode::Cp1251ToUtf8(*converted)) != converted) std::abort();
  }
  // The input as UTF-16 code units, lone surrogates included: never more bytes than units.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const std::string fromUnits = segcode::Utf16ToCp1251(units);
  if (fromUnits.size() > units.size()) std::abort();
  return 0;
}
