/*
 * Checks the text rules behind the user interface: the application title derived from the
 * executable's path, the period added to an error message, and the conversion between 8-bit text
 * and QString. The tests call free functions directly, without a window or a fixture, mostly over
 * tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/dialogs.h"
#include "ui/widgets/text_codec.h"
#include "ui/window_context.h"

namespace segcode {
namespace {

// The cut is made in the file name, not in the path: "/dotted.folder/tool" still gives "tool",
// while ".hidden" has nothing before its dot and gives an empty title. The first character keeps
// the case it has.
TEST(ApplicationTitle, IsTheFileNameCutBeforeItsFirstDotWithAllButTheFirstCharacterInLowerCase) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/bin/segcode", "segcode"},
      {"/usr/bin/SEGCODE", "Segcode"},
      {"/opt/tools/PATTERN.EDIT.EXE", "Pattern"},
      {"/home/user/SegCode-2.bin", "Segcode-2"},
      {"/dotted.folder/tool", "tool"},
      {"segcode", "segcode"},
      {"/x/.hidden", ""},
      {"/x/сегКОД.run", "сегкод"},
      {"/x/СЕГКОД.run", "Сегкод"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
  }
}

TEST(WindowContextOf, TakesTheFileLocationsOfTheExecutableAndItsTitle) {
  const QString executable = QStringLiteral("/nowhere/SEGCODE.bin");
  const WindowContext context = WindowContextOf(executable);
  EXPECT_EQ(context.applicationTitle, QStringLiteral("Segcode"));
  EXPECT_TRUE(context.files == RunContextOf("/nowhere/SEGCODE.bin"));
}

// The last byte is compared with '.', 0x2E. '7' is 0x37 and gets a period; '!' is 0x21 and does
// not; a final '.' is equal and is not doubled. Bytes from 0x80 up have to count as unsigned, or
// they would sort below it. An empty message stays empty.
TEST(ErrorBoxText, AppendsAPeriodWhenTheLastByteSortsAboveIt) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"Stream write error", "Stream write error."},
      {"'x1' is not a valid integer value", "'x1' is not a valid integer value."},
      {"ends in a digit 7", "ends in a digit 7."},
      {"already ends.", "already ends."},
      {"ends in a slash /", "ends in a slash /."},  // '/' is 0x2F
      {"ends in a dash -", "ends in a dash -"},     // '-' is 0x2D
      {"ends in a bang!", "ends in a bang!"},
      {"ends in a blank ", "ends in a blank "},
      {"\xCE\xF8\xE8\xE1\xEA\xE0", "\xCE\xF8\xE8\xE1\xEA\xE0."},  // 8-bit letters sort above every ASCII sign
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
  }
}

TEST(TextCodec, EveryByteSurvivesTheRoundTripThroughAWidgetText) {
  std::string all;
  // Starts at 1, so the zero byte is left out and 255 bytes remain; the size check below shows
  // that each becomes exactly one QString character.
  for (int byte = 1; byte < 256; ++byte) {
    all.push_back(static_cast<char>(byte));
  }
  const QString text = ToQString(all);
  EXPECT_EQ(text.size(), 255);
  EXPECT_EQ(FromQString(text), all);
}

TEST(TextCodec, MapsTheCodePageToItsCharacters) {
  const struct {
    std::string bytes;
    const char16_t* text;
  } cases[] = {
      {"A", u"A"},
      {"\xC0\xFF", u"\u0410\u044F"},  // А я
      {"\xA8\xB8", u"\u0401\u0451"},  // Ё ё
      {"\xB9", u"\u2116"},            // №
      {"\x88", u"\u20AC"},            // €
      {"\x98", u"\u0098"},            // unassigned, kept as its own control character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToQString(c.bytes), QString::fromUtf16(c.text)) << c.bytes;
    EXPECT_EQ(FromQString(QString::fromUtf16(c.text)), c.bytes);
  }
  // A character with no place in the code page turns into one '?', so its neighbours keep their
  // positions.
  EXPECT_EQ(FromQString(QString::fromUtf16(u"x\u4E2Dy")), "x?y");
}

}  // namespace
}  // namespace segcode
