/*
 * Evaluates a C integer expression straight from its tokens in signed 64-bit arithmetic, without
 * building a tree. EvaluateCExpression starts a Parser whose methods call down from the loosest
 * binding to the tightest: conditional, binary levels, unary and cast, then constants, names and
 * parentheses. They share one token index, owned by the caller, and each step moves it past what
 * it has read. Errors leave as a CTokenError carrying the line of a token. The C types of operands
 * are not tracked, so ordering, right shift, division and remainder refuse negative operands.
 */
#include "c_expression.h"

#include <array>
#include <limits>

#include "cp1251.h"

namespace segcode {
namespace {

// Conditional and Unary both count, so each pair of parentheses costs two levels: 99 pairs around
// a number reach depth 2 * 99 + 2 = 200 and pass, a hundredth pair fails.
constexpr std::size_t kMaxNesting = 200;

// The integer types a cast may name, with their width in bits and signedness.
struct CastType {
  std::string_view word;
  int bits;  // 0: no width of its own ("unsigned", "const")
  bool isUnsigned;
};

// A single "long" is 32 bits here; Cast widens it to 64 when the word comes twice. Plain "char" is
// signed, so (char)0xFF gives -1.
constexpr std::array<CastType, 30> kCastWords = {{
    {"char", 8, false},     {"short", 16, false},       {"int", 32, false},
    {"long", 32, false},    {"unsigned", 0, true},      {"signed", 0, false},
    {"const", 0, false},    {"volatile", 0, false},     {"uint8_t", 8, true},
    {"int8_t", 8, false},   {"uint16_t", 16, true},     {"int16_t", 16, false},
    {"uint32_t", 32, true}, {"int32_t", 32, false},     {"uint64_t", 64, true},
    {"int64_t", 64, false}, {"uint_least8_t", 8, true}, {"uint_fast8_t", 8, true},
    {"byte", 8, true},      {"BYTE", 8, true},          {"u8", 8, true},
    {"s8", 8, false},       {"u16", 16, true},          {"s16", 16, false},
    {"u32", 32, true},      {"s32", 32, false},         {"word", 16, true},
    {"WORD", 16, true},     {"UCHAR", 8, true},         {"uchar", 8, true},
}};

const CastType* FindCastWord(const CToken& token) {
  if (token.kind != CTokenKind::Name) return nullptr;
  for (const CastType& type : kCastWords) {
    if (type.word == token.text) return &type;
  }
  return nullptr;
}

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
  // A digit too big for the radix ends the number instead of being read wrongly: in "08" the 8 is
  // left over as a suffix, which IsIntegerSuffix then refuses.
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
      // The pair must be tried before the single letter. Otherwise "ll" would be taken as one "l"
      // and its second letter refused as a repeat.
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

bool IsValidUtf8(std::string_view text) {
  return Utf8ToCp1251(text).has_value();
}

// Computes values while it parses, so an error in a value surfaces as soon as its operator is
// reached. An instance serves one expression and is not reusable after a throw.
class Parser final {
 public:
  Parser(std::span<const CToken> tokens, std::size_t& at, const CNameValue& name)
      : m_tokens(tokens), m_at(at), m_name(name) {}

  // Recursing for the last arm makes the operator group to the right, as in C: a ? b : c ? d : e
  // reads as a ? b : (c ? d : e). Both arms are evaluated, because the tokens of each have to be
  // consumed, and an error in the arm not taken is raised too.
  std::int64_t Conditional() {
    const Nest nest(*this);
    const std::int64_t condition = Binary(0);
    if (!AtPunctuator("?")) return condition;
    ++m_at;
    const std::int64_t whenTrue = Conditional();
    Expect(":");
    const std::int64_t whenFalse = Conditional();
    return condition != 0 ? whenTrue : whenFalse;
  }

 private:
  // Counts the depth of the recursion, so that a text of a million "(" ends in an error, not a stack overflow.
  class Nest final {
   public:
    explicit Nest(Parser& parser) : m_parser(parser) {
      if (++m_parser.m_depth > kMaxNesting) m_parser.Fail(m_parser.LineHere(), "the expression nests too deeply");
    }
    ~Nest() { --m_parser.m_depth; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Parser& m_parser;
  };

  // The binary operators by C's precedence, loosest first.
  static constexpr std::array<std::array<std::string_view, 4>, 10> kLevels = {{
      {"||"},
      {"&&"},
      {"|"},
      {"^"},
      {"&"},
      {"==", "!="},
      {"<", ">", "<=", ">="},
      {"<<", ">>"},
      {"+", "-"},
      {"*", "/", "%"},
  }};

  [[noreturn]] void Fail(std::size_t line, const std::string& message) const { throw CTokenError(line, message); }

