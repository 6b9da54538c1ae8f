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

// Room that an entry line needs besides the register name, so that the line of a LineSink serves a whole run without
// growing; a longer line would only make it grow.
constexpr std::size_t kLineRoom = 64;

// The lines of the window's receiver, formed in one string reserved once and handed over one at a time.
class SinkWriter final : public LineWriter {
 public:
  SinkWriter(LineSink sink, std::size_t room) : m_sink(sink) { m_line.reserve(kLineRoom + room); }
  std::string& Begin() override {
    m_line.clear();
    return m_line;
  }
  void End() override { m_sink(m_line); }

 private:
  LineSink m_sink;
  std::string m_line;
};

// The emitters' bodies are templates on the entries and the writer, so that the window's path (a PatternList and a
// LineSink) calls its final classes directly, as it did before the tool's writer was added.
template <typename Writer>
void WriteLine(Writer& writer, std::string_view line) {
  writer.Begin().append(line);
  writer.End();
}

// What every emitter forms for one entry, in the order of forming: the register digits first, then the code
// (which may throw), then the register constant (which may throw when it has no hex form), then the comment.
// All of it is formed before any of the entry's line is written, so a failing entry leaves no part of a line.
struct EntryValues {
  RegisterConstant constant;
  std::int32_t code;
  std::optional<char> comment;
};

EntryValues FormEntry(std::string_view entry, const RegisterWiring& wiring, DisplayMode mode, ConstantRadix radix) {
  const RegisterDigits digits = AssembleRegisterDigits(EntryDigits(entry), wiring, mode);
  const std::int32_t code = ReadEntryCode(entry);
  return {FormRegisterConstant(entry, digits, radix), code, CharacterComment(code)};
}

template <typename Writer>
void EmitSwitchOpening(Writer& writer) {
  WriteLine(writer, " char res=242;");
  WriteLine(writer, " switch(val)");
  WriteLine(writer, "   {");
}

// The case lines of the two switch texts; `target` is "res" or the register name.
template <typename Entries, typename Writer>
void EmitCases(Entries& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix, std::string_view target,
               Writer& writer) {
  const RegisterWiring wiring = RegisterWiringOf(map);
  const std::string assignment = std::string(": ").append(target).append("=");
  while (const std::optional<std::string_view> entry = entries.Next()) {
    const EntryValues values = FormEntry(*entry, wiring, mode, radix);
    std::string& line = writer.Begin();
    line.append("      case ");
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
    writer.End();
  }
}

template <typename Writer>
void WriteDefaultLine(std::string_view target, Writer& writer) {
  writer.Begin().append("      default: ").append(target).append("=0; // ").append(kDefaultComment);
  writer.End();
}

template <typename Entries, typename Writer>
void ValueFunctionText(Entries& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix, Writer& writer) {
  WriteLine(writer, "unsigned char ValueToSegment(unsigned char val)");
  WriteLine(writer, "{");
  EmitSwitchOpening(writer);
  EmitCases(entries, map, mode, radix, "res", writer);
  WriteDefaultLine("res", writer);
  WriteLine(writer, "   }");
  WriteLine(writer, "return res;");
  WriteLine(writer, "}");
}

template <typename Entries, typename Writer>
void MapArrayText(Entries& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix, Writer& writer) {
  std::string& opening = writer.Begin().append("BYTE CONST LED_MAP[");
  AppendDecimal(opening, static_cast<std::int64_t>(entries.Count()));
  opening.append("] = {");
  writer.End();
  const RegisterWiring wiring = RegisterWiringOf(map);
  while (const std::optional<std::string_view> entry = entries.Next()) {
    const EntryValues values = FormEntry(*entry, wiring, mode, radix);
    std::string& line = writer.Begin();
    line.append("      ").append(values.constant.View()).append(",  //");
    AppendDecimal(line, values.code);
    line += ' ';
    if (values.comment) {
      const char comment[] = {'(', *values.comment, ')'};
      line.append(comment, sizeof comment);
    }
    writer.End();
  }
  WriteLine(writer, "      };");
}

template <typename Entries, typename Writer>
void PortWriteText(Entries& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                   std::string_view registerName, Writer& writer) {
  writer.Begin().append(kRegisterHeading).append(registerName);
  writer.End();
  WriteLine(writer, "void ValueToSegment(unsigned char val)");
  WriteLine(writer, "{");
  EmitSwitchOpening(writer);
  EmitCases(entries, map, mode, radix, registerName, writer);
  WriteDefaultLine(registerName, writer);
  WriteLine(writer, "   }");
  WriteLine(writer, "}");
}

}  // namespace

void ValueFunctionEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, LineSink sink) {
  ListEntrySource entries(list);
  SinkWriter writer(sink, 0);
  ValueFunctionText(entries, map, mode, ConstantRadix::Binary, writer);
}

void MapArrayEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, LineSink sink) {
  ListEntrySource entries(list);
  SinkWriter writer(sink, 0);
  MapArrayText(entries, map, mode, ConstantRadix::Binary, writer);
}

void PortWriteEmitter(const PatternList& list, const PortBitMap& map, DisplayMode mode, std::string_view registerName,
                      LineSink sink) {
  ListEntrySource entries(list);
  SinkWriter writer(sink, registerName.size());
  PortWriteText(entries, map, mode, ConstantRadix::Binary, registerName, writer);
}

void ValueFunctionEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                          LineWriter& writer) {
  ValueFunctionText(entries, map, mode, radix, writer);
}

void MapArrayEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                     LineWriter& writer) {
  MapArrayText(entries, map, mode, radix, writer);
}

void PortWriteEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                      std::string_view registerName, LineWriter& writer) {
  PortWriteText(entries, map, mode, radix, registerName, writer);
}

}  // namespace segcode
