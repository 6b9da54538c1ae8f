#include "code_text_area.h"

#include <QMimeData>
#include <QTextCursor>

namespace segcode {

QString CodeTextArea::SelectedCodeText() const {
  // Qt separates the selected paragraphs by U+2029; the clipboard's lines end in CR LF.
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return text;
}

QMimeData* CodeTextArea::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(SelectedCodeText());
  return data;
}

}  // namespace segcode
