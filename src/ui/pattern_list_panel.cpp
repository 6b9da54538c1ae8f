/*
 * Shows the pattern list under a tool bar and carries out moving, opening and saving. The lines
 * live in the model and the selection in the view; the methods here keep the two in step. A tool
 * button does nothing by itself: its click leaves as a signal, and the work starts when the
 * receiver calls the matching method. Errors from reading or writing a file are not caught here
 * but pass to the caller.
 */
#include "pattern_list_panel.h"

#include <QFile>
#include <QToolButton>
#include <utility>

#include "pattern_list_model.h"
#include "pattern_list_view.h"
#include "storage/pattern_list_file.h"
#include "widgets/flat_tool_bar.h"

namespace segcode {
namespace {

constexpr int kRowHeight = 13;

// Both dialogs offer the same filters, by their descriptions.
const QStringList& ListFileFilters() {
  // Built at the first call and shared by both dialogs afterwards.
  static const QStringList filters = {QStringLiteral("*.txt"), QStringLiteral("*.*")};
  return filters;
}

// Converts to the bytes the file system uses for names, not to the 8-bit text of the list lines.
std::string FileSystemPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

PatternListPanel::PatternListPanel(QStyle* frameStyle, const PictureList& pictures, Dialogs& dialogs,
                                   TabOrder& tabOrder, QWidget* parent)
    : QGroupBox(parent),
      m_dialogs(dialogs),
      m_openDialog1{QStringLiteral("Выберите файл, содержащий набор сегментов"), ListFileFilters(),
                    QStringLiteral("txt"), QStringLiteral("LEDbits.txt"), true},
      m_saveDialog1{QStringLiteral("Выберите имя файла, в котором следует сохранить набор сегментов"),
                    ListFileFilters(), QStringLiteral("txt"), QStringLiteral("LEDbits.txt"), false} {
  setObjectName(QStringLiteral("GroupBox1"));
  setGeometry(8, 8, 241, 185);
  setStyle(frameStyle);
  setTitle(QStringLiteral("Список цифр"));

  m_toolBar1 = new FlatToolBar(this);
  m_toolBar1->setObjectName(QStringLiteral("ToolBar1"));
  m_toolBar1->setGeometry(2, 15, 237, 29);
  m_toolButton4 =
      m_toolBar1->AddButton(QStringLiteral("ToolButton4"), QStringLiteral("Выше"), pictures[kArrowUp], 0, 56);
  m_toolButton5 =
      m_toolBar1->AddButton(QStringLiteral("ToolButton5"), QStringLiteral("Ниже"), pictures[kArrowDown], 56, 56);
  m_toolBar1->AddSeparator(QStringLiteral("ToolButton6"), 112, 8);
  m_toolButton13 =
      m_toolBar1->AddButton(QStringLiteral("ToolButton13"), QStringLiteral("Откр."), pictures[kOpenFolder], 120, 56);
  m_toolButton14 =
      m_toolBar1->AddButton(QStringLiteral("ToolButton14"), QStringLiteral("Сохр"), pictures[kDiskette], 176, 56);

  m_listBox1 = new PatternListView(kRowHeight, this);
  m_listBox1->setObjectName(QStringLiteral("ListBox1"));
  m_listBox1->setGeometry(2, 44, 237, 139);
  // The view is the model's parent and so deletes it; setModel alone would not transfer ownership.
  m_model = new PatternListModel(m_listBox1);
  m_listBox1->setModel(m_model);
  tabOrder.Add(this, 1, m_listBox1);

  connect(m_listBox1, &PatternListView::UserSelected, this, &PatternListPanel::entrySelected);
  connect(m_toolButton4, &QToolButton::clicked, this, &PatternListPanel::upClicked);
  connect(m_toolButton5, &QToolButton::clicked, this, &PatternListPanel::downClicked);
  connect(m_toolButton13, &QToolButton::clicked, this, &PatternListPanel::openClicked);
  connect(m_toolButton14, &QToolButton::clicked, this, &PatternListPanel::saveClicked);
}

PatternListPanel::~PatternListPanel() = default;

void PatternListPanel::FocusList() {
  m_listBox1->setFocus();
}

const PatternList& PatternListPanel::ListLines() const {
  return m_model->Lines();
}

// Row -1 means no selection: the old row number would say nothing about the new lines.
void PatternListPanel::SetListLines(PatternList lines) {
  m_model->SetLines(std::move(lines));
  m_listBox1->SelectRow(-1);
}

void PatternListPanel::AppendEntry(PatternEntry entry) {
  m_model->Append(std::move(entry));
}

std::optional<PatternEntry> PatternListPanel::SelectedEntry() const {
  const int row = m_listBox1->SelectedRow();
  if (row < 0) {
    return std::nullopt;
  }
  // Returns a copy, which stays valid when the list changes later.
  return m_model->Lines()[static_cast<std::size_t>(row)];
}

// The model swaps the lines first and returns the entry's new index; selecting that row keeps the
// highlight on the moved entry.
void PatternListPanel::MoveUp() {
  m_listBox1->SelectRow(m_model->MoveUp(m_listBox1->SelectedRow()));
}

void PatternListPanel::MoveDown() {
  m_listBox1->SelectRow(m_model->MoveDown(m_listBox1->SelectedRow()));
}

void PatternListPanel::Open() {
  const std::optional<QString> path = m_dialogs.GetOpenFileName(m_openDialog1);
  if (!path) {
    return;
  }
  // Confirmed is confirmed: Save proposes this path even when reading it fails.
  m_openDialog1.fileName = *path;
  // The file is read completely before the list is touched, so a failed read leaves the lines and
  // the selection as they were.
  SetListLines(ReadPatternListFile(FileSystemPath(*path)));
}

void PatternListPanel::Save() {
  // Works on a copy, so the name chosen for saving is not remembered: the next save again proposes
  // the path last confirmed in the open dialog, or LEDbits.txt if there was none.
  FileDialogSettings settings = m_saveDialog1;
  settings.fileName = m_openDialog1.fileName;
  const std::optional<QString> path = m_dialogs.GetSaveFileName(settings);
  if (!path) {
    return;
  }
  WritePatternListFile(FileSystemPath(*path), ListLines());
}

}  // namespace segcode
