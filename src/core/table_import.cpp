#include "table_import.h"

#include <array>
#include <optional>

#include "pattern_defaults.h"
#include "segment_state.h"

namespace segcode {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

// The value of one digit in `radix`, or nullopt.
std::optional<unsigned> DigitValue(char c, unsigned radix) {
  unsigned value = 0;
  if (c >= '0' && c <= '9') {
    value = static_cast<unsigned>(c - '0');
  } else if (c >= 'a' && c <= 'f') {
    value = static_cast<unsigned>(c - 'a' + 10);
  } else if (c >= 'A' && c <= 'F') {
    value = static_cast<unsigned>(c - 'A' + 10);
  } else {
    return std::nullopt;
  }
  if (value >= radix) return std::nullopt;
  return value;
}

// The suffixes C allows on an integer constant: u, l or ll in either case and either order (not lL or Ll).
bool IsIntegerSuffix(std::string_view suffix) {
  bool unsignedSeen = false;
  bool longSeen = false;
  while (!suffix.empty()) {
    if ((suffix.front() == 'u' || suffix.front() == 'U') && !unsignedSeen) {
      unsignedSeen = true;
      suffix.remove_prefix(1);
    } else if ((suffix.starts_with("ll") || suffix.starts_with("LL")) && !longSeen) {
      longSeen = true;
      suffix.remove_prefix(2);
    } else if ((suffix.front() == 'l' || suffix.front() == 'L') && !longSeen) {
      longSeen = true;
      suffix.remove_prefix(1);
    } else {
      return false;
    }
  }
  return true;
}

enum class ConstantValue { Valid, Invalid, Above255 };

// Reads one C integer constant; `value` holds it when Valid.
ConstantValue ReadConstant(std::string_view token, unsigned& value) {
  unsigned radix = 10;
  std::string_view digits = token;
  if (token.size() > 1 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
    radix = 16;
    digits.remove_prefix(2);
  } else if (token.size() > 1 && token[0] == '0' && (token[1] == 'b' || token[1] == 'B')) {
    radix = 2;
    digits.remove_prefix(2);
  } else if (token[0] == '0') {
    radix = 8;  // the leading 0 is itself an octal digit, so "0" alone stays valid
  }
  std::size_t count = 0;
  bool big = false;
  value = 0;
  while (count < digits.size()) {
    const std::optional<unsigned> digit = DigitValue(digits[count], radix);
    if (!digit) break;
    if (!big) {
      value = value * radix + *digit;
      big = value > 255;
    }
    ++count;
  }
  if (count == 0 || !IsIntegerSuffix(digits.substr(count))) return ConstantValue::Invalid;
  return big ? ConstantValue::Above255 : ConstantValue::Valid;
}

// Walks the text, counting lines and skipping blanks and comments.
class Cursor final {
 public:
  explicit Cursor(std::string_view text) : m_text(text) {}

  bool AtEnd() const { return m_at >= m_text.size(); }
  char Peek() const { return m_text[m_at]; }
  std::size_t Line() const { return m_line; }

  void Advance() {
    const char c = m_text[m_at++];
    // CR LF, CR and LF each end one line.
    if (c == '\n' || (c == '\r' && (AtEnd() || m_text[m_at] != '\n'))) ++m_line;
  }

  /// Skips blanks and comments; throws for a comment that is not closed.
  void SkipSpace() {
    while (!AtEnd()) {
      if (IsBlank(Peek())) {
        Advance();
      } else if (m_text.substr(m_at).starts_with("//")) {
        // A backslash right before the line break continues the comment on the next line, as in C.
        bool continued = false;
        while (!AtEnd()) {
          const char c = Peek();
          if (c == '\n' || c == '\r') {
            if (!continued) break;
            Advance();
            if (c == '\r' && !AtEnd() && Peek() == '\n') Advance();
            continued = false;
            continue;
          }
          continued = c == '\\';
          Advance();
        }
      } else if (m_text.substr(m_at).starts_with("/*")) {
        const std::size_t line = m_line;
        Advance();
        Advance();
        while (!AtEnd() && !m_text.substr(m_at).starts_with("*/")) Advance();
        if (AtEnd()) throw TableImportError(line, "the comment that starts here is not closed");
        Advance();
        Advance();
      } else {
        return;
      }
    }
  }

