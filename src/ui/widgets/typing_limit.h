#pragma once

class QLineEdit;

namespace segcode {

/// Limits what the user can type or paste into `edit` to `maxLength` characters, while text the program puts
/// there with setText() shows whole. A longer text may still be shortened by the user, never lengthened.
void LimitTyping(QLineEdit* edit, int maxLength);

}  // namespace segcode
