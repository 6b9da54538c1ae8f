/*
 * Pins down how ten settings, eight texts and two flags, are kept in INI-style text and on disk.
 * The SettingsText tests feed strings straight to ParseSettingsText and ApplySettingsToText,
 * mostly from tables. The SettingsFile tests then go through ReadSettings and WriteSettings in a
 * temporary folder. The two directions fail differently: reading falls back to defaults, while a
 * failed write must be reported with the path. Steps that need an alarm, a size limit, another
 * working directory or fewer rights run in a child process, which hands its result back as a
 * string for the parent to compare.
 */
#include "storage/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_support.h"

namespace segcode {
namespace {

using namespace std::string_literals;
using test::ReadBytes;
using test::RunInChild;
using test::StorageMessage;
using test::TempFolder;
using test::WriteBytes;

// The two flags are adjacent bools, so swapping them compiles silently; the order is Invert, then
// NOInvert.
StoredSettings Settings(std::array<std::string, 8> bits, bool invert, bool noInvert) {
  StoredSettings settings;
  settings.bits = std::move(bits);
  settings.Invert = invert;
  settings.NOInvert = noInvert;
  return settings;
}

// Must equal what the parser yields for empty text, which the first reading case checks. The two
// flags have opposite defaults, and FlagValues relies on that.
const StoredSettings kDefaults = Settings({"a", "b", "c", "d", "e", "f", "g", "h"}, false, true);

// The exact bytes of a new file: PORT2CONFIG before LED, keys in ascending order, CRLF after each
// line. Rewriting this text with the same settings must give it back unchanged.
const std::string kCreatedFromDefaults =
    "[PORT2CONFIG]\r\nBIT0=a\r\nBIT1=b\r\nBIT2=c\r\nBIT3=d\r\nBIT4=e\r\nBIT5=f\r\nBIT6=g\r\nBIT7=h\r\n"
    "[LED]\r\nInvert=0\r\nNOInvert=1\r\n";

struct ReadCase {
  const char* rule;
  std::string text;
  StoredSettings expected;
};

// Each case changes only a few keys, so the untouched ones also show that defaults are filled in
// key by key. With a repeated section the whole second block is skipped: BIT0 stays 1 from the
// first, and BIT1 stays at its default b although the second block sets it to 2.
TEST(SettingsText, ReadingRules) {
  const std::vector<ReadCase> cases = {
      {"nothing gives the defaults", "", kDefaults},
      {"only Invert in LED: the rest defaults", "[LED]\r\nInvert=1\r\n", Settings(kDefaults.bits, true, true)},
      {"an empty value is empty, not the default", "[PORT2CONFIG]\r\nBIT3=\r\n",
       Settings({"a", "b", "c", "", "e", "f", "g", "h"}, false, true)},
      {"names match in any case", "[port2config]\r\nbit0=x\r\n[Led]\r\nnoinvert=0\r\nINVERT=1\r\n",
       Settings({"x", "b", "c", "d", "e", "f", "g", "h"}, true, false)},
      {"value is everything after the first =", "[PORT2CONFIG]\r\nBIT0=a=b\r\n",
       Settings({"a=b", "b", "c", "d", "e", "f", "g", "h"}, false, true)},
      {"blanks around names and values are trimmed, quotes kept",
       " [ PORT2CONFIG ] \r\n \tBIT1 \t=  q r \t\r\nBIT2=\"z \"\r\n",
       Settings({"a", "q r", "\"z \"", "d", "e", "f", "g", "h"}, false, true)},
      {"the first occurrence of a key wins", "[PORT2CONFIG]\r\nBIT0=first\r\nBIT0=second\r\n",
       Settings({"first", "b", "c", "d", "e", "f", "g", "h"}, false, true)},
      {"the first occurrence of a section wins", "[PORT2CONFIG]\r\nBIT0=1\r\n[PORT2CONFIG]\r\nBIT0=2\r\nBIT1=2\r\n",
       Settings({"1", "b", "c", "d", "e", "f", "g", "h"}, false, true)},
      {"comments, other sections and keys outside a section are ignored",
       "BIT0=outside\r\n[PORT2CONFIG]\r\n;BIT1=x\r\n#BIT2=y\r\nBIT3 no equals\r\n[Other]\r\nBIT4=z\r\n", kDefaults},
      {"LF, CR and a last line without break", "[PORT2CONFIG]\nBIT0=1\rBIT1=2\r\n\n[LED]\rInvert=1",
       Settings({"1", "2", "c", "d", "e", "f", "g", "h"}, true, true)},
      {"a section line ends at its bracket", "[LED] trailing words\r\nInvert=5\r\n",
       Settings(kDefaults.bits, true, true)},
      {"every byte but CR and LF is value text", "[PORT2CONFIG]\r\nBIT5=\xC0\xFF\x01[x]\r\n",
       Settings({"a", "b", "c", "d", "e", "\xC0\xFF\x01[x]", "g", "h"}, false, true)},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(ParseSettingsText(c.text), c.expected);
  }
}

// The accepted values fit a signed 32-bit integer: -2147483648 reads as true, while 2147483648 is
// out of range and falls back to the default. Hex may be prefixed with 0x, $ or X, but needs at
// least one digit after it. Trailing text such as in 1a rejects the whole value instead of reading
// the leading 1.
TEST(SettingsText, FlagValues) {
  struct FlagCase {
    std::string value;
    std::optional<bool> reads;  // nullopt: the flag's default
  };
  const std::vector<FlagCase> cases = {
      {"1", true},
      {"0", false},
      {"2", true},
      {"-1", true},
      {"0x10", true},
      {"$0", false},
      {"X1f", true},
      {"+7", true},
      {" 1 ", true},
      {"-2147483648", true},
      {"yes", std::nullopt},
      {"1a", std::nullopt},
      {"0x", std::nullopt},
      {"", std::nullopt},
      {"true", std::nullopt},
      {"2147483648", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE("value \"" + c.value + "\"");
    // The same value goes to both flags because their defaults differ. A number sets both alike,
    // so 2 gives true and true, and $0 gives false and false. A rejected value such as yes gives
    // false and true, which no accepted number could produce.
    const StoredSettings read = ParseSettingsText("[LED]\r\nInvert=" + c.value + "\r\nNOInvert=" + c.value + "\r\n");
    EXPECT_EQ(read.Invert, c.reads.value_or(false));
    EXPECT_EQ(read.NOInvert, c.reads.value_or(true));
  }
}

// Trimming comes before cutting. In the last case the two leading blanks are dropped first and
// 2047 x remain; cutting first would leave only 2045 x after the trim.
TEST(SettingsText, ValuesAreCutAfter2047Characters) {
  struct LengthCase {
    std::string value;
    std::string reads;
  };
  const std::string x2047(2047, 'x');
  const std::vector<LengthCase> cases = {
      {x2047, x2047},
      {x2047 + "y", x2047},
      {std::string(3000, 'z'), std::string(2047, 'z')},
      {"  " + x2047 + "yy  ", x2047},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.value.size());
    EXPECT_EQ(ParseSettingsText("[PORT2CONFIG]\r\nBIT0=" + c.value + "\r\n").bits[0], c.reads);
  }
}

struct RewriteCase {
  const char* rule;
  std::string existing;
  StoredSettings settings;
  std::string expected;
};

// A key that is present is rewritten where it stands, with the standard spelling, no blanks around
// the equals sign and a CRLF, while its section line keeps its own spelling. Only the first
// occurrence changes, since that is the one reading uses: bit7=x becomes BIT7=long text, but
// bit7=second stays. Missing keys go after the last non-blank line of their section, so BIT1 to
// BIT6 land before the blank line that precedes [Tail].
TEST(SettingsText, RewritingKeepsEveryOtherLineInPlace) {
  const std::vector<RewriteCase> cases = {
      {"created from nothing", "", kDefaults, kCreatedFromDefaults},
      {"a file of its own writing is rewritten unchanged", kCreatedFromDefaults, kDefaults, kCreatedFromDefaults},
      {"other sections, keys, comments and the keys in another order",
       "; wiring of the board\r\n"
       "[General]\r\n"
       "Name=demo\r\n"
       "\r\n"
       "[led]\r\n"
       "NOInvert = 0\r\n"
       "Other=keep\r\n"
       "invert=1\n"
       "\r\n"
       "[Port2Config]\r\n"
       "bit7=x\r\n"
       "BIT0=\"q\"\r\n"
       "# comment\r\n"
       "Extra=1\r\n"
       "bit7=second\r\n"
       "\r\n"
       "[Tail]\r\n"
       "T=1",
       Settings({"0", "1", "a", "b", "c", "", "  e  ", "long text"}, false, true),
       "; wiring of the board\r\n"
       "[General]\r\n"
       "Name=demo\r\n"
       "\r\n"
       "[led]\r\n"
       "NOInvert=1\r\n"
       "Other=keep\r\n"
       "Invert=0\r\n"
       "\r\n"
       "[Port2Config]\r\n"
       "BIT7=long text\r\n"
       "BIT0=0\r\n"
       "# comment\r\n"
       "Extra=1\r\n"
       "bit7=second\r\n"
       "BIT1=1\r\n"
       "BIT2=a\r\n"
       "BIT3=b\r\n"
       "BIT4=c\r\n"
       "BIT5=\r\n"
       "BIT6=  e  \r\n"
       "\r\n"
       "[Tail]\r\n"
       "T=1"},
      {"a missing section goes at the end, after a last line without break", "[PORT2CONFIG]\r\nBIT0=z",
       Settings({"a", "b", "c", "d", "e", "f", "g", "h"}, true, false),
       "[PORT2CONFIG]\r\nBIT0=a\r\nBIT1=b\r\nBIT2=c\r\nBIT3=d\r\nBIT4=e\r\nBIT5=f\r\nBIT6=g\r\nBIT7=h\r\n"
       "[LED]\r\nInvert=1\r\nNOInvert=0\r\n"},
      {"a new section starts on a line of its own after a last line without break", "[Other]\r\nx=1", kDefaults,
       "[Other]\r\nx=1\r\n" + kCreatedFromDefaults},
      {"keys of an empty section follow its line, before the blank lines", "[LED]\r\n\r\n",
       Settings({"a", "b", "c", "d", "e", "f", "g", "h"}, true, true),
       "[LED]\r\nInvert=1\r\nNOInvert=1\r\n\r\n"
       "[PORT2CONFIG]\r\nBIT0=a\r\nBIT1=b\r\nBIT2=c\r\nBIT3=d\r\nBIT4=e\r\nBIT5=f\r\nBIT6=g\r\nBIT7=h\r\n"},
      {"untouched lines keep their own line ends, bytes and blanks", "x \t\n\r[LED]\rInvert=1\rNOInvert=1\rjunk\xFF\n",
       Settings({"a", "b", "c", "d", "e", "f", "g", "h"}, false, true),
       "x \t\n\r[LED]\rInvert=0\r\nNOInvert=1\r\njunk\xFF\n"
       "[PORT2CONFIG]\r\nBIT0=a\r\nBIT1=b\r\nBIT2=c\r\nBIT3=d\r\nBIT4=e\r\nBIT5=f\r\nBIT6=g\r\nBIT7=h\r\n"},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const std::string text = ApplySettingsToText(c.existing, c.settings);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(SettingsFile, MissingFileReadsAsDefaultsAndIsCreated) {
  TempFolder folder;
  const std::string path = folder / "SEGCODE.ini";
  EXPECT_EQ(ReadSettings(path), kDefaults);
  WriteSettings(path, kDefaults);
  EXPECT_EQ(ReadBytes(path), kCreatedFromDefaults);
}

// The cases share one file, so each write must fully replace the values of the one before,
// including replacing h with an empty text. Values such as [x], = and ; come back intact because
// they stand after the first equals sign of their line.
TEST(SettingsFile, ReadsBackWhatWasWritten) {
  TempFolder folder;
  const std::string path = folder / "SEGCODE.ini";
  WriteBytes(path, "[Other]\r\nkeep=1\r\n");
  const std::vector<StoredSettings> cases = {
      Settings({"h", "g", "f", "e", "d", "c", "b", "a"}, true, false),
      Settings({"", "several", "0", "1", "\xE0\xFF", "[x]", "=", ";"}, false, false),
      Settings({"a", "b", "c", "d", "e", "f", "g", "h"}, true, true),
  };
  for (const StoredSettings& written : cases) {
    WriteSettings(path, written);
    EXPECT_EQ(ReadSettings(path), written);
  }
  // The foreign section is 17 bytes long, 9 for its header line and 8 for its key, and must still
  // open the file after repeated writes.
  EXPECT_EQ(ReadBytes(path).substr(0, 17), "[Other]\r\nkeep=1\r\n");

  // Blanks at the ends are trimmed on reading, and long texts cut.
  WriteSettings(path, Settings({" a ", "\tb", std::string(3000, 'c'), "d", "e", "f", "g", "h"}, false, true));
  // Only the value read back is normalised here: 3000 c come back as 2047, and the blank and tab
  // around a and b are gone.
  EXPECT_EQ(ReadSettings(path), Settings({"a", "b", std::string(2047, 'c'), "d", "e", "f", "g", "h"}, false, true));
}

TEST(SettingsFile, ReadingNeverFails) {
  TempFolder folder;
  WriteBytes(folder / "plain", "x");
  ASSERT_EQ(::mkdir((folder / "folder").c_str(), 0755), 0);
  std::string junk;
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    const char byte = static_cast<char>(random());
    // Without an opening bracket the noise can't form a section line, so defaults are the only
    // right answer for it.
    junk += byte == '[' ? '\0' : byte;
  }
  WriteBytes(folder / "junk", junk);
  // The leading line break ends whatever line the noise left open, so that [LED] starts on its own
  // line.
  WriteBytes(folder / "junk-then-led", junk + "\r\n[LED]\r\nInvert=1\r\n");
  // Many lines before the section: the whole file is read.
  std::string huge;
  // 200000 lines of 31 bytes put the section about 6.2 MB into the file.
  for (int i = 0; i < 200000; ++i) huge += "; filler line of a large file\r\n";
  WriteBytes(folder / "huge", huge + "[LED]\r\nInvert=1\r\n");

  struct Case {
    std::string path;
    StoredSettings expected;
  };
  // Besides a missing file, these cover a parent that is a plain file, a folder in place of a
  // file, and /dev/zero, which has no end: a read that waited for end of file there would never
  // return.
  const std::vector<Case> cases = {
      {folder / "missing", kDefaults},
      {folder / "plain/inside", kDefaults},
      {folder / "folder", kDefaults},
      {folder / "junk", kDefaults},
      {folder / "junk-then-led", Settings(kDefaults.bits, true, true)},
      {folder / "huge", Settings(kDefaults.bits, true, true)},
      {"/dev/zero", kDefaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ReadSettings(c.path), c.expected);
  }
}

TEST(SettingsFile, UnreadableFileGivesDefaultsToAnUnprivilegedUser) {
  TempFolder folder;
  const std::string path = folder / "SEGCODE.ini";
  WriteBytes(path, "[LED]\r\nInvert=1\r\n");
  // Mode 0200 lets the owner write but not read, so opening for writing alone would succeed. The
  // child drops its privileges because root bypasses these permission bits.
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  const test::ChildOutcome outcome = RunInChild({.unprivileged = true}, [&] {
    const StoredSettings read = ReadSettings(path);
    return std::string(read == kDefaults ? "defaults" : "not defaults") + "|" +
           StorageMessage([&] { WriteSettings(path, kDefaults); });
  });
  ASSERT_EQ(outcome.exitCode, 0);
  // A file that cannot be read cannot be rewritten without losing its other lines.
  EXPECT_EQ(outcome.output, "defaults|Unable to write to " + path);
  // Read permission is restored so that the parent can compare the content, which must still be
  // the original bytes.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(ReadBytes(path), "[LED]\r\nInvert=1\r\n");
}

TEST(SettingsFile, FifoReadsAsDefaultsAndIsNotWrittenWithoutWaiting) {
  TempFolder folder;
  const std::string fifo = folder / "SEGCODE.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // Opening a FIFO in the ordinary blocking way waits until the other end is opened, and nobody
  // does that here. The alarm bounds such a wait at 10 seconds: its signal ends the child by
  // default, not the test program.
  const test::ChildOutcome outcome = RunInChild({}, [&] {
    ::alarm(10);
    return std::string(ReadSettings(fifo) == kDefaults ? "defaults" : "not defaults") + "|" +
           StorageMessage([&] { WriteSettings(fifo, kDefaults); });
  });
  ASSERT_TRUE(outcome.exitedNormally) << "the child waited on the FIFO";
  EXPECT_EQ(outcome.output, "defaults|Unable to write to " + fifo);
}

TEST(SettingsFile, WriteFailuresNameThePathAsGiven) {
  TempFolder folder;
  WriteBytes(folder / "plain", "keep");
  ASSERT_EQ(::mkdir((folder / "SEGCODE.ini").c_str(), 0755), 0);
  // The last path is deliberately roundabout, to show that the message repeats the caller's text
  // and not a normalised form.
  for (const std::string& path : {folder / "missing/SEGCODE.ini", folder / "plain/SEGCODE.ini", folder / "SEGCODE.ini",
                                  folder / "./missing/../missing/SEGCODE.ini"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(StorageMessage([&] { WriteSettings(path, kDefaults); }), "Unable to write to " + path);
  }
  EXPECT_EQ(ReadBytes(folder / "plain"), "keep");

  // The working directory belongs to the whole process, so it is changed in a child to leave later
  // tests unaffected.
  const test::ChildOutcome outcome = RunInChild({}, [&] {
    if (::chdir(folder.Path().c_str()) != 0) return std::string("chdir failed");
    return StorageMessage([] { WriteSettings("nowhere/SEGCODE.ini", kDefaults); });
  });
  EXPECT_EQ(outcome.output, "Unable to write to nowhere/SEGCODE.ini");
}

TEST(SettingsFile, FailedWriteLeavesTheFileAsItWas) {
  TempFolder folder;
  const std::string path = folder / "SEGCODE.ini";
  const std::string old = "[PORT2CONFIG]\r\nBIT0=old\r\n" + std::string(100, ';') + "\r\n";
  WriteBytes(path, old);
  // The first value alone takes 5000 bytes, far beyond the 2048-byte limit set below, so the write
  // must break off partway, while the old content of 127 bytes fits easily.
  const StoredSettings wide = Settings({std::string(5000, 'w'), "b", "c", "d", "e", "f", "g", "h"}, true, false);

  const test::ChildOutcome cutShort =
      RunInChild({.fileSizeLimit = 2048}, [&] { return StorageMessage([&] { WriteSettings(path, wide); }); });
  EXPECT_EQ(cutShort.output, "Unable to write to " + path);
  EXPECT_EQ(ReadBytes(path), old);

  // Replacing a file by renaming another over it is governed by the folder's permissions, not the
  // file's mode. This demands that a read-only file is refused even so.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const test::ChildOutcome readOnly =
      RunInChild({.unprivileged = true}, [&] { return StorageMessage([&] { WriteSettings(path, kDefaults); }); });
  EXPECT_EQ(readOnly.output, "Unable to write to " + path);
  EXPECT_EQ(ReadBytes(path), old);
  // Neither failed write may leave a helper file beside the settings file.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"SEGCODE.ini"});
}

}  // namespace
}  // namespace segcode