  /// The run of characters that make one word (a constant, a name), at least one character.
  std::string_view TakeWord() {
    const std::size_t start = m_at;
    if (!IsWordCharacter(Peek())) {
      Advance();
    } else {
      while (!AtEnd() && IsWordCharacter(Peek())) Advance();
    }
    return m_text.substr(start, m_at - start);
  }

  void Restart() {
    m_at = 0;
    m_line = 1;
  }

 private:
  std::string_view m_text;
  std::size_t m_at = 0;
  std::size_t m_line = 1;
};

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace

std::vector<TableByte> ReadTableBytes(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark
  Cursor cursor(text);
  // The declaration: everything up to the first opening brace that no comment holds.
  bool braced = false;
  for (cursor.SkipSpace(); !cursor.AtEnd(); cursor.SkipSpace()) {
    if (cursor.Peek() == '{') {
      braced = true;
      break;
    }
    cursor.TakeWord();
  }
  if (!braced) cursor.Restart();

  std::vector<TableByte> bytes;
  std::size_t depth = braced ? 0 : 1;
  std::size_t openingLine = cursor.Line();
  for (cursor.SkipSpace(); !cursor.AtEnd(); cursor.SkipSpace()) {
    const char c = cursor.Peek();
    if (c == '{') {
      if (depth == 0) openingLine = cursor.Line();
      ++depth;
      cursor.Advance();
      continue;
    }
    if (c == '}') {
      if (!braced) throw TableImportError(cursor.Line(), "'}' without an opening brace");
      cursor.Advance();
      if (--depth == 0) return bytes;
      continue;
    }
    if (c == ',') {
      cursor.Advance();
      continue;
    }
    const std::size_t line = cursor.Line();
    const std::string_view word = cursor.TakeWord();
    unsigned value = 0;
    switch (word[0] >= '0' && word[0] <= '9' ? ReadConstant(word, value) : ConstantValue::Invalid) {
      case ConstantValue::Valid:
        bytes.push_back({static_cast<std::uint8_t>(value), line});
        break;
      case ConstantValue::Above255:
        throw TableImportError(line, "the value " + std::string(word) + " is above 255");
      case ConstantValue::Invalid:
        throw TableImportError(line, Quoted(word) + " is not an integer constant");
    }
  }
  if (braced) throw TableImportError(openingLine, "the brace opened here is not closed");
  return bytes;
}

PatternList ImportPatternList(const std::vector<TableByte>& bytes, const PortBitMap& wiring, DisplayMode mode,
                              int firstCode) {
  // Which bit carries each segment, found through the register digits themselves so that the slot rules stay in
  // one place: a bit carries a segment when lighting that segment alone turns the bit's digit from 0 to 1.
  const RegisterDigits dark = AssembleRegisterDigits("00000000", wiring, DisplayMode::Direct);
  std::array<std::optional<std::size_t>, kSegmentCount> bitOfSegment{};
  for (std::size_t segment = 0; segment < kSegmentCount; ++segment) {
    std::string digits(kSegmentCount, '0');
    digits[segment] = '1';
    const RegisterDigits lit = AssembleRegisterDigits(digits, wiring, DisplayMode::Direct);
    for (std::size_t bit = 0; bit < 8 && !bitOfSegment[segment]; ++bit) {
      const std::size_t at = 7 - bit;  // register digits are written BIT7 first
      if (lit.chars[at] == '1' && dark.chars[at] == '0') bitOfSegment[segment] = bit;
    }
  }

  PatternList list;
  list.reserve(bytes.size());
  int code = firstCode;
  for (const TableByte& byte : bytes) {
    if (code > kHighestCode) {
      throw TableImportError(byte.line, "this value would take the code " + std::to_string(code) +
                                            ", above 255 (the first code is " + std::to_string(firstCode) + ")");
    }
    SegmentState state;
    for (std::size_t segment = 0; segment < kSegmentCount; ++segment) {
      if (!bitOfSegment[segment]) continue;
      const bool set = (byte.value >> *bitOfSegment[segment] & 1U) != 0;
      state.lit[segment] = mode == DisplayMode::Direct ? set : !set;
    }
    list.push_back(MakePatternEntry(code, state));
    ++code;
  }
  return list;
}

}  // namespace segcode
