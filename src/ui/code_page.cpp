#include "code_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include "flat_tool_bar.h"
#include "text_codec.h"

namespace segcode {

QString ShownText(std::string_view bytes) {
  QString text = ToQString(bytes);
  text.remove(QChar(u'\0'));
  return text;
}

CodePage::CodePage(QWidget* page, const Names& names, const PictureList& pictures, CodeFormat format,
                   TabOrder& tabOrder)
    : m_format(format) {
  m_toolBar = new FlatToolBar(page);
  m_toolBar->setObjectName(QString::fromLatin1(names.toolBar));
  m_toolBar->setGeometry(0, 0, 605, 29);
  m_generate = m_toolBar->AddButton(QString::fromLatin1(names.generateButton), QStringLiteral("Генерировать код"),
                                    pictures[kGenerate], 0, 119);
  m_copy = m_toolBar->AddButton(QString::fromLatin1(names.copyButton), QStringLiteral("копировать"), pictures[kCopy],
                                119, 119);
  m_save = m_toolBar->AddButton(QString::fromLatin1(names.saveButton), QStringLiteral("Сохранить"), pictures[kGenerate],
                                238, 119);
  m_save->setEnabled(false);

  m_memo = new QPlainTextEdit(page);
  m_memo->setObjectName(QString::fromLatin1(names.memo));
  m_memo->setGeometry(0, 32, 601, 161);
  m_memo->setTabChangesFocus(true);
  m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_memo->setPlainText(QString::fromLatin1(names.initialText));
  tabOrder.Add(page, 0, m_memo);
}

void CodePage::Generate(const PatternList& list, const GenerationInputs& inputs) {
  // The lines are collected and shown in one piece: nothing paints between two lines of one handler, and a text
  // area fed line by line would lay its document out once per line.
  std::string text;
  TextSink sink(text, "\n");
  ListEntrySource entries(list);
  try {
    Emit(m_format, inputs, entries, sink);
  } catch (...) {
    Show(text);
    throw;
  }
  Show(text);
}

void CodePage::Show(std::string_view bytes) {
  m_memo->setPlainText(ShownText(bytes));
  m_memo->moveCursor(QTextCursor::End);
}

void CodePage::Copy() const {
  const QTextCursor cursor = m_memo->textCursor();
  if (!cursor.hasSelection()) {
    return;
  }
  // Qt separates the selected paragraphs by U+2029; the clipboard's lines end in CR LF.
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->setText(text);
  }
}

}  // namespace segcode
