#pragma once

#include <QAbstractListModel>
#include <QString>

#include "core/pattern_entry.h"

namespace segcode {

/// The list panel's lines as the 8-bit bytes they are; a line becomes text only while a view asks for it, so a list
/// of a million entries costs its bytes and nothing per row beside them.
class PatternListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const PatternList& Lines() const { return m_lines; }
  /// Replaces every line at once.
  void SetLines(PatternList lines);
  /// Appends one line at the end.
  void Append(PatternEntry entry);
  /// MoveEntryUp / MoveEntryDown on the lines; the new selected index.
  int MoveUp(int selected);
  int MoveDown(int selected);
  /// The first row whose shown text begins with `prefix`, ignoring case; -1 when none does.
  int FindFirstStartingWith(const QString& prefix) const;

 private:
  void RowsSwapped(int before, int after);

  PatternList m_lines;
};

}  // namespace segcode