  bool AtEnd() const { return m_at >= m_tokens.size(); }
  bool AtPunctuator(std::string_view text) const { return !AtEnd() && m_tokens[m_at].Is(text); }
  std::size_t LineHere() const {
    // With no tokens there is no line to take, so 1 stands in; past the end the last token gives
    // the line.
    if (m_tokens.empty()) return 1;
    return m_tokens[AtEnd() ? m_tokens.size() - 1 : m_at].line;
  }

  void Expect(std::string_view punctuator) {
    if (!AtPunctuator(punctuator)) Missing(punctuator);
    ++m_at;
  }

  [[noreturn]] void Missing(std::string_view punctuator) const {
    if (AtEnd()) Fail(LineHere(), "a '" + std::string(punctuator) + "' is missing at the end");
    Fail(LineHere(), "a '" + std::string(punctuator) + "' is missing before " + QuotedToken(m_tokens[m_at].text));
  }

  // The operands are read one level tighter and the loop folds them from the left, so 10 - 4 - 3
  // becomes 6 - 3 = 3. Recursing at the same level for the right operand would give 10 - 1 = 9.
  std::int64_t Binary(std::size_t level) {
    if (level == kLevels.size()) return Unary();
    std::int64_t left = Binary(level + 1);
    for (;;) {
      if (AtEnd() || m_tokens[m_at].kind != CTokenKind::Punctuator) return left;
      const CToken& op = m_tokens[m_at];
      bool found = false;
      for (const std::string_view candidate : kLevels[level])
        found = found || (!candidate.empty() && op.text == candidate);
      if (!found) return left;
      ++m_at;
      const std::int64_t right = Binary(level + 1);
      left = Apply(op, left, right);
    }
  }

  std::int64_t Apply(const CToken& op, std::int64_t a, std::int64_t b) const {
    const std::string_view o = op.text;
    std::int64_t result = 0;
    // Neither lambda returns, since Fail throws, so the code after a call may rely on the check
    // having passed.
    const auto overflow = [&] { Fail(op.line, "the value overflows at " + QuotedToken(o)); };
    const auto depends = [&] {
      Fail(op.line, "a negative operand of " + QuotedToken(o) + " gives a value that depends on the compiler");
    };
    if (o == "||") return static_cast<std::int64_t>(a != 0 || b != 0);
    if (o == "&&") return static_cast<std::int64_t>(a != 0 && b != 0);
    if (o == "|") return a | b;
    if (o == "^") return a ^ b;
    if (o == "&") return a & b;
    if (o == "==") return static_cast<std::int64_t>(a == b);
    if (o == "!=") return static_cast<std::int64_t>(a != b);
    if (o == "<" || o == ">" || o == "<=" || o == ">=") {
      // In C, -1 < 1 is true but -1 < 1u is false, because the unsigned operand converts the
      // other. Without types the two cannot be told apart.
      if (a < 0 || b < 0) depends();
      if (o == "<") return static_cast<std::int64_t>(a < b);
      if (o == ">") return static_cast<std::int64_t>(a > b);
      if (o == "<=") return static_cast<std::int64_t>(a <= b);
      return static_cast<std::int64_t>(a >= b);
    }
    if (o == "<<" || o == ">>") {
      if (b < 0 || b > 62) Fail(op.line, "the shift by " + std::to_string(b) + " is out of range");
      if (o == ">>") {
        if (a < 0) depends();
        return a >> b;
      }
      // Shifting as unsigned keeps lost bits well defined, and shifting back exposes them: 2 << 62
      // sets the sign bit, comes back as -2 and is reported as overflow.
      result = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << b);
      if ((result >> b) != a) overflow();
      return result;
    }
    if (o == "+") {
      if (__builtin_add_overflow(a, b, &result)) overflow();
      return result;
    }
    if (o == "-") {
      if (__builtin_sub_overflow(a, b, &result)) overflow();
      return result;
    }
    if (o == "*") {
      if (__builtin_mul_overflow(a, b, &result)) overflow();
      return result;
    }
    // "/" and "%"
    if (b == 0) Fail(op.line, "division by zero");
    // This also keeps out the smallest value divided by -1, whose quotient does not fit in 64
    // bits.
    if (a < 0 || b < 0) depends();
    return o == "/" ? a / b : a % b;
  }

  std::int64_t Unary() {
    const Nest nest(*this);
    if (AtEnd()) Fail(LineHere(), "a value is missing at the end");
    const CToken& token = m_tokens[m_at];
    if (token.Is("+") || token.Is("-") || token.Is("~") || token.Is("!")) {
      ++m_at;
      const std::int64_t value = Unary();
      if (token.Is("-")) {
        // The smallest value has no positive counterpart. It can only arise from arithmetic, such
        // as -9223372036854775807 - 1, since Primary refuses the constant 9223372036854775808.
        if (value == std::numeric_limits<std::int64_t>::min()) Fail(token.line, "the value overflows at '-'");
        return -value;
      }
      if (token.Is("~")) return ~value;
      if (token.Is("!")) return static_cast<std::int64_t>(value == 0);
      return value;
    }
    // One token of lookahead tells a cast from a parenthesis, so a type word right after "(" is
    // never passed to the name callback.
    if (token.Is("(") && m_at + 1 < m_tokens.size() && FindCastWord(m_tokens[m_at + 1]) != nullptr) return Cast();
    return Primary();
  }

