#pragma once

#include <functional>

class QWidget;

namespace segcode {

/// How a part of the window tells the window's tab order about a control: `widget` is the `order`-th stop below
/// `parent` (a container, or a tab page's control).
using TabStopSink = std::function<void(QWidget* parent, int order, QWidget* widget)>;

}  // namespace segcode
