#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "core/pattern_entry.h"
#include "dialogs.h"
#include "handler_guard.h"
#include "tab_order.h"
#include "window_context.h"
#include "widgets/picture_list.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStyle;
class QTabWidget;
class QToolButton;

namespace segcode {

class CodePage;
class CodeSpinEdit;
class IndicatorBox;
class IndicatorEditor;
class PatternListPanel;
class SegmentPanel;
class WiringPage;

/// The program's one window: the pattern list, the indicator editor and the code pages, and the life of a run
/// (the start-up load at the first activation, the shutdown save at every close).
class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  TForm1(Dialogs& dialogs, WindowContext context, QWidget* parent = nullptr);
  ~TForm1() override;

  /// The author's web address shown on the about page.
  static QString AuthorWebAddress();

  /// The start-up load; acts only the first time it is called.
  void FormActivate();
  /// The shutdown save; throws on a failed write (the close is then refused).
  void FormClose();

  /// Runs every handler of the window.
  HandlerGuard& Guard() { return m_guard; }
  /// The indicator editor, which the list panel recalls entries into.
  IndicatorEditor& Indicator() { return *m_indicator; }

  // The indicator editor's handlers.
  void PanelAClick();
  void PanelBClick();
  void PanelCClick();
  void PanelDClick();
  void PanelEClick();
  void PanelFClick();
  void PanelGClick();
  void PanelHClick();
  void GroupBoxLEDClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void SpinEdit1Change();
  void Edit1Change();

  // The list panel's and the code pages' handlers.
  void ListBox1Click();
  void ToolButton4Click();
  void ToolButton5Click();
  void ToolButton13Click();
  void ToolButton14Click();
  void ToolButton1Click();
  void ToolButton7Click();
  void ToolButton10Click();
  void ToolButton2Click();
  void ToolButton8Click();
  void ToolButton11Click();
  void PageControl1Change();

  /// The lines of the pattern list, as 8-bit text.
  const PatternList& ListLines() const;
  void SetListLines(PatternList lines);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreatePatternListArea();
  void CreateIndicatorArea();
  void CreateCodeArea();
  void CreateAboutPage();
  void ConnectListAndCodeArea();

  void ConnectIndicatorArea();

  std::string ListFilePath() const;
  std::string SettingsFilePath() const;

  Dialogs& m_dialogs;
  const WindowContext m_context;
  HandlerGuard m_guard;
  bool m_activated = false;
  bool m_loadCompleted = false;
  bool m_centred = false;
  TabOrder m_tabOrder;
  PictureList m_pictures;          // ImageList1
  QStyle* m_frameStyle = nullptr;  // shared by the group boxes

  // The controls, under the names the handlers use; tests find them by object name.
  QGroupBox* m_groupBox1 = nullptr;
  std::unique_ptr<PatternListPanel> m_listPanel;  // ToolBar1, ListBox1, OpenDialog1, SaveDialog1
  QGroupBox* m_groupBox2 = nullptr;
  IndicatorBox* m_groupBoxLED = nullptr;
  std::array<SegmentPanel*, 8> m_panels{};  // PanelA .. PanelH
  QGroupBox* m_groupBox3 = nullptr;
  QRadioButton* m_radioButtonNoInvert = nullptr;
  QRadioButton* m_radioButtonInvert = nullptr;
  QLineEdit* m_edit1 = nullptr;
  CodeSpinEdit* m_spinEdit1 = nullptr;
  QPushButton* m_bitBtn1 = nullptr;
  QPushButton* m_bitBtn2 = nullptr;
  std::unique_ptr<IndicatorEditor> m_indicator;
  QGroupBox* m_groupBox4 = nullptr;
  QTabWidget* m_pageControl1 = nullptr;
  std::array<QWidget*, 5> m_tabSheets{};                 // TabSheet1 .. TabSheet5
  std::array<std::unique_ptr<CodePage>, 3> m_codePages;  // TabSheet1, TabSheet3, TabSheet4
  std::unique_ptr<WiringPage> m_wiringPage;              // TabSheet2 with the polarity buttons
  QPlainTextEdit* m_memo5 = nullptr;
  QLineEdit* m_edit20 = nullptr;
};

}  // namespace segcode
