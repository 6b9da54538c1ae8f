/*
 * Holds the state of the eight segments and mirrors it on the panels. Clicks, clearing and
 * recalling replace the state first and then call Refresh, which redraws every panel from it, so
 * the panels hold no state of their own. Until the first refresh they keep the creation look set
 * by the constructor. The code is not cached either: it is read from its field whenever a pattern
 * is added or the echo updated.
 */
#include "indicator_editor.h"

#include <QLineEdit>
#include <QPalette>
#include <utility>

#include "dialogs.h"
#include "widgets/code_spin_edit.h"
#include "widgets/segment_panel.h"
#include "widgets/text_codec.h"

namespace segcode {
namespace {

// How a segment panel looks: its background and its two bevels.
struct SegmentLook {
  QColor color;
  Bevel inner;
  Bevel outer;
};

const SegmentLook kLitLook = {QColor(0, 255, 0), Bevel::Lowered, Bevel::Lowered};
const SegmentLook kDarkLook = {QColor(0, 128, 0), Bevel::Raised, Bevel::Raised};

// From the window's creation to the first refresh; PanelA alone has a double raised border.
SegmentLook CreationLook(Segment segment, const QPalette& palette) {
  return {palette.color(QPalette::Button), segment == Segment::a ? Bevel::Raised : Bevel::None, Bevel::Raised};
}

void ApplyLook(SegmentPanel* panel, const SegmentLook& look) {
  panel->SetColor(look.color);
  panel->SetInnerBevel(look.inner);
  panel->SetOuterBevel(look.outer);
}

}  // namespace

QString ShownEcho(std::int64_t code) {
  const std::string echo = CharacterEcho(code);
  // Unsigned, because codes from 128 up would be negative in a signed char and pass the test for
  // control characters below.
  const auto byte = static_cast<unsigned char>(echo[1]);
  if (byte == 0) {
    return QStringLiteral(" ");
  }
  if (byte < 32) {
    // Code 10, for example, shows as a blank and U+240A, since 0x2400 + 10 = 0x240A.
    return QStringLiteral(" ") + QChar(0x2400 + byte);  // the control pictures, U+2401 to U+241F
  }
  if (byte == 127) {
    return QStringLiteral(" ") + QChar(0x2421);  // the symbol for delete
  }
  if (byte == 152) {
    return QStringLiteral(" ") + QChar(0xFFFD);  // no character at all in the code page
  }
  return ToQString(echo);
}

IndicatorEditor::IndicatorEditor(const IndicatorControls& controls, Dialogs& dialogs, QString applicationTitle,
                                 ListAppender appendEntry)
    : m_controls(controls),
      m_dialogs(dialogs),
      m_applicationTitle(std::move(applicationTitle)),
      m_appendEntry(std::move(appendEntry)) {
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    ApplyLook(m_controls.panels[i], CreationLook(static_cast<Segment>(i), m_controls.panels[i]->palette()));
  }
}

void IndicatorEditor::SegmentClick(Segment segment) {
  m_state = ToggleSegment(m_state, segment);
  Refresh();
}

void IndicatorEditor::Refresh() {
  for (std::size_t i = 0; i < kSegmentCount; ++i) {
    ApplyLook(m_controls.panels[i], m_state.lit[i] ? kLitLook : kDarkLook);
  }
}

void IndicatorEditor::Clear() {
  m_state = ClearSegments(m_state);
  Refresh();
}

void IndicatorEditor::Add() {
  const std::int32_t code = m_controls.code->Value();
  // Zero is accepted; a negative value leaves here before an entry is made, so the list stays as
  // it was.
  if (code < 0) {
    m_dialogs.Beep();
    m_controls.code->setFocus();
    m_dialogs.ShowMessage(m_applicationTitle,
                          QStringLiteral("Введите символ или его код ANSI, который будет характеризовать выбраный "
                                         "Вами набор сесментов.\nНапример: 1"));
    return;
  }
  m_appendEntry(MakePatternEntry(code, m_state));
}

void IndicatorEditor::UpdateEcho() {
  if (m_controls.code->Text().isEmpty()) {
    return;
  }
  m_controls.echo->setText(ShownEcho(m_controls.code->Value()));
}

void IndicatorEditor::RecallEntry(std::string_view entry) {
  const std::optional<RecalledPattern> recalled = RecallPatternEntry(entry, m_state);
  if (!recalled) {
    return;
  }
  // Field and state change only after the entry has been fully decoded, so a conversion error
  // above leaves both as they were.
  m_controls.code->SetValue(recalled->code);
  m_state = recalled->state;
  Refresh();
}

}  // namespace segcode
