#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "code_page.h"
#include "code_spin_edit.h"
#include "etched_frame_style.h"
#include "indicator_box.h"
#include "indicator_editor.h"
#include "pattern_list_panel.h"
#include "pattern_list_view.h"
#include "program_identity.h"
#include "segment_panel.h"
#include "storage/pattern_list_file.h"
#include "storage/settings_file.h"
#include "svg_icon.h"
#include "text_codec.h"
#include "typing_limit.h"
#include "ui_font.h"
#include "wiring_page.h"

// Resources of a static library must be registered by name from outside any namespace.
static void InitUiResources() {
  Q_INIT_RESOURCE(icons);
}

namespace segcode {
namespace {

template <typename W>
W* Make(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                        QStyle* style) {
  auto* box = Make<QGroupBox>(parent, name, geometry);
  box->setStyle(style);
  box->setTitle(caption);
  return box;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QRect& geometry, const QString& text) {
  auto* edit = Make<QLineEdit>(parent, name, geometry);
  edit->setText(text);
  return edit;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QPoint& topLeft, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->move(topLeft);
  label->adjustSize();
  return label;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* memo = Make<QPlainTextEdit>(parent, name, geometry);
  memo->setTabChangesFocus(true);
  return memo;
}

// The segment panels: the indicator's eight segments, a to h, inside the navy box.
struct PanelRow {
  const char* name;
  const char* caption;
  QRect geometry;
};
constexpr std::array<PanelRow, 8> kPanels = {{
    {"PanelA", "a", {24, 16, 49, 17}},
    {"PanelB", "b", {72, 32, 17, 41}},
    {"PanelC", "c", {72, 88, 17, 41}},
    {"PanelD", "d", {24, 128, 49, 17}},
    {"PanelE", "e", {8, 88, 17, 41}},
    {"PanelF", "f", {8, 32, 17, 41}},
    {"PanelG", "g", {24, 72, 49, 17}},
    {"PanelH", "h", {96, 136, 17, 17}},
}};

// The code pages: the page, its controls' names and its text's format.
struct CodePageRow {
  int pageIndex;
  CodePage::Names names;
  CodeFormat format;
};
constexpr std::array<CodePageRow, 3> kCodePages = {{
    {0, {"ToolBar2", "ToolButton1", "ToolButton2", "ToolButton3", "Memo1", "Memo1"}, CodeFormat::ValueFunction},
    {2, {"ToolBar3", "ToolButton7", "ToolButton8", "ToolButton9", "Memo3", "Memo2"}, CodeFormat::MapArray},
    {3, {"ToolBar4", "ToolButton10", "ToolButton11", "ToolButton12", "Memo4", "Memo1"}, CodeFormat::PortWrite},
}};

const QStringList& TabCaptions() {
  static const QStringList captions = {
      QStringLiteral("функция, Си"), QStringLiteral("Сегменты и ножки МК"),
      QStringLiteral("Масив, Си"),   QStringLiteral("Запись в порт, Си"),
      QStringLiteral("Про меня"),
  };
  return captions;
}

const QStringList& AboutLines() {
  static const QStringList lines = {
      QStringLiteral("Программа писалась для упрощения генерирования "),
      QStringLiteral("кода "),
      QStringLiteral("для управления 7-ми сегментными индикаторами, в "),
      QStringLiteral("частности и при динамической индикации."),
      QString(),
      QStringLiteral("Программа рассчитана на применение языка С для "),
      QStringLiteral("микроконтроллеров серии PICmicro, но может быть "),
      QStringLiteral("применена и для других типов."),
      QString(),
      QStringLiteral("Поблагодарить можно: "),
      QStringLiteral("+ по e-mail: segcode@example.org"),
      QStringLiteral("+ по кошельку: Z000000000000 (пример)"),
      QStringLiteral("+ по счёту: 0000 0000 0000 0000 (пример)"),
  };
  return lines;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, RunContext context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs),
      m_context(std::move(context)),
      m_guard(dialogs, m_context.applicationTitle) {
  InitUiResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Генератор кода для работы с 7ми сегментным индикатором. Версия 0.2"));
  setFont(UiFont(kSmallPixels, false));
  setFixedSize(632, 446);
  setAutoFillBackground(true);

  m_frameStyle = new EtchedFrameStyle(QApplication::style()->name());
  m_frameStyle->setParent(this);
  m_pictures = LoadPictureList();
  CreatePatternListArea();
  CreateIndicatorArea();
  CreateCodeArea();
  ConnectIndicatorArea();
  ConnectListAndCodeArea();
  m_tabOrder.Apply(this);
  m_listPanel->ListBox1()->setFocus();
}

TForm1::~TForm1() = default;

QString TForm1::AuthorWebAddress() {
  return QStringLiteral("https://segcode.example.org");
}

void TForm1::CreatePatternListArea() {
  m_groupBox1 =
      MakeGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Список цифр"), {8, 8, 241, 185}, m_frameStyle);
  m_tabOrder.Add(this, 0, m_groupBox1);

  m_listPanel = std::make_unique<PatternListPanel>(m_groupBox1, m_pictures, m_dialogs, m_tabOrder);
}

void TForm1::CreateIndicatorArea() {
  m_groupBox2 = MakeGroupBox(this, QStringLiteral("GroupBox2"), QStringLiteral("Светодиодный индикатор"),
                             {256, 8, 369, 185}, m_frameStyle);
  m_tabOrder.Add(this, 1, m_groupBox2);

  m_groupBoxLED = Make<IndicatorBox>(m_groupBox2, QStringLiteral("GroupBoxLED"), {8, 16, 121, 161});
  m_groupBoxLED->setStyle(m_frameStyle);
  m_tabOrder.Add(m_groupBox2, 0, m_groupBoxLED);
  const QFont panelFont = UiFont(kLargePixels, true);
  for (std::size_t i = 0; i < kPanels.size(); ++i) {
    auto* panel = new SegmentPanel(QString::fromLatin1(kPanels[i].caption), m_groupBoxLED);
    panel->setObjectName(QString::fromLatin1(kPanels[i].name));
    panel->setGeometry(kPanels[i].geometry);
    panel->setFont(panelFont);
    m_panels[i] = panel;
  }

  m_groupBox3 = MakeGroupBox(m_groupBox2, QStringLiteral("GroupBox3"), QStringLiteral("Режим отображения"),
                             {136, 16, 225, 57}, m_frameStyle);
  m_tabOrder.Add(m_groupBox2, 1, m_groupBox3);
  m_radioButtonNoInvert = Make<QRadioButton>(m_groupBox3, QStringLiteral("RadioButtonNoInvert"), {8, 16, 209, 17});
  m_radioButtonNoInvert->setText(QStringLiteral("Прямое (с общим катодом)"));
  m_radioButtonNoInvert->setChecked(true);
  m_radioButtonInvert = Make<QRadioButton>(m_groupBox3, QStringLiteral("RadioButtonInvert"), {8, 32, 209, 17});
  m_radioButtonInvert->setText(QStringLiteral("Инверсное (с общим анодом)"));
  m_tabOrder.Add(m_groupBox3, 0, m_radioButtonNoInvert);
  m_tabOrder.Add(m_groupBox3, 1, m_radioButtonInvert);
  const auto keepSelectedAsTabStop = [this] {
    KeepOnlySelectedRadioAsTabStop(std::array<QRadioButton*, 2>{m_radioButtonNoInvert, m_radioButtonInvert});
  };
  for (QRadioButton* radio : {m_radioButtonNoInvert, m_radioButtonInvert}) {
    connect(radio, &QRadioButton::toggled, this, keepSelectedAsTabStop);
  }
  keepSelectedAsTabStop();

  m_edit1 = MakeEdit(m_groupBox2, QStringLiteral("Edit1"), {136, 80, 41, 28}, QString());
  m_edit1->setFont(UiFont(kLargePixels, true));
  LimitTyping(m_edit1, 1);
  m_edit1->setEnabled(false);
  m_tabOrder.Add(m_groupBox2, 4, m_edit1);

  m_spinEdit1 = new CodeSpinEdit(m_dialogs, m_groupBox2);
  m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  m_spinEdit1->setGeometry(184, 80, 57, 30);
  m_spinEdit1->setFont(UiFont(kLargePixels, false));
  m_tabOrder.Add(m_groupBox2, 5, m_spinEdit1);

  m_bitBtn1 = Make<QPushButton>(m_groupBox2, QStringLiteral("BitBtn1"), {136, 112, 225, 25});
  m_bitBtn1->setText(QStringLiteral("Добавить символ в список"));
  m_bitBtn1->setIcon(SvgIcon(QStringLiteral(":/icons/tick.svg")));
  m_bitBtn1->setAutoDefault(false);
  m_tabOrder.Add(m_groupBox2, 2, m_bitBtn1);

  m_bitBtn2 = Make<QPushButton>(m_groupBox2, QStringLiteral("BitBtn2"), {136, 144, 225, 25});
  m_bitBtn2->setText(QStringLiteral("Очистить индикатор"));
  m_bitBtn2->setIcon(SvgIcon(QStringLiteral(":/icons/blank_sheet.svg")));
  m_bitBtn2->setAutoDefault(false);
  m_tabOrder.Add(m_groupBox2, 3, m_bitBtn2);
}

void TForm1::ConnectIndicatorArea() {
  const IndicatorControls controls{m_panels, m_edit1, m_spinEdit1};
  m_indicator =
      std::make_unique<IndicatorEditor>(controls, m_dialogs, m_context.applicationTitle,
                                        [this](PatternEntry entry) { m_listPanel->AppendEntry(std::move(entry)); });

  using Slot = void (TForm1::*)();
  constexpr std::array<Slot, kSegmentCount> kPanelSlots = {
      &TForm1::PanelAClick, &TForm1::PanelBClick, &TForm1::PanelCClick, &TForm1::PanelDClick,
      &TForm1::PanelEClick, &TForm1::PanelFClick, &TForm1::PanelGClick, &TForm1::PanelHClick};
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    m_guard.Connect(m_panels[i], &SegmentPanel::clicked, [this, slot = kPanelSlots[i]] { (this->*slot)(); });
  }
  m_guard.Connect(m_groupBoxLED, &IndicatorBox::clicked, [this] { GroupBoxLEDClick(); });
  m_guard.Connect(m_bitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
  m_guard.Connect(m_bitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
  m_guard.Connect(m_spinEdit1, &CodeSpinEdit::changed, [this] { SpinEdit1Change(); });
  m_guard.Connect(m_edit1, &QLineEdit::textChanged, [this] { Edit1Change(); });
}

void TForm1::PanelAClick() {
  m_indicator->SegmentClick(Segment::a);
}
void TForm1::PanelBClick() {
  m_indicator->SegmentClick(Segment::b);
}
void TForm1::PanelCClick() {
  m_indicator->SegmentClick(Segment::c);
}
void TForm1::PanelDClick() {
  m_indicator->SegmentClick(Segment::d);
}
void TForm1::PanelEClick() {
  m_indicator->SegmentClick(Segment::e);
}
void TForm1::PanelFClick() {
  m_indicator->SegmentClick(Segment::f);
}
void TForm1::PanelGClick() {
  m_indicator->SegmentClick(Segment::g);
}
void TForm1::PanelHClick() {
  m_indicator->SegmentClick(Segment::h);
}
void TForm1::GroupBoxLEDClick() {
  m_indicator->Refresh();
}
void TForm1::BitBtn1Click() {
  m_indicator->Add();
}
void TForm1::BitBtn2Click() {
  m_indicator->Clear();
}
void TForm1::SpinEdit1Change() {
  m_indicator->UpdateEcho();
}
void TForm1::Edit1Change() {}

void TForm1::CreateCodeArea() {
  m_groupBox4 =
      MakeGroupBox(this, QStringLiteral("GroupBox4"), QStringLiteral("Генерирование кода для микроконтроллера"),
                   {8, 200, 617, 241}, m_frameStyle);
  m_tabOrder.Add(this, 2, m_groupBox4);

  m_pageControl1 = Make<QTabWidget>(m_groupBox4, QStringLiteral("PageControl1"), {2, 15, 613, 224});
  m_pageControl1->setTabPosition(QTabWidget::North);
  m_pageControl1->setUsesScrollButtons(false);
  // The tab row is the page control's one Tab stop: without the proxy the widget itself would be a second one,
  // reached after the last control of the pages.
  m_pageControl1->setFocusProxy(nullptr);
  m_pageControl1->setFocusPolicy(Qt::NoFocus);
  m_tabOrder.Add(m_groupBox4, 0, m_pageControl1);
  for (int i = 0; i < 5; ++i) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    m_pageControl1->addTab(page, TabCaptions()[i]);
    m_tabSheets[static_cast<std::size_t>(i)] = page;
    m_tabOrder.Add(m_pageControl1, i, page);
  }

  for (std::size_t i = 0; i < kCodePages.size(); ++i) {
    const CodePageRow& row = kCodePages[i];
    m_codePages[i] = std::make_unique<CodePage>(m_tabSheets[static_cast<std::size_t>(row.pageIndex)], row.names,
                                                m_pictures, row.format, m_tabOrder);
  }
  m_wiringPage = std::make_unique<WiringPage>(m_tabSheets[1], m_frameStyle, m_radioButtonNoInvert, m_radioButtonInvert,
                                              m_tabOrder);
  CreateAboutPage();
  // Set before the page-change handler is connected: the program's own choice of page is no page change.
  m_pageControl1->setCurrentIndex(1);
}

void TForm1::CreateAboutPage() {
  QWidget* page = m_tabSheets[4];
  MakeLabel(page, QStringLiteral("Label17"), {8, 8}, QStringLiteral("Автор:"));
  MakeLabel(page, QStringLiteral("Label18"), {24, 24}, QStringLiteral("SEGCODE developers"));

  m_edit20 = MakeEdit(page, QStringLiteral("Edit20"), {24, 40, 145, 21}, AuthorWebAddress());
  m_edit20->setFrame(false);
  m_edit20->setReadOnly(true);
  QPalette face = m_edit20->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Window));
  m_edit20->setPalette(face);
  m_tabOrder.Add(page, 0, m_edit20);

