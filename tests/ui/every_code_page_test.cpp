/*
 * Runs the same checks over all three code pages through one table, to catch a page whose buttons
 * or polarity are wired differently from the others. Each row names the page's controls and the
 * line its first entry must produce, direct and inverse. The tests load the list, click, and
 * compare the memo or the clipboard with the table or the memo.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "support/shown_window.h"

namespace segcode {
namespace {

struct Page {
  const char* generate;
  const char* copy;
  const char* memo;
  int firstEntryLine;  // the line of the first entry in the generated text
  const char* direct;
  const char* inverse;
};

const Page kPages[] = {
    {"ToolButton1", "ToolButton2", "Memo1", 5, "      case 48: res=0b00111111;\tbreak; // 0",
     "      case 48: res=0b11000000;\tbreak; // 0"},
    {"ToolButton7", "ToolButton8", "Memo3", 1, "      0b00111111,  //48 (0)", "      0b11000000,  //48 (0)"},
    {"ToolButton10", "ToolButton11", "Memo4", 6, "      case 48: PORTB=0b00111111;\tbreak; // 0",
     "      case 48: PORTB=0b11000000;\tbreak; // 0"},
};

class EveryCodePage : public test::ShownWindow {
 protected:
  QPlainTextEdit* Memo(const Page& page) { return Control<QPlainTextEdit>(QString::fromLatin1(page.memo)); }
  void Select(const char* radio) { Control<QRadioButton>(QString::fromLatin1(radio))->setChecked(true); }
};

// The polarity reaches every emitter, not only one page's.
TEST_F(EveryCodePage, InverseAndDirectReachEachPage) {
  m_form.SetListLines({"048=11111100"});
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.memo);
    // Inverse comes first and direct second, so the second click must also replace the inverse
    // text that the first one left.
    for (const bool inverse : {true, false}) {
      Select(inverse ? "RadioButtonInvert" : "RadioButtonNoInvert");
      Click(QString::fromLatin1(page.generate));
      // value() gives an empty string when the text has too few lines, so a short result fails the
      // comparison instead of reading past the end.
      EXPECT_EQ(Memo(page)->toPlainText().split(QLatin1Char('\n')).value(page.firstEntryLine),
                QString::fromLatin1(inverse ? page.inverse : page.direct));
    }
  }
}

// With every page generated and wholly selected, each Copy button puts its own page's text on the clipboard.
TEST_F(EveryCodePage, EachCopyButtonCopiesItsOwnPage) {
  m_form.SetListLines({"048=11111100", "049=01100000"});
  // All pages are filled and selected before the first copy; a button tied to another page's memo
  // would then copy a text that differs from its own.
  for (const Page& page : kPages) {
    Click(QString::fromLatin1(page.generate));
    Memo(page)->selectAll();
  }
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.copy);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Click(QString::fromLatin1(page.copy));
    QString expected = Memo(page)->toPlainText();
    // The memo's text uses LF alone, so it is converted to the CR LF form that the clipboard must
    // hold.
    expected.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
  }
}

}  // namespace
}  // namespace segcode
