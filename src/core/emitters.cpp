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

// Room that an entry line needs besides the register name, so that one line buffer serves a whole run without
// growing; a longer line would only make it grow.
constexpr std::size_t kLineRoom = 64;

// What every emitter forms for one entry, in the order of forming: the register digits first, then the code
// (which may throw), then the register constant (which may throw when it has no hex form), then the comment.
struct EntryValues {
  RegisterConstant constant;
  std::int32_t code;
  std::optional<char> comment;
};

EntryValues FormEntry(std::string_view entry, const SlotCharacters& slots, DisplayMode mode, ConstantRadix radix) {
  const RegisterDigits digits = AssembleRegisterDigits(EntryDigits(entry), slots, mode);
  const std::int32_t code = ReadEntryCode(entry);
  return {FormRegisterConstant(entry, digits, radix), code, CharacterComment(code)};
}

void EmitSwitchOpening(LineSink sink) {
  sink(" char res=242;");
  sink(" switch(val)");
  sink("   {");
}

// The case lines of the two switch texts; `target` is "res" or the register name.
void EmitCases(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
               std::string_view target, LineSink sink) {
  const SlotCharacters slots = SlotCharactersOf(map);
  const std::string assignment = std::string(": ").append(target).append("=");
  std::string line;
  line.reserve(kLineRoom + target.size());
  while (const std::optional<std::string_view> entry = entries.Next()) {
    const EntryValues values = FormEntry(*entry, slots, mode, radix);
    line.assign("      case ");
    AppendDecimal(line, values.code);
    line.append(assignment).append(values.constant.View());
    if (!values.comment) {
      line.append(";\tbreak; ");
    } else {
      line.append(";\tbreak; // ");
      if (*values.comment == '\\') {
        // A backslash ending the line would splice the next line into this comment, and the compiler would lose
        // that case (or the default branch). Quoted, it is still named and the line ends in a quote.
        line.append("'\\'");
      } else {
        line += *values.comment;
      }
    }
    sink(line);
  }
}

std::string DefaultLine(std::string_view target) {
  std::string line("      default: ");
  line.append(target).append("=0; // ").append(kDefaultComment);
  return line;
}

}  // namespace

void ValueFunctionEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, LineSink sink) {
  ListEntrySource entries(list);
  ValueFunctionEmitter(entries, map, mode, ConstantRadix::Binary, sink);
}

void MapArrayEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, LineSink sink) {
  ListEntrySource entries(list);
  MapArrayEmitter(entries, map, mode, ConstantRadix::Binary, sink);
}

void PortWriteEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, std::string_view registerName,
                      LineSink sink) {
  ListEntrySource entries(list);
  PortWriteEmitter(entries, map, mode, ConstantRadix::Binary, registerName, sink);
}

void ValueFunctionEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                          LineSink sink) {
  sink("unsigned char ValueToSegment(unsigned char val)");
  sink("{");
  EmitSwitchOpening(sink);
  EmitCases(entries, map, mode, radix, "res", sink);
  sink(DefaultLine("res"));
  sink("   }");
  sink("return res;");
  sink("}");
}

void MapArrayEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                     LineSink sink) {
  std::string line("BYTE CONST LED_MAP[");
  AppendDecimal(line, static_cast<std::int64_t>(entries.Count()));
  line.append("] = {");
  sink(line);
  line.reserve(kLineRoom);
  const SlotCharacters slots = SlotCharactersOf(map);
  while (const std::optional<std::string_view> entry = entries.Next()) {
    const EntryValues values = FormEntry(*entry, slots, mode, radix);
    line.assign("      ").append(values.constant.View()).append(",  //");
    AppendDecimal(line, values.code);
    line += ' ';
    if (values.comment) {
      const char comment[] = {'(', *values.comment, ')'};
      line.append(comment, sizeof comment);
    }
    sink(line);
  }
  sink("      };");
}

void PortWriteEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                      std::string_view registerName, LineSink sink) {
  sink(std::string(kRegisterHeading).append(registerName));
  sink("void ValueToSegment(unsigned char val)");
  sink("{");
  EmitSwitchOpening(sink);
  EmitCases(entries, map, mode, radix, registerName, sink);
  sink(DefaultLine(registerName));
  sink("   }");
  sink("}");
}

}  // namespace segcode
