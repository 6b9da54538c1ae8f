/*
 * Assembles the fixed-size main window from the list panel, the indicator panel and a tab control
 * with five pages, and connects their signals through m_guard to small handlers. Those mostly
 * forward to one panel or page; generating code brings together the list, the wiring and the
 * polarity. The first activation loads the list file and then the settings, and closing writes
 * both back in the same order. m_activated limits the load to one attempt, and m_loadCompleted
 * lets the close write only after a load that ran to its end.
 */
#include "form1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <filesystem>
#include <system_error>

#include "about_page.h"
#include "code_page.h"
#include "indicator_panel.h"
#include "pattern_list_panel.h"
#include "storage/pattern_list_file.h"
#include "storage/run_context.h"
#include "storage/settings_file.h"
#include "window_look.h"
#include "wiring_page.h"

namespace segcode {
namespace {

// The code pages: the page's place among the tabs, its controls' names and its text's format.
struct CodePageRow {
  int pageIndex;
  CodePage::Names names;
  CodeFormat format;
};
// A row's position here is its index in m_codePages, which the click handlers use, while pageIndex
// is its place among the tabs: row 1 is tab 2, and row 2 is tab 3. Reordering the rows would
// therefore send clicks to the wrong page.
constexpr std::array<CodePageRow, 3> kCodePages = {{
    {0,
     {"TabSheet1", "ToolBar2", "ToolButton1", "ToolButton2", "ToolButton3", "Memo1", "Memo1"},
     CodeFormat::ValueFunction},
    {2, {"TabSheet3", "ToolBar3", "ToolButton7", "ToolButton8", "ToolButton9", "Memo3", "Memo2"}, CodeFormat::MapArray},
    {3,
     {"TabSheet4", "ToolBar4", "ToolButton10", "ToolButton11", "ToolButton12", "Memo4", "Memo1"},
     CodeFormat::PortWrite},
}};

// Indexed by tab position, so the five captions must stay in the order of the tabs.
const QStringList& TabCaptions() {
  static const QStringList captions = {
      QStringLiteral("функция, Си"), QStringLiteral("Сегменты и ножки МК"),
      QStringLiteral("Масив, Си"),   QStringLiteral("Запись в порт, Си"),
      QStringLiteral("Про меня"),
  };
  return captions;
}

}  // namespace

// `context` is moved into m_context first, so the guard takes its title from the member and not
// from the emptied parameter; this needs m_context declared before m_guard. The controls are built
// before the connections that use them.
TForm1::TForm1(Dialogs& dialogs, WindowContext context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs),
      m_context(std::move(context)),
      m_guard(dialogs, m_context.applicationTitle) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Генератор кода для работы с 7ми сегментным индикатором. Версия 0.2"));
  setFont(WindowFont());
  setFixedSize(632, 446);
  setAutoFillBackground(true);

  const WindowLook look = LoadWindowLook(this);
  m_listPanel = new PatternListPanel(look.frameStyle, look.pictures, m_dialogs, m_tabOrder, this);
  m_tabOrder.Add(this, 0, m_listPanel);
  // The indicator panel knows nothing of the list panel: a finished entry reaches the list through
  // this callback. The list panel has to exist before the callback can run, hence the order of
  // creation.
  m_indicatorPanel = new IndicatorPanel(
      look.frameStyle, m_dialogs, m_context.applicationTitle,
      [this](PatternEntry entry) { m_listPanel->AppendEntry(std::move(entry)); }, m_tabOrder, this);
  m_tabOrder.Add(this, 1, m_indicatorPanel);
  CreateCodeArea(look);
  ConnectIndicatorArea();
  ConnectListAndCodeArea();
  // Comes after the panels and pages have entered their controls with Add, so the order is
  // complete when it is applied.
  m_tabOrder.Apply(this);
  m_listPanel->FocusList();
}

TForm1::~TForm1() = default;

