/*
 * Supplies icons through a QIconEngine that makes a pixmap only when one is asked for. paint() and
 * pixmap() both lead to scaledPixmap(), which looks in QPixmapCache first. On a miss
 * PictureImage() provides the pixels, from the built-in table if it has the picture at that size,
 * otherwise by rendering the SVG.
 */
#include "svg_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <array>
#include <cstdint>
#include <string_view>

#include "svg_render.h"

namespace segcode {
namespace {

// The pictures as the window shows them at its usual scale, drawn from the same SVG when the program was built.
constexpr int kPrerenderedSide = SEGCODE_PRERENDERED_ICON_SIDE;
// The pixels are premultiplied ARGB words, row after row without padding, the layout
// PrerenderedPicture() declares to QImage.
struct StoredPicture {
  std::string_view resource;
  std::array<std::uint32_t, kPrerenderedSide * kPrerenderedSide> pixels;
};
constexpr StoredPicture kPrerendered[] = {
#include "prerendered_icons.inc"
};

QImage PictureImage(const QString& resource, const QSize& pixels) {
  if (pixels == QSize(kPrerenderedSide, kPrerenderedSide)) {
    if (QImage image = PrerenderedPicture(resource); !image.isNull()) {
      return image;
    }
  }
  return RenderSvgPicture(resource, pixels);
}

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
    // A 16 by 16 request at scale 2 gives a picture of 32 by 32 pixels.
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
    pixmap = QPixmap::fromImage(PictureImage(m_resource, pixels));
    // Only the disabled form differs; the other modes share the plain picture, hence the single 0
    // or 1 in the key.
    if (mode == QIcon::Disabled) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pixmap = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }
    // Set last, on whichever pixmap the style returned, so that 32 pixels at scale 2 measure 16
    // units.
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

QImage PrerenderedPicture(const QString& resource) {
  for (const StoredPicture& picture : kPrerendered) {
    if (resource == QLatin1StringView(picture.resource.data(), static_cast<qsizetype>(picture.resource.size()))) {
      // This QImage constructor does not copy the pixels; the buffer must outlive the image, which
      // the static table does.
      return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), kPrerenderedSide, kPrerenderedSide,
                    QImage::Format_ARGB32_Premultiplied);
    }
  }
  return {};
}

QIcon SvgIcon(const QString& resource) {
  // QIcon takes ownership of the engine.
  return QIcon(new SvgIconEngine(resource));
}

}  // namespace segcode