  // "(unsigned char)x": the value cut to the type's width, and read as signed when the type is.
  std::int64_t Cast() {
    ++m_at;
    int bits = 0;
    bool isUnsigned = false;
    bool longSeen = false;
    while (!AtPunctuator(")")) {
      const CastType* type = AtEnd() ? nullptr : FindCastWord(m_tokens[m_at]);
      if (type == nullptr) Missing(")");
      if (type->word == "long" && longSeen) {
        // The words may come in different orders: "long long int" goes 32, 64, and "int" then
        // leaves the width alone, just as it does in "short int".
        bits = 64;
      } else if (type->bits != 0 && !(type->word == "int" && bits != 0)) {
        bits = type->bits;
      }
      longSeen = longSeen || type->word == "long";
      isUnsigned = isUnsigned || type->isUnsigned;
      ++m_at;
    }
    ++m_at;
    if (bits == 0) bits = 32;  // "unsigned", "signed"
    // A cast binds like a unary operator, so (char)1 + 2 casts only the 1.
    const std::int64_t value = Unary();
    // Returning here also avoids a shift by 64 below, which would be undefined.
    if (bits == 64) return value;
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    // For (unsigned char)~0x0F the value is -16 and the cut gives 240. For (char)0xF0 the cut is
    // also 240, but its top bit is set, so 256 is taken off and -16 results.
    const std::uint64_t cut = static_cast<std::uint64_t>(value) & mask;
    if (!isUnsigned && (cut >> (bits - 1)) != 0) {
      return static_cast<std::int64_t>(cut) - static_cast<std::int64_t>(std::uint64_t{1} << bits);
    }
    return static_cast<std::int64_t>(cut);
  }

  std::int64_t Primary() {
    // Unary has already checked that a token is left, so this index is valid.
    const CToken& token = m_tokens[m_at];
    if (token.Is("(")) {
      ++m_at;
      const std::int64_t value = Conditional();
      Expect(")");
      return value;
    }
    if (token.kind == CTokenKind::Name) {
      ++m_at;
      return m_name(token);
    }
    if (token.kind == CTokenKind::Number) {
      bool tooLarge = false;
      const std::optional<std::uint64_t> value = ReadIntegerConstant(token.text, tooLarge);
      if (tooLarge || (value && *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        Fail(token.line, "the constant " + QuotedToken(token.text) + " is too large");
      }
      if (!value) Fail(token.line, QuotedToken(token.text) + " is not an integer constant");
      ++m_at;
      return static_cast<std::int64_t>(*value);
    }
    if (token.kind == CTokenKind::Literal) Fail(token.line, QuotedToken(token.text) + " is not an integer constant");
    Fail(token.line, "a value is missing before " + QuotedToken(token.text));
  }

  std::span<const CToken> m_tokens;
  // Refers to the caller's index, so progress stays visible there even after a throw.
  std::size_t& m_at;
  const CNameValue& m_name;
  std::size_t m_depth = 0;
};

}  // namespace

// Gives nothing for malformed text, such as "0x" without digits or "1.5". When tooLarge is set the
// returned number is meaningless, so callers must test the flag first. The limit is unsigned
// 64-bit; Primary narrows it to the signed range.
std::optional<std::uint64_t> ReadIntegerConstant(std::string_view token, bool& tooLarge) {
  tooLarge = false;
  if (token.empty() || token[0] < '0' || token[0] > '9') return std::nullopt;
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
  std::uint64_t value = 0;
  bool big = false;
  while (count < digits.size()) {
    const std::optional<unsigned> digit = DigitValue(digits[count], radix);
    if (!digit) break;
    // Once the value has overflowed no more arithmetic is done, but the digits are still walked so
    // that the suffix gets checked.
    big = big || __builtin_mul_overflow(value, radix, &value) || __builtin_add_overflow(value, *digit, &value);
    ++count;
  }
  if (count == 0 || !IsIntegerSuffix(digits.substr(count))) return std::nullopt;
  tooLarge = big;
  return value;
}

std::string QuotedToken(std::string_view text) {
  std::string bytes = IsValidUtf8(text) ? *Utf8ToCp1251(text) : std::string(text);
  std::string quoted = "'";
  for (const char c : bytes) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      quoted += "\\0";
    } else if (byte < 0x20 || byte == 0x7F) {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      quoted.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Stops at the first token that cannot continue the expression and leaves the index there: for "1
// + 2, 5" it returns 3 with the index on the comma. Whether that token may follow is for the
// caller to check.
std::int64_t EvaluateCExpression(std::span<const CToken> tokens, std::size_t& at, const CNameValue& name) {
  return Parser(tokens, at, name).Conditional();
}

}  // namespace segcode
