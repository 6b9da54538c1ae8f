#include "pattern_list_model.h"

#include <algorithm>
#include <utility>

#include "widgets/text_codec.h"

namespace segcode {

int PatternListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QModelIndex PatternListModel::index(int row, int column, const QModelIndex& parent) const {
  // bench_list_panel "Open": the layout asks for every row's index; the base class checks through two virtual counts.
  if (parent.isValid() || column != 0 || row < 0 || static_cast<std::size_t>(row) >= m_lines.size()) {
    return {};
  }
  return createIndex(row, 0);
}

QVariant PatternListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  return ToQString(m_lines[static_cast<std::size_t>(index.row())]);
}

void PatternListModel::SetLines(PatternList lines) {
  beginResetModel();
  m_lines = std::move(lines);
  endResetModel();
}

void PatternListModel::Append(PatternEntry entry) {
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  AppendEntry(m_lines, std::move(entry));
  endInsertRows();
}

int PatternListModel::MoveUp(int selected) {
  const int next = MoveEntryUp(m_lines, selected);
  RowsSwapped(selected, next);
  return next;
}

int PatternListModel::MoveDown(int selected) {
  const int next = MoveEntryDown(m_lines, selected);
  RowsSwapped(selected, next);
  return next;
}

void PatternListModel::RowsSwapped(int before, int after) {
  // bench_list_panel "Up + Down": a change of data, not a move of rows, after which the view would lay out every row.
  if (before != after) {
    Q_EMIT dataChanged(index(std::min(before, after)), index(std::max(before, after)), {Qt::DisplayRole});
  }
}

int PatternListModel::FindFirstStartingWith(const QString& prefix) const {
  if (prefix.isEmpty()) {
    return -1;
  }
  // One 8-bit character per shown character: only the first prefix.size() bytes of a line can match.
  const auto length = static_cast<std::size_t>(prefix.size());
  for (std::size_t row = 0; row < m_lines.size(); ++row) {
    const std::string_view line(m_lines[row]);
    if (line.size() >= length && ToQString(line.substr(0, length)).compare(prefix, Qt::CaseInsensitive) == 0) {
      return static_cast<int>(row);
    }
  }
  return -1;
}

}  // namespace segcode
