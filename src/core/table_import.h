#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pattern_entry.h"
#include "port_bit_map.h"

namespace segcode {

/// A C table that cannot be read; what() is the message without its place, Line() the 1-based line it names.
class TableImportError : public std::runtime_error {
 public:
  TableImportError(std::size_t line, const std::string& message) : std::runtime_error(message), m_line(line) {}
  std::size_t Line() const { return m_line; }

 private:
  std::size_t m_line;
};

/// One register byte of a table and the line it stands on.
struct TableByte {
  std::uint8_t value;
  std::size_t line;
  bool operator==(const TableByte&) const = default;
};

/// The register bytes of a C table: integer constants in decimal, hex ("0x3F"), octal ("077") or binary
/// ("0b00111111"), with the suffixes u and l that C allows, separated by commas, blanks, braces and line breaks.
/// C comments are skipped, and so is everything before the first opening brace (the declaration); the table ends
/// with the brace that closes it, and what follows is ignored. A text without braces is a bare list of constants.
/// CR LF, CR and LF each end a line. Throws TableImportError for anything that is not a constant, a value above
/// 255, an unclosed comment or brace.
std::vector<TableByte> ReadTableBytes(std::string_view text);

/// One entry per byte, under the codes firstCode, firstCode + 1 and on: each segment lit as the register bit that
/// carries it says under the wiring and polarity (the lowest such bit when several carry it; constant slots and
/// slots of other characters are ignored; a segment that no slot carries stays dark). Throws TableImportError,
/// naming the byte's line, when a code would pass 255.
PatternList ImportPatternList(const std::vector<TableByte>& bytes, const PortBitMap& wiring, DisplayMode mode,
                              int firstCode);

}  // namespace segcode
