/*
 * Drives the indicator editor through the main window: eight segment panels, the box around them,
 * the add and clear buttons, the code field and its echo. The fixture finds controls by object
 * name and clicks them, and the tests then compare the editor's state, the panels' pixels, the
 * pattern list and the messages and beeps recorded by fake dialogs. A second fixture shows and
 * activates the window for tests of typing and focus. Two tests stand outside the fixtures: one
 * opens the real message box, the other calls ShownEcho directly.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <string>

#include "core/pattern_entry.h"
#include "support/fake_dialogs.h"
#include "support/segment_text.h"
#include "support/shown_window.h"
#include "support/temp_folder.h"
#include "support/window_support.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/indicator_editor.h"
#include "ui/pattern_list_view.h"
#include "ui/widgets/code_spin_edit.h"
#include "ui/widgets/indicator_box.h"
#include "ui/widgets/segment_panel.h"

namespace segcode {
namespace {

using test::StateOf;
using test::U;

// The background and both bevels expected of one panel, checked against its properties and its
// pixels.
struct Look {
  QColor color;
  Bevel inner;
  Bevel outer;
};
// A lit segment is bright green and sunk, a dark one is a deeper green and raised, so both colour
// and bevels tell them apart.
const Look kLit = {QColor(0, 255, 0), Bevel::Lowered, Bevel::Lowered};
const Look kDark = {QColor(0, 128, 0), Bevel::Raised, Bevel::Raised};

// The colours of a bevel's top-left and bottom-right edges.
std::pair<QColor, QColor> EdgeColours(Bevel bevel, const QPalette& palette, const QColor& background) {
  // The light falls from the top left: a raised edge is light there and dark at the bottom right,
  // and a lowered one is the reverse. Without a bevel the background reaches the edge on both
  // sides.
  switch (bevel) {
    case Bevel::Raised:
      return {palette.color(QPalette::Light), palette.color(QPalette::Dark)};
    case Bevel::Lowered:
      return {palette.color(QPalette::Dark), palette.color(QPalette::Light)};
    case Bevel::None:
      break;
  }
  return {background, background};
}

// Checks the panel's look by its state and by the pixels of a grab: both bevels on the left and right edges at
// half height, and the background just inside them.
void ExpectLook(SegmentPanel* panel, const Look& look) {
  SCOPED_TRACE(panel->objectName().toStdString());
  EXPECT_EQ(panel->Color(), look.color);
  EXPECT_EQ(panel->InnerBevel(), look.inner);
  EXPECT_EQ(panel->OuterBevel(), look.outer);

  // grab() renders the widget itself, so the check also works while the window is not on the
  // screen.
  const QImage image = panel->grab().toImage();
  // Half height keeps clear of the corners, where the horizontal and vertical edges meet.
  const int y = image.height() / 2;
  const int right = image.width() - 1;
  const auto [outerTopLeft, outerBottomRight] = EdgeColours(look.outer, panel->palette(), look.color);
  const auto [innerTopLeft, innerBottomRight] = EdgeColours(look.inner, panel->palette(), look.color);
  // Each bevel is one pixel wide: column 0 is the outer one and column 1 the inner one, mirrored
  // on the right. A lit panel thus reads Dark, Dark on the left and Light, Light on the right.
  EXPECT_EQ(image.pixelColor(0, y).rgb(), outerTopLeft.rgb());
  EXPECT_EQ(image.pixelColor(1, y).rgb(), innerTopLeft.rgb());
  EXPECT_EQ(image.pixelColor(right, y).rgb(), outerBottomRight.rgb());
  EXPECT_EQ(image.pixelColor(right - 1, y).rgb(), innerBottomRight.rgb());
  // The first pixel past both bevels, counted from the top-left corner.
  EXPECT_EQ(image.pixelColor(2, 2).rgb(), look.color.rgb());
}

class IndicatorEditorTest : public test::WindowTest {
 protected:
  SegmentPanel* Panel(char segment) {
    return m_form.findChild<SegmentPanel*>(QStringLiteral("Panel") + QChar::fromLatin1(segment).toUpper());
  }
  void Click(char segment) { QTest::mouseClick(Panel(segment), Qt::LeftButton); }
  // The click has to hit the box and not a panel. The topmost panel starts at y 16, so the point
  // at y 10 lies on the box itself.
  void ClickNavyBox() {
    QTest::mouseClick(m_form.findChild<IndicatorBox*>(QStringLiteral("GroupBoxLED")), Qt::LeftButton, {},
                      QPoint(100, 10));
  }
  void ClickClear() { QTest::mouseClick(m_form.findChild<QWidget*>(QStringLiteral("BitBtn2")), Qt::LeftButton); }
  void ClickAdd() { QTest::mouseClick(m_form.findChild<QWidget*>(QStringLiteral("BitBtn1")), Qt::LeftButton); }
  // Every panel shows the look of its segment in `lit` ("abc": a, b and c lit, the others dark).
  void ExpectIndicator(const std::string& lit) {
    // Checks all eight panels, so one that changed by mistake is caught as well as one that failed
    // to change.
    for (char segment = 'a'; segment <= 'h'; ++segment) {
      ExpectLook(Panel(segment), lit.find(segment) != std::string::npos ? kLit : kDark);
    }
  }
  CodeSpinEdit* Code() { return m_form.findChild<CodeSpinEdit*>(QStringLiteral("SpinEdit1")); }
  QString Echo() { return m_form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(); }
  QAbstractItemView* List() { return m_form.findChild<QAbstractItemView*>(QStringLiteral("ListBox1")); }
  // The selected row, or -1 when nothing is selected.
  int SelectedRow() {
    const QModelIndexList selected = List()->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
  }
  PatternList ListLines() { return m_form.ListLines(); }
};

// Raised on the button face, panel a with a double border; the panels take no focus and show a hand, on a navy box.
TEST_F(IndicatorEditorTest, BeforeTheFirstRefreshThePanelsShowTheCreationLook) {
  const QColor buttonFace = m_form.palette().color(QPalette::Button);
  for (char segment = 'a'; segment <= 'h'; ++segment) {
    ExpectLook(Panel(segment), {buttonFace, segment == 'a' ? Bevel::Raised : Bevel::None, Bevel::Raised});
    EXPECT_EQ(Panel(segment)->focusPolicy(), Qt::NoFocus) << segment;
    EXPECT_EQ(Panel(segment)->cursor().shape(), Qt::PointingHandCursor) << segment;
  }
  const QWidget* box = m_form.findChild<QWidget*>(QStringLiteral("GroupBoxLED"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0, 0, 128));
  EXPECT_TRUE(box->autoFillBackground());
  // The state is already empty although the panels do not have the dark look yet; the first
  // refresh gives it to them.
  EXPECT_EQ(m_form.Indicator().State(), SegmentState{});
}

TEST_F(IndicatorEditorTest, SegmentClicksToggleAndEveryRefreshSetsAllEightPanels) {
  // The steps build on each other: b, c and h are lit one by one and then put out in the same
  // order, so the state after the third step is "bch" and after the last one empty.
  const struct {
    char click;
    const char* lit;
  } steps[] = {{'b', "b"}, {'c', "bc"}, {'h', "bch"}, {'b', "ch"}, {'c', "h"}, {'h', ""}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("click ") + step.click);
    Click(step.click);
    EXPECT_EQ(m_form.Indicator().State(), StateOf(step.lit));
    ExpectIndicator(step.lit);
  }

  // A panel whose segment did not change is set again too.
  Panel('d')->SetColor(Qt::red);
  Panel('e')->SetInnerBevel(Bevel::None);
  Click('a');
  ExpectIndicator("a");
}

TEST_F(IndicatorEditorTest, TheNavyBoxAndClearRefreshWithoutTouchingTheRest) {
  ClickNavyBox();
  EXPECT_EQ(m_form.Indicator().State(), SegmentState{});
  ExpectIndicator("");

  Click('a');
  Click('g');
  m_form.Indicator().RecallEntry("");  // refused: a segment is lit
  Panel('a')->SetColor(Qt::red);
  ClickNavyBox();
  EXPECT_EQ(m_form.Indicator().State(), StateOf("ag"));
  ExpectIndicator("ag");

  // The code, the echo and the list get values they do not start with, so a clear that reset them
  // would show.
  Code()->SetValue(65);
  const QString echo = Echo();
  m_form.SetListLines({"065=11111111"});
  ClickClear();
  EXPECT_EQ(m_form.Indicator().State(), SegmentState{});
  ExpectIndicator("");
  // The editor has no change to make here, but the panels must still come out in the dark look.
  ClickClear();  // already dark: all eight are set again
  ExpectIndicator("");
  EXPECT_EQ(Code()->Value(), 65);
  EXPECT_EQ(Echo(), echo);
  EXPECT_EQ(ListLines(), PatternList{"065=11111111"});
}

TEST_F(IndicatorEditorTest, AddAppendsTheCodeAndTheStateInBothDisplayModesAndChangesNothingElse) {
  Click('a');
  Click('b');
  Click('c');
  Code()->SetValue(7);
  m_form.SetListLines({"first"});
  // Selects a row so that the check below can tell whether adding moves the selection.
  List()->setCurrentIndex(List()->model()->index(0, 0));
  // The stored bits do not depend on the display mode: a, b and c give 11100000 in both.
  for (const char* mode : {"RadioButtonNoInvert", "RadioButtonInvert"}) {
    m_form.findChild<QRadioButton*>(QString::fromLatin1(mode))->setChecked(true);
    ClickAdd();
  }
  // Adds the same entry a third time: duplicates are appended, not refused or merged.
  ClickAdd();
  // The code is padded to three digits, and the bits run from a on the left to h on the right, so
  // 7 with a, b and c lit becomes "007=11100000".
  EXPECT_EQ(ListLines(), PatternList({"first", "007=11100000", "007=11100000", "007=11100000"}));
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_EQ(m_form.Indicator().State(), StateOf("abc"));
  ExpectIndicator("abc");
  EXPECT_EQ(Code()->Value(), 7);
  EXPECT_EQ(m_dialogs.messages.size(), 0u);
  EXPECT_EQ(m_dialogs.beeps, 0);

  ClickClear();
  Code()->SetValue(32);
  // A dark indicator can be added too, as eight zeros.
  ClickAdd();
  EXPECT_EQ(ListLines().back(), "032=00000000");
}

TEST_F(IndicatorEditorTest, RecallLoadsAnEntryIntoADarkEditorOnly) {
  ClickNavyBox();
  m_form.Indicator().RecallEntry("049=01100000");
  EXPECT_EQ(m_form.Indicator().State(), StateOf("bc"));
  ExpectIndicator("bc");
  EXPECT_EQ(Code()->Value(), 49);
  // Loading an entry also updates the echo: 49 is the character '1', shown after a blank.
  EXPECT_EQ(Echo(), QStringLiteral(" 1"));

  // Refused while a segment is lit: nothing read, nothing changed.
  m_form.Indicator().RecallEntry("A49=11111111");
  m_form.Indicator().RecallEntry("065=11111111");
  // "A49" throws on a dark editor, as shown below. That it did not throw here means the lit
  // segment is checked before the code is read.
  EXPECT_EQ(m_form.Indicator().State(), StateOf("bc"));
  EXPECT_EQ(Code()->Value(), 49);

  // A code that does not convert fails before anything changes.
  ClickClear();
  // The code is converted before the segments are set, so the failure leaves the editor dark and
  // the code at 49.
  EXPECT_THROW(m_form.Indicator().RecallEntry("A49=11111111"), ConversionError);
  EXPECT_EQ(m_form.Indicator().State(), SegmentState{});
  EXPECT_EQ(Code()->Value(), 49);

  // The code field limits the code it is given.
  const struct {
    const char* entry;
    int code;
  } cases[] = {{"999=10000001", 255}, {"-01=10000001", 0}, {"$41=10000001", 65}};
  for (const auto& c : cases) {
    // Without the clear, the entry recalled in the pass before would still be lit and this one
    // would be refused. The code 999 ends as 255, -1 as 0, and "$41" is read as hexadecimal, 4 *
    // 16 + 1 = 65.
    ClickClear();
    m_form.Indicator().RecallEntry(c.entry);
    EXPECT_EQ(Code()->Value(), c.code) << c.entry;
    EXPECT_EQ(m_form.Indicator().State(), StateOf("ah")) << c.entry;
  }
}

// Compared whole, line break included, with the text given to the fake dialogs and with the text
// of the real box.
const QString kNegativeCodeMessage =
    U("Введите символ или его код ANSI, который будет характеризовать выбраный Вами набор сесментов.\nНапример: 1");

// The window shown and active, for what depends on the keyboard focus.
class ShownIndicatorEditorTest : public IndicatorEditorTest {
 protected:
  // Focus changes reach the controls only in an active window, so a test does not go on if the
  // window fails to become active.
  void SetUp() override {
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
  }
  // The code field passes its focus to an inner line edit, which is where keys have to be sent.
  QLineEdit* CodeText() { return qobject_cast<QLineEdit*>(Code()->focusProxy()); }
  void TypeCode(const QString& keys) {
    CodeText()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(CodeText(), keys);
  }
  QWidget* OtherField() { return m_form.findChild<QWidget*>(QStringLiteral("Edit19")); }
  // Moving the focus away makes the code field limit its value, for example 300 to 255.
  void Leave() { OtherField()->setFocus(Qt::TabFocusReason); }
};

TEST_F(ShownIndicatorEditorTest, TheEchoFollowsEveryChangeOfTheCodeTextAndAnEmptyTextLeavesIt) {
  EXPECT_EQ(Echo(), QString());  // nothing written before the first change
  // The echo uses the low byte of the code: 300 - 256 = 44 is the comma. While typing, the text
  // itself stays at 300. An empty text has no code, so the echo of 7 from the step before remains.
  const struct {
    QString typed;  // replaces the whole text
    QString echo;
  } steps[] = {
      {"65", " A"}, {"255", U(" я")}, {"0", " "}, {"7", U(" \u2407")}, {"", U(" \u2407")}, {"300", " ,"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed.toStdString());
    CodeText()->setFocus(Qt::TabFocusReason);
    CodeText()->selectAll();
    // Removes the selected text first, so that the step with nothing typed really leaves an empty
    // field.
    QTest::keyClick(CodeText(), Qt::Key_Backspace);
    QTest::keyClicks(CodeText(), step.typed);
    EXPECT_EQ(Code()->Text(), step.typed);
    EXPECT_EQ(Echo(), step.echo);
  }
  Leave();
  EXPECT_EQ(Code()->Text(), QStringLiteral("255"));
  EXPECT_EQ(Echo(), U(" я"));

  // An emptied field stays empty when left, and Add reads it as code 0.
  CodeText()->setFocus(Qt::TabFocusReason);
  // Entering the field selected its text, so a single Backspace empties it.
  QTest::keyClick(CodeText(), Qt::Key_Backspace);
  Leave();
  EXPECT_EQ(Code()->Text(), QString());
  EXPECT_EQ(Echo(), U(" я"));
  Click('h');
  ClickAdd();
  EXPECT_EQ(ListLines(), PatternList{"000=00000001"});
}

TEST_F(ShownIndicatorEditorTest, TheEchoFieldShowsEveryCodeWhole) {
  const auto* echo = m_form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
  EXPECT_FALSE(echo->isEnabled());
  // The blank and the character together must fit into what the frame and margins leave, or part
  // of the echo would be cut off.
  const int frame = echo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, echo);
  const int room = echo->contentsRect().width() - 2 * frame - 4;  // Qt keeps 2 pixels of margin each side
  // Counts down because the field opens at 0: setting 0 first would not change the text, and the
  // echo would still be empty.
  for (int code = 255; code >= 0; --code) {                       // each a change of the text
    Code()->SetValue(code);
    EXPECT_EQ(echo->text(), ShownEcho(code));
    EXPECT_LE(echo->fontMetrics().horizontalAdvance(echo->text()), room) << code;
  }

  // Each stand-in has a glyph in one of the field's font families, so none is drawn as an empty box.
  for (const int code : {1, 2, 13, 27, 31, 127, 152}) {
    const char32_t standIn = ShownEcho(code).toUcs4().back();
    const QStringList families = echo->font().families();
    const bool drawable = std::any_of(families.begin(), families.end(), [&](const QString& family) {
      QFont font = echo->font();
      // A QRawFont stands for one physical font without fallback to others, so each family is
      // asked separately.
      font.setFamilies({family});
      return QRawFont::fromFont(font).supportsCharacter(standIn);
    });
    EXPECT_TRUE(drawable) << code;
  }
}

TEST_F(ShownIndicatorEditorTest, AddClickedAfterTypingTakesTheCodeLimitedAsTheButtonTakesTheFocus) {
  const struct {
    const char* typed;
    const char* text;
    QString echo;
    const char* entry;
  } cases[] = {
      {"-5", "0", " ", "000=10000000"},
      {"300", "255", U(" я"), "255=10000000"},
      {"65", "65", " A", "065=10000000"},
  };
  // The segment stays lit through all three cases, because adding does not clear the indicator;
  // each entry therefore ends in 10000000.
  Click('a');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CodeText()->setFocus(Qt::TabFocusReason);  // entering selects the whole text
    QTest::keyClicks(CodeText(), QString::fromLatin1(c.typed));
    // The mouse press moves the focus to the button before the click is handled. The code field is
    // left at that moment and limits its text, so 300 is already 255 when it is read.
    ClickAdd();
    EXPECT_EQ(Code()->Text(), QString::fromLatin1(c.text));
    EXPECT_EQ(Echo(), c.echo);
    EXPECT_EQ(ListLines().back(), c.entry);
  }
  EXPECT_EQ(ListLines().size(), 3u);
  EXPECT_TRUE(m_dialogs.messages.empty());
  EXPECT_EQ(m_dialogs.beeps, 0);
}

TEST_F(ShownIndicatorEditorTest, EnterOnAFocusedPushButtonClicksItAsSpaceDoes) {
  const struct {
    const char* key;
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
      {"Space", Qt::Key_Space, Qt::NoModifier},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.key);
    // Lights the segment again in each pass, because the clear at the end of the pass before put
    // it out.
    Click('a');
    auto* add = m_form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    add->setFocus(Qt::TabFocusReason);
    const std::size_t before = ListLines().size();
    QTest::keyClick(add, key.code, key.modifiers);
    // Asserted, because the next line reads the last element of the list.
    ASSERT_EQ(ListLines().size(), before + 1);
    EXPECT_EQ(ListLines().back(), "000=10000000");

    auto* clear = m_form.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    clear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clear, key.code, key.modifiers);
    EXPECT_EQ(m_form.Indicator().State(), SegmentState{});
    EXPECT_EQ(ListLines().size(), before + 1);
  }
  EXPECT_TRUE(m_dialogs.messages.empty());
}

TEST_F(ShownIndicatorEditorTest, ANegativeCodeReadByAddBeepsFocusesTheFieldAndShowsTheMessage) {
  Click('b');
  OtherField()->setFocus();
  CodeText()->setText(QStringLiteral("-5"));  // below 0 without the field ever being left
  const QString echo = Echo();

  m_form.BitBtn1Click();
  EXPECT_EQ(m_dialogs.beeps, 1);
  ASSERT_EQ(m_dialogs.messages.size(), 1u);
  EXPECT_EQ(m_dialogs.messages[0].title, QStringLiteral("Segcode"));
  EXPECT_EQ(m_dialogs.messages[0].text, kNegativeCodeMessage);
  // The field gets the focus with its whole text selected, so the next key replaces it. The value
  // is neither corrected nor added to the list.
  EXPECT_EQ(QApplication::focusWidget(), CodeText());
  EXPECT_EQ(CodeText()->selectedText(), QStringLiteral("-5"));
  EXPECT_TRUE(ListLines().empty());
  EXPECT_EQ(Code()->Text(), QStringLiteral("-5"));
  EXPECT_EQ(Echo(), echo);
  EXPECT_EQ(m_form.Indicator().State(), StateOf("b"));
  ExpectIndicator("b");
}

TEST_F(ShownIndicatorEditorTest, EnterSpaceAndALetterInTheCodeFieldBeepAndChangeNothing) {
  Code()->SetValue(42);
  const QString echo = Echo();
  CodeText()->setFocus(Qt::TabFocusReason);
  // Drops the selection and puts the cursor at the end, where an accepted character would turn
  // "42" into a longer text.
  CodeText()->end(false);
  QTest::keyClick(CodeText(), Qt::Key_Return);
  QTest::keyClick(CodeText(), Qt::Key_Space);
  QTest::keyClick(CodeText(), Qt::Key_Q);
  // One beep for each refused key. Return in this field does not add an entry either, as the empty
  // list shows.
  EXPECT_EQ(m_dialogs.beeps, 3);
  EXPECT_EQ(Code()->Text(), QStringLiteral("42"));
  EXPECT_EQ(Echo(), echo);
  EXPECT_TRUE(ListLines().empty());
  EXPECT_EQ(QApplication::focusWidget(), CodeText());
}

TEST(IndicatorEditorMessage, TheRealBoxHasNoIconTheTitleBothLinesOneOkAndIsCentredOnTheScreen) {
  test::TempFolder folder;
  QtDialogs dialogs;
  TForm1 form(dialogs, {folder.ProgramFolder(), QStringLiteral("Segcode")});
  // The form needs the dialogs when it is constructed, so they can be given their parent only
  // afterwards.
  dialogs.SetParent(&form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* code = form.findChild<CodeSpinEdit*>(QStringLiteral("SpinEdit1"));
  // Set from the program without the field being left, so the value stays negative until it is
  // read.
  qobject_cast<QLineEdit*>(code->focusProxy())->setText(QStringLiteral("-1"));

  // The click is handed over as a callable, because the box has to be read and closed while it is
  // still open.
  const test::ShownBox box = test::ReadAndCloseModalBox([&] { form.BitBtn1Click(); });

  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.title, QStringLiteral("Segcode"));
  EXPECT_EQ(box.text, kNegativeCodeMessage);
  EXPECT_EQ(box.icon, QMessageBox::NoIcon);
  EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
  // Two pixels of tolerance allow for rounding when odd sizes are halved.
  EXPECT_LE((box.centre - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength(), 2);
  EXPECT_TRUE(form.ListLines().empty());
  EXPECT_EQ(form.focusWidget(), code->focusProxy());
}

// The code is reduced to its low byte: 300 gives 44, the comma, and -1 gives 255. Code 0 leaves
// just the blank, while 32 gives two. Control characters appear as U+2400 plus the code, so 13
// becomes U+240D; 127 becomes U+2421, and 152, which has no character, U+FFFD.
TEST(ShownEcho, ABlankAndTheCharacterWithStandInsWhereThereIsNone) {
  const struct {
    std::int64_t code;
    QString shown;
  } cases[] = {
      {0, QStringLiteral(" ")},
      {65, QStringLiteral(" A")},
      {255, U(" я")},
      {192, U(" А")},
      {300, QStringLiteral(" ,")},
      {-1, U(" я")},
      {32, QStringLiteral("  ")},
      {1, U(" \u2401")},
      {13, U(" \u240D")},
      {31, U(" \u241F")},
      {127, U(" \u2421")},
      {152, U(" \uFFFD")},
      {185, U(" №")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownEcho(c.code), c.shown) << c.code;
  }
}

}  // namespace
}  // namespace segcode
