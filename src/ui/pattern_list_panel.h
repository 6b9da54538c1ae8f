#pragma once

#include <optional>

#include "core/pattern_entry.h"
#include "dialogs.h"
#include "tab_order.h"
#include "widgets/picture_list.h"

class QGroupBox;
class QToolButton;

namespace segcode {

class FlatToolBar;
class PatternListModel;
class PatternListView;

/// The pattern list area: ToolBar1 with its four buttons and ListBox1 over the list's bytes, the moves, and opening
/// and saving list files through OpenDialog1 and SaveDialog1.
class PatternListPanel final {
 public:
  /// Builds the tool bar and the list inside `area` (GroupBox1).
  PatternListPanel(QGroupBox* area, const PictureList& pictures, Dialogs& dialogs, TabOrder& tabOrder);
  ~PatternListPanel();
  PatternListPanel(const PatternListPanel&) = delete;
  PatternListPanel& operator=(const PatternListPanel&) = delete;

  PatternListView* ListBox1() const { return m_listBox1; }
  QToolButton* UpButton() const { return m_toolButton4; }
  QToolButton* DownButton() const { return m_toolButton5; }
  QToolButton* OpenButton() const { return m_toolButton13; }
  QToolButton* SaveButton() const { return m_toolButton14; }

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

  const FileDialogSettings& OpenDialog1() const { return m_openDialog1; }
  const FileDialogSettings& SaveDialog1() const { return m_saveDialog1; }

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