IndicatorEditor& TForm1::Indicator() {
  return m_indicatorPanel->Editor();
}

void TForm1::CreateCodeArea(const WindowLook& look) {
  m_groupBox4 = new QGroupBox(this);
  m_groupBox4->setObjectName(QStringLiteral("GroupBox4"));
  m_groupBox4->setGeometry(8, 200, 617, 241);
  m_groupBox4->setStyle(look.frameStyle);
  m_groupBox4->setTitle(QStringLiteral("Генерирование кода для микроконтроллера"));
  m_tabOrder.Add(this, 2, m_groupBox4);

  m_pageControl1 = new QTabWidget(m_groupBox4);
  m_pageControl1->setObjectName(QStringLiteral("PageControl1"));
  // Leaves 2 pixels to the group box's edge on three sides: 2 + 613 = 615 of 617 across and 15 +
  // 224 = 239 of 241 down. The 15 pixels on top leave room for the title.
  m_pageControl1->setGeometry(2, 15, 613, 224);
  m_pageControl1->setTabPosition(QTabWidget::North);
  m_pageControl1->setUsesScrollButtons(false);
  // The tab row is the page control's one Tab stop: without the proxy the widget itself would be a second one,
  // reached after the last control of the pages.
  m_pageControl1->setFocusProxy(nullptr);
  m_pageControl1->setFocusPolicy(Qt::NoFocus);
  m_tabOrder.Add(m_groupBox4, 0, m_pageControl1);

  // Each page is built inside the page control, so that what it sizes to its text is sized in the window's font.
  std::array<QWidget*, 5> pages{};
  // Places the code pages by tab position, not by order of creation: the rows fill 0, 2 and 3, and
  // the wiring and about pages fill 1 and 4 below. A place left empty would hand a null page to
  // the loop that adds the tabs.
  for (std::size_t i = 0; i < kCodePages.size(); ++i) {
    const CodePageRow& row = kCodePages[i];
    m_codePages[i] = new CodePage(row.names, look.pictures, row.format, m_tabOrder, m_pageControl1);
    pages[static_cast<std::size_t>(row.pageIndex)] = m_codePages[i];
  }
  m_wiringPage = new WiringPage(look.frameStyle, m_tabOrder, m_pageControl1);
  pages[1] = m_wiringPage;
  m_aboutPage = new AboutPage(m_tabOrder, m_pageControl1);
  pages[4] = m_aboutPage;
  // addTab appends, so going through the places in order makes the tab index, the caption index
  // and the tab-order position the same number.
  for (int i = 0; i < 5; ++i) {
    QWidget* page = pages[static_cast<std::size_t>(i)];
    m_pageControl1->addTab(page, TabCaptions()[i]);
    m_tabOrder.Add(m_pageControl1, i, page);
  }
  // Set before the page-change handler is connected: the program's own choice of page is no page change.
  m_pageControl1->setCurrentIndex(1);
}

void TForm1::ConnectIndicatorArea() {
  using Slot = void (TForm1::*)();
  // Indexed by the numeric value of the clicked segment, so the handlers must stand in the order
  // of the Segment values.
  constexpr std::array<Slot, kSegmentCount> kPanelSlots = {
      &TForm1::PanelAClick, &TForm1::PanelBClick, &TForm1::PanelCClick, &TForm1::PanelDClick,
      &TForm1::PanelEClick, &TForm1::PanelFClick, &TForm1::PanelGClick, &TForm1::PanelHClick};
  m_guard.Connect(m_indicatorPanel, &IndicatorPanel::segmentClicked,
                  [this, kPanelSlots](Segment segment) { (this->*kPanelSlots[static_cast<std::size_t>(segment)])(); });
  m_guard.Connect(m_indicatorPanel, &IndicatorPanel::indicatorBoxClicked, [this] { GroupBoxLEDClick(); });
  m_guard.Connect(m_indicatorPanel, &IndicatorPanel::addClicked, [this] { BitBtn1Click(); });
  m_guard.Connect(m_indicatorPanel, &IndicatorPanel::clearClicked, [this] { BitBtn2Click(); });
  m_guard.Connect(m_indicatorPanel, &IndicatorPanel::codeChanged, [this] { SpinEdit1Change(); });
  m_guard.Connect(m_indicatorPanel, &IndicatorPanel::echoChanged, [this] { Edit1Change(); });
}

