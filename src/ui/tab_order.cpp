/*
 * Registered stops form one flat list, which is read as a tree through the parent pointers:
 * applying the order walks it from a root, gathers a single chain and links neighbours pairwise.
 * Stops registered after that stay out of the chain until it is applied again.
 */
#include "tab_order.h"

#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <iterator>

namespace segcode {

void TabOrder::Add(QWidget* parent, int order, QWidget* widget) {
  m_stops.push_back({parent, order, widget});
}

void TabOrder::Collect(QWidget* node, std::vector<QWidget*>& chain) const {
  std::vector<Stop> children;
  std::copy_if(m_stops.begin(), m_stops.end(), std::back_inserter(children),
               [node](const Stop& stop) { return stop.parent == node; });
  // Stops with an equal order keep the sequence in which they were registered.
  std::stable_sort(children.begin(), children.end(), [](const Stop& a, const Stop& b) { return a.order < b.order; });
  for (const Stop& child : children) {
    // A page control takes the focus on its tab row; chaining the compound widget itself would drag its pages'
    // controls along with it.
    auto* pages = qobject_cast<QTabWidget*>(child.widget);
    QWidget* target = pages != nullptr ? pages->tabBar() : child.widget;
    if (target->focusPolicy() != Qt::NoFocus) {
      chain.push_back(target);
    }
    // Runs even when the child itself takes no focus, so a plain container still contributes its
    // stops.
    Collect(child.widget, chain);
  }
}

void TabOrder::Apply(QWidget* root) const {
  std::vector<QWidget*> chain;
  Collect(root, chain);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    QWidget::setTabOrder(chain[i - 1], chain[i]);
  }
}

void KeepOnlySelectedRadioAsTabStop(std::span<QRadioButton* const> group) {
  const bool none =
      std::none_of(group.begin(), group.end(), [](const QRadioButton* radio) { return radio->isChecked(); });
  for (QRadioButton* radio : group) {
    // Click focus rather than none keeps an unselected button clickable.
    radio->setFocusPolicy(radio->isChecked() || none ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

}  // namespace segcode
