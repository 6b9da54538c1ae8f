/*
 * Keeps a code as free text and turns it into a number only on demand. Key presses go to the inner
 * editor, which refuses them, steps on them or passes them on; the outer widget draws the frame
 * and arrows and handles the mouse and the repeat timer. Both ways of stepping end in one text
 * replacement that limits the result, and text changes are announced through changed(). The
 * pressed arrow and whether the pointer is still on it are shared by painting, timer and mouse
 * handlers; a release or hiding the field resets them.
 */
#include "code_spin_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyleOptionSpinBox>
#include <QStylePainter>
#include <algorithm>

#include "core/pattern_entry.h"
#include "text_codec.h"
#include "ui/dialogs.h"

namespace segcode {

std::int32_t CodeFieldValue(const QString& text) {
  return ParseInteger(FromQString(text)).value_or(0);
}

// Takes 64 bits so that a sum just beyond the 32-bit range is limited instead of overflowing.
int LimitCode(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, kMinimumCode, kMaximumCode));
}

// Limiting comes after the addition: 255 stepped up gives 256 and stays 255, while 300 stepped
// down gives 299 and so becomes 255, not 254.
QString SteppedCodeText(const QString& text, int delta) {
  return QString::number(LimitCode(std::int64_t{CodeFieldValue(text)} + delta));
}

std::optional<QString> TextOnLeaving(const QString& text) {
  const std::optional<std::int32_t> value = ParseInteger(FromQString(text));
  // A number within the range keeps the spelling the user gave it.
  if (!value || (*value >= kMinimumCode && *value <= kMaximumCode)) {
    return std::nullopt;
  }
  return QString::number(LimitCode(*value));
}

bool IsAcceptedKey(const QString& text, bool controlCombination, const QString& decimalSeparator) {
  // Ctrl combinations pass unchecked, so a paste can bring in text that is no number; reading and
  // leaving have to cope with that.
  if (controlCombination || text.isEmpty()) {
    return true;
  }
  if (text == decimalSeparator) {
    return true;
  }
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    const bool controlKey = (u < 32 && u != u'\r') || u == 127;  // Backspace, Escape, Delete ...; Enter is refused
    return controlKey || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-';
  });
}

// The text part: it filters the keys, steps on Up and Down, selects its text on entering and limits it on
// leaving.
class CodeSpinEdit::Editor final : public QLineEdit {
 public:
  explicit Editor(CodeSpinEdit* owner) : QLineEdit(owner), m_owner(owner) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Handled before the filter, since these keys step the value instead of reaching the line
    // edit.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
      m_owner->Step(event->key() == Qt::Key_Up ? 1 : -1);
      event->accept();
      return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool control = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    // Enter is always tested as a carriage return and never as a control combination, so it is
    // refused with Ctrl held too.
    if (!IsAcceptedKey(enter ? QStringLiteral("\r") : event->text(), control && !enter, QLocale().decimalPoint())) {
      m_owner->RefuseKey();
      // Accepting the refused key keeps it from travelling on to the parent widget.
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    // A click into the text places the cursor there; a return to the window is no entering.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      selectAll();
    }
    // The owner draws the focus state from the editor's focus, so it must repaint when that
    // changes.
    m_owner->update();
  }

  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the window leaves the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
      m_owner->Leave();
    }
    m_owner->update();
  }

 private:
  CodeSpinEdit* m_owner;
};

