#include "c_tokens.h"

#include <array>

namespace segcode {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Letters, digits, '_' and '$', and every byte above 127: a name in another script or encoding stays one token.
bool IsNameCharacter(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

constexpr std::array<std::string_view, 13> kTwoCharacterPunctuators = {"<<", ">>", "<=", ">=", "==", "!=", "&&",
                                                                       "||", "++", "--", "->", "##", "::"};

class Scanner final {
 public:
  explicit Scanner(std::string_view text) : m_text(text) {}

  CTokens Run() {
    if (m_text.starts_with("\xEF\xBB\xBF")) m_at = 3;
    bool lineStart = true;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      if (c == '\\' && LineEndAt(m_at + 1) != 0) {
        m_at += 1 + LineEndAt(m_at + 1);
        ++m_line;
        continue;
      }
      if (const std::size_t end = LineEndAt(m_at); end != 0) {
        m_at += end;
        ++m_line;
        if (m_inDirective) FinishDirective();
        lineStart = true;
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
        ++m_at;
        continue;
      }
      if (m_text.substr(m_at).starts_with("//")) {
        SkipLineComment();
        continue;
      }
      if (m_text.substr(m_at).starts_with("/*")) {
        SkipBlockComment();
        continue;
      }
      const CToken token = TakeToken();
      if (lineStart && token.Is("#")) {
        m_inDirective = true;
        m_directive.clear();
      } else {
        (m_inDirective ? m_directive : m_result.tokens).push_back(token);
      }
      lineStart = false;
    }
    if (m_inDirective) FinishDirective();
    return std::move(m_result);
  }

 private:
  // The length of the line end at `at`: 2 for CR LF, 1 for a lone CR or LF, 0 for anything else.
  std::size_t LineEndAt(std::size_t at) const {
    if (at >= m_text.size()) return 0;
    if (m_text[at] == '\n') return 1;
    if (m_text[at] != '\r') return 0;
    return at + 1 < m_text.size() && m_text[at + 1] == '\n' ? 2 : 1;
  }

  // Leaves the line end itself to the main loop, which ends a preprocessor line there.
  void SkipLineComment() {
    while (m_at < m_text.size() && LineEndAt(m_at) == 0) {
      if (m_text[m_at] == '\\' && LineEndAt(m_at + 1) != 0) {
        m_at += 1 + LineEndAt(m_at + 1);
        ++m_line;
        continue;
      }
      ++m_at;
    }
  }

  void SkipBlockComment() {
    const std::size_t line = m_line;
    m_at += 2;
    while (m_at < m_text.size() && !m_text.substr(m_at).starts_with("*/")) {
      const std::size_t end = LineEndAt(m_at);
      m_at += end != 0 ? end : 1;
      if (end != 0) ++m_line;
    }
    if (m_at >= m_text.size()) throw CTokenError(line, "the comment that starts here is not closed");
    m_at += 2;
  }

  CToken TakeToken() {
    const std::size_t start = m_at;
    const std::size_t line = m_line;
    const char c = m_text[m_at];
    CTokenKind kind = CTokenKind::Punctuator;
    if (IsDigit(c) || (c == '.' && m_at + 1 < m_text.size() && IsDigit(m_text[m_at + 1]))) {
      kind = CTokenKind::Number;
      while (m_at < m_text.size() && (IsNameCharacter(m_text[m_at]) || m_text[m_at] == '.')) {
        const char last = m_text[m_at++];
        const bool exponent = last == 'e' || last == 'E' || last == 'p' || last == 'P';
        if (exponent && m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) ++m_at;
      }
    } else if (IsNameCharacter(c)) {
      kind = CTokenKind::Name;
      while (m_at < m_text.size() && IsNameCharacter(m_text[m_at])) ++m_at;
    } else if (c == '"' || c == '\'') {
      kind = CTokenKind::Literal;
      TakeLiteral(c);
    } else {
      m_at += 1;
      for (const std::string_view two : kTwoCharacterPunctuators) {
        if (m_text.substr(start).starts_with(two)) m_at = start + two.size();
      }
    }
    return CToken{kind, m_text.substr(start, m_at - start), line};
  }

  // A literal the line end closes is taken up to there: the compiler refuses it, but outside the table it is
  // harmless, and inside the table the literal is refused anyway.
  void TakeLiteral(char quote) {
    ++m_at;
    while (m_at < m_text.size() && LineEndAt(m_at) == 0) {
      const char c = m_text[m_at];
      if (c == '\\' && LineEndAt(m_at + 1) != 0) {
        m_at += 1 + LineEndAt(m_at + 1);
        ++m_line;
        continue;
      }
      m_at += c == '\\' && m_at + 1 < m_text.size() && LineEndAt(m_at + 1) == 0 ? 2 : 1;
      if (c == quote) return;
    }
  }

  void FinishDirective() {
    m_inDirective = false;
    if (m_directive.size() < 2 || m_directive[0].kind != CTokenKind::Name || m_directive[0].text != "define" ||
        m_directive[1].kind != CTokenKind::Name) {
      return;
    }
    CDefine define{m_directive[1], false, {}};
    const CToken& name = m_directive[1];
    // "NAME(" with no blank between is a macro with parameters; "NAME (x)" is a name whose value is "(x)".
    define.hasParameters = m_directive.size() > 2 && m_directive[2].Is("(") &&
                           m_directive[2].text.data() == name.text.data() + name.text.size();
    define.value.assign(m_directive.begin() + 2, m_directive.end());
    m_result.defines.push_back(std::move(define));
  }

  std::string_view m_text;
  std::size_t m_at = 0;
  std::size_t m_line = 1;
  bool m_inDirective = false;
  std::vector<CToken> m_directive;
  CTokens m_result;
};

}  // namespace

CTokens TokenizeC(std::string_view text) {
  return Scanner(text).Run();
}

}  // namespace segcode
