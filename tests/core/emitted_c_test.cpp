// Compiles each generated text with the system C compiler and runs it, so the bytes the firmware would see are
// checked against the register digits, not just the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/emitters.h"
#include "support/emitter_run.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace segcode {
namespace {

using Kind = test::EmitterKind;

struct Wiring {
  const char* name;
  PortBitMap map;
};

const Wiring kWirings[] = {
    {"settings_default", {{"a", "b", "c", "d", "e", "f", "g", "h"}}},
    {"window_layout", {{"0", "a", "b", "c", "d", "e", "f", "g"}}},
    {"reversed", {{"h", "g", "f", "e", "d", "c", "b", "a"}}},
    {"constants_and_shuffled", {{"1", "c", "0", "g", "a", "1", "e", "b"}}},
    {"repeated_segments", {{"d", "d", "h", "0", "h", "f", "1", "a"}}},
};

// A list in random order with a random pattern per code; `skip` codes are left out.
PatternList RandomList(unsigned seed, const std::vector<int>& skip) {
  std::mt19937 random(seed);
  std::vector<int> codes(256);
  std::iota(codes.begin(), codes.end(), 0);
  std::erase_if(codes, [&](int code) { return std::find(skip.begin(), skip.end(), code) != skip.end(); });
  std::shuffle(codes.begin(), codes.end(), random);
  PatternList list;
  for (const int code : codes) {
    SegmentState state;
    for (bool& lit : state.lit) lit = (random() & 1U) != 0;
    list.push_back(MakePatternEntry(code, state));
  }
  return list;
}

std::string Binary(unsigned value) {
  std::string out(8, '0');
  for (int bit = 0; bit < 8; ++bit) {
    if ((value >> bit) & 1U) out[static_cast<std::size_t>(7 - bit)] = '1';
  }
  return out;
}

class EmittedC : public ::testing::Test {
 protected:
  // Wraps the generated lines (CR LF, as the text area gives them) in the definitions they rely on and a main()
  // that prints one number per line; returns those numbers.
  std::vector<unsigned> CompileAndRun(const std::vector<std::string>& generated, const std::string& mainBody) {
    std::string source =
        "#include <stdio.h>\r\n#define BYTE unsigned char\r\n#define CONST const\r\nvolatile unsigned char PORTB;\r\n";
    for (const std::string& line : generated) source.append(line).append("\r\n");
    source.append("int main(void) {\r\n").append(mainBody).append("\r\nreturn 0;\r\n}\r\n");
    const test::ProgramResult compiled = test::CompileC(m_folder, source, {"-std=gnu11", "-w"});
    if (compiled.status != 0) {
      ADD_FAILURE() << "compiler failed:\n" << compiled.out << compiled.err;
      return {};
    }
    const test::ProgramResult run = test::RunProgram(m_folder.File("check"), {});
    if (run.status != 0) {
      ADD_FAILURE() << "the compiled program failed with " << run.status << ": " << run.err;
      return {};
    }
    std::istringstream output(run.out);
    std::vector<unsigned> values;
    for (unsigned value = 0; output >> value;) values.push_back(value);
    return values;
  }

