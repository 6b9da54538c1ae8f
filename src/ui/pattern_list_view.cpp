#include "pattern_list_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "pattern_list_model.h"

namespace segcode {
namespace {

// Every line is one row of the same height, so the view sizes one row and never measures the others.
class FixedRowDelegate final : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
  }

 private:
  int m_height;
};

bool MovesTheSelection(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

}  // namespace

PatternListView::PatternListView(int rowHeight, QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
  // Scrolling by items makes every scrollTo() walk the rows above the target; by pixels it costs the same anywhere.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setItemDelegate(new FixedRowDelegate(rowHeight, this));
  // A grid spares the layout the size of every row (a list of a million entries shows in half the time); rows are
  // still drawn as wide as the view, and a width of 1 keeps the view from scrolling sideways.
  setGridSize(QSize(1, rowHeight));
}

int PatternListView::SelectedRow() const {
  if (selectionModel() == nullptr) {
    return -1;
  }
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void PatternListView::SelectRow(int row) {
  if (selectionModel() == nullptr) {
    return;
  }
  if (row < 0 || model() == nullptr || row >= model()->rowCount()) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex index = model()->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

void PatternListView::SelectFromUser(int row) {
  SelectRow(row);
  Q_EMIT UserSelected();
}

void PatternListView::keyboardSearch(const QString& search) {
  if (search.isEmpty()) {
    m_search.clear();
    return;
  }
  // Characters typed in quick succession extend the search; a pause starts a new one.
  if (!m_sinceLastKey.isValid() || m_sinceLastKey.elapsed() > QApplication::keyboardInputInterval()) {
    m_search.clear();
  }
  m_search += search;
  m_sinceLastKey.start();
  const auto* lines = qobject_cast<const PatternListModel*>(model());
  const int row = lines != nullptr ? lines->FindFirstStartingWith(m_search) : -1;
  if (row < 0) {
    return;
  }
  if (m_keyDepth > 0) {
    SelectRow(row);
    m_searchHit = true;
  } else {
    SelectFromUser(row);
  }
}

void PatternListView::keyPressEvent(QKeyEvent* event) {
  // The list is no source of clipboard text.
  if (event->matches(QKeySequence::Copy)) {
    event->ignore();
    return;
  }
  const int before = SelectedRow();
  const int rows = model() != nullptr ? model()->rowCount() : 0;
  // With nothing selected the first step lands on the first entry, wherever Qt has put the unselected current row.
  if (before < 0 && rows > 0 && MovesTheSelection(event->key())) {
    SelectFromUser(event->key() == Qt::Key_End ? rows - 1 : 0);
    event->accept();
    return;
  }
  m_searchHit = false;
  ++m_keyDepth;
  QListView::keyPressEvent(event);
  --m_keyDepth;
  if (SelectedRow() != before || m_searchHit) {
    Q_EMIT UserSelected();
  }
}

void PatternListView::mousePressEvent(QMouseEvent* event) {
  // Only the left button selects.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  m_pressedOnEntry = indexAt(event->position().toPoint()).isValid();
  QListView::mousePressEvent(event);
}

void PatternListView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  // The second press of a double click is a click of its own.
  m_pressedOnEntry = indexAt(event->position().toPoint()).isValid();
  QListView::mouseDoubleClickEvent(event);
}

void PatternListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && m_pressedOnEntry) {
    m_pressedOnEntry = false;
    if (SelectedRow() >= 0) {
      Q_EMIT UserSelected();
    }
  }
}

void PatternListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  // Every row has the same height, so a changed text moves no row: repainting the changed rows is enough, where
  // QListView would lay out all rows again (a move on a list of a million entries would take tens of ms).
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

QItemSelectionModel::SelectionFlags PatternListView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
  // One entry is always selected by a click or a key, never toggled off (Qt would deselect on Ctrl+click).
  if (!index.isValid() || (event != nullptr && event->type() == QEvent::MouseButtonRelease)) {
    return QItemSelectionModel::NoUpdate;
  }
  return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

}  // namespace segcode