  m_memo5 = MakeMemo(page, QStringLiteral("Memo5"), {296, 0, 305, 193});
  m_memo5->setReadOnly(true);
  m_memo5->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_memo5->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_memo5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_memo5->setPlainText(AboutLines().join(QLatin1Char('\n')));
  m_tabOrder.Add(page, 1, m_memo5);
}

const PatternList& TForm1::ListLines() const {
  return m_listPanel->ListLines();
}

void TForm1::SetListLines(PatternList lines) {
  m_listPanel->SetListLines(std::move(lines));
}

void TForm1::ConnectListAndCodeArea() {
  const auto wire = [this](QToolButton* button, void (TForm1::*handler)()) {
    m_guard.Connect(button, &QToolButton::clicked, [this, handler] { (this->*handler)(); });
  };
  m_guard.Connect(m_listPanel->ListBox1(), &PatternListView::UserSelected, [this] { ListBox1Click(); });
  wire(m_listPanel->UpButton(), &TForm1::ToolButton4Click);
  wire(m_listPanel->DownButton(), &TForm1::ToolButton5Click);
  wire(m_listPanel->OpenButton(), &TForm1::ToolButton13Click);
  wire(m_listPanel->SaveButton(), &TForm1::ToolButton14Click);
  wire(m_codePages[0]->GenerateButton(), &TForm1::ToolButton1Click);
  wire(m_codePages[1]->GenerateButton(), &TForm1::ToolButton7Click);
  wire(m_codePages[2]->GenerateButton(), &TForm1::ToolButton10Click);
  wire(m_codePages[0]->CopyButton(), &TForm1::ToolButton2Click);
  wire(m_codePages[1]->CopyButton(), &TForm1::ToolButton8Click);
  wire(m_codePages[2]->CopyButton(), &TForm1::ToolButton11Click);
  m_guard.Connect(m_pageControl1, &QTabWidget::currentChanged, [this] { PageControl1Change(); });
}

