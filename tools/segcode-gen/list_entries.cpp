#include "list_entries.h"

#include "storage/text_lines.h"

namespace segcode {

ListTextEntries::ListTextEntries(std::string bytes) : m_bytes(std::move(bytes)) {
  // As ParsePatternListText reads a list file: the text ends before a byte 0, and TakeLine splits its lines.
  m_text = std::string_view(m_bytes);
  m_text = m_text.substr(0, m_text.find('\0'));
  m_rest = m_text;
}

std::size_t ListTextEntries::Count() const {
  std::size_t count = 0;
  for (std::string_view rest = m_text; !rest.empty(); TakeLine(rest)) ++count;
  return count;
}

std::optional<std::string_view> ListTextEntries::Next() {
  if (m_rest.empty()) return std::nullopt;
  return TakeLine(m_rest).content;
}

}  // namespace segcode
