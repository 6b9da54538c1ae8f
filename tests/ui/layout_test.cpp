/*
 * Compares the main window with a table of its expected controls and then checks what the table
 * does not hold: fonts, tooltips, typing limits, settings, tab order and focus. WindowLayout
 * writes most rows out and builds the repetitive ones in loops, for the three code pages and the
 * two registers. Controls are found by object name, so a renamed control fails just like a missing
 * one. Tests that depend on the focus or on the place on the screen show the window first and wait
 * for it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <vector>

#include "support/fake_dialogs.h"
#include "support/shown_window.h"
#include "support/temp_folder.h"
#include "support/window_support.h"
#include "ui/form1.h"
#include "ui/widgets/code_spin_edit.h"
#include "ui/widgets/segment_panel.h"

namespace segcode {
namespace {

// Marks labels whose size depends on the font. A real size is never negative, and a rectangle of
// -1 by -1 does not count as null in Qt, so the position in such a row is still checked.
constexpr int kSizedToText = -1;

// One expected control. A null rectangle or a null caption means that the property is not checked,
// as for the geometry of the tab pages and the text of Memo5; a caption of "" is different and
// demands an empty one.
struct ControlRow {
  QString name;
  const char* kind;  // a class the control must inherit
  QString parent;
  QRect geometry;  // width and height kSizedToText where the control takes its text's size
  QString caption;
  bool enabled;
};

using test::U;

std::vector<ControlRow> WindowLayout() {
  // Positions are relative to the parent named in the row, as x, y, width, height. In ToolBar1 the
  // parts follow without gaps: two buttons of 56 reach 112, the separator of 8 reaches 120, and
  // the next buttons start at 120 and 176.
  std::vector<ControlRow> rows = {
      // Top-level areas.
      {"GroupBox1", "QGroupBox", "Form1", {8, 8, 241, 185}, U("Список цифр"), true},
      {"GroupBox2", "QGroupBox", "Form1", {256, 8, 369, 185}, U("Светодиодный индикатор"), true},
      {"GroupBox4", "QGroupBox", "Form1", {8, 200, 617, 241}, U("Генерирование кода для микроконтроллера"), true},
      // Pattern list area.
      {"ToolBar1", "segcode::FlatToolBar", "GroupBox1", {2, 15, 237, 29}, "", true},
      {"ToolButton4", "QToolButton", "ToolBar1", {0, 2, 56, 22}, U("Выше"), true},
      {"ToolButton5", "QToolButton", "ToolBar1", {56, 2, 56, 22}, U("Ниже"), true},
      {"ToolButton6", "QFrame", "ToolBar1", {112, 2, 8, 22}, "", true},
      {"ToolButton13", "QToolButton", "ToolBar1", {120, 2, 56, 22}, U("Откр."), true},
      {"ToolButton14", "QToolButton", "ToolBar1", {176, 2, 56, 22}, U("Сохр"), true},
      {"ListBox1", "QListView", "GroupBox1", {2, 44, 237, 139}, "", true},
      // Indicator editor area.
      {"GroupBoxLED", "segcode::IndicatorBox", "GroupBox2", {8, 16, 121, 161}, "", true},
      {"PanelA", "segcode::SegmentPanel", "GroupBoxLED", {24, 16, 49, 17}, "a", true},
      {"PanelB", "segcode::SegmentPanel", "GroupBoxLED", {72, 32, 17, 41}, "b", true},
      {"PanelC", "segcode::SegmentPanel", "GroupBoxLED", {72, 88, 17, 41}, "c", true},
      {"PanelD", "segcode::SegmentPanel", "GroupBoxLED", {24, 128, 49, 17}, "d", true},
      {"PanelE", "segcode::SegmentPanel", "GroupBoxLED", {8, 88, 17, 41}, "e", true},
      {"PanelF", "segcode::SegmentPanel", "GroupBoxLED", {8, 32, 17, 41}, "f", true},
      {"PanelG", "segcode::SegmentPanel", "GroupBoxLED", {24, 72, 49, 17}, "g", true},
      {"PanelH", "segcode::SegmentPanel", "GroupBoxLED", {96, 136, 17, 17}, "h", true},
      {"GroupBox3", "QGroupBox", "GroupBox2", {136, 16, 225, 57}, U("Режим отображения"), true},
      {"RadioButtonNoInvert", "QRadioButton", "GroupBox3", {8, 16, 209, 17}, U("Прямое (с общим катодом)"), true},
      {"RadioButtonInvert", "QRadioButton", "GroupBox3", {8, 32, 209, 17}, U("Инверсное (с общим анодом)"), true},
      {"Edit1", "QLineEdit", "GroupBox2", {136, 80, 41, 28}, "", false},
      {"SpinEdit1", "segcode::CodeSpinEdit", "GroupBox2", {184, 80, 57, 30}, "0", true},
      {"BitBtn1", "QPushButton", "GroupBox2", {136, 112, 225, 25}, U("Добавить символ в список"), true},
      {"BitBtn2", "QPushButton", "GroupBox2", {136, 144, 225, 25}, U("Очистить индикатор"), true},
      // Code-generation area.
      {"PageControl1", "QTabWidget", "GroupBox4", {2, 15, 613, 224}, "", true},
      {"TabSheet1", "QWidget", "PageControl1", {}, U("функция, Си"), true},
      {"TabSheet2", "QWidget", "PageControl1", {}, U("Сегменты и ножки МК"), true},
      {"TabSheet3", "QWidget", "PageControl1", {}, U("Масив, Си"), true},
      {"TabSheet4", "QWidget", "PageControl1", {}, U("Запись в порт, Си"), true},
      {"TabSheet5", "QWidget", "PageControl1", {}, U("Про меня"), true},
      // The wiring page.
      {"GroupBox5", "QGroupBox", "TabSheet2", {8, 8, 209, 89}, U("Регистр №1 (PORTA)"), false},
      {"Edit18", "QLineEdit", "GroupBox5", {8, 64, 193, 21}, "PORTA", false},
      {"GroupBox6", "QGroupBox", "TabSheet2", {224, 8, 209, 49}, U("Нумерация битов"), true},
      {"ComboBox1", "QComboBox", "GroupBox6", {8, 16, 193, 21}, U("Номера битов"), false},
      {"GroupBox7", "QGroupBox", "TabSheet2", {8, 104, 209, 89}, U("Регистр №1 (PORTB)"), true},
      {"Edit19", "QLineEdit", "GroupBox7", {8, 64, 193, 21}, "PORTB", true},
      // The about page.
      {"Label17", "QLabel", "TabSheet5", {8, 8, kSizedToText, kSizedToText}, U("Автор:"), true},
      {"Label18", "QLabel", "TabSheet5", {24, 24, kSizedToText, kSizedToText}, "SEGCODE developers", true},
      {"Edit20", "QLineEdit", "TabSheet5", {24, 40, 145, 21}, "https://segcode.example.org", true},
      {"Memo5", "QPlainTextEdit", "TabSheet5", {296, 0, 305, 193}, {}, true},
  };
  // The three code pages share one layout.
  const struct {
    const char* page;
    const char* toolBar;
    // The number of the first of three buttons numbered in a row: 7 stands for ToolButton7,
    // ToolButton8 and ToolButton9.
    int firstButton;
    const char* memo;
    // The text the memo starts with. It does not follow from the object name: Memo3 starts with
    // "Memo2" and Memo4 with "Memo1".
    const char* text;
  } codePages[] = {
      {"TabSheet1", "ToolBar2", 1, "Memo1", "Memo1"},
      {"TabSheet3", "ToolBar3", 7, "Memo3", "Memo2"},
      {"TabSheet4", "ToolBar4", 10, "Memo4", "Memo1"},
  };
  for (const auto& p : codePages) {
    rows.push_back({p.toolBar, "segcode::FlatToolBar", p.page, {0, 0, 605, 29}, "", true});
    const QString captions[] = {U("Генерировать код"), U("копировать"), U("Сохранить")};
    // The buttons stand side by side at x 0, 119 and 238. The third one, for saving, starts
    // disabled.
    for (int b = 0; b < 3; ++b) {
      rows.push_back({QStringLiteral("ToolButton%1").arg(p.firstButton + b),
                      "QToolButton",
                      p.toolBar,
                      {119 * b, 2, 119, 22},
                      captions[b],
                      b != 2});
    }
    rows.push_back({p.memo, "QPlainTextEdit", p.page, {0, 32, 601, 161}, p.text, true});
  }
  // The two registers' bit labels and one-character fields.
  const char* const wiring[] = {"0", "a", "b", "c", "d", "e", "f", "g"};
  // Each pass adds one bit of both registers: i = 0 gives Label1, Edit2, Label9 and Edit10, and i
  // = 7 gives Label8, Edit9, Label16 and Edit17. The fields are 25 wide but 24 apart, so
  // neighbours share one pixel column.
  for (int i = 0; i < 8; ++i) {
    rows.push_back({QStringLiteral("Label%1").arg(1 + i),
                    "QLabel",
                    "GroupBox5",
                    {16 + 24 * i, 16, 7, 16},
                    QString::number(i),
                    false});
    rows.push_back(
        {QStringLiteral("Edit%1").arg(2 + i), "QLineEdit", "GroupBox5", {8 + 24 * i, 32, 25, 24}, "0", false});
    rows.push_back({QStringLiteral("Label%1").arg(9 + i),
                    "QLabel",
                    "GroupBox7",
                    {16 + 24 * i, 16, 7, 16},
                    QString::number(i),
                    true});
    // The second register starts with a wiring filled in: bit 0 holds "0" and bits 1 to 7 hold a
    // to g. The first register above is disabled and holds zeros.
    rows.push_back(
        {QStringLiteral("Edit%1").arg(10 + i), "QLineEdit", "GroupBox7", {8 + 24 * i, 32, 25, 24}, wiring[i], true});
  }
  return rows;
}

class WindowLayoutTest : public test::WindowTest {};

TEST_F(WindowLayoutTest, EveryControlHasItsKindParentGeometryCaptionAndEnabledState) {
  for (const ControlRow& row : WindowLayout()) {
    SCOPED_TRACE(row.name.toStdString());
    const auto* control = m_form.findChild<QWidget*>(row.name);
    // A missing control ends the test, since the lines below read through the pointer. Other
    // mismatches are recorded and the loop goes on.
    ASSERT_NE(control, nullptr);
    // Accepts subclasses of the named class too. Classes of this program need their namespace in
    // the name.
    EXPECT_TRUE(control->inherits(row.kind)) << control->metaObject()->className();
    // Qt puts the pages of a tab widget into an inner stacked widget, so the direct parent of a
    // page is not PageControl1; the helper gives the parent in terms of the layout.
    EXPECT_EQ(test::LayoutParent(control)->objectName(), row.parent);
    if (!row.geometry.isNull()) {
      EXPECT_EQ(control->pos(), row.geometry.topLeft());
      if (row.geometry.width() != kSizedToText) {
        EXPECT_EQ(control->size(), row.geometry.size());
      } else {
        EXPECT_EQ(control->size(), control->sizeHint());  // the text's size in the font it is shown in
      }
    }
    // Tests for null rather than empty, so that rows with "" are still compared.
    if (!row.caption.isNull()) {
      EXPECT_EQ(test::CaptionOf(control), row.caption);
    }
    // isEnabled() is also false for a child of a disabled parent, so the rows of controls inside
    // GroupBox5 expect false like the box itself.
    EXPECT_EQ(control->isEnabled(), row.enabled);
  }
}

TEST_F(WindowLayoutTest, TheWindowIsAFixedCentredDialogFrameWithItsCaption) {
  EXPECT_EQ(m_form.objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(m_form.windowTitle(), U("Генератор кода для работы с 7ми сегментным индикатором. Версия 0.2"));
  // Equal minimum and maximum sizes keep the user from resizing the window.
  EXPECT_EQ(m_form.minimumSize(), QSize(632, 446));
  EXPECT_EQ(m_form.maximumSize(), QSize(632, 446));
  const Qt::WindowFlags flags = m_form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  // This flag switches off the default title bar buttons, so the close button has to be requested
  // by its own flag, and the other two stay away.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(m_form.windowIcon().isNull());

  m_form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
  EXPECT_EQ(m_form.size(), QSize(632, 446));
  const QPoint screenCentre = m_form.screen()->geometry().center();
  // Measured on the frame, title bar included. The two pixels allow for rounding when sizes are
  // halved.
  EXPECT_LE((m_form.frameGeometry().center() - screenCentre).manhattanLength(), 2);
  // The window opens on the wiring page, the second tab, not on the first.
  EXPECT_EQ(m_form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
            QStringLiteral("TabSheet2"));
}

TEST_F(WindowLayoutTest, FontsComeInThreePixelSizes) {
  const struct {
    const char* name;
    int pixels;
    bool bold;
  } cases[] = {
      {"Form1", 11, false},   {"ListBox1", 11, false}, {"Edit19", 11, false},    {"PanelA", 16, true},
      {"PanelH", 16, true},   {"Edit1", 16, true},     {"SpinEdit1", 16, false}, {"Label9", 13, false},
      {"Label16", 13, false}, {"Edit10", 13, true},    {"Edit17", 13, true},     {"Memo1", 11, false},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    // findChild searches the descendants, so the window itself has to be taken directly.
    const QWidget* control = name == QStringLiteral("Form1") ? &m_form : m_form.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << c.name;
    // pixelSize() returns -1 for a font set in points, so this also fails for a font whose size
    // would vary with the screen's resolution.
    EXPECT_EQ(control->font().pixelSize(), c.pixels) << c.name;
    EXPECT_EQ(control->font().bold(), c.bold) << c.name;
  }
}

TEST_F(WindowLayoutTest, OnlyTheEightWiringFieldsHaveATooltip) {
  QStringList withTooltip;
  // Goes through all descendants, the inner widgets of composite controls included, so a stray
  // tooltip anywhere in the window is found.
  for (const QWidget* widget : m_form.findChildren<QWidget*>()) {
    if (!widget->toolTip().isEmpty()) {
      withTooltip.push_back(widget->objectName());
      EXPECT_EQ(widget->toolTip(), U("Буква, соответствующая сегменту (а...h) или бит (0 или 1)"));
    }
  }
  // Makes the comparison independent of the order in which the controls were created. The names
  // all have two digits, so sorting them as text keeps them in numeric order.
  withTooltip.sort();
  EXPECT_EQ(withTooltip, QStringList({"Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17"}));
}

TEST_F(WindowLayoutTest, TheEchoAndTheWiringFieldsTakeOneTypedCharacterAndTheRegisterNameAnyNumber) {
  // Edit2 to Edit9 are left out of this list; they belong to the first register, which is
  // disabled.
  QStringList limited = {QStringLiteral("Edit1")};
  for (int i = 10; i <= 17; ++i) {
    limited.push_back(QStringLiteral("Edit%1").arg(i));
  }
  for (const QString& name : limited) {
    SCOPED_TRACE(name.toStdString());
    auto* edit = m_form.findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr);
    edit->setEnabled(true);  // the echo field is shown disabled, which would drop the keys
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    // The first key replaces the selected text, and the next two are dropped because the field
    // already holds one character.
    EXPECT_EQ(edit->text(), QStringLiteral("x"));

    // A longer text from the program (a stored slot) shows whole, and typing does not lengthen it.
    edit->setText(QStringLiteral("segment b"));
    // The maximum length of a QLineEdit would cut this text down to "s", so the limit has to act
    // on typing and not on text set by the program.
    EXPECT_EQ(edit->text(), QStringLiteral("segment b"));
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("s"));
    EXPECT_EQ(edit->text(), QStringLiteral("segment b"));
  }

  auto* registerName = m_form.findChild<QLineEdit*>(QStringLiteral("Edit19"));
  ASSERT_NE(registerName, nullptr);
  registerName->selectAll();
  QTest::keyClicks(registerName, QStringLiteral("PORTB_OUTPUT_LATCH"));
  // All 18 characters arrive: the register name has no such limit.
  EXPECT_EQ(registerName->text(), QStringLiteral("PORTB_OUTPUT_LATCH"));
}

TEST_F(WindowLayoutTest, ControlsHaveTheirSettings) {
  auto* list = m_form.findChild<QListView*>(QStringLiteral("ListBox1"));
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_TRUE(list->uniformItemSizes());
  EXPECT_EQ(list->model()->rowCount(), 0);
  // The list needs rows before its row height can be asked for; an empty one would report -1.
  m_form.SetListLines({"048=11111100", "001=00000000"});
  EXPECT_EQ(list->sizeHintForRow(0), 13);

  for (const char* name : {"Memo1", "Memo3", "Memo4"}) {
    const auto* memo = m_form.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    EXPECT_FALSE(memo->isReadOnly()) << name;
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap) << name;
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << name;
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << name;
    EXPECT_EQ(memo->document()->blockCount(), 1) << name;
  }
  const auto* memo5 = m_form.findChild<QPlainTextEdit*>(QStringLiteral("Memo5"));
  EXPECT_TRUE(memo5->isReadOnly());
  // The text wraps at the width of the field, so no horizontal scroll bar is needed.
  EXPECT_EQ(memo5->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo5->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  const auto* edit20 = m_form.findChild<QLineEdit*>(QStringLiteral("Edit20"));
  EXPECT_TRUE(edit20->isReadOnly());
  EXPECT_FALSE(edit20->hasFrame());
  // Read-only, without a frame and in the window's colour, the field looks like a label, but its
  // text can still be selected and copied.
  EXPECT_EQ(edit20->palette().color(QPalette::Base), m_form.palette().color(QPalette::Window));

  const auto* combo = m_form.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
  EXPECT_FALSE(combo->isEditable());
  // Asserted before the two entries are read by their index.
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), U("Номера битов"));
  EXPECT_EQ(combo->itemText(1), U("Номера ножек МК"));

  // A sample of the tool buttons, taken from three of the four tool bars.
  for (const char* name : {"ToolButton1", "ToolButton4", "ToolButton8", "ToolButton14"}) {
    const auto* button = m_form.findChild<QToolButton*>(QString::fromLatin1(name));
    EXPECT_TRUE(button->autoRaise()) << name;
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << name;
    EXPECT_FALSE(button->icon().isNull()) << name;
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
  }
  for (const char* name : {"BitBtn1", "BitBtn2"}) {
    EXPECT_FALSE(m_form.findChild<QAbstractButton*>(QString::fromLatin1(name))->icon().isNull()) << name;
  }
}

TEST_F(WindowLayoutTest, TheCodeFieldHasTwoArrowButtonsUpAboveDownInsideItsRightEdgeAndTheTextLeftOfThem) {
  m_form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
  const auto* code = m_form.findChild<CodeSpinEdit*>(QStringLiteral("SpinEdit1"));
  EXPECT_EQ(code->Value(), 0);
  const QRect up = code->UpButtonRect();
  const QRect down = code->DownButtonRect();
  EXPECT_TRUE(code->rect().contains(up) && code->rect().contains(down));
  // The two arrow areas may touch but not overlap by more than a shared row.
  EXPECT_LE(up.bottom(), down.top());
  // The field is 57 wide, so the arrows must reach at least x 53, which leaves room for a border
  // at the right.
  EXPECT_GE(up.right(), code->width() - 4);
  EXPECT_LT(up.width(), code->width() / 2);
  const QWidget* text = code->focusProxy();
  ASSERT_NE(text, nullptr);
  // The text must end before the arrows begin, or a long code would run underneath them.
  EXPECT_LT(text->geometry().right(), up.left());
  EXPECT_GT(text->geometry().left(), 0);
}

TEST_F(WindowLayoutTest, TheAboutPageHoldsItsLinesExactly) {
  const QStringList expected = {
      U("Программа писалась для упрощения генерирования "),
      U("кода "),
      U("для управления 7-ми сегментными индикаторами, в "),
      U("частности и при динамической индикации."),
      QString(),
      U("Программа рассчитана на применение языка С для "),
      U("микроконтроллеров серии PICmicro, но может быть "),
      U("применена и для других типов."),
      QString(),
      U("Поблагодарить можно: "),
  };
  // Splits at the line breaks stored in the text; lines that the widget wraps to its width do not
  // count. The blanks at the line ends are part of the comparison.
  const QStringList lines =
      m_form.findChild<QPlainTextEdit*>(QStringLiteral("Memo5"))->toPlainText().split(QLatin1Char('\n'));
  // Ten fixed lines and three contact lines make 13. It is asserted because the lines after the
  // fixed ones are read by index below.
  ASSERT_EQ(lines.size(), expected.size() + 3);
  EXPECT_EQ(lines.mid(0, expected.size()), expected);
  for (qsizetype i = expected.size(); i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].startsWith(U("+ по "))) << lines[i].toStdString();
  }
  EXPECT_TRUE(lines[expected.size()].contains(QStringLiteral("@example.org")));
}

// Tab visits the controls in the given order on the page shown, skipping what is disabled or hidden.
TEST_F(WindowLayoutTest, TabVisitsTheControlsInTheirTabOrder) {
  // The list stands at both ends, which shows that the order closes into a circle. The disabled
  // first register and the disabled combo box are skipped, so Edit10 follows the tab control
  // directly.
  const QStringList wiringPage = {"ListBox1",  "RadioButtonNoInvert",
                                  "BitBtn1",   "BitBtn2",
                                  "SpinEdit1", "PageControl1",
                                  "Edit10",    "Edit11",
                                  "Edit12",    "Edit13",
                                  "Edit14",    "Edit15",
                                  "Edit16",    "Edit17",
                                  "Edit19",    "ListBox1"};
  // In a group of radio buttons Tab stops at the checked one, so the inverted mode puts
  // RadioButtonInvert in place of the other button.
  const QStringList aboutPageInverted = {"ListBox1",  "RadioButtonInvert", "BitBtn1", "BitBtn2",
                                         "SpinEdit1", "PageControl1",      "Edit20",  "Memo5",
                                         "ListBox1"};
  // Memo1 can be edited, but Tab must leave it instead of being typed into its text.
  const QStringList firstPage = {"ListBox1",  "RadioButtonNoInvert", "BitBtn1", "BitBtn2",
                                 "SpinEdit1", "PageControl1",        "Memo1",   "ListBox1"};
  const struct {
    int page;
    bool invert;
    const QStringList* expected;
  } cases[] = {{1, false, &wiringPage}, {4, true, &aboutPageInverted}, {0, false, &firstPage}};

  m_form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
  // The list has the focus when the window opens, before the test sets it anywhere.
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ListBox1"));
  for (const auto& c : cases) {
    m_form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(c.page);
    m_form
        .findChild<QAbstractButton*>(c.invert ? QStringLiteral("RadioButtonInvert")
                                              : QStringLiteral("RadioButtonNoInvert"))
        ->setChecked(true);
    // Each round starts from the list, whatever the change of page did to the focus.
    m_form.findChild<QWidget*>(QStringLiteral("ListBox1"))->setFocus(Qt::TabFocusReason);
    // The focus may lie on an inner widget, such as the line edit of the code field, so the helper
    // looks up the control that carries the name.
    QStringList visited = {test::NamedControl(QApplication::focusWidget())->objectName()};
    // The starting control is already recorded, so the 16 names of the wiring page need 15 key
    // presses.
    for (qsizetype i = 1; i < c.expected->size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.push_back(test::NamedControl(QApplication::focusWidget())->objectName());
    }
    // Joined into one string, so that a failure shows both orders in full.
    EXPECT_EQ(visited.join(QLatin1Char(' ')).toStdString(), c.expected->join(QLatin1Char(' ')).toStdString())
        << "page " << c.page;
  }
}

TEST_F(WindowLayoutTest, AClickOnASegmentPanelLeavesTheFocusWhereItWas) {
  m_form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
  auto* edit = m_form.findChild<QWidget*>(QStringLiteral("Edit19"));
  edit->setFocus();
  auto* panel = m_form.findChild<SegmentPanel*>(QStringLiteral("PanelC"));
  int clicks = 0;
  QObject::connect(panel, &SegmentPanel::clicked, [&] { ++clicks; });
  QTest::mouseClick(panel, Qt::LeftButton);
  // Proves that the panel received the click, so the unchanged focus below does not come from a
  // click that went astray.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

}  // namespace
}  // namespace segcode
