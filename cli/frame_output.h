#pragma once

// FrameOutput: where the frames of an effect rendered by the command-line tool go — numbered
// PNG files in a folder, and an animated GIF sampled from the effect's nominal timeline (each
// frame shown for its wait at a transition period of 100 %), so a person can watch it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/raster/gif_encoder.h"
#include "platform/raster/pixel_image.h"
#include "platform/system/result.h"

class FrameOutput {
 public:
  FrameOutput(std::optional<std::string> framesFolder, std::optional<std::string> animationPath);

  // Opens the frames folder (creating it) before anything is drawn.
  Status prepare();
  // A frame drawn before a wait of `amount` units of 10 µs.
  Status frame(std::int32_t amount, const PixelImage& picture);
  // The picture after the effect has finished; held for a second in the animation.
  Status final(const PixelImage& picture);
  // Writes the animation.
  Status finish();

 private:
  Status writePng(const PixelImage& picture);

  std::optional<std::string> framesFolder_;
  std::optional<std::string> animationPath_;
  std::size_t written_ = 0;
  GifEncoder animation_;
  std::int64_t now_ = 0;         // nominal time at which the current frame appears, in units
  std::int64_t nextSample_ = 0;  // the next animation sample time, in units
};

// Writes a picture as a PNG file.
Status writePng(const PixelImage& picture, const std::string& path);
