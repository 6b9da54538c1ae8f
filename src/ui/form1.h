#pragma once

#include <QWidget>
#include <array>

#include "core/generation_inputs.h"
#include "core/pattern_entry.h"
#include "dialogs.h"
#include "handler_guard.h"
#include "tab_order.h"
#include "window_context.h"

class QGroupBox;
class QTabWidget;

namespace segcode {

class AboutPage;
class CodePage;
class IndicatorEditor;
class IndicatorPanel;
class PatternListPanel;
class WiringPage;
struct WindowLook;

/// The program's one window: it creates the areas (the pattern list, the indicator editor and the code pages),
/// connects what they say the user did to its handlers, and runs the life of a run (the start-up load at the first
/// activation, the shutdown save at every close).
class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  TForm1(Dialogs& dialogs, WindowContext context, QWidget* parent = nullptr);
  ~TForm1() override;

  /// The start-up load; acts only the first time it is called.
  void FormActivate();
  /// The shutdown save; throws on a failed write (the close is then refused).
  void FormClose();

  /// Runs every handler of the window.
  HandlerGuard& Guard() { return m_guard; }
  /// The indicator editor, which the list panel recalls entries into.
  IndicatorEditor& Indicator();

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
  void CreateCodeArea(const WindowLook& look);
  void ConnectIndicatorArea();
  void ConnectListAndCodeArea();

  /// What a generation takes from the wiring page and the polarity buttons, read at the click.
  GenerationInputs Wiring() const;

  Dialogs& m_dialogs;
  const WindowContext m_context;
  HandlerGuard m_guard;
  bool m_activated = false;
  bool m_loadCompleted = false;
  bool m_centred = false;
  TabOrder m_tabOrder;

  // The areas; Qt's parents own them, tests find every control by object name.
  PatternListPanel* m_listPanel = nullptr;     // GroupBox1
  IndicatorPanel* m_indicatorPanel = nullptr;  // GroupBox2
  QGroupBox* m_groupBox4 = nullptr;
  QTabWidget* m_pageControl1 = nullptr;
  std::array<CodePage*, 3> m_codePages{};  // TabSheet1, TabSheet3, TabSheet4
  WiringPage* m_wiringPage = nullptr;      // TabSheet2
  AboutPage* m_aboutPage = nullptr;        // TabSheet5
};

}  // namespace segcode
