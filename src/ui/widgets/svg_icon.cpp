#include "svg_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace segcode {
namespace {

class SvgIconEngine final : public QIconEngine {
 public:
  explicit SvgIconEngine(QString resource) : m_resource(std::move(resource)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    const QSize pixels = size * scale;
    const QString key = QStringLiteral("segcode-svg:%1:%2x%3:%4")
                            .arg(m_resource)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(mode == QIcon::Disabled ? 1 : 0);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
      return pixmap;
    }
    pixmap = QPixmap(pixels);
    pixmap.fill(Qt::transparent);
    {
      QSvgRenderer renderer(m_resource);
      QPainter painter(&pixmap);
      renderer.render(&painter);
    }
    if (mode == QIcon::Disabled) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pixmap = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }
    pixmap.setDevicePixelRatio(scale);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QIconEngine* clone() const override { return new SvgIconEngine(m_resource); }
  QString key() const override { return QStringLiteral("segcode-svg"); }

 private:
  QString m_resource;
};

}  // namespace

QIcon SvgIcon(const QString& resource) {
  return QIcon(new SvgIconEngine(resource));
}

}  // namespace segcode
