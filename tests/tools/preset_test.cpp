// --preset: standard pattern lists, checked by form, by uniqueness, and by compiling them into a switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "program_runner.h"

namespace segcode::test {
namespace {

const std::vector<std::string> kPresets = {"digits", "hex", "letters", "ascii"};

struct Glyph {
  char character;
  std::string segments;
};

// The digits a to h of a glyph, and its entry under its character code, written out here independently of the tool.
std::string DigitsOf(const Glyph& glyph) {
  std::string digits = "00000000";
  for (const char segment : glyph.segments) digits[static_cast<std::size_t>(segment - 'a')] = '1';
  return digits;
}

std::string EntryOf(const Glyph& glyph) {
  const std::string code = std::to_string(static_cast<unsigned char>(glyph.character));
  return std::string(3 - code.size(), '0') + code + "=" + DigitsOf(glyph);
}

// The digits a preset gives a character, or "absent".
std::string Lookup(const std::map<char, std::string>& preset, char character) {
  const auto found = preset.find(character);
  return found == preset.end() ? "absent" : found->second;
}

const std::vector<Glyph> kDigitGlyphs = {{'0', "abcdef"},  {'1', "bc"},    {'2', "abdeg"},  {'3', "abcdg"},
                                         {'4', "bcfg"},    {'5', "acdfg"}, {'6', "acdefg"}, {'7', "abc"},
                                         {'8', "abcdefg"}, {'9', "abcdfg"}};
const std::vector<Glyph> kHexLetterGlyphs = {{'A', "abcefg"}, {'B', "cdefg"}, {'C', "adef"},
                                             {'D', "bcdeg"},  {'E', "adefg"}, {'F', "aefg"}};

struct PresetEntry {
  int code;
  std::string digits;  // a to h
};

// The preset's lines; every line must be a well-formed entry ended by CR LF.
std::vector<PresetEntry> PresetEntries(const std::string& text) {
  std::vector<PresetEntry> entries;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "last line without CR LF";
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    const bool wellFormed = line.size() == 12 && line[3] == '=' &&
                            std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }) &&
                            std::all_of(line.begin() + 4, line.end(), [](char c) { return c == '0' || c == '1'; });
    EXPECT_TRUE(wellFormed) << line;
    if (wellFormed) entries.push_back({std::stoi(line.substr(0, 3)), line.substr(4)});
    at = end + 2;
  }
  return entries;
}

std::vector<PresetEntry> RunPreset(const std::string& name) {
  const ProgramResult result = RunTool({"--preset", name});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  return PresetEntries(result.out);
}

std::string Text(const std::vector<Glyph>& glyphs) {
  std::string text;
  for (const Glyph& glyph : glyphs) text += EntryOf(glyph) + "\r\n";
  return text;
}

TEST(PresetTest, DigitsAndHexAreTheCommonFormsUnderTheirCharacterCodes) {
  std::vector<Glyph> hex = kDigitGlyphs;
  hex.insert(hex.end(), kHexLetterGlyphs.begin(), kHexLetterGlyphs.end());
  for (const auto& [name, glyphs] :
       {std::pair{std::string("digits"), kDigitGlyphs}, std::pair{std::string("hex"), hex}}) {
    SCOPED_TRACE(name);
    const ProgramResult result = RunTool({"--preset", name});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, Text(glyphs));
  }
}

TEST(PresetTest, LettersAndAsciiHoldTheReadableCharactersInCodeOrder) {
  std::map<std::string, std::map<char, std::string>> byPreset;
  for (const std::string& name : {std::string("letters"), std::string("ascii")}) {
    int previous = -1;
    for (const PresetEntry& entry : RunPreset(name)) {
      EXPECT_GT(entry.code, previous) << name << ": codes ascend and do not repeat";
      EXPECT_GE(entry.code, 32) << name;
      EXPECT_LE(entry.code, 126) << name;
      previous = entry.code;
      byPreset[name][static_cast<char>(entry.code)] = entry.digits;
    }
  }
  const std::map<char, std::string>& letters = byPreset["letters"];
  const std::map<char, std::string>& ascii = byPreset["ascii"];
  for (const auto& [character, digits] : letters) {
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(character))) << character;
    EXPECT_EQ(Lookup(ascii, character), digits) << "ascii holds the letter " << character;
  }
  // ascii holds every digit and hexadecimal letter in the same form as the smaller sets.
  for (const std::vector<Glyph>* glyphs : {&kDigitGlyphs, &kHexLetterGlyphs}) {
    for (const Glyph& glyph : *glyphs) EXPECT_EQ(Lookup(ascii, glyph.character), DigitsOf(glyph)) << glyph.character;
  }
  // Forms a reader must recognise; both cases where a letter has one form only.
  const std::vector<Glyph> forms = {{'H', "bcefg"},  {'h', "cefg"},  {'L', "def"},   {'l', "def"},   {'o', "cdeg"},
                                    {'O', "abcdef"}, {'S', "acdfg"}, {'r', "eg"},    {'n', "ceg"},   {'U', "bcdef"},
                                    {'u', "cde"},    {'P', "abefg"}, {'p', "abefg"}, {'b', "cdefg"}, {'d', "bcdeg"},
                                    {'t', "defg"},   {'y', "bcdfg"}, {'c', "deg"},   {'E', "adefg"}};
  for (const Glyph& glyph : forms) EXPECT_EQ(Lookup(letters, glyph.character), DigitsOf(glyph)) << glyph.character;
  const std::vector<Glyph> signs = {{' ', ""}, {'-', "g"}, {'_', "d"}, {'.', "h"}, {'=', "dg"}};
  for (const Glyph& glyph : signs) {
    EXPECT_EQ(Lookup(ascii, glyph.character), DigitsOf(glyph)) << "'" << glyph.character << "'";
  }
  // Letters that seven segments cannot show are left out of both.
  for (const char absent : std::string("KkMmVvWwXxZz")) {
    EXPECT_EQ(letters.count(absent), 0U) << absent;
    EXPECT_EQ(ascii.count(absent), 0U) << absent;
  }
}

