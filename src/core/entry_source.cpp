/*
 * Walks a list once, front to back.
 */
#include "entry_source.h"

namespace segcode {

std::optional<std::string_view> ListEntrySource::Next() {
  // m_next stays put, so later calls end too.
  if (m_next == m_list.size()) return std::nullopt;
  return m_list[m_next++];
}

}  // namespace segcode
