/*
 * Fills an RGB32 picture band by band, each band a full-width rectangle.
 */
#include "common/banded_background.h"

#include <QPainter>

QImage bandedBackground(QSize size, int bands, const std::function<QColor(int band)>& colour) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  for (int band = 1; band <= bands; ++band) {
    // Edges are band×height÷bands, so bands meet without gaps: height 150 in 4 bands gives edges
    // 0, 37, 75, 112, 150.
    const int top = (band - 1) * size.height() / bands;
    const int bottom = band * size.height() / bands;
    painter.fillRect(0, top, size.width(), bottom - top, colour(band));
  }
  return image;
}
