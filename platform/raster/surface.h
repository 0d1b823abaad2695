#pragma once

// Surface: one drawing surface of the preview (a picture box), with a persistent image and a
// screen image. With persistent drawing on, draws go to the persistent image and the screen
// shows it; with it off, draws go to the screen only and the persistent image keeps the old
// picture until a repaint copies it back. A surface also carries its drawing state (colours,
// font, line width, character extra) and its place in its container. It paints nothing itself:
// a SurfaceStack composes what is visible.

#include <string>

#include "platform/raster/colour.h"
#include "platform/raster/pixel_image.h"
#include "platform/raster/text_font.h"

// What the screen shows when persistent drawing is switched back on.
enum class ScreenUpdate {
  // The persistent image, at once.
  ShowPersistent,
  // What was drawn to the screen stays until the next repaint, as a picture box keeps its
  // screen when its redraw mode changes; draws meanwhile go to the persistent image unseen.
  KeepUntilRepaint,
};

class Surface {
 public:
  Surface(std::string name, int width, int height, Colour back = kWindowColour);
  // A surface whose images have a raster scale (pixel_image.h): its coordinates and sizes are
  // logical, its pictures finer.
  Surface(std::string name, int width, int height, Colour back, RasterScale scale);

  const std::string& name() const { return name_; }
  int width() const { return persistent_.width(); }
  int height() const { return persistent_.height(); }
  // Changes the size of both images; what was drawn stays at the top left and the new area
  // takes the back colour.
  void resize(int width, int height);

  int left() const { return left_; }
  int top() const { return top_; }
  void moveTo(int left, int top) {
    left_ = left;
    top_ = top;
  }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  bool persistent() const { return persistentDrawing_; }
  // Switching persistent drawing off keeps the picture on the screen; switching it on shows
  // the persistent image again, or keeps the screen until the next repaint.
  void setPersistent(bool on, ScreenUpdate update = ScreenUpdate::ShowPersistent);

  // Where drawing goes: the persistent image with persistent drawing on, else the screen.
  PixelImage& canvas() { return persistentDrawing_ ? persistent_ : screen_; }
  const PixelImage& canvas() const { return persistentDrawing_ ? persistent_ : screen_; }
  // What the screen shows.
  const PixelImage& screen() const { return screenKept_ ? screen_ : canvas(); }
  const PixelImage& persistentImage() const { return persistent_; }
  PixelImage& persistentImage() { return persistent_; }

  // The screen shows the persistent image again.
  void repaint();
  // Fills the canvas with the back colour.
  void clear();

  Colour backColour() const { return back_; }
  // Setting the back colour clears the surface to it, as a picture box does.
  void setBackColour(Colour colour);
  Colour foreColour() const { return fore_; }
  void setForeColour(Colour colour) { fore_ = colour; }
  const TextFont& font() const { return font_; }
  void setFont(TextFont font) { font_ = std::move(font); }
  int lineWidth() const { return lineWidth_; }
  void setLineWidth(int width) { lineWidth_ = width; }
  int characterExtra() const { return characterExtra_; }
  void setCharacterExtra(int extra) { characterExtra_ = extra; }

 private:
  std::string name_;
  PixelImage persistent_;
  PixelImage screen_;
  bool persistentDrawing_ = true;
  // Persistent drawing is on but the screen still shows its own image (see ScreenUpdate).
  bool screenKept_ = false;
  int left_ = 0;
  int top_ = 0;
  bool visible_ = true;
  Colour back_;
  Colour fore_ = kBlack;
  TextFont font_;
  int lineWidth_ = 1;
  int characterExtra_ = 0;
};
