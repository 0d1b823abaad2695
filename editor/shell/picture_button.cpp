/*
 * Draws a filled button with a one-pixel bevel whose light and dark edges swap when pressed.
 * Left-button presses and releases become signals carrying the button's index. The pressed look
 * changes only through setPressedLook, so the window decides when it shows.
 */
#include "editor/shell/picture_button.h"

#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(int index, const QString& label, QWidget* parent)
    : QWidget(parent), index_(index), label_(label) {
  setObjectName(QStringLiteral("Picbtn%1").arg(index));
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::setPressedLook(bool pressed) {
  // An unchanged state returns early, so no repaint is scheduled.
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Shrunk by one pixel so that the right and bottom lines fall inside the widget.
  const QRect box = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(box, palette().button());
  painter.setPen(pressed_ ? palette().dark().color() : palette().light().color());
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(pressed_ ? palette().light().color() : palette().dark().color());
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
  painter.setPen(palette().buttonText().color());
  // When pressed, the label shifts one pixel right and down to match the sunken bevel.
  painter.drawText(box.translated(pressed_ ? 1 : 0, pressed_ ? 1 : 0),
                   Qt::AlignCenter | Qt::TextWordWrap, label_);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  // Other buttons emit nothing.
  if (event->button() != Qt::LeftButton) return;
  emit mouseDown(index_);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  emit mouseUp(index_);
}
