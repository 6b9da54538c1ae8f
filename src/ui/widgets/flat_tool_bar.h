#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

class QFrame;
class QToolButton;

namespace segcode {

/// A strip of flat picture buttons at fixed places with a thin etched line along its top edge.
/// Neither the strip nor its buttons are tab stops.
class FlatToolBar final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kButtonTop = 2;
  static constexpr int kButtonHeight = 22;

  explicit FlatToolBar(QWidget* parent = nullptr);

  /// A flat button showing its picture with the caption to the picture's right.
  QToolButton* AddButton(const QString& name, const QString& caption, const QIcon& icon, int left, int width);
  /// A gap with a thin vertical line in its middle.
  QFrame* AddSeparator(const QString& name, int left, int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace segcode
