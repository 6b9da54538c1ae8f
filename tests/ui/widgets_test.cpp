/*
 * Drives the small widgets without a window around them, through synthetic mouse and key events,
 * and checks what they draw, signal or accept. The panel and icon tests compare pixels, the click
 * tests count signals with QSignalSpy, and the typing test follows one line edit through a
 * sequence in which each step starts from the text the last one left.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/widgets/indicator_box.h"
#include "ui/widgets/segment_panel.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/svg_render.h"
#include "ui/widgets/typing_limit.h"
#include "ui/window_look.h"

namespace segcode {
namespace {

// The caption is empty so that no text covers the sampled pixels.
TEST(SegmentPanel, DrawsItsBevelsAroundItsColour) {
  SegmentPanel panel{QString()};
  panel.resize(20, 20);
  panel.SetColor(QColor(0, 255, 0));
  const QColor light = panel.palette().color(QPalette::Light);
  const QColor dark = panel.palette().color(QPalette::Dark);
  const struct {
    Bevel inner;
    Bevel outer;
    QColor outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
  } cases[] = {
      {Bevel::Lowered, Bevel::Lowered, dark, dark, light, light},
      {Bevel::Raised, Bevel::Raised, light, light, dark, dark},
      {Bevel::None, Bevel::Raised, light, QColor(0, 255, 0), dark, QColor(0, 255, 0)},
  };
  // In the 20 by 20 image, columns 0 and 19 belong to the outer bevel and columns 1 and 18 to the
  // inner one. With Bevel::None inside, columns 1 and 18 show the panel's own colour. Row 5 keeps
  // the samples away from the corners, where light and dark edges meet.
  for (const auto& c : cases) {
    panel.SetInnerBevel(c.inner);
    panel.SetOuterBevel(c.outer);
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 5).rgb(), c.outerTopLeft.rgb());
    EXPECT_EQ(image.pixelColor(1, 5).rgb(), c.innerTopLeft.rgb());
    EXPECT_EQ(image.pixelColor(19, 5).rgb(), c.outerBottomRight.rgb());
    EXPECT_EQ(image.pixelColor(18, 5).rgb(), c.innerBottomRight.rgb());
    EXPECT_EQ(image.pixelColor(5, 4).rgb(), QColor(0, 255, 0).rgb());
  }
}

// Three presses give one signal: the right button does not count, and the last release at (100,
// 100) lies outside the 40 by 20 panel.
TEST(SegmentPanel, APressAndReleaseInsideIsOneClick) {
  SegmentPanel panel(QStringLiteral("a"));
  panel.resize(40, 20);
  QSignalSpy clicks(&panel, &SegmentPanel::clicked);
  QTest::mouseClick(&panel, Qt::LeftButton);
  QTest::mouseClick(&panel, Qt::RightButton);
  QTest::mousePress(&panel, Qt::LeftButton);
  QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(100, 100));  // released outside
  EXPECT_EQ(clicks.count(), 1);
}

// Every picture shown at the window's icon size comes from the copy drawn when the program was built, and that copy
// is pixel for pixel what drawing the SVG gives; other sizes are drawn from the SVG.
TEST(SvgIcon, TheBuiltCopiesAreTheSvgDrawingPixelForPixel) {
  QObject owner;
  LoadWindowLook(&owner);  // registers the pictures
  const QStringList pictures = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
  // Without a minimum, an empty resource folder would skip the loop and let the test pass.
  ASSERT_GE(pictures.size(), 8);
  for (const QString& name : pictures) {
    const QString resource = QStringLiteral(":/icons/") + name;
    SCOPED_TRACE(resource.toStdString());
    const QImage built = PrerenderedPicture(resource);
    ASSERT_FALSE(built.isNull());
    const QImage drawn = RenderSvgPicture(resource, QSize(16, 16));
    EXPECT_EQ(built, drawn);
    // Not blank: a picture that failed to draw would compare equal to a blank copy.
    QImage blank(drawn.size(), drawn.format());
    blank.fill(Qt::transparent);
    EXPECT_NE(drawn, blank);
    const QIcon icon = SvgIcon(resource);
    // QImage equality also compares the pixel format, so the pixmap's image is converted to the
    // format of the drawing first.
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    EXPECT_EQ(icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              RenderSvgPicture(resource, QSize(24, 24)));
  }
  // An unknown name gives a null image.
  EXPECT_TRUE(PrerenderedPicture(QStringLiteral(":/icons/none.svg")).isNull());
}

TEST(IndicatorBox, APressAndReleaseOnTheBoxIsOneClick) {
  IndicatorBox box;
  box.resize(121, 161);
  QSignalSpy clicks(&box, &IndicatorBox::clicked);
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 80));
  // A point near the corner counts as well as one in the middle.
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(clicks.count(), 2);
}

TEST(TypingLimit, TypingStopsAtTheLimitWhileProgramTextShowsWhole) {
  QLineEdit edit;
  edit.setText(QStringLiteral("0"));
  LimitTyping(&edit, 1);

  // The one character already there fills the limit of 1, so all three keys are dropped.
  QTest::keyClicks(&edit, QStringLiteral("xyz"));
  EXPECT_EQ(edit.text(), QStringLiteral("0"));
  edit.selectAll();
  // Typing over a selection replaces it: x takes the place of 0, then y and z find the field full.
  QTest::keyClicks(&edit, QStringLiteral("xyz"));
  EXPECT_EQ(edit.text(), QStringLiteral("x"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, QStringLiteral("bc"));
  EXPECT_EQ(edit.text(), QStringLiteral("b"));

  // A longer text from the program shows whole; the user may shorten it, never lengthen it.
  edit.setText(QStringLiteral("segment"));
  EXPECT_EQ(edit.text(), QStringLiteral("segment"));
  QTest::keyClicks(&edit, QStringLiteral("s"));
  EXPECT_EQ(edit.text(), QStringLiteral("segment"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("segmen"));
  // Six characters are still over the limit of 1, so the deletion made no room for t.
  QTest::keyClicks(&edit, QStringLiteral("t"));
  EXPECT_EQ(edit.text(), QStringLiteral("segmen"));
  // Two characters, one of them a leading space, also stay whole when the program sets them.
  edit.setText(QStringLiteral(" A"));
  EXPECT_EQ(edit.text(), QStringLiteral(" A"));
}

}  // namespace
}  // namespace segcode
