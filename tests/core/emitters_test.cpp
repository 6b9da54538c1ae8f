/*
 * Holds the C text that the value function, the constant array and the port write emitters produce
 * to exact lines and bytes. Most tests go through Emit, which gathers the delivered lines in a
 * vector; Emitted returns that vector, and EntryLine picks out the line of a lone entry. The
 * expected text is put together from opening and closing pieces by Join, so a change to the fixed
 * wording is made in one place. Failure tests pass their own vector to Emit, because the lines
 * delivered before an exception have to outlive it. Tests of hex constants and of the list's
 * precomputed lines call the core's Emit with a sink, since the helpers take no radix.
 */
#include "core/emitters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cp1251.h"
#include "support/emitter_run.h"

namespace segcode {
namespace {

using namespace std::string_view_literals;
using Lines = std::vector<std::string>;

// Slot 0 is BIT0, which stands rightmost in the constant, so with this wiring the entry's digits
// come out reversed: 01100000 (b and c lit) gives 0b00000110.
const PortBitMap kSettingsDefault{{"a", "b", "c", "d", "e", "f", "g", "h"}};
// The codes are deliberately not ascending: the expected texts keep list order, with 32 after 49.
// Code 32 also covers a line without a character comment.
const PatternList kExample{"048=11111100", "049=01100000", "032=00000000"};

// Expected pieces are turned into Windows-1251 here because the emitters deliver bytes in that
// code page, while this source is read as Unicode.
const std::string kDefaultComment = Utf16ToCp1251(u"Символ, выводимый по умолчанию");
// Ends in a blank, to which the register name is joined directly.
const std::string kRegisterHeading = Utf16ToCp1251(u"//Запись выполняется в регистр ");

using Kind = test::EmitterKind;
using test::OpeningLineCount;

// Runs one emitter into a vector; on a ConversionError the lines delivered so far stay in `lines`.
void Emit(Kind kind, const PatternList& list, DisplayMode mode, Lines& lines, const PortBitMap& map = kSettingsDefault,
          std::string_view registerName = "PORTB") {
  // Each view is copied into a string of its own, so the vector doesn't depend on the emitter
  // keeping its buffer unchanged between lines.
  test::RunEmitter(kind, list, map, mode, registerName, [&lines](std::string_view line) { lines.emplace_back(line); });
}

// Suits runs that should succeed: if the emitter throws, the local vector goes with the exception
// and the partial output is lost.
Lines Emitted(Kind kind, const PatternList& list, DisplayMode mode = DisplayMode::Direct,
              const PortBitMap& map = kSettingsDefault, std::string_view registerName = "PORTB") {
  Lines lines;
  Emit(kind, list, mode, lines, map, registerName);
  return lines;
}

// The line an emitter gives for one entry alone.
std::string EntryLine(Kind kind, std::string_view entry, std::string_view registerName = "PORTB",
                      const PortBitMap& map = kSettingsDefault) {
  // With one entry in the list, its line comes directly after the opening, so the opening's line
  // count is also its index. The checked at() turns output that is too short into a failure
  // instead of an invalid read.
  const Lines lines = Emitted(kind, PatternList{std::string{entry}}, DisplayMode::Direct, map, registerName);
  return lines.at(OpeningLineCount(kind));
}

// Five lines, which is why tests of this form find the first entry line, or the default branch of
// an empty list, at index 5.
Lines ValueFunctionOpening() {
  return {"unsigned char ValueToSegment(unsigned char val)", "{", " char res=242;", " switch(val)", "   {"};
}
// The default branch gives 0 in both polarities: the inverse tests expect these same lines, so
// inversion applies to entries and not to the fallback.
Lines ValueFunctionClosing() {
  return {"      default: res=0; // " + kDefaultComment, "   }", "return res;", "}"};
}
// One line longer than the value function's opening because of the heading, which names the
// register. The name is also needed in the entry lines and the default branch, so all three must
// be given the same one.
Lines PortWriteOpening(const std::string& name = "PORTB") {
  return {
      kRegisterHeading + name, "void ValueToSegment(unsigned char val)", "{", " char res=242;", " switch(val)", "   {"};
}
// Has no return line, since this form assigns the register inside the switch and returns nothing.
Lines PortWriteClosing(const std::string& name = "PORTB") {
  return {"      default: " + name + "=0; // " + kDefaultComment, "   }", "}"};
}

// Keeps the order of the parts, and an empty part adds no line, so the result can be compared with
// a whole emitted text.
Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The other tests build their expectation with the same conversion as the constants above, so a
// wrong conversion could agree with itself. Here the emitted bytes are decoded to UTF-8 and
// compared with plain literals instead.
TEST(Emitters, CyrillicPiecesAreWindows1251) {
  EXPECT_EQ(Cp1251ToUtf8(Emitted(Kind::ValueFunction, {}).at(5)),
            "      default: res=0; // Символ, выводимый по умолчанию");
  EXPECT_EQ(Cp1251ToUtf8(Emitted(Kind::PortWrite, {}).at(0)), "//Запись выполняется в регистр PORTB");
}

// Traces the polarity through whole texts: for code 48 the digits 11111100 give 0b00111111 direct
// and 0b11000000 inverse. A dark blank, code 32, becomes 0b11111111 when inverted. Its line still
// ends in the blank after the tab and break, which an editor that trims line ends would not show
// but the comparison does.
TEST(ValueFunctionEmitter, ExampleListBothModes) {
  EXPECT_EQ(Emitted(Kind::ValueFunction, kExample, DisplayMode::Direct),
            Join({ValueFunctionOpening(),
                  {"      case 48: res=0b00111111;\tbreak; // 0", "      case 49: res=0b00000110;\tbreak; // 1",
                   "      case 32: res=0b00000000;\tbreak; "},
                  ValueFunctionClosing()}));
  EXPECT_EQ(Emitted(Kind::ValueFunction, kExample, DisplayMode::Inverse),
            Join({ValueFunctionOpening(),
                  {"      case 48: res=0b11000000;\tbreak; // 0", "      case 49: res=0b11111001;\tbreak; // 1",
                   "      case 32: res=0b11111111;\tbreak; "},
                  ValueFunctionClosing()}));
}

// The array size is the number of entries, 3 here, and the elements follow list order, not the
// code. Code 48 is therefore element 0, and the code survives only in the comment.
TEST(MapArrayEmitter, ExampleListBothModes) {
  EXPECT_EQ(Emitted(Kind::MapArray, kExample, DisplayMode::Direct),
            (Lines{"BYTE CONST LED_MAP[3] = {", "      0b00111111,  //48 (0)", "      0b00000110,  //49 (1)",
                   "      0b00000000,  //32 ", "      };"}));
  EXPECT_EQ(Emitted(Kind::MapArray, kExample, DisplayMode::Inverse),
            (Lines{"BYTE CONST LED_MAP[3] = {", "      0b11000000,  //48 (0)", "      0b11111001,  //49 (1)",
                   "      0b11111111,  //32 ", "      };"}));
}

// Expects the same constants as the switch form for the same entries; what differs is the
// assignment target and the frame around the cases.
TEST(PortWriteEmitter, ExampleListBothModes) {
  EXPECT_EQ(Emitted(Kind::PortWrite, kExample, DisplayMode::Direct),
            Join({PortWriteOpening(),
                  {"      case 48: PORTB=0b00111111;\tbreak; // 0", "      case 49: PORTB=0b00000110;\tbreak; // 1",
                   "      case 32: PORTB=0b00000000;\tbreak; "},
                  PortWriteClosing()}));
  EXPECT_EQ(Emitted(Kind::PortWrite, kExample, DisplayMode::Inverse),
            Join({PortWriteOpening(),
                  {"      case 48: PORTB=0b11000000;\tbreak; // 0", "      case 49: PORTB=0b11111001;\tbreak; // 1",
                   "      case 32: PORTB=0b11111111;\tbreak; "},
                  PortWriteClosing()}));
}

// With no entries the frame must still be complete, and the array states a size of 0. The polarity
// has nothing to act on, so both modes expect the same text.
TEST(Emitters, EmptyListGivesOpeningAndClosingOnly) {
  for (const DisplayMode mode : {DisplayMode::Direct, DisplayMode::Inverse}) {
    EXPECT_EQ(Emitted(Kind::ValueFunction, {}, mode), Join({ValueFunctionOpening(), ValueFunctionClosing()}));
    EXPECT_EQ(Emitted(Kind::MapArray, {}, mode), (Lines{"BYTE CONST LED_MAP[0] = {", "      };"}));
    EXPECT_EQ(Emitted(Kind::PortWrite, {}, mode), Join({PortWriteOpening(), PortWriteClosing()}));
  }
}

// Output made before a bad entry stays delivered, and nothing follows it, not even the closing. In
// the fourth case "49 " fails on its trailing blank, so the equally unreadable "4 9" behind it is
// never reported.
TEST(Emitters, StopAtTheFirstEntryWhoseCodeDoesNotConvert) {
  const struct {
    PatternList list;
    std::size_t entriesBefore;  // entry lines delivered before the failing one
    const char* message;
  } cases[] = {
      {{"048=11111100", "A49=01100000", "032=00000000"}, 1, "'A49' is not a valid integer value"},
      {{"x=1", "048=11111100"}, 0, "'x=1' is not a valid integer value"},
      {{"048=11111100", "049=01100000", ""}, 2, "'' is not a valid integer value"},
      {{"048=11111100", "49 =01100000", "4 9", "032=00000000"}, 1, "'49 ' is not a valid integer value"},
  };
  for (const Kind kind : test::kEveryEmitter) {
    for (const auto& c : cases) {
      Lines lines;
      try {
        // The vector is passed in rather than returned, so it still holds the earlier lines when
        // the exception arrives.
        Emit(kind, c.list, DisplayMode::Direct, lines);
        ADD_FAILURE() << "no error for kind " << static_cast<int>(kind);
      } catch (const ConversionError& error) {
        EXPECT_EQ(std::string_view{error.what()}, c.message);
      }
      // The same emitter on the entries ahead of the failing one shows what must have been delivered.
      const PatternList ahead(c.list.begin(), c.list.begin() + static_cast<std::ptrdiff_t>(c.entriesBefore));
      // The shorter list converts without error and therefore ends in closing lines, which the
      // failed run never reached; they are cut off before comparing.
      Lines expected = Emitted(kind, ahead);
      expected.resize(expected.size() - test::ClosingLineCount(kind));
      // The array's opening states the size of the whole list, even when an entry later fails. In
      // the first case the shorter run says LED_MAP[1], while the failed one had already delivered
      // LED_MAP[3].
      if (kind == Kind::MapArray) expected.front() = "BYTE CONST LED_MAP[" + std::to_string(c.list.size()) + "] = {";
      EXPECT_EQ(lines, expected) << "kind " << static_cast<int>(kind) << " failing at " << c.entriesBefore;
    }
  }
}

// Throwing from the sink also shows that a foreign exception passes through the emitter unchanged.
TEST(Emitters, LinesArriveWhileTheListIsStillBeingRead) {
  // A sink that stops the emitter shows that each line is handed over as soon as it is complete.
  struct Stop {};
  for (const Kind kind : test::kEveryEmitter) {
    const std::size_t opening = OpeningLineCount(kind);
    Lines lines;
    auto sink = [&](std::string_view line) {
      lines.emplace_back(line);
      // Fires on the first entry line, after the opening has passed through.
      if (lines.size() == opening + 1) throw Stop{};
    };
    // The second entry is unreadable on purpose: an emitter that converted the whole list first
    // would throw ConversionError instead of Stop, which the handler below doesn't catch.
    const PatternList list{"048=11111100", "A49=01100000"};
    try {
      test::RunEmitter(kind, list, kSettingsDefault, DisplayMode::Direct, "PORTB", sink);
      ADD_FAILURE() << "the sink's stop did not arrive";
    } catch (const Stop&) {
    }
    // An unchanged count shows that nothing more was sent to the sink after it threw, such as
    // closing lines.
    EXPECT_EQ(lines.size(), opening + 1);
  }
}

// The label prints the full code, while the comment shows the character of its low byte: 300 - 256
// = 44, a comma. Codes of 32 and below, negatives included, show no character, yet 256 shows its
// zero byte because the test is on the code and not on the byte.
TEST(Emitters, EntryLinesLabelsAndComments) {
  // The expected lines are views with the sv suffix where they hold a zero byte; a plain C string
  // would end there and hide the rest. A low byte of 92, from 92 or 348, is quoted in the switch
  // line so that the backslash isn't last on it. The array line needs no quotes, as its closing
  // parenthesis does that job.
  const struct {
    std::string_view entry;
    std::string_view valueLine;
    std::string_view arrayLine;
  } cases[] = {
      {"033=00000000", "      case 33: res=0b00000000;\tbreak; // !", "      0b00000000,  //33 (!)"},
      {"032=00000000", "      case 32: res=0b00000000;\tbreak; ", "      0b00000000,  //32 "},
      {"000=00000000", "      case 0: res=0b00000000;\tbreak; ", "      0b00000000,  //0 "},
      {"007=10000000", "      case 7: res=0b00000001;\tbreak; ", "      0b00000001,  //7 "},
      {" 65=11101110", "      case 65: res=0b01110111;\tbreak; // A", "      0b01110111,  //65 (A)"},
      {"$41=11101110", "      case 65: res=0b01110111;\tbreak; // A", "      0b01110111,  //65 (A)"},
      {"-01=00000000", "      case -1: res=0b00000000;\tbreak; ", "      0b00000000,  //-1 "},
      {"-99=00000000", "      case -99: res=0b00000000;\tbreak; ", "      0b00000000,  //-99 "},
      {"300=00000000", "      case 300: res=0b00000000;\tbreak; // ,", "      0b00000000,  //300 (,)"},
      {"092=00000000", "      case 92: res=0b00000000;\tbreak; // '\\'", "      0b00000000,  //92 (\\)"},
      {"348=00000000", "      case 348: res=0b00000000;\tbreak; // '\\'", "      0b00000000,  //348 (\\)"},
      {"256=00000000", "      case 256: res=0b00000000;\tbreak; // \0"sv, "      0b00000000,  //256 (\0)"sv},
      {"192=00000000", "      case 192: res=0b00000000;\tbreak; // \xC0", "      0b00000000,  //192 (\xC0)"},
      {"049=01x00000", "      case 49: res=0b00000x10;\tbreak; // 1", "      0b00000x10,  //49 (1)"},
      {"049=011", "      case 49: res=0b?????110;\tbreak; // 1", "      0b?????110,  //49 (1)"},
      {"049", "      case 49: res=0b????????;\tbreak; // 1", "      0b????????,  //49 (1)"},
      {"049#01100000tail", "      case 49: res=0b00000110;\tbreak; // 1", "      0b00000110,  //49 (1)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryLine(Kind::ValueFunction, c.entry), c.valueLine) << c.entry;
    EXPECT_EQ(EntryLine(Kind::MapArray, c.entry), c.arrayLine) << c.entry;
    // The port line is the switch line with the register assigned in place of res.
    std::string portLine{c.valueLine};
    // The 5 is the length of " res=", leading blank included. Deriving the port line this way
    // keeps the two switch forms from drifting apart in label, constant or comment.
    portLine.replace(portLine.find(" res="), 5, " PORTB=");
    EXPECT_EQ(EntryLine(Kind::PortWrite, c.entry), portLine) << c.entry;
  }
}

// The name is neither trimmed nor checked: surrounding blanks, Windows-1251 bytes and an empty
// name must reach the output unchanged.
TEST(PortWriteEmitter, RegisterNameIsUsedExactlyAsGiven) {
  const std::string longName(300, 'R');  // longer than any line buffer reserves up front
  for (const std::string name : {"", " PORTC ", "LATB", "\xCF\xCE\xD0\xD2", longName.c_str()}) {
    EXPECT_EQ(
        Emitted(Kind::PortWrite, {"049=01100000"}, DisplayMode::Direct, kSettingsDefault, name),
        Join(
            {PortWriteOpening(name), {"      case 49: " + name + "=0b00000110;\tbreak; // 1"}, PortWriteClosing(name)}))
        << "'" << name << "'";
  }
  // An empty name leaves the equals sign directly after the label's blank; the emitter puts
  // nothing in its place.
  EXPECT_EQ(EntryLine(Kind::PortWrite, "049=01100000", ""), "      case 49: =0b00000110;\tbreak; // 1");
  EXPECT_EQ(Emitted(Kind::PortWrite, {}, DisplayMode::Direct, kSettingsDefault, "").front(), kRegisterHeading);
  EXPECT_EQ(kRegisterHeading.back(), ' ');
  // A default view has a null data pointer, unlike the view of "", and both must give the same
  // text.
  EXPECT_EQ(Emitted(Kind::PortWrite, {"049=01100000"}, DisplayMode::Direct, kSettingsDefault, std::string_view{}),
            Emitted(Kind::PortWrite, {"049=01100000"}, DisplayMode::Direct, kSettingsDefault, ""));
}

// Repeated codes keep a line each and count towards the array size, hence 5. Entries without
// digits, "$FF=" and "-5", give a question mark for each of the eight bits instead of an error.
TEST(Emitters, RepeatedAndMalformedEntriesAreNotChecked) {
  const PatternList list{"049=01100000", "049=01100000", "049=11111111", "$FF=", "-5"};
  EXPECT_EQ(Emitted(Kind::MapArray, list),
            (Lines{"BYTE CONST LED_MAP[5] = {", "      0b00000110,  //49 (1)", "      0b00000110,  //49 (1)",
                   "      0b11111111,  //49 (1)", "      0b????????,  //255 (\xFF)", "      0b????????,  //-5 ",
                   "      };"}));
  EXPECT_EQ(Emitted(Kind::ValueFunction, list),
            Join({ValueFunctionOpening(),
                  {"      case 49: res=0b00000110;\tbreak; // 1", "      case 49: res=0b00000110;\tbreak; // 1",
                   "      case 49: res=0b11111111;\tbreak; // 1", "      case 255: res=0b????????;\tbreak; // \xFF",
                   "      case -5: res=0b????????;\tbreak; "},
                  ValueFunctionClosing()}));
}

// Constant slots ignore polarity: with "0" on BIT0, inverting gives 0b11110010, where only the
// seven segment bits are flipped.
TEST(Emitters, WiringAppliesToEveryLine) {
  const PortBitMap windowLayout{{"0", "a", "b", "c", "d", "e", "f", "g"}};
  EXPECT_EQ(Emitted(Kind::MapArray, {"049=01100000"}, DisplayMode::Inverse, windowLayout),
            (Lines{"BYTE CONST LED_MAP[1] = {", "      0b11110010,  //49 (1)", "      };"}));
  // An empty slot and the unknown "Q" give a question mark, while "cc" gives the same digit as
  // "c". Read from BIT7 down, a, cc, Q, 0, 1, c, b and the empty slot give 01?0111?.
  const PortBitMap oddSlots{{"", "b", "c", "1", "0", "Q", "cc", "a"}};
  EXPECT_EQ(Emitted(Kind::ValueFunction, {"049=01100000"}, DisplayMode::Direct, oddSlots).at(5),
            "      case 49: res=0b01?0111?;\tbreak; // 1");
}

TEST(Emitters, TableLinesEqualTheGeneralOnes) {
  // Every code from 0 to 255 as three decimal digits (the lines formed once for a list) and as "$HH" (the general
  // path), with digits of every kind (for hex constants, those that have a hex form), under several wirings, both
  // polarities and both radixes: the same lines.
  const std::string digitSets[] = {"00000000", "11111111", "01101101", "0x\xC0y0110", "1"};
  // Both lists pair a code with the same digits, picked by remainder: with five kinds, code 8
  // takes set 3. The two texts can then differ only through the way the code is written.
  const auto lists = [&digitSets](std::size_t kinds) {
    std::pair<PatternList, PatternList> decimalAndHex;
    for (int code = 0; code < 256; ++code) {
      const std::string& digits = digitSets[static_cast<std::size_t>(code) % kinds];
      char text[8];
      // Three digits and the separator, like the dollar form below, so the segment digits start at
      // position 4 in both lists.
      std::snprintf(text, sizeof text, "%03d=", code);
      decimalAndHex.first.push_back(text + digits);
      std::snprintf(text, sizeof text, "$%02X=", code);
      decimalAndHex.second.push_back(text + digits);
    }
    return decimalAndHex;
  };
  const PortBitMap wirings[] = {
      kSettingsDefault, {{"0", "a", "b", "c", "d", "e", "f", "g"}}, {{"h", "h", "1", "", "Q", "cc", "a", "0"}}};
  for (const PortBitMap& map : wirings) {
    for (const DisplayMode mode : {DisplayMode::Direct, DisplayMode::Inverse}) {
      for (const ConstantRadix radix : {ConstantRadix::Binary, ConstantRadix::Hex}) {
        const bool hexForms = radix == ConstantRadix::Hex;
        // A wiring that gives "?" has no hex form at all.
        if (hexForms && map.slots[3].empty()) continue;
        // Hex runs use the first three sets, which are pure zeros and ones. The fourth has other
        // characters and the fifth is too short, so both would end in an error instead of text to
        // compare.
        const auto [decimal, hex] = lists(hexForms ? 3 : std::size(digitSets));
        for (const Kind kind : {Kind::ValueFunction, Kind::PortWrite}) {
          const auto text = [&](const PatternList& list) {
            std::string out;
            TextSink sink(out, "\n");
            ListEntrySource entries(list);
            // The qualified name picks the core's function, not the helper of the same name in
            // this file.
            segcode::Emit(kind, GenerationInputs{map, mode, "LATB", radix}, entries, sink);
            return out;
          };
          EXPECT_EQ(text(decimal), text(hex));
        }
      }
    }
  }
}

// A refusal must leave complete lines only. The first entry is delivered as 0x3F, the second has
// an 'x' where a bit is needed, and the valid third is never reached.
TEST(Emitters, HexConstantsStopAtTheFirstEntryWithoutAHexForm) {
  // Every line a string of its own, as the window's text area gets it.
  class Collected final : public LineSink {
   public:
    // The new string is in the list before the emitter writes to it. A line begun for the refused
    // entry would therefore show as an extra element, so the comparison also proves that the
    // refusal comes before Begin. The reference must not be used after the next Begin, which may
    // move the strings.
    std::string& Begin() override { return lines.emplace_back(); }
    void End() override {}
    Lines lines;
  };
  const PatternList list{"048=11111100", "049=01x00000", "050=11011010"};
  const struct {
    Kind kind;
    std::string_view entryLine;
  } cases[] = {
      {Kind::ValueFunction, "      case 48: res=0x3F;\tbreak; // 0"},
      {Kind::MapArray, "      0x3F,  //48 (0)"},
      {Kind::PortWrite, "      case 48: PORTB=0x3F;\tbreak; // 0"},
  };
  for (const auto& c : cases) {
    Collected sink;
    ListEntrySource entries(list);
    try {
      // Asks for hex constants, so a digit that a binary constant would simply copy becomes an
      // error.
      Emit(c.kind, {kSettingsDefault, DisplayMode::Direct, "PORTB", ConstantRadix::Hex}, entries, sink);
      ADD_FAILURE() << "no error for kind " << static_cast<int>(c.kind);
    } catch (const NoHexFormError& error) {
      // The message quotes the whole entry and names the bit, not the segment: the 'x' is the
      // digit of c, which this wiring puts on BIT2.
      EXPECT_EQ(std::string_view{error.what()}, "'049=01x00000' has no hex form: BIT2 is 'x'");
    }
    // An empty list gives the fixed opening; the closing is cut off below, and the array size is
    // set to the 3 entries of the real list.
    Lines expected = Emitted(c.kind, {});
    expected.resize(OpeningLineCount(c.kind));
    if (c.kind == Kind::MapArray) expected.front() = "BYTE CONST LED_MAP[3] = {";
    expected.emplace_back(c.entryLine);
    EXPECT_EQ(sink.lines, expected) << "kind " << static_cast<int>(c.kind);
  }
}

}  // namespace
}  // namespace segcode
