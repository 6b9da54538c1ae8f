#include "list_entries.h"

#include "storage/text_lines.h"

namespace segcode {

ListTextEntries::ListTextEntries(std::string bytes) : m_bytes(std::move(bytes)) {
  // As ParsePatternListText reads a list file: the text ends before a byte 0, and TakeLine splits its lines.
  m_rest = std::string_view(m_bytes);
  m_rest = m_rest.substr(0, m_rest.find('\0'));
  for (std::string_view counted = m_rest; !counted.empty(); TakeLine(counted)) ++m_count;
}

std::optional<std::string_view> ListTextEntries::Next() {
  if (m_rest.empty()) return std::nullopt;
  return TakeLine(m_rest).content;
}

}  // namespace segcode
