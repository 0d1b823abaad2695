/*
 * Paints a stored pixmap over the frame's auto-filled background, either at the origin or scaled
 * to the whole rect, and repaints whenever a new picture is set.
 */
#include "editor/window/picture_box.h"

#include <QPainter>

PictureBox::PictureBox(const QString& name, QWidget* parent, Fit fit) : QFrame(parent), fit_(fit) {
  setObjectName(name);
  setAutoFillBackground(true);
}

void PictureBox::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (fit_ == Fit::Stretch) {
    painter.drawPixmap(rect(), picture_);
  } else {
    painter.drawPixmap(0, 0, picture_);
  }
}
