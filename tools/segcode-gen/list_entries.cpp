#include "list_entries.h"

namespace segcode {
namespace {

// Cuts the first line off the text: CR LF, a lone CR and a lone LF each end one line.
std::string_view TakeEntry(std::string_view& text) {
  std::size_t stop = 0;
  while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n') ++stop;
  const std::string_view entry = text.substr(0, stop);
  std::size_t next = stop;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  text.remove_prefix(next);
  return entry;
}

}  // namespace

ListTextEntries::ListTextEntries(std::string bytes) : m_bytes(std::move(bytes)) {
  m_rest = std::string_view(m_bytes);
  m_rest = m_rest.substr(0, m_rest.find('\0'));  // a byte 0 ends the text
  for (std::string_view counted = m_rest; !counted.empty(); TakeEntry(counted)) ++m_count;
}

std::optional<std::string_view> ListTextEntries::Next() {
  if (m_rest.empty()) return std::nullopt;
  return TakeEntry(m_rest);
}

}  // namespace segcode