  test::TempFolder m_folder;
};

constexpr const char* kSwitchMain =
    R"(for (int i = 0; i < 256; ++i) printf("%u\n", (unsigned)ValueToSegment((unsigned char)i));)";
// The sentinel shows that the default branch really writes 0.
constexpr const char* kPortMain =
    "for (int i = 0; i < 256; ++i) { PORTB = 0xA5; ValueToSegment((unsigned char)i); printf(\"%u\\n\", "
    "(unsigned)PORTB); }";
constexpr const char* kArrayMain =
    "printf(\"%u\\n\", (unsigned)(sizeof LED_MAP / sizeof LED_MAP[0]));\r\n"
    "for (unsigned i = 0; i < sizeof LED_MAP / sizeof LED_MAP[0]; ++i) printf(\"%u\\n\", (unsigned)LED_MAP[i]);";

struct Case {
  Kind kind;
  std::size_t wiring;
  DisplayMode mode;
};

class EmittedCFor : public EmittedC, public ::testing::WithParamInterface<Case> {};

TEST_P(EmittedCFor, BytesEqualTheRegisterDigits) {
  const Case c = GetParam();
  const PortBitMap& map = kWirings[c.wiring].map;
  const auto seed = static_cast<unsigned>(c.wiring * 2 + (c.mode == DisplayMode::Inverse ? 1 : 0));
  std::vector<std::string> lines;
  auto sink = [&lines](std::string_view line) { lines.emplace_back(line); };

  if (c.kind == Kind::MapArray) {
    const PatternList list = RandomList(seed, {});
    test::RunEmitter(Kind::MapArray, list, map, c.mode, "PORTB", sink);
    const std::vector<unsigned> values = CompileAndRun(lines, kArrayMain);
    ASSERT_EQ(values.size(), list.size() + 1);
    EXPECT_EQ(values[0], list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(Binary(values[i + 1]), AssembleRegisterDigits(EntryDigits(list[i]), map, c.mode).View())
          << "LED_MAP[" << i << "] from " << list[i];
    }
    return;
  }

  // One code stays out of the switch forms, so that every compile also checks an unknown code against the default.
  const PatternList list = RandomList(seed, {7});
  test::RunEmitter(c.kind, list, map, c.mode, "PORTB", sink);
  const std::vector<unsigned> values = CompileAndRun(lines, c.kind == Kind::ValueFunction ? kSwitchMain : kPortMain);
  ASSERT_EQ(values.size(), 256U);
  std::map<int, std::string> expected;
  for (const PatternEntry& entry : list) {
    expected[ReadEntryCode(entry)] = std::string{AssembleRegisterDigits(EntryDigits(entry), map, c.mode).View()};
  }
  for (int code = 0; code < 256; ++code) {
    const auto found = expected.find(code);
    const std::string want = found == expected.end() ? "00000000" : found->second;
    EXPECT_EQ(Binary(values[static_cast<std::size_t>(code)]), want) << "code " << code;
  }
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Kind kind : test::kEveryEmitter) {
    for (std::size_t wiring = 0; wiring < std::size(kWirings); ++wiring) {
      for (const DisplayMode mode : {DisplayMode::Direct, DisplayMode::Inverse}) cases.push_back({kind, wiring, mode});
    }
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  const char* kind = c.kind == Kind::ValueFunction ? "switch" : c.kind == Kind::MapArray ? "array" : "port";
  return std::string(kind) + "_" + kWirings[c.wiring].name + (c.mode == DisplayMode::Direct ? "_direct" : "_inverse");
}

INSTANTIATE_TEST_SUITE_P(AllTexts, EmittedCFor, ::testing::ValuesIn(AllCases()), CaseName);

TEST_F(EmittedC, BackslashCommentKeepsTheNextLine) {
  // A comment that ended in a bare backslash would splice the following line into it: the case after code 92, or
  // the default branch when 92 comes last, would vanish from the compiled switch.
  const PortBitMap map{{"a", "b", "c", "d", "e", "f", "g", "h"}};
  for (const PatternList& list :
       {PatternList{"092=11111111", "093=11111111", "094=11111111"}, PatternList{"093=11111111", "092=11111111"}}) {
    for (const bool port : {false, true}) {
      std::vector<std::string> lines;
      const auto sink = [&lines](std::string_view line) { lines.emplace_back(line); };
      test::RunEmitter(port ? Kind::PortWrite : Kind::ValueFunction, list, map, DisplayMode::Direct, "PORTB", sink);
      const std::vector<unsigned> values = CompileAndRun(lines, port ? kPortMain : kSwitchMain);
      ASSERT_EQ(values.size(), 256U);
      for (const PatternEntry& entry : list) EXPECT_EQ(values[static_cast<std::size_t>(ReadEntryCode(entry))], 255U);
      EXPECT_EQ(values[95], 0U) << "the default branch must survive";
    }
  }
}

}  // namespace
}  // namespace segcode
