#pragma once

#include <QWidget>
#include <string_view>

#include "core/emitters.h"
#include "core/generation_inputs.h"
#include "core/pattern_entry.h"
#include "tab_order.h"
#include "widgets/picture_list.h"

class QToolButton;

namespace segcode {

class CodeTextArea;
class FlatToolBar;

/// The text of 8-bit lines as a text area shows it: a character the area cannot hold (the byte 0) is left out.
QString ShownText(std::string_view bytes);

/// A code page (a tab page): its tool bar (Generate, Copy, a disabled Save without action), its text area and its
/// text's format. It tells of the Generate and Copy clicks through its signals.
class CodePage final : public QWidget {
  Q_OBJECT

 public:
  struct Names {
    const char* page;
    const char* toolBar;
    const char* generateButton;
    const char* copyButton;
    const char* saveButton;
    const char* memo;
    const char* initialText;
  };

  CodePage(const Names& names, const PictureList& pictures, CodeFormat format, TabOrder& tabOrder,
           QWidget* parent = nullptr);

  /// Replaces the text area's text with the generated lines, the caret after the last one and nothing selected.
  /// When an entry does not convert, the lines before it are shown and the ConversionError propagates.
  void Generate(const PatternList& list, const GenerationInputs& inputs);
  /// The text area's selected text to the clipboard, every line ending in CR LF; nothing selected changes nothing.
  void Copy() const;

 Q_SIGNALS:
  void generateClicked();
  void copyClicked();

 private:
  void Show(std::string_view bytes);

  CodeFormat m_format;
  FlatToolBar* m_toolBar = nullptr;
  QToolButton* m_generate = nullptr;
  QToolButton* m_copy = nullptr;
  QToolButton* m_save = nullptr;
  CodeTextArea* m_memo = nullptr;
};

}  // namespace segcode
