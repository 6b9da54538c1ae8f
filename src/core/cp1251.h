#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace segcode {

/// The Unicode code point of a Windows-1251 byte. Every byte has one: 0x98, unassigned in the code page,
/// maps to U+0098 so that every byte survives a round trip.
char32_t Cp1251ToCodePoint(unsigned char byte);

/// The Windows-1251 byte of a code point; '?' for a code point the code page does not hold.
unsigned char CodePointToCp1251(char32_t codePoint);

/// Windows-1251 bytes as UTF-8.
std::string Cp1251ToUtf8(std::string_view bytes);

/// Appends the UTF-8 form of Windows-1251 bytes to `out`, so that one buffer can be reused for a long text.
void AppendCp1251AsUtf8(std::string& out, std::string_view bytes);

/// The most bytes that the UTF-8 form of one Windows-1251 byte takes.
inline constexpr std::size_t kUtf8BytesPerCp1251Byte = 3;

/// Writes the UTF-8 form of Windows-1251 bytes at `out`, which has room for kUtf8BytesPerCp1251Byte bytes for each
/// of them (the room past the form may be written over), and returns the size of the form.
std::size_t EncodeCp1251AsUtf8(std::string_view bytes, char* out);

/// UTF-8 text as Windows-1251 bytes; characters the code page lacks become '?'. nullopt when the text is not
/// well-formed UTF-8 (overlong forms and surrogates included).
std::optional<std::string> Utf8ToCp1251(std::string_view text);

/// Windows-1251 bytes as UTF-16 (for widgets).
std::u16string Cp1251ToUtf16(std::string_view bytes);

/// UTF-16 back to Windows-1251 bytes; characters the code page lacks become '?'.
std::string Utf16ToCp1251(std::u16string_view text);

}  // namespace segcode
