/*
 * Drives the three code-generating pages of the main window with mouse and key events and checks
 * the text they leave in their memos, on the clipboard and in the error list. Start shows the form
 * and loads pattern lines; a click on a page's generate button then turns those lines into source
 * text in that page's memo, and its copy button passes the memo's selection to the clipboard.
 * Dialog calls land in m_dialogs, where the tests read them. The clipboard keeps its text between
 * clicks, so some tests first fill it with a marker to tell a fresh copy from a leftover.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <functional>
#include <memory>

#include "support/fake_dialogs.h"
#include "support/shown_window.h"
#include "support/temp_folder.h"
#include "support/window_support.h"
#include "ui/about_page.h"
#include "ui/form1.h"
#include "ui/pattern_list_view.h"

namespace segcode {
namespace {

using test::U;

// The text area's text for these lines, as a generation leaves it.
QString Shown(const QStringList& lines) {
  // The last line ends with a line feed too, so one line "a" gives "a\n", and splitting the result
  // at '\n' yields an empty last element.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Five lines stand before the first entry, so tests that split this page's text find the first
// case at index 5.
const QStringList kValueFunctionOpening = {"unsigned char ValueToSegment(unsigned char val)", "{", " char res=242;",
                                           " switch(val)", "   {"};
// One line longer than the value function's opening, because of the leading comment; the first
// case is therefore at index 6.
const QStringList kPortWriteOpening = {U("//Запись выполняется в регистр PORTB"),
                                       "void ValueToSegment(unsigned char val)",
                                       "{",
                                       " char res=242;",
                                       " switch(val)",
                                       "   {"};

// Object names of a page's controls, which findChild looks up in the form. A name that matches no
// control gives a null pointer, so these strings must follow the form's names.
struct Page {
  const char* generate;
  const char* copy;
  const char* memo;
};
constexpr Page kValueFunctionPage = {"ToolButton1", "ToolButton2", "Memo1"};
constexpr Page kMapArrayPage = {"ToolButton7", "ToolButton8", "Memo3"};
constexpr Page kPortWritePage = {"ToolButton10", "ToolButton11", "Memo4"};

class CodePagesTest : public test::WindowTest {
 protected:
  // The window must be active before the tests send keys or move the focus. A failed ASSERT_TRUE
  // leaves only this function, so the list is then not set although the test body goes on.
  void Start(PatternList lines) {
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    m_form.SetListLines(std::move(lines));
  }
  QPlainTextEdit* Memo(const Page& page) { return m_form.findChild<QPlainTextEdit*>(QString::fromLatin1(page.memo)); }
  // Sends a real mouse event instead of calling the slot, so a disabled button ignores it just as
  // it would for the user.
  void Click(const char* button) {
    QTest::mouseClick(m_form.findChild<QToolButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  }
  PatternListView* List() { return m_form.findChild<PatternListView*>(QStringLiteral("ListBox1")); }
  QRadioButton* Radio(const char* name) { return m_form.findChild<QRadioButton*>(QString::fromLatin1(name)); }
  QLineEdit* Edit(int number) { return m_form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number)); }
};

// A failing entry does not roll the page back: 048 is written, A49 raises the error, and 032 does
// not appear. The array header still says 3, because it counts the lines of the list and not the
// entries that were converted. No closing lines follow on any of the pages.
TEST_F(CodePagesTest, AnEntryThatDoesNotConvertStopsEachPageAfterTheLinesBeforeItAndShowsTheError) {
  const struct {
    Page page;
    QStringList kept;
  } cases[] = {
      {kValueFunctionPage, kValueFunctionOpening + QStringList{"      case 48: res=0b00111111;\tbreak; // 0"}},
      {kMapArrayPage, {"BYTE CONST LED_MAP[3] = {", "      0b00111111,  //48 (0)"}},
      {kPortWritePage, kPortWriteOpening + QStringList{"      case 48: PORTB=0b00111111;\tbreak; // 0"}},
  };
  Start({"048=11111100", "A49=01100000", "032=00000000"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page.generate);
    // The recorded errors pile up over the loop, and the check below expects exactly one for each
    // click.
    m_dialogs.errors.clear();
    Click(c.page.generate);
    EXPECT_EQ(Memo(c.page)->toPlainText(), Shown(c.kept));
    ASSERT_EQ(m_dialogs.errors.size(), 1u);
    EXPECT_EQ(m_dialogs.errors[0].text, QStringLiteral("'A49' is not a valid integer value."));
  }
}

TEST_F(CodePagesTest, GenerateReplacesOnlyItsOwnTextAndLeavesTheCaretAfterTheLastLineWithNothingSelected) {
  Start({"048=11111100", "049=01100000", "032=00000000"});
  // Row 1 is selected only so that the end of the test can show that generating leaves the list's
  // selection alone.
  List()->SelectRow(1);
  // With the old text wholly selected, a selection that survived the generation would show up in
  // the cursor checks.
  Memo(kValueFunctionPage)->selectAll();
  Click(kValueFunctionPage.generate);
  // The constant holds the entry's digits in reverse order: 01100000 becomes 0b00000110. Code 32
  // is a space and gets no trailing comment, so its line ends right after "break; ".
  EXPECT_EQ(
      Memo(kValueFunctionPage)->toPlainText(),
      Shown(kValueFunctionOpening +
            QStringList{"      case 48: res=0b00111111;\tbreak; // 0", "      case 49: res=0b00000110;\tbreak; // 1",
                        "      case 32: res=0b00000000;\tbreak; ",
                        U("      default: res=0; // Символ, выводимый по умолчанию"), "   }", "return res;", "}"}));
  const QTextCursor cursor = Memo(kValueFunctionPage)->textCursor();
  EXPECT_FALSE(cursor.hasSelection());
  EXPECT_TRUE(cursor.atEnd());
  // The other two memos still hold the text they start with, which shows that the click wrote to
  // one page only.
  EXPECT_EQ(Memo(kMapArrayPage)->toPlainText(), QStringLiteral("Memo2"));
  EXPECT_EQ(Memo(kPortWritePage)->toPlainText(), QStringLiteral("Memo1"));
  EXPECT_EQ(List()->SelectedRow(), 1);
  EXPECT_TRUE(m_dialogs.errors.empty());
}

// Inversion flips each bit of the constant, 0b00111111 to 0b11000000. With neither button checked
// the output is direct, so the code must ask for RadioButtonInvert and not for the absence of the
// other one.
TEST_F(CodePagesTest, InverseExactlyWhenRadioButtonInvertIsSelected) {
  const struct {
    const char* selected;  // nullptr: neither button
    const char* firstConstant;
  } cases[] = {
      {"RadioButtonNoInvert", "      0b00111111,  //48 (0)"},
      {"RadioButtonInvert", "      0b11000000,  //48 (0)"},
      {nullptr, "      0b00111111,  //48 (0)"},
  };
  Start({"048=11111100"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected != nullptr ? c.selected : "neither");
    for (const char* name : {"RadioButtonNoInvert", "RadioButtonInvert"}) {
      // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusiveness is
      // switched off while the state is set. Without this the case with neither button could not
      // be reached.
      Radio(name)->setAutoExclusive(false);
      // The string_view makes this a comparison of characters; two const char pointers would be
      // compared by address. The null check has to come first, since a string_view must not be
      // compared with a null pointer.
      Radio(name)->setChecked(c.selected != nullptr && std::string_view(name) == c.selected);
      Radio(name)->setAutoExclusive(true);
    }
    Click(kMapArrayPage.generate);
    EXPECT_EQ(Memo(kMapArrayPage)->toPlainText(), Shown({"BYTE CONST LED_MAP[1] = {", c.firstConstant, "      };"}));
  }
}

TEST_F(CodePagesTest, TheWiringFieldsAndTheRegisterNameAreReadAtTheClick) {
  Start({"049=01100000"});
  // BIT0 and BIT1 wired to the segments b and c, the rest fixed.
  const QStringList wiring = {"b", "c", "0", "1", "0", "0", "0", "0"};
  // Edit10 to Edit17 hold the source of BIT0 to BIT7. In 01100000 the second and third digits, b
  // and c, are 1, so bits 0 and 1 are set; bit 3 is fixed at 1 and the rest at 0, which gives
  // 0b00001011.
  for (int bit = 0; bit < 8; ++bit) Edit(10 + bit)->setText(wiring[bit]);
  Edit(19)->setText(QStringLiteral("LATB"));
  Click(kPortWritePage.generate);
  EXPECT_EQ(Memo(kPortWritePage)->toPlainText().split(QLatin1Char('\n'))[6],
            QStringLiteral("      case 49: LATB=0b00001011;\tbreak; // 1"));
}

TEST_F(CodePagesTest, CopyPutsTheSelectionOnTheClipboardWithCrLfAndNothingSelectedLeavesItAlone) {
  Start({"048=11111100", "049=01100000"});
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("before"));
  Click(kMapArrayPage.generate);
  Click(kMapArrayPage.copy);  // a generation leaves nothing selected
  EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

  // The memo separates lines with LF alone, while the clipboard must get CR LF, including after
  // the last line.
  Memo(kMapArrayPage)->selectAll();
  Click(kMapArrayPage.copy);
  EXPECT_EQ(clipboard->text(),
            QStringLiteral("BYTE CONST LED_MAP[2] = {\r\n      0b00111111,  //48 (0)\r\n      0b00000110,  //49 (1)\r\n"
                           "      };\r\n"));
  EXPECT_TRUE(Memo(kMapArrayPage)->textCursor().hasSelection());  // the button kept the selection

  // A part of one line.
  QTextCursor cursor = Memo(kMapArrayPage)->textCursor();
  cursor.setPosition(0);
  // NextWord stops at the start of the following word, so the selection takes in the space after
  // "BYTE".
  cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
  Memo(kMapArrayPage)->setTextCursor(cursor);
  Click(kMapArrayPage.copy);
  EXPECT_EQ(clipboard->text(), QStringLiteral("BYTE "));
}

// Whichever way the selection is copied, the clipboard gets the Copy button's text and nothing else: no rich text
// that an editor would paste with the area's font, no lines ending in LF alone.
TEST_F(CodePagesTest, CopyByKeyboardAndByTheContextMenuGivesThePlainTextOfTheCopyButton) {
  Start({"048=11111100", "049=01100000"});
  QClipboard* clipboard = QGuiApplication::clipboard();
  const struct {
    const char* way;
    std::function<void(QPlainTextEdit*)> copy;
    bool cuts;
  } ways[] = {
      {"Ctrl+C", [](QPlainTextEdit* memo) { QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier); }, false},
      {"Ctrl+X", [](QPlainTextEdit* memo) { QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier); }, true},
      {"the context menu's Copy",
       [](QPlainTextEdit* memo) {
         // The caller owns the menu that createStandardContextMenu returns. Its Copy action is
         // found by object name and triggered directly, so the menu never has to be shown.
         const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
         auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
         ASSERT_NE(copy, nullptr);
         copy->trigger();
       },
       false},
  };
  for (const Page& page : {kValueFunctionPage, kMapArrayPage, kPortWritePage}) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(page.memo) + ", " + way.way);
      // Generated anew for each way, because Ctrl+X has emptied the memo by the time the next way
      // runs.
      Click(page.generate);
      QPlainTextEdit* memo = Memo(page);
      memo->setFocus(Qt::TabFocusReason);
      memo->selectAll();
      // The button leaves the selection in place, so the way under test copies exactly the same
      // text afterwards.
      Click(page.copy);
      const QString byButton = clipboard->text();
      EXPECT_TRUE(byButton.endsWith(QStringLiteral("\r\n")));
      EXPECT_FALSE(byButton.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));

      // Overwrites the button's result; otherwise a way that copies nothing would still appear to
      // match.
      clipboard->setText(QStringLiteral("before"));
      way.copy(memo);
      EXPECT_EQ(clipboard->text(), byButton);
      ASSERT_NE(clipboard->mimeData(), nullptr);
      // Comparing the whole list of formats also catches an extra one, such as HTML, beside the
      // plain text.
      EXPECT_EQ(clipboard->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
      EXPECT_EQ(memo->toPlainText().isEmpty(), way.cuts);
    }
  }
}

// The case label keeps the full 256, but the comment shows the character of its low byte, and 256
// mod 256 is 0. That character is dropped while "// " stays, so no NUL cuts the text short and the
// next entry follows intact.
TEST_F(CodePagesTest, ACommentOfTheByteZeroIsLeftOutAndTheRestStaysWhole) {
  Start({"256=11111100", "049=01100000"});
  Click(kValueFunctionPage.generate);
  const QStringList lines = Memo(kValueFunctionPage)->toPlainText().split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines[5], QStringLiteral("      case 256: res=0b00111111;\tbreak; // "));
  EXPECT_EQ(lines[6], QStringLiteral("      case 49: res=0b00000110;\tbreak; // 1"));
  EXPECT_EQ(lines[7], U("      default: res=0; // Символ, выводимый по умолчанию"));

  Memo(kValueFunctionPage)->selectAll();
  Click(kValueFunctionPage.copy);
  EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QChar(u'\0')));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("// \r\n      case 49")));
}

TEST_F(CodePagesTest, TheDisabledSaveButtonsDoNothing) {
  Start({"048=11111100"});
  for (const char* name : {"ToolButton3", "ToolButton9", "ToolButton12"}) {
    auto* button = m_form.findChild<QToolButton*>(QString::fromLatin1(name));
    EXPECT_FALSE(button->isEnabled()) << name;
    Click(name);
  }
  for (const Page& page : {kValueFunctionPage, kMapArrayPage, kPortWritePage}) {
    // The starting text is a single block, whereas generated text ends with a line feed and so has
    // at least two. One block therefore means that nothing was generated.
    EXPECT_EQ(Memo(page)->document()->blockCount(), 1) << page.memo;
  }
  EXPECT_TRUE(m_dialogs.errors.empty());
  EXPECT_TRUE(m_dialogs.fileDialogs.empty());
}

TEST_F(CodePagesTest, EveryPageChangeByTheUserSetsTheWebAddressAgain) {
  Start({});
  auto* address = m_form.findChild<QLineEdit*>(QStringLiteral("Edit20"));
  auto* pages = m_form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(address->text(), AboutPage::AuthorWebAddress());

  // The address is spoiled before each page change, so finding it restored proves that the change
  // itself wrote it.
  address->setText(QStringLiteral("changed"));
  QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(4).center());
  EXPECT_EQ(pages->currentIndex(), 4);
  EXPECT_EQ(address->text(), AboutPage::AuthorWebAddress());

  address->setText(QStringLiteral("changed"));
  // The click has left page 4 current, so one Left key leads to page 3 and covers the change by
  // keyboard.
  QTest::keyClick(pages->tabBar(), Qt::Key_Left);
  EXPECT_EQ(pages->currentIndex(), 3);
  EXPECT_EQ(address->text(), AboutPage::AuthorWebAddress());
}

}  // namespace
}  // namespace segcode
