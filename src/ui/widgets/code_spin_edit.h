#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "core/pattern_defaults.h"

class QLineEdit;
class QStyleOptionSpinBox;

namespace segcode {

class Dialogs;

// The code field's rules, apart from any widget.

inline constexpr int kMinimumCode = kLowestCode;
inline constexpr int kMaximumCode = kHighestCode;

/// The value of a code text by the integer rules of entry codes; text that does not convert reads as 0.
/// Reading never limits.
std::int32_t CodeFieldValue(const QString& text);

/// The value limited to 0..255.
int LimitCode(std::int64_t value);

/// The text after a step by `delta` (+1 or -1): the limited result of the value read plus `delta`, in decimal.
QString SteppedCodeText(const QString& text, int delta);

/// The text that replaces `text` when the field is left: a number outside 0..255 becomes the limited value.
/// nullopt when the text stays, also for a text that does not convert.
std::optional<QString> TextOnLeaving(const QString& text);

/// Whether a key typed into the field may reach it. `text` is the key's character (empty for keys without one,
/// such as the arrows or Delete); `controlCombination` a key pressed with Ctrl (copy, cut, paste, undo ...).
/// Digits, "+", "-" and the locale's decimal separator pass, and so do control characters other than Enter.
bool IsAcceptedKey(const QString& text, bool controlCombination, const QString& decimalSeparator);

/// The code field: an edit field with two arrow buttons inside its right edge. What the user types is checked
/// only key by key; the value is read from the text whenever it is needed, and limited when the field is left,
/// stepped or written by the program. A refused key sounds the default beep.
class CodeSpinEdit final : public QWidget {
  Q_OBJECT

 public:
  explicit CodeSpinEdit(Dialogs& dialogs, QWidget* parent = nullptr);

  QString Text() const;
  /// The value read from the text, unlimited.
  std::int32_t Value() const;
  /// Writes the limited value in decimal.
  void SetValue(std::int64_t value);

  /// Where the two arrow buttons are, in the field's coordinates.
  QRect UpButtonRect() const;
  QRect DownButtonRect() const;

  /// The first auto-repeat step of a held arrow button, and the steps after it.
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 100;

 Q_SIGNALS:
  /// After every change of the text, however made; never for a write that leaves the text as it was.
  void changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  class Editor;
  enum class Arrow { None, Up, Down };

  QStyleOptionSpinBox StyleOption() const;
  Arrow ArrowAt(const QPoint& position) const;
  void Step(int delta);
  void StepPressedArrow();
  void RefuseKey();
  void Leave();
  void StopPressing();

  Dialogs& m_dialogs;
  Editor* m_editor;
  QTimer m_repeat;
  Arrow m_pressed = Arrow::None;
  bool m_pointerOnPressed = false;
};

}  // namespace segcode
