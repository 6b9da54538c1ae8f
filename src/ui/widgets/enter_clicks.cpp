/*
 * Turns an unmodified press of Return or Enter on a button into a click, by an event filter that
 * has the button as its parent and is deleted with it.
 */
#include "enter_clicks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace segcode {
namespace {

class EnterClicks final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter arrives with KeypadModifier set, so that flag is masked out before the test for
    // no modifiers.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier) {
      return false;
    }
    // A held key clicks once, as a held Space does.
    if (!key->isAutoRepeat()) {
      static_cast<QAbstractButton*>(watched)->click();
    }
    return true;
  }
};

}  // namespace

void ClickOnEnter(QAbstractButton* button) {
  button->installEventFilter(new EnterClicks(button));
}

}  // namespace segcode
