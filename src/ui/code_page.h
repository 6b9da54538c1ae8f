#pragma once

#include <string>

#include "core/line_sink.h"
#include "core/pattern_entry.h"
#include "core/port_bit_map.h"
#include "tab_order.h"
#include "widgets/picture_list.h"

class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace segcode {

class FlatToolBar;

/// What the wiring page gives every generation besides the list.
struct GenerationWiring {
  PortBitMap map;
  DisplayMode mode = DisplayMode::Direct;
  std::string registerName;
};

/// One of the three emitters, on the window's inputs.
using CodeEmitter = void (*)(const PatternList& list, const GenerationWiring& wiring, LineSink sink);
void EmitValueFunction(const PatternList& list, const GenerationWiring& wiring, LineSink sink);
void EmitMapArray(const PatternList& list, const GenerationWiring& wiring, LineSink sink);
void EmitPortWrite(const PatternList& list, const GenerationWiring& wiring, LineSink sink);

/// The text of 8-bit lines as a text area shows it: a character the area cannot hold (the byte 0) is left out.
QString ShownText(std::string_view bytes);

/// A code page: its tool bar (Generate, Copy, a disabled Save without action), its text area and its emitter.
class CodePage final {
 public:
  struct Names {
    const char* toolBar;
    const char* generateButton;
    const char* copyButton;
    const char* saveButton;
    const char* memo;
    const char* initialText;
  };

  CodePage(QWidget* page, const Names& names, const PictureList& pictures, CodeEmitter emitter, TabOrder& tabOrder);

  QToolButton* GenerateButton() const { return m_generate; }
  QToolButton* CopyButton() const { return m_copy; }
  QPlainTextEdit* Memo() const { return m_memo; }

  /// Replaces the text area's text with the emitter's lines, the caret after the last one and nothing selected.
  /// When an entry does not convert, the lines before it are shown and the ConversionError propagates.
  void Generate(const PatternList& list, const GenerationWiring& wiring);
  /// The text area's selected text to the clipboard, every line ending in CR LF; nothing selected changes nothing.
  void Copy() const;

 private:
  void Show(std::string_view bytes);

  CodeEmitter m_emitter;
  FlatToolBar* m_toolBar = nullptr;
  QToolButton* m_generate = nullptr;
  QToolButton* m_copy = nullptr;
  QToolButton* m_save = nullptr;
  QPlainTextEdit* m_memo = nullptr;
};

}  // namespace segcode
