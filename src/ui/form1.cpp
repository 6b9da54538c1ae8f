#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "code_spin_edit.h"
#include "etched_frame_style.h"
#include "flat_tool_bar.h"
#include "indicator_box.h"
#include "indicator_editor.h"
#include "program_identity.h"
#include "segment_panel.h"
#include "storage/pattern_list_file.h"
#include "svg_icon.h"
#include "text_codec.h"
#include "typing_limit.h"

// Resources of a static library must be registered by name from outside any namespace.
static void InitUiResources() {
  Q_INIT_RESOURCE(icons);
}

namespace segcode {
namespace {

// The window font and its two larger sizes, in pixels so that captions fit their controls at any dpi setting.
constexpr int kSmallPixels = 11;
constexpr int kMediumPixels = 13;
constexpr int kLargePixels = 16;

QFont UiFont(int pixelSize, bool bold) {
  QFont font;
  // Symbola only for what the first two lack: the control pictures that the echo shows for control codes.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola"),
                    QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// The picture list shared by the four tool bars, by index.
enum Picture { kArrowUp = 0, kArrowDown = 1, kGenerate = 2, kCopy = 3, kOpenFolder = 4, kDiskette = 5 };

std::array<QIcon, 6> LoadPictureList() {
  return {SvgIcon(QStringLiteral(":/icons/arrow_up.svg")),    SvgIcon(QStringLiteral(":/icons/arrow_down.svg")),
          SvgIcon(QStringLiteral(":/icons/generate.svg")),    SvgIcon(QStringLiteral(":/icons/copy.svg")),
          SvgIcon(QStringLiteral(":/icons/open_folder.svg")), SvgIcon(QStringLiteral(":/icons/diskette.svg"))};
}

// Every list line is one fixed-height row.
class FixedRowDelegate final : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
  }

