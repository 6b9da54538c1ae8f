// Each area alone, with nothing connected: a user's action comes out as the area's signal, and the area itself
// changes nothing, since what follows is the window's handler's to do.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/segment_state.h"
#include "support/fake_dialogs.h"
#include "ui/code_page.h"
#include "ui/indicator_panel.h"
#include "ui/pattern_list_panel.h"
#include "ui/widgets/indicator_box.h"
#include "ui/widgets/segment_panel.h"
#include "ui/window_look.h"

namespace segcode {
namespace {

// Members are built in declaration order, so m_window must stay above m_look, whose initialiser
// takes its address. The tests' panels are locals with m_window as parent; they are destroyed
// before the fixture, so the window never deletes them itself.
class AreasTest : public ::testing::Test {
 protected:
  test::FakeDialogs m_dialogs;
  TabOrder m_tabOrder;
  QWidget m_window;
  WindowLook m_look = LoadWindowLook(&m_window);
};

TEST_F(AreasTest, TheIndicatorPanelTellsWhichSegmentWasClickedAndWhichButtonAndTogglesNothingItself) {
  int appended = 0;
  IndicatorPanel panel(
      m_look.frameStyle, m_dialogs, QStringLiteral("Segcode"), [&](const PatternEntry&) { ++appended; }, m_tabOrder,
      &m_window);
  QSignalSpy segments(&panel, &IndicatorPanel::segmentClicked);
  // The order of the names matters: click i must carry the Segment with value i, so PanelC, the
  // third click, is expected to give 2.
  for (const char* name : {"PanelA", "PanelB", "PanelC", "PanelD", "PanelE", "PanelF", "PanelG", "PanelH"}) {
    QTest::mouseClick(panel.findChild<SegmentPanel*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  ASSERT_EQ(segments.size(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(segments[i][0].value<Segment>(), static_cast<Segment>(i)) << i;
  }
  // Eight clicks have been signalled, yet the editor still holds the default state, so a click
  // alone toggles no segment.
  EXPECT_EQ(panel.Editor().State(), SegmentState{});

  const struct {
    const char* control;
    void (IndicatorPanel::*signal)();
  } buttons[] = {
      {"BitBtn1", &IndicatorPanel::addClicked},
      {"BitBtn2", &IndicatorPanel::clearClicked},
  };
  for (const auto& button : buttons) {
    // A fresh spy for each button counts that button's clicks alone.
    QSignalSpy spy(&panel, button.signal);
    QTest::mouseClick(panel.findChild<QPushButton*>(QString::fromLatin1(button.control)), Qt::LeftButton);
    EXPECT_EQ(spy.size(), 1) << button.control;
  }
  QSignalSpy box(&panel, &IndicatorPanel::indicatorBoxClicked);
  // The empty braces mean no keyboard modifiers; the point is in the box's own coordinates.
  QTest::mouseClick(panel.findChild<IndicatorBox*>(QStringLiteral("GroupBoxLED")), Qt::LeftButton, {}, {100, 10});
  EXPECT_EQ(box.size(), 1);
  // The append callback stays uncalled even though BitBtn1 was clicked, and the button and box
  // clicks added no segment signal to the first eight.
  EXPECT_EQ(appended, 0);
  EXPECT_EQ(segments.size(), 8);
}

TEST_F(AreasTest, TheListPanelAndACodePageTellWhichButtonWasClicked) {
  PatternListPanel list(m_look.frameStyle, m_look.pictures, m_dialogs, m_tabOrder, &m_window);
  CodePage page({"TabSheet3", "ToolBar3", "ToolButton7", "ToolButton8", "ToolButton9", "Memo3", "Memo2"},
                m_look.pictures, CodeFormat::MapArray, m_tabOrder, &m_window);
  // All six spies listen before the first click and are read after the last one, so a button that
  // also raised another's signal would push that count to 2.
  const struct {
    QWidget* area;
    const char* button;
    QSignalSpy spy;
  } cases[] = {
      {&list, "ToolButton4", QSignalSpy(&list, &PatternListPanel::upClicked)},
      {&list, "ToolButton5", QSignalSpy(&list, &PatternListPanel::downClicked)},
      {&list, "ToolButton13", QSignalSpy(&list, &PatternListPanel::openClicked)},
      {&list, "ToolButton14", QSignalSpy(&list, &PatternListPanel::saveClicked)},
      {&page, "ToolButton7", QSignalSpy(&page, &CodePage::generateClicked)},
      {&page, "ToolButton8", QSignalSpy(&page, &CodePage::copyClicked)},
  };
  for (const auto& c : cases) {
    QTest::mouseClick(c.area->findChild<QToolButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
  }
  for (const auto& c : cases) {
    EXPECT_EQ(c.spy.size(), 1) << c.button;  // its own signal only, once
  }
  // The open and save clicks above ended at their signals: neither brought up a file dialog.
  EXPECT_TRUE(m_dialogs.fileDialogs.empty());
}

}  // namespace
}  // namespace segcode
