/*
 * Connects each picture button's press, move and release signals to one bar, which keeps four
 * one-pixel line widgets per button as its frame. A press shows a sunken frame and records
 * buttonPressed_. A move inside shows a raised frame and a move outside hides it. A release inside
 * after a press hides the frame, lets pending events run on the frame clock, then calls the
 * command once with busy_ set, so moves are ignored meanwhile.
 */
#include "editor/window/picture_button_bar.h"

#include <QWidget>

#include "editor/window/picture_button.h"
#include "formats/skin_colors.h"
#include "platform/clock/frame_clock.h"

namespace {

void paintLine(QWidget* line, Colour colour) {
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, QColor(redOf(colour), greenOf(colour), blueOf(colour)));
  line->setPalette(palette);
}

}  // namespace

PictureButtonBar::PictureButtonBar(const SkinColors& colors, FrameClock& clock, Command command,
                                   QObject* parent)
    : QObject(parent), colors_(colors), clock_(clock), command_(std::move(command)) {}

void PictureButtonBar::add(PictureButton* button) {
  // The button's index picks its slot, so it must be below kPictureButtonCount; a later button
  // with the same index takes the slot.
  buttons_[static_cast<std::size_t>(button->index())] = button;
  connect(button, &PictureButton::mouseDown, this, [this](int i) { pressed(i); });
  connect(button, &PictureButton::mouseMoved, this,
          [this](int i, bool inside) { moved(i, inside); });
  connect(button, &PictureButton::mouseUp, this,
          [this](int i, bool inside) { released(i, inside); });
}

void PictureButtonBar::layOutBorders() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    PictureButton* button = buttons_[i];
    if (button == nullptr) continue;
    Border& border = borders_[i];
    for (QWidget*& line : border.lines) {
      if (line == nullptr) {
        // Lines are siblings of the button, so they can sit outside its rectangle, and mouse
        // events pass through them to the buttons.
        line = new QWidget(button->parentWidget());
        line->setObjectName(QStringLiteral("ButtonLine%1").arg(i));
        line->setAutoFillBackground(true);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
      }
      line->hide();
    }
    // The lines lie just outside the button: left and top one pixel before it, right and
    // bottom just after it, the right and bottom ones a pixel longer to close the corner.
    const QRect b = button->geometry();
    // For a button at (10, 20) sized 30x15: left line at x 9 from y 19, 16 high; right at x 40, 17
    // high; top at y 19 from x 9, 31 wide; bottom at y 35, 32 wide.
    border.lines[0]->setGeometry(b.x() - 1, b.y() - 1, 1, b.height() + 1);
    border.lines[1]->setGeometry(b.x() + b.width(), b.y() - 1, 1, b.height() + 2);
    border.lines[2]->setGeometry(b.x() - 1, b.y() - 1, b.width() + 1, 1);
    border.lines[3]->setGeometry(b.x() - 1, b.y() + b.height(), b.width() + 2, 1);
  }
}

bool PictureButtonBar::borderShown(int index) const {
  const QWidget* line = borders_[static_cast<std::size_t>(index)].lines[0];
  return line != nullptr && !line->isHidden();
}

bool PictureButtonBar::borderSunken(int index) const {
  return borders_[static_cast<std::size_t>(index)].sunken;
}

void PictureButtonBar::showBorder(int index, bool visible) {
  for (QWidget* line : borders_[static_cast<std::size_t>(index)].lines) {
    if (line == nullptr) continue;
    line->setVisible(visible);
    if (visible) line->raise();
  }
}

void PictureButtonBar::colourBorder(int index, bool sunken) {
  Border& border = borders_[static_cast<std::size_t>(index)];
  border.sunken = sunken;
  // Before layOutBorders has created the lines, only the sunken flag is recorded.
  if (border.lines[0] == nullptr) return;
  // Sunken: dark on the left and top, light on the right and bottom; raised the other way.
  const Colour leftTop = sunken ? colors_.borderDark : colors_.borderLight;
  const Colour rightBottom = sunken ? colors_.borderLight : colors_.borderDark;
  paintLine(border.lines[0], leftTop);
  paintLine(border.lines[2], leftTop);
  paintLine(border.lines[1], rightBottom);
  paintLine(border.lines[3], rightBottom);
}

void PictureButtonBar::pressed(int index) {
  colourBorder(index, true);
  showBorder(index, true);
  buttons_[static_cast<std::size_t>(index)]->setPressedLook(true);
  buttonPressed_ = true;
}

void PictureButtonBar::moved(int index, bool inside) {
  if (busy_) return;
  if (!inside) {
    showBorder(index, false);
    return;
  }
  colourBorder(index, false);
  showBorder(index, true);
}

void PictureButtonBar::released(int index, bool inside) {
  PictureButton* button = buttons_[static_cast<std::size_t>(index)];
  button->setPressedLook(false);
  colourBorder(index, false);
  if (!inside) {
    // The pointer left the button before the release: the press is given up.
    showBorder(index, false);
    buttonPressed_ = false;
    return;
  }
  showBorder(index, true);
  // A release inside with no press recorded only shows the raised frame. Every release clears
  // buttonPressed_, so each press runs the command at most once.
  if (!buttonPressed_) return;
  buttonPressed_ = false;
  busy_ = true;
  showBorder(index, false);
  clock_.letPendingEventsRun();
  command_(index);
  busy_ = false;
}
