#include "cp1251.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace segcode {
namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order, and 0x00 to 0x7F are ASCII.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char32_t CodePointOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kUpperHalf[byte - 0x80];
}

// The UTF-8 form of one byte's character: one to three bytes, since every character lies below U+10000.
struct Utf8Sequence {
  std::array<char, kUtf8BytesPerCp1251Byte> bytes{};
  std::uint8_t size = 0;
};

constexpr Utf8Sequence EncodeUtf8(char32_t cp) {
  Utf8Sequence sequence;
  if (cp < 0x80) {
    sequence.bytes = {static_cast<char>(cp), 0, 0};
    sequence.size = 1;
  } else if (cp < 0x800) {
    sequence.bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0};
    sequence.size = 2;
  } else {
    sequence.bytes = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (cp & 0x3F))};
    sequence.size = 3;
  }
  return sequence;
}

// Long texts (a generated table of a million lines) are converted by lookup, one sequence per byte.
constexpr std::array<Utf8Sequence, 256> kUtf8OfByte = [] {
  std::array<Utf8Sequence, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    table[byte] = EncodeUtf8(CodePointOf(static_cast<unsigned char>(byte)));
  }
  return table;
}();

}  // namespace

char32_t Cp1251ToCodePoint(unsigned char byte) {
  return CodePointOf(byte);
}

unsigned char CodePointToCp1251(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
  if (codePoint >= 0x0410 && codePoint <= 0x044F) return static_cast<unsigned char>(0xC0 + (codePoint - 0x0410));
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return '?';
}

void AppendCp1251AsUtf8(std::string& out, std::string_view bytes) {
  const std::size_t start = out.size();
  out.resize(start + kUtf8BytesPerCp1251Byte * bytes.size());
  out.resize(start + EncodeCp1251AsUtf8(bytes, out.data() + start));
}

std::size_t EncodeCp1251AsUtf8(std::string_view bytes, char* out) {
  const char* in = bytes.data();
  const char* const end = in + bytes.size();
  char* const start = out;
  // Every write below ends within the room: the form so far is at most three bytes a byte, and a store of 16 bytes
  // is made only while 16 bytes or more are left to convert.
#if defined(__SSE2__)
  // Sixteen bytes at once where the processor has it; a run of bytes below 0x80 is its own form and is stored
  // whole (bench_segcode_gen, where a generated line has one byte at most from the upper half).
  while (end - in >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(chunk));
    if (high == 0) {
      in += 16;
      out += 16;
      continue;
    }
    const auto ascii = static_cast<std::size_t>(std::countr_zero(high));
    in += ascii;
    out += ascii;
    const Utf8Sequence& sequence = kUtf8OfByte[static_cast<unsigned char>(*in++)];
    std::memcpy(out, sequence.bytes.data(), sequence.bytes.size());
    out += sequence.size;
  }
#endif
  for (; in != end; ++in) {
    const Utf8Sequence& sequence = kUtf8OfByte[static_cast<unsigned char>(*in)];
    std::memcpy(out, sequence.bytes.data(), sequence.bytes.size());
    out += sequence.size;
  }
  return static_cast<std::size_t>(out - start);
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  AppendCp1251AsUtf8(out, bytes);
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;  // below this a longer form is an overlong one
    if (lead < 0x80) {
      length = 1;
      codePoint = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      codePoint = lead & 0x1F;
      smallest = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      codePoint = lead & 0x0F;
      smallest = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
      codePoint = lead & 0x07;
      smallest = 0x10000;
    } else {
      return std::nullopt;
    }
    if (text.size() - at < length) return std::nullopt;
    for (std::size_t next = 1; next < length; ++next) {
      const auto trail = static_cast<unsigned char>(text[at + next]);
      if ((trail & 0xC0) != 0x80) return std::nullopt;
      codePoint = (codePoint << 6) | (trail & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(CodePointToCp1251(codePoint)));
    at += length;
  }
  return bytes;
}

std::u16string Cp1251ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char c : bytes) out.push_back(static_cast<char16_t>(Cp1251ToCodePoint(static_cast<unsigned char>(c))));
  return out;
}

std::string Utf16ToCp1251(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;  // a surrogate pair is one character outside the code page
      out.push_back('?');
      continue;
    }
    out.push_back(static_cast<char>(CodePointToCp1251(unit)));
  }
  return out;
}

}  // namespace segcode
