#pragma once

#include <QGroupBox>
#include <QString>
#include <array>
#include <memory>

#include "core/port_bit_map.h"
#include "core/segment_state.h"
#include "indicator_editor.h"
#include "storage/settings_file.h"
#include "tab_order.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStyle;

namespace segcode {

class CodeSpinEdit;
class Dialogs;
class IndicatorBox;
class SegmentPanel;

/// The indicator area (GroupBox2): the navy box with the eight segment panels, the polarity group, the echo field
/// Edit1, the code field SpinEdit1 and the two buttons, with the editor that works on them. It tells what the user
/// did through its signals and changes nothing itself.
class IndicatorPanel final : public QGroupBox {
  Q_OBJECT

 public:
  /// `appendEntry` appends one line to the pattern list.
  IndicatorPanel(QStyle* frameStyle, Dialogs& dialogs, const QString& applicationTitle,
                 IndicatorEditor::ListAppender appendEntry, TabOrder& tabOrder, QWidget* parent);
  ~IndicatorPanel() override;

  IndicatorEditor& Editor() { return *m_editor; }

  /// Inverse exactly when RadioButtonInvert is selected; Direct also when neither button is.
  DisplayMode Mode() const;

  /// The start-up load: the Invert flag applied to RadioButtonInvert, then NOInvert to RadioButtonNoInvert.
  void ApplyPolarityFlags(const StoredSettings& settings);
  /// What the shutdown save writes: whether each polarity button is selected.
  void StorePolarityFlags(StoredSettings& settings) const;

 Q_SIGNALS:
  void segmentClicked(Segment segment);
  /// A click on the navy box outside the panels.
  void indicatorBoxClicked();
  void addClicked();
  void clearClicked();
  void codeChanged();
  void echoChanged();

 private:
  void CreateIndicator(QStyle* frameStyle, TabOrder& tabOrder);
  void CreatePolarityGroup(QStyle* frameStyle, TabOrder& tabOrder);
  void CreateCodeControls(Dialogs& dialogs, TabOrder& tabOrder);

  IndicatorBox* m_groupBoxLED = nullptr;
  std::array<SegmentPanel*, kSegmentCount> m_panels{};  // PanelA .. PanelH
  QRadioButton* m_radioButtonNoInvert = nullptr;
  QRadioButton* m_radioButtonInvert = nullptr;
  QLineEdit* m_edit1 = nullptr;
  CodeSpinEdit* m_spinEdit1 = nullptr;
  QPushButton* m_bitBtn1 = nullptr;
  QPushButton* m_bitBtn2 = nullptr;
  std::unique_ptr<IndicatorEditor> m_editor;
};

}  // namespace segcode
