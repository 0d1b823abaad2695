/*
 * Composes the container surface into its own buffer on each paint and draws it unscaled at the
 * origin; the widget's size is fixed to the container's when it is built.
 */
#include "editor/window/preview_widget.h"

#include <QImage>
#include <QPainter>

PreviewWidget::PreviewWidget(const EffectSurfaces& surfaces, QWidget* parent)
    : QWidget(parent), surfaces_(surfaces) {
  setObjectName(QStringLiteral("preview"));
  setFixedSize(surfaces.container.width(), surfaces.container.height());
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewWidget::paintEvent(QPaintEvent*) {
  surfaces_.container.composeInto(picture_);
  // Wraps the buffer without copying; each row is one width of Pixel values.
  const QImage view(reinterpret_cast<const uchar*>(picture_.data()), picture_.width(),
                    picture_.height(), picture_.width() * static_cast<int>(sizeof(Pixel)),
                    QImage::Format_RGB32);
  QPainter(this).drawImage(0, 0, view);
}
