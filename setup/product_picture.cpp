/*
 * Draws the installer's product picture at run time on a 260 by 220 transparent pixmap with
 * antialiasing. First comes a rounded case with a stand. Inside a clipped screen rectangle it then
 * paints a sky gradient, a sun, two hills and stars. Last comes a dark frame around the screen.
 */
#include "setup/product_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QPixmap productPicture() {
  constexpr int kWidth = 260;
  constexpr int kHeight = 220;
  QPixmap picture(kWidth, kHeight);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  // The screen's case and its stand.
  painter.setPen(QPen(QColor(40, 50, 80), 2));
  painter.setBrush(QColor(70, 80, 110));
  // The case spans x 6 to 254 and is 168 high. The stand's neck and foot are centred on kWidth /
  // 2.0 = 130 and end at y 210, inside the 220 height.
  painter.drawRoundedRect(QRectF(6, 6, kWidth - 12, 168), 10, 10);
  painter.setBrush(QColor(90, 100, 130));
  painter.drawRect(QRectF(kWidth / 2.0 - 18, 174, 36, 24));
  painter.drawRoundedRect(QRectF(kWidth / 2.0 - 60, 196, 120, 14), 6, 6);

  // The picture on it: an evening sky, a sun and two hills.
  const QRectF screen(20, 20, kWidth - 40, 140);
  // The clip keeps the sun's glow and the hills inside the screen rectangle (x 20 to 240, y 20 to
  // 160). restore() drops the clip, so the frame drawn last lies over the screen's edge.
  painter.save();
  painter.setClipRect(screen);
  QLinearGradient sky(screen.topLeft(), screen.bottomLeft());
  sky.setColorAt(0.0, QColor(30, 60, 160));
  sky.setColorAt(0.6, QColor(240, 140, 90));
  sky.setColorAt(1.0, QColor(255, 210, 120));
  painter.fillRect(screen, sky);
  // The gradient fades to alpha 0 at radius 30, the disc's own radius, so the sun has no hard rim.
  QRadialGradient sun(QPointF(170, 95), 30);
  sun.setColorAt(0.0, QColor(255, 250, 210));
  sun.setColorAt(1.0, QColor(255, 190, 80, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sun);
  painter.drawEllipse(QPointF(170, 95), 30, 30);
  // Each hill's curve runs from the left edge to the right edge, then closes along the screen's
  // bottom. The near hill is painted after the far one so that it covers it.
  QPainterPath far;
  far.moveTo(screen.left(), 130);
  far.cubicTo(80, 90, 130, 120, screen.right(), 105);
  far.lineTo(screen.bottomRight());
  far.lineTo(screen.bottomLeft());
  painter.setBrush(QColor(60, 110, 120));
  painter.drawPath(far);
  QPainterPath near;
  near.moveTo(screen.left(), 150);
  near.cubicTo(90, 115, 160, 160, screen.right(), 135);
  near.lineTo(screen.bottomRight());
  near.lineTo(screen.bottomLeft());
  painter.setBrush(QColor(30, 80, 70));
  painter.drawPath(near);
  // A few stars in the upper sky.
  painter.setBrush(QColor(255, 255, 255, 220));
  for (const QPointF star : {QPointF(40, 32), QPointF(75, 45), QPointF(120, 28), QPointF(205, 40),
                             QPointF(150, 55), QPointF(222, 70)}) {
    painter.drawEllipse(star, 1.6, 1.6);
  }
  painter.restore();
  painter.setPen(QPen(QColor(20, 25, 40), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(screen);
  return picture;
}
