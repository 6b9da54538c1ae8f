#include "emitters.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace segcode {
namespace {

// "Символ, выводимый по умолчанию" (the default branch's comment), Windows-1251.
constexpr std::string_view kDefaultComment =
    "\xD1\xE8\xEC\xE2\xEE\xEB, \xE2\xFB\xE2\xEE\xE4\xE8\xEC\xFB\xE9 \xEF\xEE \xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE";

// "//Запись выполняется в регистр " (the port text's first line before the register name), Windows-1251.
constexpr std::string_view kRegisterHeading =
    "//\xC7\xE0\xEF\xE8\xF1\xFC \xE2\xFB\xEF\xEE\xEB\xED\xFF\xE5\xF2\xF1\xFF \xE2 \xF0\xE5\xE3\xE8\xF1\xF2\xF0 ";

// Room for the longest entry line without the register name; the buffer grows once if a name is longer.
constexpr std::size_t kLineReserve = 96;

void AppendDecimal(std::string& out, std::int64_t value) {
  char digits[24];
  std::size_t count = 0;
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) out.push_back('-');
  while (count > 0) out.push_back(digits[--count]);
}

// What every emitter forms for one entry, in the order of forming: the register digits first, then the code
// (which may throw), then its comment.
struct EntryValues {
  RegisterDigits digits;
  std::int32_t code;
  std::optional<char> comment;
};

EntryValues FormEntry(std::string_view entry, const PortBitMap& map, DisplayMode mode) {
  const RegisterDigits digits = AssembleRegisterDigits(EntryDigits(entry), map, mode);
  const std::int32_t code = ReadEntryCode(entry);
  return {digits, code, CharacterComment(code)};
}

// One case line of the two switch texts; `target` is "res" or the register name.
void BuildCaseLine(std::string& line, const EntryValues& values, std::string_view target) {
  line.clear();
  line.append("      case ");
  AppendDecimal(line, values.code);
  line.append(": ");
  line.append(target);
  line.append("=0b");
  line.append(values.digits.View());
  line.append(";\tbreak; ");
  if (values.comment) {
    line.append("// ");
    line.push_back(*values.comment);
  }
}

void EmitSwitchOpening(LineSink sink) {
  sink(" char res=242;");
  sink(" switch(val)");
  sink("   {");
}

void EmitCases(const PatternList& list, const PortBitMap& map, DisplayMode mode, std::string_view target,
               std::string& line, LineSink sink) {
  for (const PatternEntry& entry : list) {
    BuildCaseLine(line, FormEntry(entry, map, mode), target);
    sink(line);
  }
}

}  // namespace

void ValueFunctionEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, LineSink sink) {
  std::string line;
  line.reserve(kLineReserve);
  sink("unsigned char ValueToSegment(unsigned char val)");
  sink("{");
  EmitSwitchOpening(sink);
  EmitCases(list, map, mode, "res", line, sink);
  line.assign("      default: res=0; // ");
  line.append(kDefaultComment);
  sink(line);
  sink("   }");
  sink("return res;");
  sink("}");
}

void MapArrayEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, LineSink sink) {
  std::string line;
  line.reserve(kLineReserve);
  line.assign("BYTE CONST LED_MAP[");
  AppendDecimal(line, static_cast<std::int64_t>(list.size()));
  line.append("] = {");
  sink(line);
  for (const PatternEntry& entry : list) {
    const EntryValues values = FormEntry(entry, map, mode);
    line.clear();
    line.append("      0b");
    line.append(values.digits.View());
    line.append(",  //");
    AppendDecimal(line, values.code);
    line.push_back(' ');
    if (values.comment) {
      line.push_back('(');
      line.push_back(*values.comment);
      line.push_back(')');
    }
    sink(line);
  }
  sink("      };");
}

void PortWriteEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, std::string_view registerName,
                      LineSink sink) {
  std::string line;
  line.reserve(kLineReserve + registerName.size());
  line.assign(kRegisterHeading);
  line.append(registerName);
  sink(line);
  sink("void ValueToSegment(unsigned char val)");
  sink("{");
  EmitSwitchOpening(sink);
  EmitCases(list, map, mode, registerName, line, sink);
  line.assign("      default: ");
  line.append(registerName);
  line.append("=0; // ");
  line.append(kDefaultComment);
  sink(line);
  sink("   }");
  sink("}");
}

}  // namespace segcode
