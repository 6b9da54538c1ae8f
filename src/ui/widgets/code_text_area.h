#pragma once

#include <QPlainTextEdit>
#include <QString>

class QMimeData;

namespace segcode {

/// An editable text area of generated code. Whatever copies its selection (Ctrl+C, Ctrl+X, the context menu, a
/// drag) gives plain text alone, every line ending in CR LF, the same text as the page's Copy button.
class CodeTextArea final : public QPlainTextEdit {
  Q_OBJECT

 public:
  using QPlainTextEdit::QPlainTextEdit;

  /// The selected text with every line ending in CR LF; empty when nothing is selected.
  QString SelectedCodeText() const;

 protected:
  QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace segcode
