/*
 * Draws a command button and turns raw mouse events into signals tagged with the button's index.
 * With a pixmap it paints only that; without one it paints a filled face whose light and dark
 * edges swap while pressed. Move and release signals say whether the pointer lies inside the
 * button's rect, and leaving the widget reports a move outside.
 */
#include "editor/window/picture_button.h"

#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(int index, const QString& label, QWidget* parent)
    : QWidget(parent), index_(index), label_(label) {
  setObjectName(QStringLiteral("pictureButton%1").arg(index));
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  // Mouse tracking delivers moves even without a held button, so hovering alone can show the
  // frame.
  setMouseTracking(true);
}

void PictureButton::setPressedLook(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  update();
}

void PictureButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.isNull()) {
    painter.drawPixmap(0, 0, picture_);
    return;
  }
  const QRect box = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(box, palette().button());
  painter.setPen(pressed_ ? palette().dark().color() : palette().light().color());
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(pressed_ ? palette().light().color() : palette().dark().color());
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
  painter.setPen(palette().buttonText().color());
  // While pressed, the label shifts one pixel right and down, as on a sunken face.
  painter.drawText(box.translated(pressed_ ? 1 : 0, pressed_ ? 1 : 0),
                   Qt::AlignCenter | Qt::TextWordWrap, label_);
}

void PictureButton::mousePressEvent(QMouseEvent*) {
  emit mouseDown(index_);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(index_, rect().contains(event->position().toPoint()));
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp(index_, rect().contains(event->position().toPoint()));
}

void PictureButton::leaveEvent(QEvent*) {
  // Without a button held, leaving the button is a move outside it.
  emit mouseMoved(index_, false);
}
