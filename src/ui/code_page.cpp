/*
 * Shows generated code on a tab page and copies selected parts of it. The page keeps only its
 * format: on a click it emits a signal, and the owner answers by calling Generate with the list
 * and the inputs, or Copy. Generate collects the emitted text in a string, and Show replaces the
 * memo's content with it.
 */
#include "code_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QToolButton>

#include "core/emitters.h"
#include "widgets/code_text_area.h"
#include "widgets/flat_tool_bar.h"
#include "widgets/text_codec.h"

namespace segcode {

// The zero characters are removed after the conversion, so the result can be shorter than `bytes`
// and positions in the two need not match.
QString ShownText(std::string_view bytes) {
  QString text = ToQString(bytes);
  text.remove(QChar(u'\0'));
  return text;
}

CodePage::CodePage(const Names& names, const PictureList& pictures, CodeFormat format, TabOrder& tabOrder,
                   QWidget* parent)
    : QWidget(parent), m_format(format) {
  setObjectName(QString::fromLatin1(names.page));
  m_toolBar = new FlatToolBar(this);
  m_toolBar->setObjectName(QString::fromLatin1(names.toolBar));
  m_toolBar->setGeometry(0, 0, 605, 29);
  m_generate = m_toolBar->AddButton(QString::fromLatin1(names.generateButton), QStringLiteral("Генерировать код"),
                                    pictures[kGenerate], 0, 119);
  m_copy = m_toolBar->AddButton(QString::fromLatin1(names.copyButton), QStringLiteral("копировать"), pictures[kCopy],
                                119, 119);
  m_save = m_toolBar->AddButton(QString::fromLatin1(names.saveButton), QStringLiteral("Сохранить"), pictures[kGenerate],
                                238, 119);
  m_save->setEnabled(false);

  m_memo = new CodeTextArea(this);
  m_memo->setObjectName(QString::fromLatin1(names.memo));
  m_memo->setGeometry(0, 32, 601, 161);
  m_memo->setTabChangesFocus(true);
  m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_memo->setPlainText(QString::fromLatin1(names.initialText));
  tabOrder.Add(this, 0, m_memo);

  // The button's signal is passed on as the page's own signal; clicking changes nothing here until
  // the owner calls back.
  connect(m_generate, &QToolButton::clicked, this, &CodePage::generateClicked);
  connect(m_copy, &QToolButton::clicked, this, &CodePage::copyClicked);
}

void CodePage::Generate(const PatternList& list, const GenerationInputs& inputs) {
  // The lines are collected and shown in one piece: nothing paints between two lines of one handler, and a text
  // area fed line by line would lay its document out once per line.
  std::string text;
  // The sink writes into `text`, so whatever was emitted before an exception is still there for
  // the handler below.
  TextSink sink(text, "\n");
  ListEntrySource entries(list);
  try {
    Emit(m_format, inputs, entries, sink);
  } catch (...) {
    // The bare throw passes on the same exception object with its type, so a caller can still tell
    // a ConversionError from others.
    Show(text);
    throw;
  }
  Show(text);
}

// setPlainText leaves the caret at the start; moving it to the end also scrolls the last line into
// view.
void CodePage::Show(std::string_view bytes) {
  m_memo->setPlainText(ShownText(bytes));
  m_memo->moveCursor(QTextCursor::End);
}

// The early return matters because setting an empty text would wipe what the clipboard holds. The
// text comes from the memo's own SelectedCodeText, as Qt's selectedText separates lines with
// U+2029 instead of line feeds.
void CodePage::Copy() const {
  if (!m_memo->textCursor().hasSelection()) {
    return;
  }
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->setText(m_memo->SelectedCodeText());
  }
}

}  // namespace segcode
