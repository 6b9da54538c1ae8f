/*
 * Drives the window's list panel with mouse, keys and buttons, and checks what reaches the editor,
 * the files and the dialogs. Choosing a row recalls its entry: the part before the equals sign
 * goes to the code field and the digits after it light the segments. A recall is refused while a
 * segment is lit, so tests clear the editor between recalls. File names for the dialogs are queued
 * before the button that opens them is clicked. The last tests use the list model and view without
 * the window, for the type-ahead search and for the placing of appended rows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "core/pattern_entry.h"
#include "support/fake_dialogs.h"
#include "support/segment_text.h"
#include "support/shown_window.h"
#include "support/temp_folder.h"
#include "ui/form1.h"
#include "ui/indicator_editor.h"
#include "ui/pattern_list_model.h"
#include "ui/pattern_list_view.h"
#include "ui/widgets/code_spin_edit.h"
#include "ui/widgets/segment_panel.h"

namespace segcode {
namespace {

using test::StateOf;

class ListPanelTest : public test::WindowTest {
 protected:
  // Shows the window as a run does; the focus starts in the list.
  void Start(PatternList lines) {
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    // Set after the first activation, because that is when the window loads a list of its own.
    m_form.SetListLines(std::move(lines));
  }

  PatternListView* List() { return m_form.findChild<PatternListView*>(QStringLiteral("ListBox1")); }
  CodeSpinEdit* Code() { return m_form.findChild<CodeSpinEdit*>(QStringLiteral("SpinEdit1")); }
  QString Echo() { return m_form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(); }
  const SegmentState& State() { return m_form.Indicator().State(); }
  void ClickButton(const char* name) {
    QTest::mouseClick(m_form.findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  // visualRect gives viewport coordinates, and item views take the mouse on the viewport, so the
  // click goes there and not to the list itself. The row has to be scrolled into view.
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
    const QRect rect = List()->visualRect(List()->model()->index(row, 0));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers, rect.center());
  }
  void LightSegment(char segment) {
    QTest::mouseClick(m_form.findChild<SegmentPanel*>(QStringLiteral("Panel") + QChar::fromLatin1(segment).toUpper()),
                      Qt::LeftButton);
  }
  void ClickClear() { QTest::mouseClick(m_form.findChild<QWidget*>(QStringLiteral("BitBtn2")), Qt::LeftButton); }
};

// The digits stand for segments a to h from left to right: 01100000 lights b and c, 10010001
// lights a, d and h. The code 300 is held at 255 in the field, yet its segments load in full.
TEST_F(ListPanelTest, AClickRecallsTheEntryAndAboveTwoHundredAndFiftyFiveTheCodeFieldShows255) {
  Start({"049=01100000", "300=10010001"});
  ClickRow(0);
  EXPECT_EQ(List()->SelectedRow(), 0);
  EXPECT_EQ(Code()->Value(), 49);
  EXPECT_EQ(Echo(), QStringLiteral(" 1"));
  EXPECT_EQ(State(), StateOf("bc"));

  ClickClear();
  ClickRow(1);
  EXPECT_EQ(Code()->Value(), 255);
  EXPECT_EQ(State(), StateOf("adh"));
  EXPECT_TRUE(m_dialogs.errors.empty());
  EXPECT_EQ(m_dialogs.beeps, 0);
}

TEST_F(ListPanelTest, WhileASegmentIsLitTheRecallIsRefusedSilentlyAndAfterAClearTheSameEntryLoadsOnASecondClick) {
  Start({"049=01100000", "065=11101110"});
  Code()->SetValue(7);
  LightSegment('d');
  ClickRow(1);
  EXPECT_EQ(List()->SelectedRow(), 1);  // the list shows the new selection all the same
  EXPECT_EQ(Code()->Value(), 7);
  EXPECT_EQ(State(), StateOf("d"));
  EXPECT_EQ(m_dialogs.beeps, 0);
  EXPECT_TRUE(m_dialogs.errors.empty());

  ClickClear();
  // Row 1 is already selected, so this click changes no selection; the recall has to follow the
  // click itself and not a selection change.
  ClickRow(1);
  EXPECT_EQ(Code()->Value(), 65);
  EXPECT_EQ(State(), StateOf("abcefg"));
}

// The code 12 and its echo must survive, so the text has to be converted before anything in the
// editor is touched.
TEST_F(ListPanelTest, ACodeThatIsNoNumberShowsTheConversionErrorAndLeavesTheEditorAlone) {
  Start({"A49=01100000"});
  Code()->SetValue(12);
  const QString echo = Echo();
  ClickRow(0);
  ASSERT_EQ(m_dialogs.errors.size(), 1u);
  EXPECT_EQ(m_dialogs.errors[0].title, QStringLiteral("Segcode"));
  EXPECT_EQ(m_dialogs.errors[0].text, QStringLiteral("'A49' is not a valid integer value."));
  EXPECT_EQ(Code()->Value(), 12);
  EXPECT_EQ(Echo(), echo);
  EXPECT_EQ(State(), SegmentState{});
}

TEST_F(ListPanelTest, WithNothingSelectedTheRecallDoesNothing) {
  Start({"049=01100000"});
  Code()->SetValue(3);
  EXPECT_TRUE(m_form.Guard().Run([this] { m_form.ListBox1Click(); }));
  EXPECT_EQ(Code()->Value(), 3);
  EXPECT_EQ(State(), SegmentState{});
}

// Row 0 is already current when the list has the focus, so an ordinary step down would go to row
// 1; the first key must select row 0 instead, for Up as well as Down. The next key moves the
// selection, but its recall is refused because row 0 lit a and b.
TEST_F(ListPanelTest, TheFirstArrowKeySelectsTheFirstEntryAndSteppingOnLoadsOnlyTheFirstEntryReached) {
  Start({});
  ASSERT_EQ(QApplication::focusWidget(), List());
  for (const Qt::Key first : {Qt::Key_Down, Qt::Key_Up}) {
    SCOPED_TRACE(first == Qt::Key_Down ? "Down" : "Up");
    m_form.SetListLines({"001=11000000", "002=01100000", "003=00000001"});
    ClickClear();
    List()->setFocus();  // Qt makes row 0 current, unselected, as the list takes the focus
    QTest::keyClick(List(), first);
    EXPECT_EQ(List()->SelectedRow(), 0);
    EXPECT_EQ(Code()->Value(), 1);
    EXPECT_EQ(State(), StateOf("ab"));

    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(List()->SelectedRow(), 1);
    EXPECT_EQ(Code()->Value(), 1);  // refused: segments are lit now
    EXPECT_EQ(State(), StateOf("ab"));
  }
  // An entry without lit segments lets the next one load.
  m_form.SetListLines({"000=00000000", "002=01100000"});
  // Segments a and b are still lit from the loop. After the clear, row 0 loads and lights nothing,
  // so the second key can load row 1.
  ClickClear();
  QTest::keyClick(List(), Qt::Key_Down);
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(Code()->Value(), 2);
  EXPECT_EQ(State(), StateOf("bc"));
}

TEST_F(ListPanelTest, TypingSelectsTheFirstEntryThatBeginsWithTheTypedCharactersAndRecallsIt) {
  // Each typed character is a search of its own: "0" finds the dark first entry, "06" the second.
  Start({"048=00000000", "065=11101110", "x66=00111110", "X67=00000001"});
  // Row 0 has to be dark: the search for "0" recalls it on the way, and a lit segment would block
  // the recall of row 1.
  QTest::keyClicks(List(), QStringLiteral("06"));
  EXPECT_EQ(List()->SelectedRow(), 1);
  EXPECT_EQ(Code()->Value(), 65);

  ClickClear();
  QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a pause starts a new search
  QTest::keyClicks(List(), QStringLiteral("X"));
  EXPECT_EQ(List()->SelectedRow(), 2);  // letters match either case
  // The x prefix makes the code hexadecimal, so x66 loads 102.
  EXPECT_EQ(Code()->Value(), 0x66);
}

TEST_F(ListPanelTest, TheUserSelectionEventComesFromEveryClickKeyAndSearchAndNeverFromTheProgram) {
  Start({"001=10000000", "002=01000000", "103=00100000"});
  QSignalSpy selected(List(), &PatternListView::UserSelected);
  ClickRow(1);
  ClickRow(1);  // the selected entry again
  ClickRow(1, Qt::ControlModifier);
  EXPECT_EQ(selected.count(), 3);
  EXPECT_EQ(List()->SelectedRow(), 1);  // a Ctrl+click does not take the selection away

  QTest::keyClick(List(), Qt::Key_Down);
  QTest::keyClick(List(), Qt::Key_Down);  // already at the last entry: no move, no event
  EXPECT_EQ(selected.count(), 4);
  QTest::keyClick(List(), Qt::Key_Home);
  QTest::keyClicks(List(), QStringLiteral("1"));
  EXPECT_EQ(List()->SelectedRow(), 2);
  // The count so far is three clicks, one step down to row 2, Home, and the search for "1", which
  // finds 103: 3 + 1 + 1 + 1 = 6.
  EXPECT_EQ(selected.count(), 6);

  // Selecting by code, moving the entry with a button and replacing the list are the program's own
  // changes and leave the count at 6.
  List()->SelectRow(0);
  ClickButton("ToolButton5");
  m_form.SetListLines({"004=00010000"});
  EXPECT_EQ(selected.count(), 6);
}

TEST_F(ListPanelTest, TheListPutsNothingOnTheClipboard) {
  Start({"001=10000000"});
  // Ctrl+C copies the current item in Qt's item views, so the known text put here shows whether
  // the list holds that back.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  ClickRow(0);
  QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ListPanelTest, UpAndDownMoveTheSelectedEntryAndTheSelectionFollowsWithoutARecall) {
  // ToolButton4 moves the entry up and ToolButton5 down: from A, B, C with row 2 selected, up
  // gives A, C, B with row 1 selected. At either end, and at -1 for no selection, nothing changes.
  const struct {
    const char* button;
    int selected;
    PatternList lines;
    int selectedAfter;
  } cases[] = {
      {"ToolButton4", 2, {"A", "C", "B"}, 1},   {"ToolButton5", 0, {"B", "A", "C"}, 1},
      {"ToolButton4", 0, {"A", "B", "C"}, 0},   {"ToolButton5", 2, {"A", "B", "C"}, 2},
      {"ToolButton4", -1, {"A", "B", "C"}, -1}, {"ToolButton5", -1, {"A", "B", "C"}, -1},
  };
  Start({});
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.button << " at " << c.selected);
    m_form.SetListLines({"A", "B", "C"});
    List()->SelectRow(c.selected);
    Code()->SetValue(9);
    ClickButton(c.button);
    EXPECT_EQ(m_form.ListLines(), c.lines);
    EXPECT_EQ(List()->SelectedRow(), c.selectedAfter);
    EXPECT_EQ(Code()->Value(), 9);
    EXPECT_TRUE(m_dialogs.errors.empty());  // "A" would not convert, had it been recalled
  }
  m_form.SetListLines({});
  ClickButton("ToolButton4");
  ClickButton("ToolButton5");
  EXPECT_TRUE(m_form.ListLines().empty());
}

TEST_F(ListPanelTest, BothDialogsHaveTheirSettings) {
  Start({});
  // Answers are used up in the order they are set; nullopt cancels, so both dialogs open and
  // record their settings without touching a file.
  m_dialogs.SetNextFileName(std::nullopt);
  m_dialogs.SetNextFileName(std::nullopt);
  ClickButton("ToolButton13");
  ClickButton("ToolButton14");
  ASSERT_EQ(m_dialogs.fileDialogs.size(), 2u);
  const FileDialogSettings& open = m_dialogs.fileDialogs[0];
  const FileDialogSettings& save = m_dialogs.fileDialogs[1];
  EXPECT_EQ(open.title, QString::fromUtf8("Выберите файл, содержащий набор сегментов"));
  EXPECT_EQ(save.title, QString::fromUtf8("Выберите имя файла, в котором следует сохранить набор сегментов"));
  for (const FileDialogSettings& settings : {open, save}) {
    EXPECT_EQ(settings.filters, QStringList({"*.txt", "*.*"}));
    EXPECT_EQ(settings.defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(settings.fileName, QStringLiteral("LEDbits.txt"));
  }
  EXPECT_TRUE(open.fileMustExist);
  EXPECT_FALSE(save.fileMustExist);
  // The filter shown as "*.*" lets every file through, names without a dot included.
  EXPECT_EQ(NameFilterOf(QStringLiteral("*.*")), QStringLiteral("*.* (*)"));
  EXPECT_EQ(NameFilterOf(QStringLiteral("*.txt")), QStringLiteral("*.txt (*.txt)"));
}

TEST_F(ListPanelTest, OpenReplacesTheListWithNoneSelectedAndSaveProposesTheLastConfirmedOpenPath) {
  Start({"001=10000000", "002=01000000"});
  List()->SelectRow(1);
  auto* memo1 = m_form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  memo1->setPlainText(QStringLiteral("generated before"));
  Code()->SetValue(5);
  const std::string list = m_folder.Write("mine.txt", "065=11101110\r\n066=00111110\r\n");

  // A cancelled open changes nothing.
  m_dialogs.SetNextFileName(std::nullopt);
  ClickButton("ToolButton13");
  EXPECT_EQ(m_form.ListLines(), (PatternList{"001=10000000", "002=01000000"}));
  EXPECT_EQ(List()->SelectedRow(), 1);

  m_dialogs.SetNextFileName(QString::fromStdString(list));
  ClickButton("ToolButton13");
  EXPECT_EQ(m_form.ListLines(), (PatternList{"065=11101110", "066=00111110"}));
  EXPECT_EQ(List()->SelectedRow(), -1);
  EXPECT_EQ(memo1->toPlainText(), QStringLiteral("generated before"));
  EXPECT_EQ(Code()->Value(), 5);
  EXPECT_EQ(State(), SegmentState{});

  // Saving under another name does not change what the next save proposes.
  m_dialogs.SetNextFileName(QString::fromStdString(m_folder.File("other.txt")));
  ClickButton("ToolButton14");
  EXPECT_EQ(m_folder.Read("other.txt"), "065=11101110\r\n066=00111110\r\n");
  m_dialogs.SetNextFileName(std::nullopt);
  ClickButton("ToolButton14");
  // The four dialogs are the cancelled open, the confirmed open, the save as other.txt and the
  // cancelled save. Both saves propose mine.txt, so a save does not replace the remembered open
  // path.
  ASSERT_EQ(m_dialogs.fileDialogs.size(), 4u);
  EXPECT_EQ(m_dialogs.fileDialogs[2].fileName, QString::fromStdString(list));
  EXPECT_EQ(m_dialogs.fileDialogs[3].fileName, QString::fromStdString(list));
  EXPECT_TRUE(m_dialogs.errors.empty());
}

// The list may be replaced only once the file has been read, so a missing file leaves it as it
// was. The chosen path is remembered even so, and the next save proposes it.
TEST_F(ListPanelTest, AFailedOpenKeepsTheListShowsTheErrorAndItsPathIsProposedBySave) {
  Start({"001=10000000"});
  const std::string missing = m_folder.File("gone.txt");
  m_dialogs.SetNextFileName(QString::fromStdString(missing));
  ClickButton("ToolButton13");
  ASSERT_EQ(m_dialogs.errors.size(), 1u);
  EXPECT_TRUE(m_dialogs.errors[0].text.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing.c_str())))
      << m_dialogs.errors[0].text.toStdString();
  EXPECT_EQ(m_form.ListLines(), PatternList{"001=10000000"});

  m_dialogs.SetNextFileName(std::nullopt);
  ClickButton("ToolButton14");
  EXPECT_EQ(m_dialogs.fileDialogs.back().fileName, QString::fromStdString(missing));
}

TEST_F(ListPanelTest, AnEmptyListSavesAnEmptyFileAndAFailedSaveShowsTheError) {
  Start({});
  m_dialogs.SetNextFileName(QString::fromStdString(m_folder.File("empty.txt")));
  ClickButton("ToolButton14");
  // An empty list gives a file of no bytes, without a lone line end.
  EXPECT_EQ(m_folder.Read("empty.txt"), "");

  // A folder in place of the file cannot be replaced, not even by root.
  std::filesystem::create_directory(m_folder.File("sub"));
  m_dialogs.SetNextFileName(QString::fromStdString(m_folder.File("sub")));
  ClickButton("ToolButton14");
  ASSERT_EQ(m_dialogs.errors.size(), 1u);
  EXPECT_TRUE(m_dialogs.errors[0].text.startsWith(QStringLiteral("Cannot create file")))
      << m_dialogs.errors[0].text.toStdString();
}

// Every byte but the line ends and the byte 0, in lines of a dozen.
std::string EveryByteList() {
  std::string text;
  int inLine = 0;
  for (int byte = 1; byte <= 255; ++byte) {
    if (byte == '\r' || byte == '\n') continue;
    text.push_back(static_cast<char>(byte));
    if (++inLine == 12) {
      text += "\r\n";
      inLine = 0;
    }
  }
  // 255 values less the two line-end bytes leave 253: 21 lines of 12 and one last line with the
  // byte 255 alone, which still needs its line end here.
  return text + "\r\n";
}

TEST_F(ListPanelTest, EveryByteSurvivesOpenAndSave) {
  Start({});
  const std::string bytes = EveryByteList();
  // The first queued name answers the open and the second the save, so the bytes go in from
  // all.txt and come out in copy.txt.
  m_dialogs.SetNextFileName(QString::fromStdString(m_folder.Write("all.txt", bytes)));
  m_dialogs.SetNextFileName(QString::fromStdString(m_folder.File("copy.txt")));
  ClickButton("ToolButton13");
  ClickButton("ToolButton14");
  EXPECT_EQ(m_folder.Read("copy.txt"), bytes);
  EXPECT_TRUE(m_dialogs.errors.empty());
  // Shown decoded: the first line is the bytes 1 to 12 without the line ends.
  EXPECT_EQ(List()->model()->index(0, 0).data().toString(),
            QString::fromUtf8("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0B\x0C\x0E"));
}

TEST(ListLifeCycle, EveryByteSurvivesTheStartUpAndTheClose) {
  test::TempFolder folder;
  test::FakeDialogs dialogs;
  const std::string bytes = EveryByteList();
  folder.Write("ListLEDstste.txt", bytes);
  {
    TForm1 form(dialogs, {folder.ProgramFolder(), QStringLiteral("Segcode")});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(form.close());
  }
  EXPECT_EQ(folder.Read("ListLEDstste.txt"), bytes);
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
}  // namespace segcode

namespace segcode {
namespace {

// Typed text is compared with the decoded line, so "аб" finds row 0, whose bytes 0xC0 0xC1 show as
// "АБ". The first match wins: "AB" stops at "abc" in row 2, although row 3 fits exactly. An empty
// prefix gives -1, as a failed search does.
TEST(PatternListModel, TypeAheadMatchesTheShownTextIgnoringCaseCyrillicIncluded) {
  PatternListModel model;
  model.SetLines({"\xC0\xC1=1", "\xE0\xE1\xE2", "abc", "ab"});
  const struct {
    const char* prefix;  // UTF-8, as typed
    int row;
  } cases[] = {
      {"аб", 0}, {"абв", 1}, {"АБВ", 1}, {"AB", 2}, {"abc", 2}, {"abcd", -1}, {"x", -1}, {"", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model.FindFirstStartingWith(QString::fromUtf8(c.prefix)), c.row) << c.prefix;
  }
  EXPECT_EQ(model.index(1, 0).data().toString(), QString::fromUtf8("абв"));
  EXPECT_FALSE(model.index(4, 0).isValid());
  EXPECT_FALSE(model.index(0, 1).isValid());
}

}  // namespace
}  // namespace segcode

namespace segcode {
namespace {

// The text depends only on the index, row 0 being 100=10000000, so a list grown by appending and a
// whole list of equal length hold equal lines.
PatternList NumberedLines(int count) {
  PatternList lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::to_string(100 + i) + "=10000000");
  return lines;
}

// The list of the window's size, shown.
struct ShownList {
  explicit ShownList(PatternList lines) {
    view.setModel(&model);
    view.setGeometry(0, 0, 237, 139);
    model.SetLines(std::move(lines));
    view.show();
    // QListView puts its layout off to the event loop; running the events here finishes it, so
    // later appends meet a view that is laid out.
    QCoreApplication::processEvents();
  }
  PatternListModel model;
  PatternListView view{13};
};

// Appended rows take the view's incremental way when the list is laid out and QListView's own otherwise; either
// way every row, the scroll range and the picture must be those of a view that laid out the whole list at once.
TEST(PatternListView, AppendedRowsSitWhereALayoutOfTheWholeListPutsThem) {
  // The cases cover one and several rows added to a long list, a short list that more than
  // doubles, an empty list, and a list whose layout has not run yet.
  const struct {
    int before;
    int appended;
    bool laidOutFirst;
  } cases[] = {{30, 1, true}, {30, 3, true}, {5, 6, true}, {0, 2, true}, {30, 2, false}};
  for (const auto& c : cases) {
    ShownList appended(NumberedLines(c.before));
    // Resetting the model without running the events leaves the layout pending when the rows
    // arrive.
    if (!c.laidOutFirst) appended.model.SetLines(NumberedLines(c.before));  // its layout still pending
    const PatternList all = NumberedLines(c.before + c.appended);
    for (int i = c.before; i < c.before + c.appended; ++i) appended.model.Append(all[static_cast<std::size_t>(i)]);
    QCoreApplication::processEvents();
    ShownList whole(all);
    const std::string label = std::to_string(c.before) + "+" + std::to_string(c.appended);
    // The ranges must agree before the loop sets the same value on both bars, or the positions
    // below could not be compared.
    ASSERT_EQ(appended.view.verticalScrollBar()->maximum(), whole.view.verticalScrollBar()->maximum()) << label;
    for (const int value : {0, whole.view.verticalScrollBar()->maximum()}) {
      appended.view.verticalScrollBar()->setValue(value);
      whole.view.verticalScrollBar()->setValue(value);
      for (int row = 0; row < c.before + c.appended; ++row) {
        const QRect rect = whole.view.visualRect(whole.model.index(row));
        EXPECT_EQ(appended.view.visualRect(appended.model.index(row)), rect) << label << " row " << row;
        // Compared with the reference view and not with row, since a row scrolled out of the
        // viewport need not be found at its own position.
        EXPECT_EQ(appended.view.indexAt(rect.center()).row(), whole.view.indexAt(rect.center()).row()) << label;
      }
      EXPECT_EQ(appended.view.grab().toImage(), whole.view.grab().toImage()) << label << " at " << value;
    }
  }
}

}  // namespace
}  // namespace segcode
