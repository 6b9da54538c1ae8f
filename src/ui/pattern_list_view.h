#pragma once

#include <QElapsedTimer>
#include <QListView>
#include <QString>

namespace segcode {

/// A single-selection list of fixed-height rows that tells the user's selections apart from the program's:
/// UserSelected() follows every click on an entry (the selected one too), every keyboard move of the selection
/// and every type-ahead hit, and never a selection the program sets with SelectRow().
class PatternListView final : public QListView {
  Q_OBJECT

 public:
  explicit PatternListView(int rowHeight, QWidget* parent = nullptr);

  /// The selected row, read from the selection (the current row may be unselected); -1 when none is.
  int SelectedRow() const;
  /// Selects `row` (none for -1) without UserSelected().
  void SelectRow(int row);

  void keyboardSearch(const QString& search) override;

 Q_SIGNALS:
  void UserSelected();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;

 private:
  void SelectFromUser(int row);
  bool ExtendLayoutBy(int rows);

  int m_keyDepth = 0;  // inside keyPressEvent: the key's own report covers a type-ahead hit
  bool m_searchHit = false;
  bool m_pressedOnEntry = false;
  QString m_search;
  QElapsedTimer m_sinceLastKey;
};

}  // namespace segcode
