/*
 * Draws a caption and a frame whose look is Plain, Raised or Sunken, and moves between these looks
 * on mouse enter, leave, press and release. setText sizes the widget from the caption, and
 * labelRect and placeLabelAt use the same margin so that the caption sits exactly where it is
 * placed.
 */
#include "common/text_button.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kShadow(128, 128, 128);
const QColor kLight(255, 255, 255);

}  // namespace

TextButton::TextButton(const QString& text, const QFont& font, QColor normalText, QWidget* parent)
    : QWidget(parent), normalText_(normalText) {
  setFont(font);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setText(text);
}

void TextButton::setText(const QString& text) {
  text_ = text;
  setAccessibleName(text.trimmed());
  const QFontMetrics metrics(font());
  // Blanks at either end are part of the caption and widen the button, as a label's do.
  const QSize label(metrics.horizontalAdvance(text), metrics.height());
  // The extra 2 pixels make room for the frame. For a caption 40 pixels wide and a margin of 5,
  // the button is 52 wide, and labelRect gives x 5 to 44, exactly 40 pixels.
  resize(label.width() + 2 * kTextButtonMargin + 2, label.height() + 2 * kTextButtonMargin + 2);
  update();
}

QRect TextButton::labelRect() const {
  return rect().adjusted(kTextButtonMargin, kTextButtonMargin, -kTextButtonMargin - 2,
                         -kTextButtonMargin - 2);
}

void TextButton::placeLabelAt(QPoint topLeft) {
  // The label starts one margin inside the button, so the button is moved up and left by that
  // margin.
  move(topLeft - QPoint(kTextButtonMargin, kTextButtonMargin));
}

void TextButton::setLook(Look look) {
  // Returning early skips a repaint when the look has not changed.
  if (look_ == look) return;
  look_ = look;
  update();
}

void TextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect label = labelRect();
  painter.setPen(look_ == Look::Plain ? normalText_ : kTextButtonHoverText);
  painter.setFont(font());
  painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text_);
  if (look_ == Look::Plain) return;

  const bool raised = look_ == Look::Raised;
  const QColor topLeft = raised ? kLight : kShadow;
  const QColor bottomRight = raised ? kShadow : kLight;
  const int left = 0;
  const int top = 0;
  // With the 40-pixel example, right is 49 and the bottom line runs to 50, inside the 52-pixel
  // width.
  const int right = label.right() + kTextButtonMargin;
  const int bottom = label.bottom() + kTextButtonMargin;
  painter.setPen(topLeft);
  painter.drawLine(left, top, right, top);
  painter.drawLine(left, top, left, bottom);
  painter.setPen(bottomRight);
  // The bottom and right lines run one pixel further, closing the corner.
  painter.drawLine(left, bottom, right + 1, bottom);
  painter.drawLine(right, top, right, bottom + 1);
}

void TextButton::enterEvent(QEnterEvent*) {
  setLook(Look::Raised);
}

void TextButton::leaveEvent(QEvent*) {
  setLook(Look::Plain);
}

void TextButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  setLook(Look::Sunken);
}

void TextButton::mouseReleaseEvent(QMouseEvent* event) {
  // Only a release that ends a left press acts here; clicked() is sent only when the pointer is
  // still inside.
  if (event->button() != Qt::LeftButton || look_ != Look::Sunken) return;
  const bool inside = rect().contains(event->position().toPoint());
  setLook(inside ? Look::Raised : Look::Plain);
  if (inside) emit clicked();
}
