#include "typing_limit.h"

#include <QLineEdit>
#include <QValidator>

namespace segcode {
namespace {

class TypingLimitValidator final : public QValidator {
 public:
  TypingLimitValidator(QLineEdit* edit, int maxLength)
      : QValidator(edit), m_edit(edit), m_maxLength(maxLength), m_lastLength(edit->text().size()) {
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_lastLength = text.size(); });
  }

  State validate(QString& input, int&) const override {
    // setText() clears the undo history before it validates; a user's edit has just added to it. So a text
    // arriving with nothing to undo comes from the program and is taken whole.
    if (!m_edit->isUndoAvailable()) {
      return Acceptable;
    }
    return input.size() <= m_maxLength || input.size() <= m_lastLength ? Acceptable : Invalid;
  }

 private:
  QLineEdit* m_edit;
  int m_maxLength;
  qsizetype m_lastLength;
};

}  // namespace

void LimitTyping(QLineEdit* edit, int maxLength) {
  edit->setValidator(new TypingLimitValidator(edit, maxLength));
}

}  // namespace segcode
