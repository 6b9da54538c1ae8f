#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace segcode {

/// C text that cannot be split into tokens; what() is the message without its place, Line() the 1-based line.
class CTokenError : public std::runtime_error {
 public:
  CTokenError(std::size_t line, const std::string& message) : std::runtime_error(message), m_line(line) {}
  std::size_t Line() const { return m_line; }

 private:
  std::size_t m_line;
};

enum class CTokenKind {
  Number,      // a preprocessing number: "0x3F", "63u", also "1.5" or "08", judged later
  Name,        // an identifier; bytes above 127 count as identifier characters, so a Cyrillic word is one name
  Punctuator,  // "{", "<<", "&&", or any other single byte
  Literal,     // a string or character literal, quotes included
};

struct CToken {
  CTokenKind kind;
  std::string_view text;  // a view into the tokenized text
  std::size_t line;

  bool Is(std::string_view punctuator) const { return kind == CTokenKind::Punctuator && text == punctuator; }
};

/// One "#define NAME value" line: the value's tokens, without the comments and the line's end.
struct CDefine {
  CToken name;
  bool hasParameters = false;  // "#define NAME(x) ...": a macro the importer does not expand
  std::vector<CToken> value;
};

struct CTokens {
  std::vector<CToken> tokens;  // every token outside comments and preprocessor lines
  std::vector<CDefine> defines;
};

/// Splits C text into tokens. Comments go, preprocessor lines go (a "#define NAME value" line is kept in
/// `defines`), a backslash right before a line end joins the two lines, CR LF, CR and LF each end a line. A leading
/// UTF-8 byte order mark is skipped. Throws CTokenError for a comment that is not closed.
CTokens TokenizeC(std::string_view text);

}  // namespace segcode