 private:
  int m_height;
};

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

// The code pages: tab caption, tool bar, Generate / Copy / Save buttons, text area and its placeholder.
struct CodePageRow {
  int pageIndex;
  const char* toolBar;
  std::array<const char*, 3> buttons;
  const char* memo;
  const char* initialText;
};
constexpr std::array<CodePageRow, 3> kCodePages = {{
    {0, "ToolBar2", {"ToolButton1", "ToolButton2", "ToolButton3"}, "Memo1", "Memo1"},
    {2, "ToolBar3", {"ToolButton7", "ToolButton8", "ToolButton9"}, "Memo3", "Memo2"},
    {3, "ToolBar4", {"ToolButton10", "ToolButton11", "ToolButton12"}, "Memo4", "Memo1"},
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

int ToolButtonNumber(const char* name) {
  return QString::fromLatin1(name).mid(10).toInt();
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
  CreateFileDialogs();
  ConnectIndicatorArea();
  m_tabOrder.Apply(this);
  m_listBox1->setFocus();
}

TForm1::~TForm1() = default;

QString TForm1::AuthorWebAddress() {
  return QStringLiteral("https://segcode.example.org");
}

void TForm1::CreatePatternListArea() {
  m_groupBox1 =
      MakeGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Список цифр"), {8, 8, 241, 185}, m_frameStyle);
  m_tabOrder.Add(this, 0, m_groupBox1);

  m_toolBar1 = Make<FlatToolBar>(m_groupBox1, QStringLiteral("ToolBar1"), {2, 15, 237, 29});
  m_toolButtons[4] =
      m_toolBar1->AddButton(QStringLiteral("ToolButton4"), QStringLiteral("Выше"), m_pictures[kArrowUp], 0, 56);
  m_toolButtons[5] =
      m_toolBar1->AddButton(QStringLiteral("ToolButton5"), QStringLiteral("Ниже"), m_pictures[kArrowDown], 56, 56);
  m_toolBar1->AddSeparator(QStringLiteral("ToolButton6"), 112, 8);
  m_toolButtons[13] =
      m_toolBar1->AddButton(QStringLiteral("ToolButton13"), QStringLiteral("Откр."), m_pictures[kOpenFolder], 120, 56);
  m_toolButtons[14] =
      m_toolBar1->AddButton(QStringLiteral("ToolButton14"), QStringLiteral("Сохр"), m_pictures[kDiskette], 176, 56);

  m_listBox1 = Make<QListWidget>(m_groupBox1, QStringLiteral("ListBox1"), {2, 44, 237, 139});
  m_listBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  m_listBox1->setSortingEnabled(false);
  m_listBox1->setUniformItemSizes(true);
  m_listBox1->setItemDelegate(new FixedRowDelegate(13, m_listBox1));
  m_tabOrder.Add(m_groupBox1, 1, m_listBox1);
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
                                        [this](PatternEntry entry) { m_listBox1->addItem(ToQString(entry)); });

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

  for (const CodePageRow& row : kCodePages) {
    QWidget* page = m_tabSheets[static_cast<std::size_t>(row.pageIndex)];
    auto* toolBar = Make<FlatToolBar>(page, QString::fromLatin1(row.toolBar), {0, 0, 605, 29});
    const std::array<QString, 3> captions = {QStringLiteral("Генерировать код"), QStringLiteral("копировать"),
                                             QStringLiteral("Сохранить")};
    const std::array<Picture, 3> pictures = {kGenerate, kCopy, kGenerate};
    for (std::size_t b = 0; b < 3; ++b) {
      QToolButton* button = toolBar->AddButton(QString::fromLatin1(row.buttons[b]), captions[b],
                                               m_pictures[pictures[b]], static_cast<int>(119 * b), 119);
      m_toolButtons[static_cast<std::size_t>(ToolButtonNumber(row.buttons[b]))] = button;
    }
    m_toolButtons[static_cast<std::size_t>(ToolButtonNumber(row.buttons[2]))]->setEnabled(false);

    QPlainTextEdit* memo = MakeMemo(page, QString::fromLatin1(row.memo), {0, 32, 601, 161});
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(QString::fromLatin1(row.initialText));
    m_tabOrder.Add(page, 0, memo);
    (row.pageIndex == 0 ? m_memo1 : row.pageIndex == 2 ? m_memo3 : m_memo4) = memo;
  }

  CreateWiringPage();
  CreateAboutPage();
  m_pageControl1->setCurrentIndex(1);
}

void TForm1::CreateRegisterGroup(QWidget* page, const QString& boxName, const QString& caption, const QRect& geometry,
                                 int tabOrder, int firstLabel, int firstEdit, int registerEdit, bool wiring,
                                 const QString& registerText) {
  static const std::array<QString, 8> kWiringDefaults = {QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("b"),
                                                         QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
                                                         QStringLiteral("f"), QStringLiteral("g")};
  QGroupBox* box = MakeGroupBox(page, boxName, caption, geometry, m_frameStyle);
  m_tabOrder.Add(page, tabOrder, box);
  const QFont labelFont = UiFont(kMediumPixels, false);
  const QFont editFont = UiFont(kMediumPixels, true);
  for (int bit = 0; bit < 8; ++bit) {
    auto* label = Make<QLabel>(box, QStringLiteral("Label%1").arg(firstLabel + bit), {16 + 24 * bit, 16, 7, 16});
    label->setFont(labelFont);
    label->setText(QString::number(bit));

    QLineEdit* edit = MakeEdit(box, QStringLiteral("Edit%1").arg(firstEdit + bit), {8 + 24 * bit, 32, 25, 24},
                               wiring ? kWiringDefaults[static_cast<std::size_t>(bit)] : QStringLiteral("0"));
    edit->setFont(editFont);
    LimitTyping(edit, 1);
    m_tabOrder.Add(box, bit, edit);
    if (wiring) {
      edit->setToolTip(QStringLiteral("Буква, соответствующая сегменту (а...h) или бит (0 или 1)"));
      m_wiringEdits[static_cast<std::size_t>(bit)] = edit;
    }
  }
  QLineEdit* registerName = MakeEdit(box, QStringLiteral("Edit%1").arg(registerEdit), {8, 64, 193, 21}, registerText);
  m_tabOrder.Add(box, 8, registerName);
  if (wiring) {
    m_edit19 = registerName;
  } else {
    box->setEnabled(false);
  }
}

void TForm1::CreateWiringPage() {
  QWidget* page = m_tabSheets[1];
  CreateRegisterGroup(page, QStringLiteral("GroupBox5"), QStringLiteral("Регистр №1 (PORTA)"), {8, 8, 209, 89}, 0, 1, 2,
                      18, false, QStringLiteral("PORTA"));
  QGroupBox* numbering = MakeGroupBox(page, QStringLiteral("GroupBox6"), QStringLiteral("Нумерация битов"),
                                      {224, 8, 209, 49}, m_frameStyle);
  m_tabOrder.Add(page, 1, numbering);
  m_comboBox1 = Make<QComboBox>(numbering, QStringLiteral("ComboBox1"), {8, 16, 193, 21});
  m_comboBox1->setEditable(false);
  m_comboBox1->addItems({QStringLiteral("Номера битов"), QStringLiteral("Номера ножек МК")});
  m_comboBox1->setCurrentIndex(0);
  m_comboBox1->setEnabled(false);
  m_tabOrder.Add(numbering, 0, m_comboBox1);
  CreateRegisterGroup(page, QStringLiteral("GroupBox7"), QStringLiteral("Регистр №1 (PORTB)"), {8, 104, 209, 89}, 2, 9,
                      10, 19, true, QStringLiteral("PORTB"));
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

void TForm1::CreateFileDialogs() {
  const QStringList filters = {QStringLiteral("*.txt"), QStringLiteral("*.*")};
  m_openDialog1 = {QStringLiteral("Выберите файл, содержащий набор сегментов"), filters, QStringLiteral("txt"),
                   QStringLiteral("LEDbits.txt"), true};
  m_saveDialog1 = {QStringLiteral("Выберите имя файла, в котором следует сохранить набор сегментов"), filters,
                   QStringLiteral("txt"), QStringLiteral("LEDbits.txt"), false};
}

PatternList TForm1::ListLines() const {
  PatternList lines;
  lines.reserve(static_cast<std::size_t>(m_listBox1->count()));
  for (int i = 0; i < m_listBox1->count(); ++i) {
    lines.push_back(FromQString(m_listBox1->item(i)->text()));
  }
  return lines;
}

void TForm1::SetListLines(const PatternList& lines) {
  m_listBox1->clear();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines.size()));
  for (const PatternEntry& line : lines) {
    texts.push_back(ToQString(line));
  }
  m_listBox1->addItems(texts);
}

std::string TForm1::ListFilePath() const {
  return m_programFolder + std::string(kListFileName);
}

std::string TForm1::SettingsFilePath() const {
  return m_programFolder + std::string(kSettingsFileName);
}

void TForm1::FormActivate() {
  if (m_activated) {
    return;
  }
  m_activated = true;
  m_programFolder = m_context.programFolder;

  std::error_code ignored;
  if (std::filesystem::is_regular_file(ListFilePath(), ignored)) {
    SetListLines(ReadPatternListFile(ListFilePath()));
  }
  const StoredSettings settings = ReadSettings(SettingsFilePath());
  for (std::size_t bit = 0; bit < m_wiringEdits.size(); ++bit) {
    m_wiringEdits[bit]->setText(ToQString(settings.bits[bit]));
  }
  ApplyPolarity(settings.Invert, settings.NOInvert);
  m_edit20->setText(AuthorWebAddress());
  m_loadCompleted = true;
}

void TForm1::ApplyPolarity(bool invert, bool noInvert) {
  // Selecting a button deselects the other; deselecting one never selects the other, which Qt's exclusive
  // radio buttons refuse to do unless exclusivity is lifted for the change.
  const auto apply = [](QRadioButton* button, bool selected) {
    if (button->isChecked() == selected) {
      return;
    }
    if (selected) {
      button->setChecked(true);
      return;
    }
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  };
  apply(m_radioButtonInvert, invert);
  apply(m_radioButtonNoInvert, noInvert);
}

StoredSettings TForm1::SettingsFromControls() const {
  StoredSettings settings;
  for (std::size_t bit = 0; bit < m_wiringEdits.size(); ++bit) {
    settings.bits[bit] = FromQString(m_wiringEdits[bit]->text());
  }
  settings.Invert = m_radioButtonInvert->isChecked();
  settings.NOInvert = m_radioButtonNoInvert->isChecked();
  return settings;
}

void TForm1::FormClose() {
  // A run whose start-up load did not complete never read the files: writing now would replace them with the
  // layout's values.
  if (!m_loadCompleted) {
    return;
  }
  WritePatternListFile(ListFilePath(), ListLines());
  WriteSettings(SettingsFilePath(), SettingsFromControls());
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
