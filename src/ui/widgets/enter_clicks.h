#pragma once

class QAbstractButton;

namespace segcode {

/// Enter (either key) on `button` while it has the focus clicks it, as Space does. The button need not be a
/// dialog's default button, whose look would change.
void ClickOnEnter(QAbstractButton* button);

}  // namespace segcode
