#pragma once

#include <QWidget>
#include <string_view>

#include "core/line_sink.h"
#include "core/pattern_entry.h"
#include "generation_wiring.h"
#include "tab_order.h"
#include "widgets/picture_list.h"

class QToolButton;

namespace segcode {

class CodeTextArea;
class FlatToolBar;

/// One of the three emitters, on the window's inputs.
using CodeEmitter = void (*)(const PatternList& list, const GenerationWiring& wiring, LineSink sink);
void EmitValueFunction(const PatternList& list, const GenerationWiring& wiring, LineSink sink);
void EmitMapArray(const PatternList& list, const GenerationWiring& wiring, LineSink sink);
void EmitPortWrite(const PatternList& list, const GenerationWiring& wiring, LineSink sink);

/// The text of 8-bit lines as a text area shows it: a character the area cannot hold (the byte 0) is left out.
QString ShownText(std::string_view bytes);

/// A code page (a tab page): its tool bar (Generate, Copy, a disabled Save without action), its text area and its
/// emitter. It tells of the Generate and Copy clicks through its signals.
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

  CodePage(const Names& names, const PictureList& pictures, CodeEmitter emitter, TabOrder& tabOrder,
           QWidget* parent = nullptr);

  /// Replaces the text area's text with the emitter's lines, the caret after the last one and nothing selected.
  /// When an entry does not convert, the lines before it are shown and the ConversionError propagates.
  void Generate(const PatternList& list, const GenerationWiring& wiring);
  /// The text area's selected text to the clipboard, every line ending in CR LF; nothing selected changes nothing.
  void Copy() const;

 Q_SIGNALS:
  void generateClicked();
  void copyClicked();

 private:
  void Show(std::string_view bytes);

  CodeEmitter m_emitter;
  FlatToolBar* m_toolBar = nullptr;
  QToolButton* m_generate = nullptr;
  QToolButton* m_copy = nullptr;
  QToolButton* m_save = nullptr;
  CodeTextArea* m_memo = nullptr;
};

}  // namespace segcode
