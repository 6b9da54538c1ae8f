#include "pattern_list_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
// Qt's private header uses the keyword this library turns off.
#define emit Q_EMIT
#include <QtWidgets/private/qlistview_p.h>
#undef emit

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
  // bench_list_panel "Up + Down": scrolling by items makes every scrollTo() walk the rows above the target.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setItemDelegate(new FixedRowDelegate(rowHeight, this));
  // bench_list_panel "Open": a grid spares the layout every row's size; a width of 1 keeps rows as wide as the view.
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

void PatternListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  // bench_list_panel "one Add": appended rows extend the layout, where QListView lays out every row again.
  if (!parent.isValid() && model() != nullptr && end == model()->rowCount() - 1 && ExtendLayoutBy(end - start + 1)) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): QListView's own override is the full relayout this path avoids.
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
    return;
  }
  QListView::rowsInserted(parent, start, end);
}

// Qt exports no type information for its private classes, which the sanitizer's type check of these casts needs.
__attribute__((no_sanitize("vptr"))) bool PatternListView::ExtendLayoutBy(int rows) {
  // The layout QListView keeps for a single column of grid rows: the top of each row, the row shown at each scroll
  // step, and after the last row one end mark in each list; extending it is what its own layout pass does for a
  // further batch of rows. Anything else (a pending layout, hidden rows, another mode) takes QListView's way.
  if (viewMode() != QListView::ListMode || flow() != QListView::TopToBottom || isWrapping() || !gridSize().isValid() ||
      spacing() != 0) {
    return false;
  }
  auto* d = static_cast<QListViewPrivate*>(d_ptr.data());
  if (!d->hiddenRows.isEmpty() || d->delayedPendingLayout) {
    return false;
  }
  auto* layout = static_cast<QListModeViewBase*>(d->commonListView);
  const int laidOut = model()->rowCount() - rows;
  if (laidOut <= 0 || layout->batchStartRow != laidOut || layout->flowPositions.size() != laidOut + 1 ||
      layout->scrollValueMap.size() != laidOut + 1 || layout->segmentPositions.size() != 2 ||
      layout->segmentExtents.size() != 1) {
    return false;
  }
  const int step = gridSize().height();
  int top = layout->batchSavedPosition;
  layout->flowPositions.removeLast();
  layout->scrollValueMap.removeLast();
  for (int row = 0; row < rows; ++row) {
    layout->scrollValueMap.append(static_cast<int>(layout->flowPositions.size()));
    layout->flowPositions.append(top);
    top += step;
  }
  layout->batchSavedPosition = top;
  layout->batchStartRow = laidOut + rows;
  layout->contentsSize.setHeight(top);
  layout->segmentExtents.last() = top;
  layout->scrollValueMap.append(static_cast<int>(layout->flowPositions.size()));
  layout->flowPositions.append(top);
  return true;
}

void PatternListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  // bench_list_panel "Up + Down": rows of one height move no row when a text changes, so repainting them is enough.
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): QListView's own override lays out rows again, which this skips.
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
