#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/pattern_entry.h"
#include "core/segment_state.h"

class QLineEdit;

namespace segcode {

class CodeSpinEdit;
class Dialogs;
class SegmentPanel;

/// The controls of the indicator editor; the window builds them, the editor works on them.
struct IndicatorControls {
  std::array<SegmentPanel*, kSegmentCount> panels{};  // PanelA .. PanelH
  QLineEdit* echo = nullptr;                          // Edit1
  CodeSpinEdit* code = nullptr;                       // SpinEdit1
};

/// What the echo field shows for a code: a blank and the code's character, with a visible stand-in for the codes
/// that have no printable character; the blank alone for 0.
QString ShownEcho(std::int64_t code);

/// The indicator editor: the segment state on the eight panels, the code field with its echo, adding the pattern
/// to the list and recalling a list entry into the editor.
class IndicatorEditor final {
 public:
  using ListAppender = std::function<void(PatternEntry)>;

  /// Puts the panels in their creation look. `appendEntry` appends one line to the pattern list.
  IndicatorEditor(const IndicatorControls& controls, Dialogs& dialogs, QString applicationTitle,
                  ListAppender appendEntry);

  /// A click on a segment panel: toggles the segment, then refreshes.
  void SegmentClick(Segment segment);
  /// Sets all eight panels, a to h, to the look of their segment.
  void Refresh();
  /// All segments dark, then a refresh.
  void Clear();
  /// Appends the pattern under the code read from the code field; a negative code is refused with a message.
  void Add();
  /// Shows the echo of the code field's text; an empty text leaves the echo as it was.
  void UpdateEcho();
  /// Loads a list entry into the editor unless a segment is lit. Throws ConversionError, before anything
  /// changes, when the entry's code is not a number.
  void RecallEntry(std::string_view entry);

  const SegmentState& State() const { return m_state; }

 private:
  IndicatorControls m_controls;
  Dialogs& m_dialogs;
  QString m_applicationTitle;
  ListAppender m_appendEntry;
  SegmentState m_state;
};

}  // namespace segcode