CodeSpinEdit::CodeSpinEdit(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_editor(new Editor(this)) {
  m_editor->setFrame(false);
  // Set before the signal is connected, so the initial text announces no change.
  m_editor->setText(QString::number(kMinimumCode));
  // No click focus of its own: a press on an arrow button moves the focus into the text by program, which
  // selects it, while a click into the text gives the focus to the editor directly.
  setFocusPolicy(Qt::TabFocus);
  setFocusProxy(m_editor);
  connect(m_editor, &QLineEdit::textChanged, this, &CodeSpinEdit::changed);
  m_repeat.setSingleShot(true);
  connect(&m_repeat, &QTimer::timeout, this, [this] {
    // Restarting a single-shot timer gives the first wait and the later ones different lengths: an
    // arrow held for 650 ms steps at about 400, 500 and 600 ms. The restart precedes the step so
    // that a changed() handler that hides the field can still stop the timer. It also runs while
    // the pointer is off the arrow, so stepping resumes when the pointer returns.
    m_repeat.start(kRepeatIntervalMs);
    if (m_pointerOnPressed) {
      StepPressedArrow();
    }
  });
}

QString CodeSpinEdit::Text() const {
  return m_editor->text();
}

std::int32_t CodeSpinEdit::Value() const {
  return CodeFieldValue(m_editor->text());
}

void CodeSpinEdit::SetValue(std::int64_t value) {
  m_editor->setText(QString::number(LimitCode(value)));
}

// Painting, hit testing and the editor's placement all use this one description, so the arrows
// react where they are drawn. Both arrows stay enabled even at the limits.
QStyleOptionSpinBox CodeSpinEdit::StyleOption() const {
  QStyleOptionSpinBox option;
  option.initFrom(this);
  option.frame = true;
  option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.subControls =
      QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  option.activeSubControls = QStyle::SC_None;
  if (m_editor->hasFocus()) {
    option.state |= QStyle::State_HasFocus;
  }
  if (m_pressed != Arrow::None && m_pointerOnPressed) {
    option.activeSubControls = m_pressed == Arrow::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
    option.state |= QStyle::State_Sunken;
  }
  return option;
}

QRect CodeSpinEdit::UpButtonRect() const {
  const QStyleOptionSpinBox option = StyleOption();
  return style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
}

QRect CodeSpinEdit::DownButtonRect() const {
  const QStyleOptionSpinBox option = StyleOption();
  return style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
}

CodeSpinEdit::Arrow CodeSpinEdit::ArrowAt(const QPoint& position) const {
  if (UpButtonRect().contains(position)) return Arrow::Up;
  if (DownButtonRect().contains(position)) return Arrow::Down;
  return Arrow::None;
}

void CodeSpinEdit::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.drawComplexControl(QStyle::CC_SpinBox, StyleOption());
}

void CodeSpinEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QStyleOptionSpinBox option = StyleOption();
  m_editor->setGeometry(style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this));
}

void CodeSpinEdit::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // A further press while an arrow is held is ignored, so it can't switch the arrow or restart the
  // delay.
  if (event->button() != Qt::LeftButton || m_pressed != Arrow::None) {
    return;
  }
  const Arrow arrow = ArrowAt(event->position().toPoint());
  if (arrow == Arrow::None) {
    m_editor->setFocus(Qt::MouseFocusReason);  // the frame around the text counts as the text
    return;
  }
  m_editor->setFocus(Qt::OtherFocusReason);
  m_pressed = arrow;
  m_pointerOnPressed = true;
  // The press itself steps nothing; the first step comes from the timer or from the release.
  m_repeat.start(kRepeatDelayMs);
  update();
}

void CodeSpinEdit::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (m_pressed == Arrow::None) {
    return;
  }
  // Leaving the arrow only pauses the press: the arrow stays remembered, and coming back to it
  // sinks it again.
  const bool on = ArrowAt(event->position().toPoint()) == m_pressed;
  if (on != m_pointerOnPressed) {
    m_pointerOnPressed = on;
    update();
  }
}

void CodeSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || m_pressed == Arrow::None) {
    return;
  }
  const bool click = ArrowAt(event->position().toPoint()) == m_pressed;
  // Read before the press is reset, which clears the arrow the direction depends on.
  const int delta = m_pressed == Arrow::Up ? 1 : -1;
  StopPressing();
  if (click) {
    // A release on the arrow steps once even if the timer has already stepped during the hold.
    Step(delta);
  }
}

void CodeSpinEdit::hideEvent(QHideEvent* event) {
  // A hidden field may not get the release, and without this the timer would go on stepping.
  StopPressing();
  QWidget::hideEvent(event);
}

void CodeSpinEdit::StopPressing() {
  m_repeat.stop();
  m_pressed = Arrow::None;
  m_pointerOnPressed = false;
  update();
}

void CodeSpinEdit::StepPressedArrow() {
  Step(m_pressed == Arrow::Up ? 1 : -1);
}

void CodeSpinEdit::Step(int delta) {
  // Starts from whatever text is there, even if out of range or not a number; at a limit the text
  // stays the same and no change is announced.
  m_editor->setText(SteppedCodeText(m_editor->text(), delta));
}

void CodeSpinEdit::RefuseKey() {
  m_dialogs.Beep();
}

void CodeSpinEdit::Leave() {
  if (const std::optional<QString> limited = TextOnLeaving(m_editor->text())) {
    m_editor->setText(*limited);
  }
}

}  // namespace segcode
