#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pattern_entry.h"
#include "port_bit_map.h"

namespace segcode {

/// A C table that cannot be read; what() is the message without its place (Windows-1251, tokens quoted by
/// QuotedToken), Line() the 1-based line it names or 0 for none, Source() the text that line is in: empty for the
/// table itself, else the name the caller gave a header or a definition.
class TableImportError : public std::runtime_error {
 public:
  TableImportError(std::size_t line, const std::string& message, std::string source = {})
      : std::runtime_error(message), m_line(line), m_source(std::move(source)) {}
  std::size_t Line() const { return m_line; }
  const std::string& Source() const { return m_source; }

 private:
  std::size_t m_line;
  std::string m_source;
};

/// One register byte of a table and the line it stands on.
struct TableByte {
  std::uint8_t value;
  std::size_t line;
  bool operator==(const TableByte&) const = default;
};

/// A text whose "#define"s, const integer declarations and enums the table's values may use; its tables are not
/// looked at. `source` names it in messages.
struct TableHeader {
  std::string source;
  std::string text;
};

/// A name given apart from every text ("-D NAME=VALUE"); it stands before every definition of the same name in the
/// texts, and a later one before an earlier one. `source` names it in messages, which give it no line.
struct TableDefinition {
  std::string name;
  std::string value;
  std::string source;
};

struct TableImportOptions {
  std::vector<TableHeader> headers;
  std::vector<TableDefinition> definitions;
  std::optional<std::string> tableName;  // the declared name of the table to read when the text holds several
};

/// The register bytes of a C table. The text is split into tokens as C does (comments, string and character
/// literals, preprocessor lines are never the table). A table is a braced initializer at the top level after "=" or
/// "]" ("static const uint8_t font[10] = {", its name "font"), or a braced list standing alone; a text without any
/// "{", "}", ";" or "=" is a bare list. Each value is a C integer constant expression (see EvaluateCExpression),
/// which may use names: the definitions of `options`, then "#define NAME value", const integer declarations and
/// enums of the text and the headers, then Arduino's binary names B0 to B11111111. Values are separated by commas;
/// rows of a 2-D table are padded with zeros to their declared size. CR LF, CR and LF each end a line. Throws
/// TableImportError for: no table, several tables (unless `options.tableName` picks one), an empty table, a value
/// outside 0 to 255 or that does not evaluate, a name that is not defined or defined twice differently, a missing
/// value or comma, a row or table longer than its declaration, an unclosed comment or brace.
std::vector<TableByte> ReadTableBytes(std::string_view text, const TableImportOptions& options = {});

/// One entry per byte, under the codes firstCode, firstCode + 1 and on: each segment lit as the register bit that
/// carries it says under the wiring and polarity (the lowest such bit when several carry it; constant slots and
/// slots of other characters are ignored; a segment that no slot carries stays dark). Throws TableImportError,
/// naming the byte's line, when a code would pass 255.
PatternList ImportPatternList(const std::vector<TableByte>& bytes, const PortBitMap& wiring, DisplayMode mode,
                              int firstCode);

/// As above, the bytes taking the given codes in order; throws TableImportError when the counts differ.
PatternList ImportPatternList(const std::vector<TableByte>& bytes, const PortBitMap& wiring, DisplayMode mode,
                              std::span<const int> codes);

}  // namespace segcode
