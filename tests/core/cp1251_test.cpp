#include "core/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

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

}  // namespace
}  // namespace segcode
