/*
 * Builds the indicator area at fixed positions and passes on what its controls report as the
 * panel's own signals, leaving the reaction to whoever is connected. The constructor creates the
 * controls area by area and then hands their pointers to the editor, which does the work on them.
 * The polarity is kept nowhere but in the two radio buttons: Mode reads it there, and the settings
 * flags are applied to them and stored from them.
 */
#include "indicator_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "widgets/code_spin_edit.h"
#include "widgets/enter_clicks.h"
#include "widgets/indicator_box.h"
#include "widgets/segment_panel.h"
#include "widgets/svg_icon.h"
#include "widgets/typing_limit.h"
#include "widgets/ui_font.h"

namespace segcode {
namespace {

// The segment panels: the indicator's eight segments, a to h, inside the navy box.
struct PanelRow {
  const char* name;
  const char* caption;
  QRect geometry;
};
// The order of the rows matters: a row's index is cast to Segment and is also the panel's place in
// m_panels, so the rows must stay in the order a to h. The positions are relative to the navy box,
// not to the whole area.
constexpr std::array<PanelRow, kSegmentCount> kPanels = {{
    {"PanelA", "a", {24, 16, 49, 17}},
    {"PanelB", "b", {72, 32, 17, 41}},
    {"PanelC", "c", {72, 88, 17, 41}},
    {"PanelD", "d", {24, 128, 49, 17}},
    {"PanelE", "e", {8, 88, 17, 41}},
    {"PanelF", "f", {8, 32, 17, 41}},
    {"PanelG", "g", {24, 72, 49, 17}},
    {"PanelH", "h", {96, 136, 17, 17}},
}};

// The parent passed in owns the widget and deletes it, so callers keep plain pointers; the
// geometry is relative to that parent.
template <typename W>
W* Make(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption,
                        const QString& icon) {
  auto* button = Make<QPushButton>(parent, name, geometry);
  button->setText(caption);
  button->setIcon(SvgIcon(icon));
  button->setAutoDefault(false);
  ClickOnEnter(button);
  return button;
}

// Selecting a button deselects the other; deselecting one never selects the other, which Qt's exclusive radio
// buttons refuse to do unless exclusivity is lifted for the change.
void ApplyFlag(QRadioButton* button, bool selected) {
  // A button already in the wanted state is left alone, so it emits no toggled signal.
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
}

}  // namespace

IndicatorPanel::IndicatorPanel(QStyle* frameStyle, Dialogs& dialogs, const QString& applicationTitle,
                               IndicatorEditor::ListAppender appendEntry, TabOrder& tabOrder, QWidget* parent)
    : QGroupBox(parent) {
  setObjectName(QStringLiteral("GroupBox2"));
  setGeometry(256, 8, 369, 185);
  setStyle(frameStyle);
  setTitle(QStringLiteral("Светодиодный индикатор"));

  CreateIndicator(frameStyle, tabOrder);
  CreatePolarityGroup(frameStyle, tabOrder);
  CreateCodeControls(dialogs, tabOrder);
  // Comes last because the editor copies these pointers; before the Create calls they would still
  // be null. The constructor of the editor also uses the panels at once, to give them their first
  // look.
  m_editor = std::make_unique<IndicatorEditor>(IndicatorControls{m_panels, m_edit1, m_spinEdit1}, dialogs,
                                               applicationTitle, std::move(appendEntry));
}

// The editor, being a member, is destroyed before the base class deletes the child widgets it
// points to.
IndicatorPanel::~IndicatorPanel() = default;

void IndicatorPanel::CreateIndicator(QStyle* frameStyle, TabOrder& tabOrder) {
  m_groupBoxLED = Make<IndicatorBox>(this, QStringLiteral("GroupBoxLED"), {8, 16, 121, 161});
  m_groupBoxLED->setStyle(frameStyle);
  tabOrder.Add(this, 0, m_groupBoxLED);
  connect(m_groupBoxLED, &IndicatorBox::clicked, this, &IndicatorPanel::indicatorBoxClicked);
  const QFont panelFont = UiFont(kLargePixels, true);
  for (std::size_t i = 0; i < kPanels.size(); ++i) {
    auto* panel = new SegmentPanel(QString::fromLatin1(kPanels[i].caption), m_groupBoxLED);
    panel->setObjectName(QString::fromLatin1(kPanels[i].name));
    panel->setGeometry(kPanels[i].geometry);
    panel->setFont(panelFont);
    m_panels[i] = panel;
    // The segment is captured by value, so each panel keeps its own after the loop has moved on.
    connect(panel, &SegmentPanel::clicked, this,
            [this, segment = static_cast<Segment>(i)] { Q_EMIT segmentClicked(segment); });
  }
}

void IndicatorPanel::CreatePolarityGroup(QStyle* frameStyle, TabOrder& tabOrder) {
  auto* group = Make<QGroupBox>(this, QStringLiteral("GroupBox3"), {136, 16, 225, 57});
  group->setStyle(frameStyle);
  group->setTitle(QStringLiteral("Режим отображения"));
  tabOrder.Add(this, 1, group);
  m_radioButtonNoInvert = Make<QRadioButton>(group, QStringLiteral("RadioButtonNoInvert"), {8, 16, 209, 17});
  m_radioButtonNoInvert->setText(QStringLiteral("Прямое (с общим катодом)"));
  // Direct is the initial mode, in force until stored flags are applied.
  m_radioButtonNoInvert->setChecked(true);
  m_radioButtonInvert = Make<QRadioButton>(group, QStringLiteral("RadioButtonInvert"), {8, 32, 209, 17});
  m_radioButtonInvert->setText(QStringLiteral("Инверсное (с общим анодом)"));
  tabOrder.Add(group, 0, m_radioButtonNoInvert);
  tabOrder.Add(group, 1, m_radioButtonInvert);
  // Runs on each toggle, also when the flags are applied from settings, so the Tab key's stop
  // follows the selection. The direct call at the end covers the initial selection, which was made
  // before the signals were connected.
  const auto keepSelectedAsTabStop = [this] {
    KeepOnlySelectedRadioAsTabStop(std::array<QRadioButton*, 2>{m_radioButtonNoInvert, m_radioButtonInvert});
  };
  for (QRadioButton* radio : {m_radioButtonNoInvert, m_radioButtonInvert}) {
    connect(radio, &QRadioButton::toggled, this, keepSelectedAsTabStop);
  }
  keepSelectedAsTabStop();
}

void IndicatorPanel::CreateCodeControls(Dialogs& dialogs, TabOrder& tabOrder) {
  m_edit1 = Make<QLineEdit>(this, QStringLiteral("Edit1"), {136, 80, 41, 28});
  m_edit1->setFont(UiFont(kLargePixels, true));
  LimitTyping(m_edit1, 1);
  // The user cannot type here; the text changes through the editor's setText. That still emits
  // textChanged, which Qt sends for changes made by the program too.
  m_edit1->setEnabled(false);
  tabOrder.Add(this, 4, m_edit1);
  connect(m_edit1, &QLineEdit::textChanged, this, &IndicatorPanel::echoChanged);

  m_spinEdit1 = new CodeSpinEdit(dialogs, this);
  m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  m_spinEdit1->setGeometry(184, 80, 57, 30);
  m_spinEdit1->setFont(UiFont(kLargePixels, false));
  tabOrder.Add(this, 5, m_spinEdit1);
  connect(m_spinEdit1, &CodeSpinEdit::changed, this, &IndicatorPanel::codeChanged);

  m_bitBtn1 = MakeButton(this, QStringLiteral("BitBtn1"), {136, 112, 225, 25},
                         QStringLiteral("Добавить символ в список"), QStringLiteral(":/icons/tick.svg"));
  // Tab numbers do not follow the order of creation: the two buttons take 2 and 3, ahead of the
  // echo and code fields with 4 and 5.
  tabOrder.Add(this, 2, m_bitBtn1);
  connect(m_bitBtn1, &QPushButton::clicked, this, &IndicatorPanel::addClicked);

  m_bitBtn2 = MakeButton(this, QStringLiteral("BitBtn2"), {136, 144, 225, 25}, QStringLiteral("Очистить индикатор"),
                         QStringLiteral(":/icons/blank_sheet.svg"));
  tabOrder.Add(this, 3, m_bitBtn2);
  connect(m_bitBtn2, &QPushButton::clicked, this, &IndicatorPanel::clearClicked);
}

DisplayMode IndicatorPanel::Mode() const {
  return m_radioButtonInvert->isChecked() ? DisplayMode::Inverse : DisplayMode::Direct;
}

// The order decides what conflicting flags give. With both true, the second call selects
// RadioButtonNoInvert and thereby deselects the other, so the mode is Direct. With both false,
// neither button stays selected, which also reads as Direct. With only Invert true, the first call
// already deselects RadioButtonNoInvert and the second finds nothing to do.
void IndicatorPanel::ApplyPolarityFlags(const StoredSettings& settings) {
  ApplyFlag(m_radioButtonInvert, settings.Invert);
  ApplyFlag(m_radioButtonNoInvert, settings.NOInvert);
}

// Both flags are written, not one derived from the other, so that the state with neither button
// selected survives a save and a load.
void IndicatorPanel::StorePolarityFlags(StoredSettings& settings) const {
  settings.Invert = m_radioButtonInvert->isChecked();
  settings.NOInvert = m_radioButtonNoInvert->isChecked();
}

}  // namespace segcode
