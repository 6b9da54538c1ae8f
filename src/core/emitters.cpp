#include "emitters.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "register_constant.h"
#include "register_plan.h"

namespace segcode {
namespace {

// "Символ, выводимый по умолчанию" (the default branch's comment), Windows-1251.
constexpr std::string_view kDefaultComment =
    "\xD1\xE8\xEC\xE2\xEE\xEB, \xE2\xFB\xE2\xEE\xE4\xE8\xEC\xFB\xE9 \xEF\xEE \xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE";

// "//Запись выполняется в регистр " (the port text's first line before the register name), Windows-1251.
constexpr std::string_view kRegisterHeading =
    "//\xC7\xE0\xEF\xE8\xF1\xFC \xE2\xFB\xEF\xEE\xEB\xED\xFF\xE5\xF2\xF1\xFF \xE2 \xF0\xE5\xE3\xE8\xF1\xF2\xF0 ";

// Room for every line but the register name: the longest, the switch text's default line, has 55 bytes.
constexpr std::size_t kLineRoom = 64;

// Writes the decimal form, without zeros in front and with "-" for a negative value; gives the end.
// Labels come from three-character code texts, so the short forms are taken first.
char* WriteDecimal(char* out, std::int64_t value) {
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = 0 - magnitude;
  }
  if (magnitude < 10) {
    *out++ = static_cast<char>('0' + magnitude);
  } else if (magnitude < 100) {
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  } else if (magnitude < 1000) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
  } else {
    char digits[20];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) *out++ = digits[--count];
  }
  return out;
}

template <std::size_t N>
char* WriteText(char* out, const char (&piece)[N]) {
  std::memcpy(out, piece, N - 1);
  return out + (N - 1);
}

char* WriteText(char* out, std::string_view piece) {
  if (piece.empty()) return out;  // an empty view may carry no pointer at all
  std::memcpy(out, piece.data(), piece.size());
  return out + piece.size();
}

// One line buffer per emitter run, big enough for every line of that run, so the entry loop never allocates
// and never checks for room.
class LineBuffer final {
 public:
  explicit LineBuffer(std::size_t extra) : m_storage(kLineRoom + extra, '\0') {}
  char* Start() { return m_storage.data(); }
  std::string_view Until(const char* end) const {
    return {m_storage.data(), static_cast<std::size_t>(end - m_storage.data())};
  }

 private:
  std::string m_storage;
};

// What every emitter forms for one entry, in the order of forming: the register digits first, then the code
// (which may throw), then the constant (which may throw when it has no hex form), then the comment.
struct EntryValues {
  RegisterConstant constant;
  std::int32_t code;
  std::optional<char> comment;
};

EntryValues FormEntry(std::string_view entry, const RegisterTable& table, ConstantRadix radix) {
  const RegisterDigits digits = table.Digits(EntryDigits(entry));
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
               std::string_view target, LineBuffer& line, LineSink sink) {
  const RegisterTable table(map, mode);
  while (const std::optional<std::string_view> entry = entries.Next()) {
    const EntryValues values = FormEntry(*entry, table, radix);
    char* out = WriteText(line.Start(), "      case ");
    out = WriteDecimal(out, values.code);
    out = WriteText(out, ": ");
    out = WriteText(out, target);
    out = WriteText(out, "=");
    out = WriteText(out, values.constant.View());
    out = WriteText(out, ";\tbreak; ");
    if (values.comment) {
      out = WriteText(out, "// ");
      if (*values.comment == '\\') {
        // A backslash ending the line would splice the next line into this comment, and the compiler would lose
        // that case (or the default branch). Quoted, it is still named and the line ends in a quote.
        out = WriteText(out, "'\\'");
      } else {
        *out++ = *values.comment;
      }
    }
    sink(line.Until(out));
  }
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
  LineBuffer line(0);
  sink("unsigned char ValueToSegment(unsigned char val)");
  sink("{");
  EmitSwitchOpening(sink);
  EmitCases(entries, map, mode, radix, "res", line, sink);
  char* out = WriteText(line.Start(), "      default: res=0; // ");
  out = WriteText(out, kDefaultComment);
  sink(line.Until(out));
  sink("   }");
  sink("return res;");
  sink("}");
}

void MapArrayEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                     LineSink sink) {
  LineBuffer line(0);
  char* out = WriteText(line.Start(), "BYTE CONST LED_MAP[");
  out = WriteDecimal(out, static_cast<std::int64_t>(entries.Count()));
  out = WriteText(out, "] = {");
  sink(line.Until(out));
  const RegisterTable table(map, mode);
  while (const std::optional<std::string_view> entry = entries.Next()) {
    const EntryValues values = FormEntry(*entry, table, radix);
    out = WriteText(line.Start(), "      ");
    out = WriteText(out, values.constant.View());
    out = WriteText(out, ",  //");
    out = WriteDecimal(out, values.code);
    *out++ = ' ';
    if (values.comment) {
      *out++ = '(';
      *out++ = *values.comment;
      *out++ = ')';
    }
    sink(line.Until(out));
  }
  sink("      };");
}

void PortWriteEmitter(EntrySource& entries, const PortBitMap& map, DisplayMode mode, ConstantRadix radix,
                      std::string_view registerName, LineSink sink) {
  LineBuffer line(registerName.size());
  char* out = WriteText(line.Start(), kRegisterHeading);
  out = WriteText(out, registerName);
  sink(line.Until(out));
  sink("void ValueToSegment(unsigned char val)");
  sink("{");
  EmitSwitchOpening(sink);
  EmitCases(entries, map, mode, radix, registerName, line, sink);
  out = WriteText(line.Start(), "      default: ");
  out = WriteText(out, registerName);
  out = WriteText(out, "=0; // ");
  out = WriteText(out, kDefaultComment);
  sink(line.Until(out));
  sink("   }");
  sink("}");
}

}  // namespace segcode
