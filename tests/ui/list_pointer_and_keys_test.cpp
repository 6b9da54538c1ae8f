#include <gtest/gtest.h>

#include <QApplication>

#include "support/shown_window.h"

namespace segcode {
namespace {

// Every recall of an entry whose code is no number shows the conversion error, so the error boxes count the
// recalls, also those that change nothing else.
const char* const kNoNumber = "A49=11000000";
const QString kNoNumberError = QStringLiteral("'A49' is not a valid integer value.");

class ListPointerAndKeys : public test::ShownWindow {
 protected:
  QPoint RowCentre(int row) { return List()->visualRect(List()->model()->index(row, 0)).center(); }
  int Recalls() {
    for (const test::FakeDialogs::Box& box : m_dialogs.errors) EXPECT_EQ(box.text, kNoNumberError);
    return static_cast<int>(m_dialogs.errors.size());
  }
};

TEST_F(ListPointerAndKeys, HomeAndEndWithNothingSelectedSelectAndRecallTheirEnd) {
  const struct {
    const char* name;
    Qt::Key key;
    int row;
    const char* code;
  } cases[] = {{"End", Qt::Key_End, 2, "3"}, {"Home", Qt::Key_Home, 0, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_form.SetListLines({"001=00000000", "002=00000000", "003=00000000"});
    CodeText()->setText(QStringLiteral("7"));
    ASSERT_EQ(SelectedRow(), -1);
    List()->setFocus();
    QTest::keyClick(List(), c.key);
    EXPECT_EQ(SelectedRow(), c.row);
    EXPECT_EQ(CodeText()->text(), QString::fromLatin1(c.code));
  }
}

// A search that finds the entry already selected moves nothing, but the user chose it: it is recalled.
TEST_F(ListPointerAndKeys, TypeAheadLandingOnTheSelectedEntryRecallsIt) {
  m_form.SetListLines({"048=00000000", kNoNumber});
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, RowCentre(1));
  ASSERT_EQ(SelectedRow(), 1);
  ASSERT_EQ(Recalls(), 1);
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(List(), QStringLiteral("A"));
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(Recalls(), 2);
}

// Only a left click on an entry selects and recalls; a click below the last row, and a right or middle click
// anywhere, leave the selection and the editor as they were.
TEST_F(ListPointerAndKeys, ClicksBelowTheLastRowAndOtherButtonsDoNothing) {
  m_form.SetListLines({kNoNumber, "065=00000000"});
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, RowCentre(0));
  ASSERT_EQ(Recalls(), 1);
  const QPoint below(RowCentre(1).x(), List()->visualRect(List()->model()->index(1, 0)).bottom() + 20);
  ASSERT_LT(below.y(), List()->viewport()->height());
  const struct {
    const char* what;
    Qt::MouseButton button;
    QPoint at;
  } cases[] = {
      {"left below the last row", Qt::LeftButton, below},
      {"right on the selected entry", Qt::RightButton, RowCentre(0)},
      {"middle on the selected entry", Qt::MiddleButton, RowCentre(0)},
      {"right on another entry", Qt::RightButton, RowCentre(1)},
      {"middle on another entry", Qt::MiddleButton, RowCentre(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::mouseClick(List()->viewport(), c.button, {}, c.at);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Recalls(), 1);
    EXPECT_EQ(CodeText()->text(), QStringLiteral("0"));
  }
}

// The second press of a double click is a click of its own: two recalls, whether the system delivers that press
// as a press followed by a double click (as Qt does from a real mouse) or as the double click alone.
TEST_F(ListPointerAndKeys, ADoubleClickRecallsTwice) {
  for (const bool secondPressToo : {true, false}) {
    SCOPED_TRACE(secondPressToo ? "press and double click" : "double click alone");
    m_form.SetListLines({"065=00000000", kNoNumber});
    m_dialogs.errors.clear();
    const QPoint at = RowCentre(1);
    QTest::mousePress(List()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, at);
    if (secondPressToo) QTest::mousePress(List()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(Recalls(), 2);
  }
}

}  // namespace
}  // namespace segcode