void TForm1::PanelAClick() {
  Indicator().SegmentClick(Segment::a);
}
void TForm1::PanelBClick() {
  Indicator().SegmentClick(Segment::b);
}
void TForm1::PanelCClick() {
  Indicator().SegmentClick(Segment::c);
}
void TForm1::PanelDClick() {
  Indicator().SegmentClick(Segment::d);
}
void TForm1::PanelEClick() {
  Indicator().SegmentClick(Segment::e);
}
void TForm1::PanelFClick() {
  Indicator().SegmentClick(Segment::f);
}
void TForm1::PanelGClick() {
  Indicator().SegmentClick(Segment::g);
}
void TForm1::PanelHClick() {
  Indicator().SegmentClick(Segment::h);
}
void TForm1::GroupBoxLEDClick() {
  Indicator().Refresh();
}
void TForm1::BitBtn1Click() {
  Indicator().Add();
}
void TForm1::BitBtn2Click() {
  Indicator().Clear();
}
void TForm1::SpinEdit1Change() {
  Indicator().UpdateEcho();
}
void TForm1::Edit1Change() {}

const PatternList& TForm1::ListLines() const {
  return m_listPanel->ListLines();
}

void TForm1::SetListLines(PatternList lines) {
  m_listPanel->SetListLines(std::move(lines));
}

// The handlers take no arguments, so what a signal carries, such as the new index of
// currentChanged, is not passed on. Must run after CreateCodeArea, which creates the pages and the
// tab control connected here.
void TForm1::ConnectListAndCodeArea() {
  const auto wire = [this](auto* area, auto signal, void (TForm1::*handler)()) {
    m_guard.Connect(area, signal, [this, handler] { (this->*handler)(); });
  };
  wire(m_listPanel, &PatternListPanel::entrySelected, &TForm1::ListBox1Click);
  wire(m_listPanel, &PatternListPanel::upClicked, &TForm1::ToolButton4Click);
  wire(m_listPanel, &PatternListPanel::downClicked, &TForm1::ToolButton5Click);
  wire(m_listPanel, &PatternListPanel::openClicked, &TForm1::ToolButton13Click);
  wire(m_listPanel, &PatternListPanel::saveClicked, &TForm1::ToolButton14Click);
  wire(m_codePages[0], &CodePage::generateClicked, &TForm1::ToolButton1Click);
  wire(m_codePages[1], &CodePage::generateClicked, &TForm1::ToolButton7Click);
  wire(m_codePages[2], &CodePage::generateClicked, &TForm1::ToolButton10Click);
  wire(m_codePages[0], &CodePage::copyClicked, &TForm1::ToolButton2Click);
  wire(m_codePages[1], &CodePage::copyClicked, &TForm1::ToolButton8Click);
  wire(m_codePages[2], &CodePage::copyClicked, &TForm1::ToolButton11Click);
  wire(m_pageControl1, &QTabWidget::currentChanged, &TForm1::PageControl1Change);
}

