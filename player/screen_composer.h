#pragma once

// ScreenComposer: composes one picture of the show at the screen's size, the way the editor's
// preview composes it at 200 x 150 — the background (colour, gradient or stretched picture),
// the picture fitted and centred, cut out by its mask against the background, and its caption
// — with every size taken in proportion to the screen: the preview's 200 x 150 stands for the
// whole screen. Masks are sampled from the same shapes the editor draws its mask sheet from;
// captions are drawn at the preview's caption size times the screen's scale. Decoding is
// separate from composing so that the next picture can be decoded ahead, off the drawing
// thread. It draws into pixel images only and shows nothing.

#include <array>
#include <optional>
#include <string_view>

#include "platform/raster/pixel_image.h"
#include "player/show_settings.h"

// A picture decoded at the size it is drawn at, and where it goes on the screen.
struct FittedPicture {
  PixelImage pixels;
  int left = 0;
  int top = 0;
};

class ScreenComposer {
 public:
  ScreenComposer(const ShowSettings& settings, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // The preview-to-screen scale: how many screen pixels stand for one preview pixel.
  double scale() const { return scale_; }

  // The background picture, when the screen saver has one, from its bytes.
  void setBackgroundPicture(std::string_view bytes);
  // Decodes a picture fitted into the screen (enlarged to fit when StretchImages is set);
  // nothing when the bytes are no picture. Safe to call from another thread.
  std::optional<FittedPicture> fit(std::string_view bytes) const;
  // The composed screen: background, masked picture (none: the background alone) and caption.
  PixelImage compose(const ShowImage& image, const FittedPicture* picture) const;
  // The screen that says why nothing can be shown.
  PixelImage message(std::string_view text) const;

 private:
  // The opacity of mask `mask` at (x, y) of a picture of width x height pixels.
  std::uint8_t opacity(int mask, int x, int y, int width, int height) const;

  const ShowSettings& settings_;
  int width_;
  int height_;
  double scale_;
  PixelImage background_;
  // Per mask, the opacity of every pixel of the top-left quarter of the last picture size it
  // was laid over, computed when first needed at that size.
  struct MaskQuarter {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;
  };
  mutable std::array<MaskQuarter, 8> quarters_;
};
