#pragma once

// GifEncoder: writes pixel images as a GIF89a picture, a single frame or a looping animation,
// into memory. Each frame gets its own palette of at most 256 colours by median cut; a frame
// with 256 colours or fewer keeps its exact colours. It writes no file itself.

#include <string>
#include <vector>

#include "platform/raster/pixel_image.h"
#include "platform/system/result.h"

class GifEncoder {
 public:
  // Adds a frame shown for `delayCentiseconds` (hundredths of a second). All frames must have
  // the size of the first.
  void addFrame(const PixelImage& frame, int delayCentiseconds);
  std::size_t frameCount() const { return frames_.size(); }
  // The GIF's bytes; an animation loops forever.
  Result<std::string> encode() const;

 private:
  struct Frame {
    PixelImage image;
    int delay;
  };
  std::vector<Frame> frames_;
};
