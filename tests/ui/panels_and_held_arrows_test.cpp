#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include "support/shown_window.h"

namespace segcode {
namespace {

class PanelsAndHeldArrows : public test::ShownWindow {
 protected:
  // The pattern on the indicator, as "Добавить символ в список" writes it under code 0.
  std::string AddedDigits() {
    CodeText()->setText(QStringLiteral("0"));
    Click(QStringLiteral("BitBtn1"));
    return m_form.ListLines().empty() ? std::string() : m_form.ListLines().back().substr(4);
  }

  QWidget* Spin() { return Control(QStringLiteral("SpinEdit1")); }
  // Where the style puts the up arrow of a spin field of this size.
  QPoint UpArrow() {
    QStyleOptionSpinBox option;
    option.initFrom(Spin());
    option.frame = true;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.subControls =
        QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    return Spin()->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, Spin()).center();
  }
  int Code() { return CodeText()->text().toInt(); }
  // Presses the up arrow and waits for the first repeat, which comes after 400 ms.
  void HoldUpUntilItRepeats() {
    CodeText()->setText(QStringLiteral("0"));
    QTest::mousePress(Spin(), Qt::LeftButton, {}, UpArrow());
    QTRY_VERIFY_WITH_TIMEOUT(Code() >= 1, 5000);
  }
};

TEST_F(PanelsAndHeldArrows, EachSegmentPanelTogglesItsOwnSegment) {
  const char* const panels[] = {"PanelA", "PanelB", "PanelC", "PanelD", "PanelE", "PanelF", "PanelG", "PanelH"};
  for (std::size_t segment = 0; segment < 8; ++segment) {
    SCOPED_TRACE(panels[segment]);
    Click(QString::fromLatin1(panels[segment]));
    std::string lit(8, '0');
    lit[segment] = '1';
    EXPECT_EQ(AddedDigits(), lit);
    Click(QString::fromLatin1(panels[segment]));
    EXPECT_EQ(AddedDigits(), "00000000");
  }
}

// Held down, the arrow steps every 100 ms: never faster, and not much slower either (a busy machine makes a timer
// late, so the bound on the slow side leaves room).
TEST_F(PanelsAndHeldArrows, AHeldArrowRepeatsEvery100Ms) {
  HoldUpUntilItRepeats();
  const int start = Code();
  QElapsedTimer repeating;
  repeating.start();
  QTRY_VERIFY_WITH_TIMEOUT(Code() >= start + 8, 5000);
  const qint64 elapsed = repeating.elapsed();
  QTest::mouseRelease(Spin(), Qt::LeftButton, {}, UpArrow());
  EXPECT_GE(elapsed, 7 * 95);
  EXPECT_LE(elapsed, 8 * 160);
}

// While the pointer is off the pressed arrow the repeat pauses; back on it, it goes on.
TEST_F(PanelsAndHeldArrows, AHeldArrowStopsWhileThePointerIsOffIt) {
  HoldUpUntilItRepeats();
  QTest::mouseMove(Spin(), QPoint(2, Spin()->height() / 2));
  const int off = Code();
  QTest::qWait(450);
  EXPECT_EQ(Code(), off);
  QTest::mouseMove(Spin(), UpArrow());
  QTRY_VERIFY_WITH_TIMEOUT(Code() > off, 5000);
  QTest::mouseRelease(Spin(), Qt::LeftButton, {}, UpArrow());
}

// Hidden, the field lets go of the arrow: no step while it is hidden, and none when it shows again.
TEST_F(PanelsAndHeldArrows, HidingTheFieldStopsTheRepeat) {
  HoldUpUntilItRepeats();
  Spin()->hide();
  const int hidden = Code();
  QTest::qWait(450);
  EXPECT_EQ(Code(), hidden);
  Spin()->show();
  QTest::qWait(450);
  EXPECT_EQ(Code(), hidden);
  QTest::mouseRelease(Spin(), Qt::LeftButton, {}, UpArrow());
  EXPECT_EQ(Code(), hidden) << "a release after the hiding is no click";
}

}  // namespace
}  // namespace segcode
