/*
 * Draws and handles the skinned title strip: TitleButton swaps between its resting and pressed
 * skin pictures and emits clicked only on a release inside itself, while TitleBar hands any other
 * press to the window system's move through a replaceable function.
 */
#include "editor/window/title_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

TitleButton::TitleButton(int index, PictureSource pictures, QWidget* parent)
    : QLabel(parent), index_(index), pictures_(std::move(pictures)) {
  setObjectName(QStringLiteral("Img%1").arg(index));
  setCursor(Qt::PointingHandCursor);
}

void TitleButton::showRestingPicture() {
  setPixmap(pictures_(QStringLiteral("Img%1.gif").arg(index_)));
}

void TitleButton::mousePressEvent(QMouseEvent*) {
  setPixmap(pictures_(QStringLiteral("Img%1.gif").arg(index_ + 3)));
}

void TitleButton::mouseReleaseEvent(QMouseEvent* event) {
  showRestingPicture();
  // Dragging off the button before releasing restores the picture but emits nothing.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

TitleBar::TitleBar(const QString& caption, QWidget* parent)
    : PictureBox(QStringLiteral("titleBar"), parent),
      caption_(caption),
      systemMove_([](QWindow* window) { return window->startSystemMove(); }) {}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  event->accept();
  QWidget* top = window();
  // A window not yet created natively has no handle, so there is nothing to move.
  if (top->windowHandle() == nullptr) return;
  systemMove_(top->windowHandle());
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  // The end of a move; it is not a click on the window behind the bar.
  event->accept();
}

void TitleBar::paintEvent(QPaintEvent* event) {
  PictureBox::paintEvent(event);
  if (!picture().isNull()) return;
  // A skin without a title picture still names the window.
  QPainter painter(this);
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(palette().windowText().color());
  // The caption sits 12 pixels in from the left edge, centred vertically.
  painter.drawText(rect().adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);
}
