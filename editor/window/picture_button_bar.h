#pragma once

// PictureButtonBar: the twenty picture buttons of the editor window together — the four frame
// lines around each button that give it a raised look under the mouse and a sunken one while
// pressed, in the skin's two border colours, and the press / release protocol that runs a
// button's command: a release over the button that was pressed runs its command once, with
// the hover looks suspended while it runs. What a command does is the window's business.

#include <QObject>

#include <array>
#include <functional>

#include "formats/picture_button_id.h"
#include "platform/raster/colour.h"

class FrameClock;
class PictureButton;
class QWidget;
struct SkinColors;

class PictureButtonBar : public QObject {
  Q_OBJECT

 public:
  using Command = std::function<void(int index)>;

  PictureButtonBar(const SkinColors& colors, FrameClock& clock, Command command,
                   QObject* parent = nullptr);

  // Takes a button into the bar (by its index) and connects its mouse reports.
  void add(PictureButton* button);
  PictureButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  PictureButton* button(PictureButtonId id) const { return button(indexOf(id)); }

  // Creates the frame lines of every button in the button's container and places them around
  // it, hidden. Done once the buttons have their final places.
  void layOutBorders();
  // Whether the frame of button `index` shows, and whether it looks sunken.
  bool borderShown(int index) const;
  bool borderSunken(int index) const;

  bool busy() const { return busy_; }

 private:
  struct Border {
    std::array<QWidget*, 4> lines{};  // left, right, top, bottom
    bool sunken = false;
  };
  void pressed(int index);
  void moved(int index, bool inside);
  void released(int index, bool inside);
  void showBorder(int index, bool visible);
  void colourBorder(int index, bool sunken);

  const SkinColors& colors_;
  FrameClock& clock_;
  Command command_;
  std::array<PictureButton*, kPictureButtonCount> buttons_{};
  std::array<Border, kPictureButtonCount> borders_{};
  bool buttonPressed_ = false;
  bool busy_ = false;
};
