/*
 * Tests an entry field for a character code from 0 to 255, first through the free functions that
 * hold its rules and then through the widget itself. Reading never limits a value; limits apply
 * when the value is stepped, written by the program or left by the user. The fixture places the
 * field beside a plain line edit, so focus can really enter and leave it, and counts beeps through
 * the fake dialogs. Many tests compare the text before and after an action, since the changed
 * signal must come exactly when the text differs. The spies are therefore created after the
 * preparing edits.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <limits>

#include "support/fake_dialogs.h"
#include "ui/widgets/code_spin_edit.h"

namespace segcode {
namespace {

// Leading spaces, a sign and the hex prefixes $, x and 0X are read; -$F gives -15. A trailing
// space, a stray sign or a fraction makes the whole text fail, and failure reads as 0. So does a
// number beyond 32 bits: 2147483647 is read, 2147483648 gives 0. Values such as 300 and -5 come
// back unlimited, which lets the leaving rule see that they are out of range.
TEST(CodeFieldRules, ReadingFollowsTheIntegerRulesReadsAFailureAsZeroAndNeverLimits) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"65", 65},
      {"255", 255},
      {"300", 300},
      {"-5", -5},
      {"+49", 49},
      {" 7", 7},
      {"$FF", 255},
      {"x41", 65},
      {"0X1f", 31},
      {"-$F", -15},
      {"007", 7},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"", 0},
      {"-", 0},
      {"12-", 0},
      {"1.5", 0},
      {"7 ", 0},
      {"abc", 0},
      {"$", 0},
      {"2147483648", 0},
      {"99999999999", 0},
      {"\xD0\x81", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeFieldValue(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
  }
}

// Acceptance goes by the key's text, and every character of it must pass: "12" is accepted and
// "1a" is not. Only the given separator counts, so a comma is refused where the separator is a
// point. With the control flag set even a letter passes, which keeps shortcuts such as Ctrl+V
// working. A key without text passes too, or Home and the arrows would be blocked. The non-Latin
// digit is refused although it is a digit in Unicode.
TEST(CodeFieldRules, OnlyDigitsSignsTheDecimalSeparatorAndControlKeysOtherThanEnterAreTyped) {
  const struct {
    QString text;
    bool control;
    QString separator;
    bool accepted;
  } cases[] = {
      {"0", false, ".", true},
      {"9", false, ".", true},
      {"+", false, ".", true},
      {"-", false, ".", true},
      {".", false, ".", true},
      {",", false, ",", true},
      {",", false, ".", false},
      {".", false, ",", false},
      {"a", false, ".", false},
      {"x", false, ".", false},
      {"$", false, ".", false},
      {" ", false, ".", false},
      {"\r", false, ".", false},
      {"\b", false, ".", true},
      {"\x1b", false, ".", true},
      {"\x7f", false, ".", true},
      {"", false, ".", true},
      {"v", true, ".", true},
      {"\x16", true, ".", true},
      {QString::fromUtf8("٣"), false, ".", false},
      {QString::fromUtf8("ж"), false, ".", false},
      {"12", false, ".", true},
      {"1a", false, ".", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsAcceptedKey(c.text, c.control, c.separator), c.accepted)
        << '"' << c.text.toStdString() << "\" control " << c.control << " separator " << c.separator.toStdString();
  }
}

// The field in a window of its own, beside a second field that takes the focus when the code field is left.
class CodeSpinEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout makes the window the parent of both fields, so the window deletes them and the
    // raw pointers need no cleanup.
    auto* layout = new QVBoxLayout(&m_window);
    m_code = new CodeSpinEdit(m_dialogs);
    m_code->setFixedSize(57, 30);
    m_other = new QLineEdit;
    layout->addWidget(m_code);
    layout->addWidget(m_other);
    m_window.show();
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    // Starts with the focus outside the code field, so that the first setFocus on its editor is a
    // real entry.
    m_other->setFocus();
  }

  // The widget forwards its focus to an inner line edit, which is what the tests must send keys
  // to. The cast gives null if the focus proxy is anything else.
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(m_code->focusProxy()); }
  // Puts any text in the field as a paste would, with the focus in the field.
  void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Editor()->setFocus(Qt::TabFocusReason);
    // Selecting everything makes the paste replace the old text instead of adding to it.
    Editor()->selectAll();
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  }
  void Leave() { m_other->setFocus(Qt::TabFocusReason); }

  // Declared before the window and so destroyed after it; the code field, which was given this
  // object, is gone by then.
  test::FakeDialogs m_dialogs;
  QWidget m_window;
  CodeSpinEdit* m_code = nullptr;
  QLineEdit* m_other = nullptr;
};

// The steps build on one another: each expects the text left by the previous one. A refused key
// leaves the text as it was, beeps once and raises no event. Home is accepted yet changes no text,
// so it raises no event either; it moves the caret to the front, which is why Delete then turns
// "12" into "2".
TEST_F(CodeSpinEditTest, TypedKeysAreAcceptedOrRefusedWithABeepAndNoChangeEvent) {
  const QString separator = QLocale().decimalPoint();
  const struct {
    const char* name;
    Qt::Key key;
    QString text;  // the key's character
    const char* after;
    int beeps;
  } steps[] = {
      {"1", Qt::Key_1, "1", "1", 0},
      {"letter", Qt::Key_A, "a", "1", 1},
      {"space", Qt::Key_Space, " ", "1", 1},
      {"Enter", Qt::Key_Return, "\r", "1", 1},
      {"keypad Enter", Qt::Key_Enter, "\r", "1", 1},
      {"dollar", Qt::Key_Dollar, "$", "1", 1},
      {"2", Qt::Key_2, "2", "12", 0},
      {"minus", Qt::Key_Minus, "-", "12-", 0},
      {"plus", Qt::Key_Plus, "+", "12-+", 0},
      {"Backspace", Qt::Key_Backspace, "\b", "12-", 0},
      {"Backspace", Qt::Key_Backspace, "\b", "12", 0},
      {"Home", Qt::Key_Home, "", "12", 0},
      {"Delete", Qt::Key_Delete, "\x7f", "2", 0},
  };
  Editor()->setFocus(Qt::TabFocusReason);
  // Cleared before the spy exists, so the event of this preparation is not counted.
  Editor()->clear();
  QSignalSpy changes(m_code, &CodeSpinEdit::changed);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const int beepsBefore = m_dialogs.beeps;
    const int changesBefore = static_cast<int>(changes.count());
    const QString before = m_code->Text();
    QTest::sendKeyEvent(QTest::Click, Editor(), step.key, step.text, Qt::NoModifier);
    EXPECT_EQ(m_code->Text(), QString::fromLatin1(step.after));
    EXPECT_EQ(m_dialogs.beeps - beepsBefore, step.beeps);
    EXPECT_EQ(changes.count() - changesBefore, m_code->Text() == before ? 0 : 1);
  }

  // The locale's decimal separator is typed, though the text then reads as 0.
  QTest::keyClick(Editor(), Qt::Key_End);
  // The event carries the locale's separator as its text whatever key code is given, so the test
  // holds under any locale.
  QTest::sendKeyEvent(QTest::Click, Editor(), Qt::Key_Period, separator, Qt::NoModifier);
  EXPECT_EQ(m_code->Text(), QStringLiteral("2") + separator);
  EXPECT_EQ(m_code->Value(), 0);
}

TEST_F(CodeSpinEditTest, CopyCutPasteAndUndoWorkAndPastingBringsAnyText) {
  Paste(QStringLiteral("abc"));
  EXPECT_EQ(m_code->Text(), QStringLiteral("abc"));
  // One undo takes back the whole paste and returns to "0", the text the field starts with.
  QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(m_code->Text(), QStringLiteral("0"));
  Paste(QStringLiteral("$FF"));
  EXPECT_EQ(m_code->Value(), 255);

  // Starts counting only now, so the two pastes above are left out: copying must raise nothing and
  // cutting exactly one event.
  QSignalSpy changes(m_code, &CodeSpinEdit::changed);
  Editor()->selectAll();
  QTest::keyClick(Editor(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("$FF"));
  EXPECT_EQ(changes.count(), 0);
  QTest::keyClick(Editor(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(m_code->Text(), QString());
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(m_dialogs.beeps, 0);
}

// Each step is checked twice: as the rule gives it, and as Up or Down gives it in the field.
TEST_F(CodeSpinEditTest, UpAndDownStepFromTheValueReadAreLimitedAndRaiseAnEventOnlyWhenTheTextChanges) {
  // The step is added to the value read and the sum is limited afterwards: 300 down is 299 and
  // then 255, where limiting first would give 254. Unreadable text counts as 0, so "abc" goes up
  // to "1", and "$10" goes from 16 to a decimal "17". The largest 32-bit value plus one must not
  // wrap round to a negative number, which would end at 0 instead of 255.
  const struct {
    const char* text;
    int delta;
    const char* stepped;
  } cases[] = {
      {"7", 1, "8"},   {"7", -1, "6"},   {"255", 1, "255"}, {"0", -1, "0"},           {"254", 1, "255"}, {"1", -1, "0"},
      {"abc", 1, "1"}, {"abc", -1, "0"}, {"", 1, "1"},      {"300", -1, "255"},       {"300", 1, "255"}, {"-5", 1, "0"},
      {"-5", -1, "0"}, {"$10", 1, "17"}, {" 9", -1, "8"},   {"2147483647", 1, "255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" " + (c.delta > 0 ? "Up" : "Down"));
    EXPECT_EQ(SteppedCodeText(QString::fromLatin1(c.text), c.delta), QString::fromLatin1(c.stepped));

    Editor()->setText(QString::fromLatin1(c.text));
    QSignalSpy changes(m_code, &CodeSpinEdit::changed);
    QTest::keyClick(Editor(), c.delta > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(m_code->Text(), QString::fromLatin1(c.stepped));
    // "abc" stepped down becomes "0" and raises an event although both read as 0, because the text
    // decides and not the value.
    EXPECT_EQ(changes.count(), std::string_view(c.text) == c.stepped ? 0 : 1);
    EXPECT_EQ(m_dialogs.beeps, 0);
  }
  EXPECT_EQ(LimitCode(-1), 0);
  EXPECT_EQ(LimitCode(256), 255);
  EXPECT_EQ(LimitCode(std::numeric_limits<std::int64_t>::min()), 0);
}

// The writes run in sequence on one field. Writing 65 a second time leaves the text alone and must
// stay silent, while 300 and -3 are cut to 255 and 0 before they are shown.
TEST_F(CodeSpinEditTest, AWriteByTheProgramIsLimitedAndDecimalAndRaisesAnEventOnlyWhenTheTextChanges) {
  const struct {
    std::int64_t value;
    const char* text;
  } writes[] = {{300, "255"}, {-3, "0"}, {65, "65"}, {65, "65"}, {0, "0"}};
  for (const auto& w : writes) {
    const QString before = m_code->Text();
    QSignalSpy changes(m_code, &CodeSpinEdit::changed);
    m_code->SetValue(w.value);
    EXPECT_EQ(m_code->Text(), QString::fromLatin1(w.text)) << w.value;
    EXPECT_EQ(changes.count(), before == m_code->Text() ? 0 : 1) << w.value;
  }
}

TEST_F(CodeSpinEditTest, AnArrowButtonStepsOnceWhenReleasedAndMovesTheFocusIntoTheField) {
  m_code->SetValue(9);
  QSignalSpy changes(m_code, &CodeSpinEdit::changed);
  const QPoint up = m_code->UpButtonRect().center();
  const QPoint down = m_code->DownButtonRect().center();

  // The press only moves the focus into the editor; the step waits for the release, which lets the
  // user cancel by moving off the button.
  QTest::mousePress(m_code, Qt::LeftButton, {}, up);
  EXPECT_EQ(m_code->Text(), QStringLiteral("9"));  // nothing yet
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(Editor()->selectedText(), QStringLiteral("9"));  // entering selects the whole text
  QTest::mouseRelease(m_code, Qt::LeftButton, {}, up);
  EXPECT_EQ(m_code->Text(), QStringLiteral("10"));

  QTest::mouseClick(m_code, Qt::LeftButton, {}, down);
  QTest::mouseClick(m_code, Qt::LeftButton, {}, down);
  EXPECT_EQ(m_code->Text(), QStringLiteral("8"));

  // Released away from the button it was pressed on: no step.
  QTest::mousePress(m_code, Qt::LeftButton, {}, up);
  QTest::mouseRelease(m_code, Qt::LeftButton, {}, down);
  EXPECT_EQ(m_code->Text(), QStringLiteral("8"));
  // The right button does not step.
  QTest::mouseClick(m_code, Qt::RightButton, {}, up);
  EXPECT_EQ(m_code->Text(), QStringLiteral("8"));
  // Three steps took effect, 9 to 10, 10 to 9 and 9 to 8; the cancelled press and the right click
  // added none.
  EXPECT_EQ(changes.count(), 3);

  m_code->SetValue(255);
  changes.clear();
  QTest::mouseClick(m_code, Qt::LeftButton, {}, up);
  m_code->SetValue(0);
  changes.clear();
  QTest::mouseClick(m_code, Qt::LeftButton, {}, down);
  EXPECT_EQ(changes.count(), 0);
}

// Timing is checked mostly from below, since a busy machine can delay a timer but must not make it
// fire early. The waits for progress allow five seconds for the same reason.
TEST_F(CodeSpinEditTest, AHeldArrowButtonStepsAfter400MsAndThenEvery100MsUntilReleased) {
  m_code->SetValue(0);
  const QPoint up = m_code->UpButtonRect().center();
  QElapsedTimer held;
  QTest::mousePress(m_code, Qt::LeftButton, {}, up);
  held.start();

  QTest::qWait(300);
  EXPECT_EQ(m_code->Value(), 0) << "stepped " << held.elapsed() << " ms after the press";

  // The first repeat comes at 400 ms, never earlier; the machine may make it late.
  QTRY_VERIFY_WITH_TIMEOUT(m_code->Value() >= 1, 5000);
  const qint64 first = held.elapsed();
  EXPECT_GE(first, 400);

  // Then a step per 100 ms, never faster.
  QElapsedTimer repeating;
  repeating.start();
  QTRY_VERIFY_WITH_TIMEOUT(m_code->Value() >= 4, 5000);
  const int steps = m_code->Value() - 1;
  // The clock starts somewhere inside the first interval, so one step may come almost at once.
  // Only the steps after it need a full 100 ms each: a value of 4 means 3 steps and at least 200
  // ms.
  EXPECT_GE(repeating.elapsed(), (steps - 1) * 100);

  // The release steps once more and ends the repeat.
  const int beforeRelease = m_code->Value();
  QTest::mouseRelease(m_code, Qt::LeftButton, {}, up);
  EXPECT_EQ(m_code->Value(), beforeRelease + 1);
  // Long enough for about three more repeats, so a timer still running after the release would
  // show.
  QTest::qWait(300);
  EXPECT_EQ(m_code->Value(), beforeRelease + 1);
}

// Each text is checked twice: as the rule gives it, and as the field shows it once the focus has left.
TEST_F(CodeSpinEditTest, LeavingLimitsANumberOutsideTheRangeAndLeavesOtherTextsAlone) {
  // No value means that the text stays as typed. Only a text that reads as a number outside 0 to
  // 255 is replaced: $1FF is 511 and becomes 255. 99999999999 fails to convert, reads as 0 and so
  // counts as inside the range. " 7" and "$FF" are not rewritten as plain decimals.
  const struct {
    QString text;
    std::optional<QString> replaced;
  } cases[] = {
      {"300", QStringLiteral("255")},
      {"-5", QStringLiteral("0")},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {" 7", std::nullopt},
      {"$FF", std::nullopt},
      {"42", std::nullopt},
      {"$1FF", QStringLiteral("255")},
      {"-0", std::nullopt},
      {"255", std::nullopt},
      {"0", std::nullopt},
      {"-", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE('"' + c.text.toStdString() + '"');
    EXPECT_EQ(TextOnLeaving(c.text), c.replaced);

    Paste(c.text);
    // Makes sure the unlimited text really is in the field; otherwise the check after leaving
    // would prove nothing.
    ASSERT_EQ(m_code->Text(), c.text);
    QSignalSpy changes(m_code, &CodeSpinEdit::changed);
    Leave();
    EXPECT_EQ(m_code->Text(), c.replaced.value_or(c.text));
    EXPECT_EQ(changes.count(), m_code->Text() == c.text ? 0 : 1);
  }

  // A return from another window is no leaving.
  Paste(QStringLiteral("300"));
  // The event is sent by hand with the reason Qt gives when the window loses activation. That
  // reason is all that sets it apart from Leave, so the field must look at it before limiting.
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(Editor(), &away);
  EXPECT_EQ(m_code->Text(), QStringLiteral("300"));
}

TEST_F(CodeSpinEditTest, EnteringSelectsTheWholeTextExceptByAClickIntoTheText) {
  m_code->SetValue(123);
  Editor()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Editor()->selectedText(), QStringLiteral("123"));
  // Focus has to leave between the entries, because setFocus on a widget that already has it sends
  // no focus event.
  Leave();
  Editor()->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(Editor()->selectedText(), QStringLiteral("123"));
  Leave();
  QTest::mouseClick(Editor(), Qt::LeftButton, {}, QPoint(2, Editor()->height() / 2));
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(Editor()->selectedText(), QString());
}

}  // namespace
}  // namespace segcode
