#pragma once

#include <QGroupBox>
#include <optional>

#include "core/pattern_entry.h"
#include "dialogs.h"
#include "tab_order.h"
#include "widgets/picture_list.h"

class QStyle;
class QToolButton;

namespace segcode {

class FlatToolBar;
class PatternListModel;
class PatternListView;

/// The pattern list area (GroupBox1): ToolBar1 with its four buttons and ListBox1 over the list's bytes, the moves,
/// and opening and saving list files through OpenDialog1 and SaveDialog1. It tells what the user did through its
/// signals.
class PatternListPanel final : public QGroupBox {
  Q_OBJECT

 public:
  PatternListPanel(QStyle* frameStyle, const PictureList& pictures, Dialogs& dialogs, TabOrder& tabOrder,
                   QWidget* parent);
  ~PatternListPanel() override;

  /// Gives the keyboard focus to the list.
  void FocusList();

  const PatternList& ListLines() const;
  /// Replaces the whole list; none selected afterwards.
  void SetListLines(PatternList lines);
  /// Appends a line; the selection and everything else stay.
  void AppendEntry(PatternEntry entry);

  /// The selected entry's bytes; nullopt when none is selected.
  std::optional<PatternEntry> SelectedEntry() const;

  /// Moves the selected entry one place up or down; the selection follows it without a selection event.
  void MoveUp();
  void MoveDown();
  /// Replaces the list with a file the user confirms; on a failed read the list stays and the error propagates.
  void Open();
  /// Writes the list to a file the user confirms, proposing the open dialog's last confirmed path.
  void Save();

 Q_SIGNALS:
  /// A click or keyboard move that selects an entry (the selected one too).
  void entrySelected();
  void upClicked();
  void downClicked();
  void openClicked();
  void saveClicked();

 private:
  Dialogs& m_dialogs;
  PatternListModel* m_model = nullptr;  // owned by the list
  FlatToolBar* m_toolBar1 = nullptr;
  QToolButton* m_toolButton4 = nullptr;
  QToolButton* m_toolButton5 = nullptr;
  QToolButton* m_toolButton13 = nullptr;
  QToolButton* m_toolButton14 = nullptr;
  PatternListView* m_listBox1 = nullptr;
  FileDialogSettings m_openDialog1;  // its fileName is the path last confirmed there
  FileDialogSettings m_saveDialog1;
};

}  // namespace segcode
