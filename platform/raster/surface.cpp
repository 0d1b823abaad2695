/*
 * Builds a surface's two images at one size, scale and back colour, keeps them the same size on
 * resize, and copies the picture between them as persistent drawing and repaints change which
 * image the screen shows.
 */
#include "platform/raster/surface.h"

#include <utility>

Surface::Surface(std::string name, int width, int height, Colour back)
    : name_(std::move(name)),
      persistent_(width, height, pixelOf(back)),
      screen_(width, height, pixelOf(back)),
      back_(back) {}

Surface::Surface(std::string name, int width, int height, Colour back, RasterScale scale)
    : name_(std::move(name)),
      persistent_(width, height, pixelOf(back), scale),
      screen_(width, height, pixelOf(back), scale),
      back_(back) {}

void Surface::resize(int width, int height) {
  persistent_.resize(width, height, pixelOf(back_));
  screen_.resize(width, height, pixelOf(back_));
}

void Surface::setPersistent(bool on, ScreenUpdate update) {
  // Repeating the current mode does nothing, so switching on again does not drop a kept screen.
  if (on == persistentDrawing_) return;
  if (on) {
    screenKept_ = update == ScreenUpdate::KeepUntilRepaint;
  } else {
    // A kept screen is what the surface shows; it stays, as any screen does.
    if (!screenKept_) screen_ = persistent_;
    // Cleared in both cases: once drawing goes to the screen, screen() shows the canvas again.
    screenKept_ = false;
  }
  persistentDrawing_ = on;
}

void Surface::repaint() {
  screenKept_ = false;
  // With persistent drawing on, clearing screenKept_ is enough; with it off, what was drawn only
  // to the screen is lost.
  if (!persistentDrawing_) screen_ = persistent_;
}

void Surface::clear() {
  // Only the canvas is filled: with persistent drawing off, the persistent image keeps its
  // picture.
  canvas().fill(pixelOf(back_));
}

void Surface::setBackColour(Colour colour) {
  back_ = colour;
  clear();
}
