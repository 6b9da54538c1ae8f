#include "core/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace segcode {
namespace {

// What glibc's own converter makes of one Windows-1251 byte; nullopt where it has no character for it.
std::optional<std::string> IconvUtf8(iconv_t converter, unsigned char byte) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state after a refused byte
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPointer = in;
  char* outPointer = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  return std::string(out, static_cast<std::size_t>(outPointer - out));
}

TEST(Cp1251, EveryByteRoundTripsThroughUtf16) {
  std::string all;
  for (int b = 0; b <= 255; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::u16string wide = Cp1251ToUtf16(one);
    ASSERT_EQ(wide.size(), 1U) << b;
    EXPECT_EQ(Utf16ToCp1251(wide), one) << b;
    all += one;
  }
  EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all)), all);
}

TEST(Cp1251, Utf8AgreesWithTheSystemConverter) {
  const iconv_t converter = iconv_open("UTF-8", "CP1251");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "glibc lacks CP1251";
  for (int b = 0; b <= 255; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page; ours keeps it as U+0098
    const auto expected = IconvUtf8(converter, static_cast<unsigned char>(b));
    EXPECT_TRUE(expected.has_value()) << b;
    if (expected) {
      EXPECT_EQ(Cp1251ToUtf8(std::string(1, static_cast<char>(b))), *expected) << b;
    }
  }
  iconv_close(converter);
  EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xC2\x98");
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf16ToCp1251(u"a\u00E9b"), "a?b");      // é is not in the code page
  EXPECT_EQ(Utf16ToCp1251(u"x\U0001F600y"), "x?y");  // a surrogate pair is one character
  EXPECT_EQ(Utf16ToCp1251(u"\u0410\u044F\u2116"), "\xC0\xFF\xB9");
}

TEST(Cp1251, EveryByteRoundTripsThroughUtf8AndAppendsAfterWhatIsThere) {
  std::string all;
  for (int b = 1; b <= 255; ++b) all += static_cast<char>(b);
  all += '\0';
  const std::string utf8 = Cp1251ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1251(utf8), all);
  std::string buffer = "kept ";
  AppendCp1251AsUtf8(buffer, "\xC0\xFF");
  AppendCp1251AsUtf8(buffer, "");
  AppendCp1251AsUtf8(buffer, all);
  EXPECT_EQ(buffer, "kept \xD0\x90\xD1\x8F" + utf8);
}

TEST(Cp1251, UpperHalfBytesConvertWhereverTheyStandInARunOfAscii) {
  // Bytes from the upper half at every place in texts of every length up to three runs of sixteen, with the bytes
  // after them ASCII, upper half, or both; each byte's form is the one it has alone.
  for (std::size_t size = 0; size <= 48; ++size) {
    const std::string plain(size, 'a');
    EXPECT_EQ(Cp1251ToUtf8(plain), plain);
    for (std::size_t at = 0; at < size; ++at) {
      for (const char high : {'\x80', '\xC0', '\xFF'}) {
        std::string text = plain;
        text[at] = high;
        if (at + 1 < size) text[size - 1] = '\xB9';
        if (at + 2 < size) text[at + 1] = '\xE9';
        std::string expected;
        for (const char c : text) expected += Cp1251ToUtf8(std::string(1, c));
        EXPECT_EQ(Cp1251ToUtf8(text), expected) << "size " << size << ", at " << at;
      }
    }
  }
}

TEST(Cp1251, EncodesIntoRoomOfThreeBytesEach) {
  std::string all;
  for (int b = 0; b <= 255; ++b) all += static_cast<char>(b);
  for (const std::string& text : {std::string(), std::string("case 65;"), std::string(40, '\xE0'), all + all}) {
    // Exactly the room, on the heap of its own, so that the sanitizer build sees a write past it.
    std::vector<char> room(kUtf8BytesPerCp1251Byte * text.size());
    const std::size_t size = EncodeCp1251AsUtf8(text, room.data());
    EXPECT_EQ(std::string_view(room.data(), size), Cp1251ToUtf8(text));
  }
}

TEST(Cp1251, Utf8ThatIsNotWellFormedIsRefused) {
  for (const std::string& text :
       {std::string("\x80"), std::string("a\xD0"), std::string("\xC0\xAF"), std::string("\xE0\x80\xAF"),
        std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"), std::string("\xD0\x41"), std::string("\xFF")}) {
    EXPECT_EQ(Utf8ToCp1251(text), std::nullopt) << testing::PrintToString(text);
  }
  EXPECT_EQ(Utf8ToCp1251("\xE6\x97\xA5 \xF0\x9F\x98\x80 \xC3\xA9"), "? ? ?");  // not in the code page
}

// The edges of well-formed UTF-8: the shortest form of each length, the code points on either side of the
// surrogates, and the last code point are characters; one step past each edge is refused.
TEST(Cp1251, Utf8EdgesOfWellFormedText) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"U+007F, the last one-byte form", "\x7F", "\x7F"},
      {"U+0080 in two bytes", "\xC2\x80", "?"},
      {"U+007F in two bytes, overlong", "\xC1\xBF", std::nullopt},
      {"U+0800 in three bytes", "\xE0\xA0\x80", "?"},
      {"U+07FF in three bytes, overlong", "\xE0\x9F\xBF", std::nullopt},
      {"U+10000 in four bytes", "\xF0\x90\x80\x80", "?"},
      {"U+FFFF in four bytes, overlong", "\xF0\x8F\xBF\xBF", std::nullopt},
      {"U+D7FF, just below the surrogates", "\xED\x9F\xBF", "?"},
      {"U+D800, the first high surrogate", "\xED\xA0\x80", std::nullopt},
      {"U+DBFF, the last high surrogate", "\xED\xAF\xBF", std::nullopt},
      {"U+DC00, the first low surrogate", "\xED\xB0\x80", std::nullopt},
      {"U+DFFF, the last low surrogate", "\xED\xBF\xBF", std::nullopt},
      {"U+E000, just above the surrogates", "\xEE\x80\x80", "?"},
      {"a surrogate pair in UTF-8 form", "\xED\xA0\xBD\xED\xB8\x80", std::nullopt},
      {"U+10FFFF, the last code point", std::string("a\xF4\x8F\xBF\xBF") + "b", "a?b"},
      {"U+110000, past the last", "\xF4\x90\x80\x80", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8ToCp1251(c.text), c.expected);
  }
}

// A surrogate without its partner is a character the code page lacks; it never swallows its neighbour.
TEST(Cp1251, LoneSurrogatesFromUtf16BecomeQuestionMarks) {
  struct Case {
    const char* what;
    std::u16string text;
    std::string expected;
  };
  const Case cases[] = {
      {"a lone low surrogate", {u'a', 0xDC00, u'b'}, "a?b"},
      {"a low surrogate before a high one", {0xDC00, 0xD800, u'b'}, "??b"},
      {"a high surrogate before a letter", {0xD800, u'b'}, "?b"},
      {"a high surrogate at the end", {u'a', 0xDBFF}, "a?"},
      {"a pair between letters", {u'a', 0xD83D, 0xDE00, u'b'}, "a?b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf16ToCp1251(c.text), c.expected);
  }
}

}  // namespace
}  // namespace segcode
