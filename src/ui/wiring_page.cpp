/*
 * Builds the wiring page from a table of two register groups plus a numbering box, and converts
 * between its widgets and the structures used for generation and settings. Members keep only the
 * PORTB group's edits; the PORTA group is left to its Qt parents. The widgets are the only store
 * of the values: BitMap(), RegisterName() and Settings() read them afresh on each call, and Mode()
 * and Wiring() build on those readings. The polarity buttons come from the caller and must exist
 * whenever these methods run.
 */
#include "wiring_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "text_codec.h"
#include "typing_limit.h"
#include "ui_font.h"

namespace segcode {
namespace {

// The two register groups: the live one for PORTB and the inert placeholder for PORTA, which no behaviour reads.
enum class RegisterRole { Placeholder, Wiring };

struct RegisterGroupRow {
  const char* box;
  // Decoded as UTF-8, unlike the other texts of a row, which are read as Latin-1.
  const char* caption;
  QRect geometry;
  // Place among the page's boxes; the numbering box takes 1, so the rows use 0 and 2.
  int tabOrder;
  int firstLabel;    // Label<n> for bit 0, Label<n+7> for bit 7
  int firstEdit;     // Edit<n> for bit 0
  int registerEdit;  // Edit<n> for the register name
  std::array<const char*, 8> slotTexts;
  const char* registerText;
  RegisterRole role;
};

// The constructor picks the rows by index, so their order matters: 0 is the placeholder, 1 the
// live group.
const std::array<RegisterGroupRow, 2> kRegisterGroups = {{
    {"GroupBox5",
     "Регистр №1 (PORTA)",
     {8, 8, 209, 89},
     0,
     1,
     2,
     18,
     {"0", "0", "0", "0", "0", "0", "0", "0"},
     "PORTA",
     RegisterRole::Placeholder},
    {"GroupBox7",
     "Регистр №1 (PORTB)",
     {8, 104, 209, 89},
     2,
     9,
     10,
     19,
     {"0", "a", "b", "c", "d", "e", "f", "g"},
     "PORTB",
     RegisterRole::Wiring},
}};

// Plain pointers into one group; the edits are owned by their group box.
struct RegisterGroup {
  std::array<QLineEdit*, 8> slots{};
  QLineEdit* registerName = nullptr;
};

RegisterGroup CreateRegisterGroup(QWidget* page, const RegisterGroupRow& row, QStyle* frameStyle, TabOrder& tabOrder) {
  auto* box = new QGroupBox(QString::fromUtf8(row.caption), page);
  box->setObjectName(QString::fromLatin1(row.box));
  box->setGeometry(row.geometry);
  box->setStyle(frameStyle);
  tabOrder.Add(page, row.tabOrder, box);
  const QFont labelFont = UiFont(kMediumPixels, false);
  const QFont editFont = UiFont(kMediumPixels, true);
  RegisterGroup group;
  for (int bit = 0; bit < 8; ++bit) {
    auto* label = new QLabel(QString::number(bit), box);
    label->setObjectName(QStringLiteral("Label%1").arg(row.firstLabel + bit));
    label->setGeometry(16 + 24 * bit, 16, 7, 16);
    label->setFont(labelFont);

    auto* edit = new QLineEdit(QString::fromLatin1(row.slotTexts[static_cast<std::size_t>(bit)]), box);
    edit->setObjectName(QStringLiteral("Edit%1").arg(row.firstEdit + bit));
    // Edits are 25 pixels wide but step by 24, so neighbours overlap by one pixel: bit 3 covers x
    // = 80 to 104 and bit 4 starts at 104.
    edit->setGeometry(8 + 24 * bit, 32, 25, 24);
    edit->setFont(editFont);
    LimitTyping(edit, 1);
    tabOrder.Add(box, bit, edit);
    group.slots[static_cast<std::size_t>(bit)] = edit;
  }
  group.registerName = new QLineEdit(QString::fromLatin1(row.registerText), box);
  group.registerName->setObjectName(QStringLiteral("Edit%1").arg(row.registerEdit));
  group.registerName->setGeometry(8, 64, 193, 21);
  // Comes after the slots, which took places 0 to 7 in the box.
  tabOrder.Add(box, 8, group.registerName);

  if (row.role == RegisterRole::Wiring) {
    for (QLineEdit* edit : group.slots) {
      edit->setToolTip(QStringLiteral("Буква, соответствующая сегменту (а...h) или бит (0 или 1)"));
    }
  } else {
    // Disabling the box disables the edits inside it too.
    box->setEnabled(false);
  }
  return group;
}

// Selecting a button deselects the other; deselecting one never selects the other, which Qt's exclusive radio
// buttons refuse to do unless exclusivity is lifted for the change.
void ApplyFlag(QRadioButton* button, bool selected) {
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

WiringPage::WiringPage(QWidget* page, QStyle* frameStyle, QRadioButton* noInvert, QRadioButton* invert,
                       TabOrder& tabOrder)
    : m_radioButtonNoInvert(noInvert), m_radioButtonInvert(invert) {
  CreateRegisterGroup(page, kRegisterGroups[0], frameStyle, tabOrder);

  auto* numbering = new QGroupBox(QStringLiteral("Нумерация битов"), page);
  numbering->setObjectName(QStringLiteral("GroupBox6"));
  numbering->setGeometry(224, 8, 209, 49);
  numbering->setStyle(frameStyle);
  tabOrder.Add(page, 1, numbering);
  m_comboBox1 = new QComboBox(numbering);
  m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
  m_comboBox1->setGeometry(8, 16, 193, 21);
  m_comboBox1->setEditable(false);
  m_comboBox1->addItems({QStringLiteral("Номера битов"), QStringLiteral("Номера ножек МК")});
  m_comboBox1->setCurrentIndex(0);
  m_comboBox1->setEnabled(false);
  tabOrder.Add(numbering, 0, m_comboBox1);

  const RegisterGroup wiring = CreateRegisterGroup(page, kRegisterGroups[1], frameStyle, tabOrder);
  m_wiringEdits = wiring.slots;
  m_edit19 = wiring.registerName;
}

PortBitMap WiringPage::BitMap() const {
  PortBitMap map;
  for (std::size_t bit = 0; bit < m_wiringEdits.size(); ++bit) {
    // The text goes on as it stands, and may be empty or, after ApplySettings(), longer than one
    // character.
    map.slots[bit] = FromQString(m_wiringEdits[bit]->text());
  }
  return map;
}

std::string WiringPage::RegisterName() const {
  return FromQString(m_edit19->text());
}

// Goes through the same StoredSettings that are saved, so DisplayModeOf() alone holds the polarity
// rule.
DisplayMode WiringPage::Mode() const {
  // The radio buttons exclude each other, so this is Inverse exactly when RadioButtonInvert is selected.
  return DisplayModeOf(Settings());
}

GenerationInputs WiringPage::Wiring() const {
  return {BitMap(), Mode(), RegisterName(), ConstantRadix::Binary};
}

// Both flags are recorded because neither button may be selected, a state one flag could not
// express.
StoredSettings WiringPage::Settings() const {
  StoredSettings settings;
  settings.bits = BitMap().slots;
  settings.Invert = m_radioButtonInvert->isChecked();
  settings.NOInvert = m_radioButtonNoInvert->isChecked();
  return settings;
}

void WiringPage::ApplySettings(const StoredSettings& settings) {
  for (std::size_t bit = 0; bit < m_wiringEdits.size(); ++bit) {
    // The one-character limit applies to typing only, so a longer stored text is shown whole and
    // saved again unshortened.
    m_wiringEdits[bit]->setText(ToQString(settings.bits[bit]));
  }
  // The order decides when both flags are true: selecting NOInvert last deselects Invert, so
  // Mode() gives Direct. Swapping the two calls would give Inverse.
  ApplyFlag(m_radioButtonInvert, settings.Invert);
  ApplyFlag(m_radioButtonNoInvert, settings.NOInvert);
}

}  // namespace segcode