// Sends the selected entry back to the indicator for display or editing; without a selection the
// indicator stays as it is.
void TForm1::ListBox1Click() {
  if (const std::optional<PatternEntry> entry = m_listPanel->SelectedEntry()) {
    Indicator().RecallEntry(*entry);
  }
}
void TForm1::ToolButton4Click() {
  m_listPanel->MoveUp();
}
void TForm1::ToolButton5Click() {
  m_listPanel->MoveDown();
}
void TForm1::ToolButton13Click() {
  m_listPanel->Open();
}
void TForm1::ToolButton14Click() {
  m_listPanel->Save();
}
// A ConversionError from Generate leaves this handler too, after the page has shown the lines
// before the failing entry; the same holds for the other two Generate handlers.
void TForm1::ToolButton1Click() {
  m_codePages[0]->Generate(ListLines(), Wiring());
}
void TForm1::ToolButton7Click() {
  m_codePages[1]->Generate(ListLines(), Wiring());
}
void TForm1::ToolButton10Click() {
  m_codePages[2]->Generate(ListLines(), Wiring());
}
void TForm1::ToolButton2Click() {
  m_codePages[0]->Copy();
}
void TForm1::ToolButton8Click() {
  m_codePages[1]->Copy();
}
void TForm1::ToolButton11Click() {
  m_codePages[2]->Copy();
}
// Runs on a change to any tab, not just to the about page.
void TForm1::PageControl1Change() {
  m_aboutPage->ShowWebAddress();
}

// Reads the controls anew on each call, so a change of wiring or polarity takes effect with the
// next Generate click. The values are given by position: bit map, polarity, register name.
GenerationInputs TForm1::Wiring() const {
  return {m_wiringPage->BitMap(), m_indicatorPanel->Mode(), m_wiringPage->RegisterName()};
}

void TForm1::FormActivate() {
  if (m_activated) {
    return;
  }
  // Set before the load, not after it: closing a message box activates the window again, and a
  // failed load would otherwise start over each time.
  m_activated = true;

  const std::string& listFile = m_context.files.listFilePath;
  std::error_code ignored;
  // With the error_code overload a missing or unreachable path gives false instead of an
  // exception, and the list is left as it is. A file that exists but cannot be read can still
  // throw, which skips the settings and leaves m_loadCompleted false.
  if (std::filesystem::is_regular_file(listFile, ignored)) {
    SetListLines(ReadPatternListFile(listFile));
  }
  const StoredSettings settings = ReadSettings(m_context.files.settingsFilePath);
  m_wiringPage->ApplySlots(settings);
  m_indicatorPanel->ApplyPolarityFlags(settings);
  m_aboutPage->ShowWebAddress();
  m_loadCompleted = true;
}

void TForm1::FormClose() {
  // A run whose start-up load did not complete never read the files: writing now would replace them with the
  // layout's values.
  if (!m_loadCompleted) {
    return;
  }
  // Done before both writes, so that the files have a folder to go into.
  CreateFoldersOf(m_context.files);
  WritePatternListFile(m_context.files.listFilePath, ListLines());
  // Starts from the defaults, and the two calls below put in the slots and the polarity flags.
  // WriteSettings writes all ten keys, so a value not stored here would replace the saved one with
  // its default.
  StoredSettings settings;
  m_wiringPage->StoreSlots(settings);
  m_indicatorPanel->StorePolarityFlags(settings);
  WriteSettings(m_context.files.settingsFilePath, settings);
}

// WindowActivate arrives each time the window becomes active; FormActivate itself ignores all but
// the first. The event goes on to QWidget whatever the guard returns.
bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    m_guard.Run([this] { FormActivate(); });
  }
  return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Centring happens once, so a window shown again stays where the user moved it. A minimised
  // first show does not count, and a later one does the centring.
  if (m_centred || isMinimized()) {
    return;
  }
  m_centred = true;
  if (const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
    // move() places the corner of the frame, so the frame is centred and not the client area. On a
    // 1920 by 1080 screen at the origin, a frame of 640 by 480 gets its top left corner at (640,
    // 300).
    QRect frame = frameGeometry();
    frame.moveCenter(target->geometry().center());
    move(frame.topLeft());
  }
  // The window is activated as it is first shown, also where no window manager does it.
  activateWindow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A false result from the guard ignores the event, which keeps the window open with its list and
  // settings still in the controls.
  if (m_guard.Run([this] { FormClose(); })) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace segcode
