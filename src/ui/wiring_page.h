#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "core/port_bit_map.h"
#include "storage/settings_file.h"
#include "tab_order.h"

class QComboBox;
class QLineEdit;
class QStyle;

namespace segcode {

/// The wiring page (TabSheet2): the PortBitMap in Edit10 to Edit17 and the register name in Edit19, beside the
/// inert PORTA group and bit numbering.
class WiringPage final : public QWidget {
  Q_OBJECT

 public:
  WiringPage(QStyle* frameStyle, TabOrder& tabOrder, QWidget* parent = nullptr);

  PortBitMap BitMap() const;
  std::string RegisterName() const;

  /// The start-up load: the slot texts as read, each whole.
  void ApplySlots(const StoredSettings& settings);
  /// What the shutdown save writes: the slot texts.
  void StoreSlots(StoredSettings& settings) const;

 private:
  std::array<QLineEdit*, 8> m_wiringEdits{};  // Edit10 .. Edit17: BIT0 .. BIT7
  QLineEdit* m_edit19 = nullptr;
  QComboBox* m_comboBox1 = nullptr;
};

}  // namespace segcode
