#pragma once

#include <array>
#include <string>

#include "core/generation_inputs.h"
#include "storage/settings_file.h"
#include "tab_order.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QStyle;
class QWidget;

namespace segcode {

/// The wiring page (TabSheet2) with the two polarity buttons: the PortBitMap in Edit10 to Edit17, the register name
/// in Edit19, and the DisplayMode, for the generations and for the settings file.
class WiringPage final {
 public:
  /// Builds the three group boxes on `page`; the polarity buttons belong to the indicator area.
  WiringPage(QWidget* page, QStyle* frameStyle, QRadioButton* noInvert, QRadioButton* invert, TabOrder& tabOrder);

  PortBitMap BitMap() const;
  std::string RegisterName() const;
  /// Inverse exactly when RadioButtonInvert is selected; Direct also when neither button is.
  DisplayMode Mode() const;
  /// Everything a generation takes from this page.
  GenerationInputs Wiring() const;

  /// What the shutdown save writes: the slot texts and whether each polarity button is selected.
  StoredSettings Settings() const;
  /// The start-up load: the slot texts as read, then Invert, then NOInvert applied to their buttons.
  void ApplySettings(const StoredSettings& settings);

 private:
  QRadioButton* m_radioButtonNoInvert;
  QRadioButton* m_radioButtonInvert;
  std::array<QLineEdit*, 8> m_wiringEdits{};  // Edit10 .. Edit17: BIT0 .. BIT7
  QLineEdit* m_edit19 = nullptr;
  QComboBox* m_comboBox1 = nullptr;
};

}  // namespace segcode