TEST(PresetTest, NoTwoCharactersShareAPatternOutsideTheAllowList) {
  // Groups whose members may share one pattern, and why.
  const std::vector<std::string> allowed = {
      // The same shape by nature: the letter O is the zero, S is the five.
      "0O",
      "5Ss",
      // Letters with one form only, listed under both their codes so that text in either case shows.
      "Bb",
      "Dd",
      "Ff",
      "Gg",
      "Jj",
      "Ll",
      "Nn",
      "Pp",
      "Qq",
      "Rr",
      "Tt",
      "Yy",
  };
  for (const std::string& name : kPresets) {
    SCOPED_TRACE(name);
    std::map<std::string, std::string> charactersOfPattern;
    for (const PresetEntry& entry : RunPreset(name)) charactersOfPattern[entry.digits] += static_cast<char>(entry.code);
    for (const auto& [digits, characters] : charactersOfPattern) {
      if (characters.size() < 2) continue;
      const bool allowedGroup =
          std::any_of(allowed.begin(), allowed.end(), [&characters = characters](const std::string& group) {
            return std::all_of(characters.begin(), characters.end(),
                               [&group](char c) { return group.find(c) != std::string::npos; });
          });
      EXPECT_TRUE(allowedGroup) << "'" << characters << "' share " << digits;
    }
  }
}

TEST(PresetTest, EachPresetCompiledIntoASwitchReturnsTheByteOfEveryCharacter) {
  for (const std::string& name : kPresets) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const ProgramResult preset = RunTool({"--preset", name, "-o", folder.File("list.txt")});
    ASSERT_EQ(preset.status, 0);
    const std::vector<PresetEntry> entries = PresetEntries(ReadBytes(folder.File("list.txt")));
    ASSERT_FALSE(entries.empty());
    const ProgramResult generated = RunTool({"-f", "switch", "-o", folder.File("segments.h"), folder.File("list.txt")});
    ASSERT_EQ(generated.status, 0) << generated.err;

    // The default wiring puts segment a on bit 0 up to h on bit 7; codes outside the preset give the default 0.
    std::string checks;
    std::set<int> codes;
    for (const PresetEntry& entry : entries) {
      int byte = 0;
      for (std::size_t bit = 0; bit < 8; ++bit) byte |= (entry.digits[bit] == '1' ? 1 : 0) << bit;
      checks += "  CHECK(" + std::to_string(entry.code) + ", " + std::to_string(byte) + ");\n";
      codes.insert(entry.code);
    }
    for (int code = 0; code < 256; ++code) {
      if (codes.count(code) == 0) checks += "  CHECK(" + std::to_string(code) + ", 0);\n";
    }
    const ProgramResult compiled =
        CompileC(folder,
                 "#include <stdio.h>\n"
                 "#include \"segments.h\"\n"
                 "#define CHECK(code, byte) if (ValueToSegment(code) != (byte)) { "
                 "printf(\"%d gives %d, not %d\\n\", code, ValueToSegment(code), byte); failures++; }\n"
                 "int main(void) {\n"
                 "  int failures = 0;\n" +
                     checks +
                     "  return failures != 0;\n"
                     "}\n",
                 {"-std=gnu11", "-w"});
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    const ProgramResult run = RunProgram(folder.File("check"), {});
    EXPECT_EQ(run.status, 0) << run.out;
  }
}

TEST(PresetTest, IgnoresEncodingAndLineEndOptions) {
  const std::string plain = RunTool({"--preset", "ascii"}).out;
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(RunTool({"--preset=ascii", "--encoding", "cp1251", "--crlf", "-f", "array", "-i"}).out, plain);
  EXPECT_EQ(RunTool({"--encoding=utf-8", "--preset", "ascii"}).out, plain);
}

}  // namespace
}  // namespace segcode::test