void TForm1::ListBox1Click() {
  if (const std::optional<PatternEntry> entry = m_listPanel->SelectedEntry()) {
    m_indicator->RecallEntry(*entry);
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
void TForm1::ToolButton1Click() {
  m_codePages[0]->Generate(ListLines(), m_wiringPage->Wiring());
}
void TForm1::ToolButton7Click() {
  m_codePages[1]->Generate(ListLines(), m_wiringPage->Wiring());
}
void TForm1::ToolButton10Click() {
  m_codePages[2]->Generate(ListLines(), m_wiringPage->Wiring());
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
void TForm1::PageControl1Change() {
  m_edit20->setText(AuthorWebAddress());
}

std::string TForm1::ListFilePath() const {
  return m_context.listFilePath;
}

std::string TForm1::SettingsFilePath() const {
  return m_context.settingsFilePath;
}

void TForm1::FormActivate() {
  if (m_activated) {
    return;
  }
  m_activated = true;

  std::error_code ignored;
  if (std::filesystem::is_regular_file(ListFilePath(), ignored)) {
    SetListLines(ReadPatternListFile(ListFilePath()));
  }
  m_wiringPage->ApplySettings(ReadSettings(SettingsFilePath()));
  m_edit20->setText(AuthorWebAddress());
  m_loadCompleted = true;
}

void TForm1::FormClose() {
  // A run whose start-up load did not complete never read the files: writing now would replace them with the
  // layout's values.
  if (!m_loadCompleted) {
    return;
  }
  CreateFoldersOf(m_context);
  WritePatternListFile(ListFilePath(), ListLines());
  WriteSettings(SettingsFilePath(), m_wiringPage->Settings());
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    m_guard.Run([this] { FormActivate(); });
  }
  return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_centred || isMinimized()) {
    return;
  }
  m_centred = true;
  if (const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(target->geometry().center());
    move(frame.topLeft());
  }
  // The window is activated as it is first shown, also where no window manager does it.
  activateWindow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (m_guard.Run([this] { FormClose(); })) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace segcode
