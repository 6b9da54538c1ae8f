#pragma once

#include <span>
#include <vector>

class QRadioButton;
class QWidget;

namespace segcode {

/// The window's Tab order, given per container: each control is the n-th stop of its parent, and a container's
/// own stops come right after it in the chain.
class TabOrder final {
 public:
  /// Registers `widget` as the `order`-th tab stop below `parent` (a container or a tab page's control).
  void Add(QWidget* parent, int order, QWidget* widget);

  /// Chains the registered stops below `root` that can take the focus, depth first, each container's by order.
  void Apply(QWidget* root) const;

 private:
  struct Stop {
    QWidget* parent;
    int order;
    QWidget* widget;
  };

  void Collect(QWidget* node, std::vector<QWidget*>& chain) const;

  std::vector<Stop> m_stops;
};

/// Of a group of radio buttons only the selected one is a Tab stop; with none selected, all are.
void KeepOnlySelectedRadioAsTabStop(std::span<QRadioButton* const> group);

}  // namespace segcode
