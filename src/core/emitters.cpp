#include "emitters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "line_builder.h"

namespace segcode {
namespace {

// "Символ, выводимый по умолчанию" (the default branch's comment), Windows-1251.
constexpr std::string_view kDefaultComment =
    "\xD1\xE8\xEC\xE2\xEE\xEB, \xE2\xFB\xE2\xEE\xE4\xE8\xEC\xFB\xE9 \xEF\xEE \xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE";

// "//Запись выполняется в регистр " (the port text's first line before the register name), Windows-1251.
constexpr std::string_view kRegisterHeading =
    "//\xC7\xE0\xEF\xE8\xF1\xFC \xE2\xFB\xEF\xEE\xEB\xED\xFF\xE5\xF2\xF1\xFF \xE2 \xF0\xE5\xE3\xE8\xF1\xF2\xF0 ";

void WriteLine(LineSink& sink, std::string_view line) {
  sink.Begin().append(line);
  sink.End();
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

void EmitSwitchOpening(LineSink& sink) {
  WriteLine(sink, " char res=242;");
  WriteLine(sink, " switch(val)");
  WriteLine(sink, "   {");
}

// A case line up to its register constant: "      case 49: res=".
void PutCaseHead(LineBuilder& line, std::int32_t code, const std::string& assignment) {
  line.Put("      case ");
  line.PutDecimal(code);
  line.Put(assignment);
}

// A case line after its register constant: ";\tbreak; // 1".
void PutCaseTail(LineBuilder& line, std::optional<char> comment) {
  if (!comment) {
    line.Put(";\tbreak; ");
    return;
  }
  line.Put(";\tbreak; // ");
  if (*comment == '\\') {
    // A backslash ending the line would splice the next line into this comment, and the compiler would lose
    // that case (or the default branch). Quoted, it is still named and the line ends in a quote.
    line.Put("'\\'");
  } else {
    line.Put(*comment);
  }
}

// The case lines of the codes 0 to 255 written as three decimal digits, as this system writes every code, formed
// once for a list around their register constant: such an entry's line is then three copies of a fixed size, where
// forming it piece by piece took most of the run (bench_segcode_gen). The pieces come from PutCaseHead and
// PutCaseTail, and every other entry takes those (Emitters.TableLinesEqualTheGeneralOnes holds both to each other).
class CaseLineTable {
 public:
  static constexpr std::size_t kCodes = 256;

  // Empty (Usable() false) when the assignment leaves no room in a head.
  explicit CaseLineTable(const std::string& assignment) {
    if (assignment.size() + std::string_view("      case 255").size() > kHeadRoom) return;
    m_lines.resize(kCodes);
    std::string text;
    for (std::size_t code = 0; code < kCodes; ++code) {
      Line& line = m_lines[code];
      text.clear();
      {
        LineBuilder builder(text);
        PutCaseHead(builder, static_cast<std::int32_t>(code), assignment);
        builder.Flush();
      }
      line.headSize = static_cast<std::uint8_t>(text.copy(line.head.data(), line.head.size()));
      text.clear();
      {
        LineBuilder builder(text);
        PutCaseTail(builder, CharacterComment(static_cast<std::int32_t>(code)));
        builder.Flush();
      }
      line.tailSize = static_cast<std::uint8_t>(text.copy(line.tail.data(), line.tail.size()));
    }
  }

  bool Usable() const { return !m_lines.empty(); }

  // The line of `code` (0 to 255) with its constant, appended in one piece.
  void Append(std::string& text, std::size_t code, const RegisterConstant& constant) const {
    const Line& line = m_lines[code];
    char formed[kHeadRoom + sizeof constant.chars + kTailRoom];
    std::memcpy(formed, line.head.data(), kHeadRoom);
    std::memcpy(formed + line.headSize, constant.chars.data(), sizeof constant.chars);
    std::memcpy(formed + line.headSize + constant.size, line.tail.data(), kTailRoom);
    text.append(formed, line.headSize + constant.size + line.tailSize);
  }

 private:
  static constexpr std::size_t kHeadRoom = 40;
  static constexpr std::size_t kTailRoom = 16;  // ";\tbreak; // '\\'" is the longest tail
  struct Line {
    std::array<char, kHeadRoom> head{};
    std::array<char, kTailRoom> tail{};
    std::uint8_t headSize = 0;
    std::uint8_t tailSize = 0;
  };
  std::vector<Line> m_lines;
};

// The case lines of the two switch texts; `target` is "res" or the register name.
void EmitCases(EntrySource& entries, const GenerationInputs& inputs, std::string_view target, LineSink& sink) {
  const RegisterWiring wiring = RegisterWiringOf(inputs.map);
  const std::string assignment = std::string(": ").append(target).append("=");
  const CaseLineTable table(assignment);
  while (const std::optional<std::string_view> entry = entries.Next()) {
    if (const std::int32_t code = ThreeDigitCode(*entry);
        table.Usable() && code >= 0 && code < static_cast<std::int32_t>(CaseLineTable::kCodes)) {
      // In the order of FormEntry: the digits, the code (which converts), the constant (which may throw).
      const RegisterDigits digits = AssembleRegisterDigits(EntryDigits(*entry), wiring, inputs.mode);
      const RegisterConstant constant = FormRegisterConstant(*entry, digits, inputs.radix);
      table.Append(sink.Begin(), static_cast<std::size_t>(code), constant);
      sink.End();
      continue;
    }
    const EntryValues values = FormEntry(*entry, wiring, inputs.mode, inputs.radix);
    LineBuilder line(sink.Begin());
    PutCaseHead(line, values.code, assignment);
    line.PutFromBlock(values.constant.chars, values.constant.size);
    PutCaseTail(line, values.comment);
    line.Flush();
    sink.End();
  }
}

void WriteDefaultLine(std::string_view target, LineSink& sink) {
  sink.Begin().append("      default: ").append(target).append("=0; // ").append(kDefaultComment);
  sink.End();
}

void ValueFunctionEmitter(EntrySource& entries, const GenerationInputs& inputs, LineSink& sink) {
  WriteLine(sink, "unsigned char ValueToSegment(unsigned char val)");
  WriteLine(sink, "{");
  EmitSwitchOpening(sink);
  EmitCases(entries, inputs, "res", sink);
  WriteDefaultLine("res", sink);
  WriteLine(sink, "   }");
  WriteLine(sink, "return res;");
  WriteLine(sink, "}");
}

void MapArrayEmitter(EntrySource& entries, const GenerationInputs& inputs, LineSink& sink) {
  std::string& opening = sink.Begin().append("BYTE CONST LED_MAP[");
  AppendDecimal(opening, static_cast<std::int64_t>(entries.Count()));
  opening.append("] = {");
  sink.End();
  const RegisterWiring wiring = RegisterWiringOf(inputs.map);
  while (const std::optional<std::string_view> entry = entries.Next()) {
    const EntryValues values = FormEntry(*entry, wiring, inputs.mode, inputs.radix);
    LineBuilder line(sink.Begin());
    line.Put("      ");
    line.PutFromBlock(values.constant.chars, values.constant.size);
    line.Put(",  //");
    line.PutDecimal(values.code);
    line.Put(' ');
    if (values.comment) {
      const char comment[] = {'(', *values.comment, ')'};
      line.Put(std::string_view(comment, sizeof comment));
    }
    line.Flush();
    sink.End();
  }
  WriteLine(sink, "      };");
}

void PortWriteEmitter(EntrySource& entries, const GenerationInputs& inputs, LineSink& sink) {
  sink.Begin().append(kRegisterHeading).append(inputs.registerName);
  sink.End();
  WriteLine(sink, "void ValueToSegment(unsigned char val)");
  WriteLine(sink, "{");
  EmitSwitchOpening(sink);
  EmitCases(entries, inputs, inputs.registerName, sink);
  WriteDefaultLine(inputs.registerName, sink);
  WriteLine(sink, "   }");
  WriteLine(sink, "}");
}

}  // namespace

void Emit(CodeFormat format, const GenerationInputs& inputs, EntrySource& entries, LineSink& sink) {
  switch (format) {
    case CodeFormat::ValueFunction:
      ValueFunctionEmitter(entries, inputs, sink);
      return;
    case CodeFormat::MapArray:
      MapArrayEmitter(entries, inputs, sink);
      return;
    case CodeFormat::PortWrite:
      PortWriteEmitter(entries, inputs, sink);
      return;
  }
}

}  // namespace segcode
