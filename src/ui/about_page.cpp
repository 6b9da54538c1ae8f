/*
 * Builds the read-only about page from two labels, a frameless address field and a scrolling memo.
 * The constructor makes each control a child of the page, so Qt deletes it along with the page,
 * and enters the field and the memo in the caller's tab order. The field gets its text from
 * AuthorWebAddress both here and in ShowWebAddress, so the two cannot differ.
 */
#include "about_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStringList>

namespace segcode {
namespace {

// Each entry becomes one paragraph of the memo, since the constructor joins them with a line feed;
// an empty QString gives a blank line between paragraphs. The list is built on the first call and
// shared by reference afterwards.
const QStringList& AboutLines() {
  static const QStringList lines = {
      QStringLiteral("Программа писалась для упрощения генерирования "),
      QStringLiteral("кода "),
      QStringLiteral("для управления 7-ми сегментными индикаторами, в "),
      QStringLiteral("частности и при динамической индикации."),
      QString(),
      QStringLiteral("Программа рассчитана на применение языка С для "),
      QStringLiteral("микроконтроллеров серии PICmicro, но может быть "),
      QStringLiteral("применена и для других типов."),
      QString(),
      QStringLiteral("Поблагодарить можно: "),
      QStringLiteral("+ по e-mail: segcode@example.org"),
      QStringLiteral("+ по кошельку: Z000000000000 (пример)"),
      QStringLiteral("+ по счёту: 0000 0000 0000 0000 (пример)"),
  };
  return lines;
}

// The label belongs to `parent`. It is sized to its caption in the font it has at this moment, so
// a font set later would need another adjustSize.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QPoint& topLeft, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->move(topLeft);
  label->adjustSize();
  return label;
}

}  // namespace

AboutPage::AboutPage(TabOrder& tabOrder, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TabSheet5"));
  MakeLabel(this, QStringLiteral("Label17"), {8, 8}, QStringLiteral("Автор:"));
  MakeLabel(this, QStringLiteral("Label18"), {24, 24}, QStringLiteral("SEGCODE developers"));

  m_edit20 = new QLineEdit(this);
  m_edit20->setObjectName(QStringLiteral("Edit20"));
  m_edit20->setGeometry(24, 40, 145, 21);
  m_edit20->setText(AuthorWebAddress());
  m_edit20->setFrame(false);
  m_edit20->setReadOnly(true);
  // Base is the colour behind a line edit's text. Giving it the Window colour makes the frameless
  // field look like a label, while its text can still be selected.
  QPalette face = m_edit20->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Window));
  m_edit20->setPalette(face);
  tabOrder.Add(this, 0, m_edit20);

  auto* memo5 = new QPlainTextEdit(this);
  memo5->setObjectName(QStringLiteral("Memo5"));
  memo5->setGeometry(296, 0, 305, 193);
  memo5->setTabChangesFocus(true);
  memo5->setReadOnly(true);
  memo5->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo5->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo5->setPlainText(AboutLines().join(QLatin1Char('\n')));
  tabOrder.Add(this, 1, memo5);
}

QString AboutPage::AuthorWebAddress() {
  return QStringLiteral("https://segcode.example.org");
}

// Setting the text also clears a selection in the field and puts the cursor at its end.
void AboutPage::ShowWebAddress() {
  m_edit20->setText(AuthorWebAddress());
}

}  // namespace segcode
