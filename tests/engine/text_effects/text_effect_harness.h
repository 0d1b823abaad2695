#pragma once

// Plays text effects as a click on the text-effect list does, over a picture whose every pixel
// has blue 0, so that any pixel the grey or white text touches shows as blue. Keeps the waits,
// the frames asked for and the surfaces' state afterwards.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/logic/editor_project.h"
#include "editor/logic/text_effect_preview.h"
#include "engine/frame_recorder.h"
#include "engine/text_effects/text_effect_table.h"
#include "platform/raster/text_painter.h"

namespace text_effect_test {

inline PixelImage picture() {
  PixelImage image(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, pixelOf(colourOf(x, y, 0)));
  }
  return image;
}
inline const PixelImage kPicture = picture();

// Whether text touched a pixel of a frame drawn over kPicture.
inline bool inked(Pixel p) {
  return blueOf(colourOfPixel(p)) != 0;
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive; right < 0: empty
  bool empty() const { return right < 0; }
};
inline Box inkBox(const PixelImage& frame) {
  Box box;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      if (!inked(frame.pixel(x, y))) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}
inline bool anyInk(const PixelImage& frame, int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (frame.contains(x, y) && inked(frame.pixel(x, y))) return true;
    }
  }
  return false;
}

inline UniformRandom::ClockSource stillClock() {
  return [] { return std::uint64_t{0}; };
}

struct Played {
  std::vector<std::int32_t> waits;
  std::int64_t units = 0;
  std::map<std::size_t, PixelImage> frames;
  PixelImage shown;         // what the preview shows afterwards
  PixelImage persistent;    // shownSurface's persistent picture afterwards
  PixelImage afterRepaint;  // what the preview shows once shownSurface is repainted
  PixelImage clean;         // incomingSurface afterwards
  double scratchPointSize = 0;
  double displayPointSize = 0;
  bool displayPersistent = false;
};

struct Player {
  EditorProject project;
  EffectSurfaces surfaces;
  FrameRecorder recorder{surfaces};
  UniformRandom random{1, stillClock()};
  EffectContext context{surfaces, recorder.clock(), random};
  TextEffectPreview preview{project, context};
  std::vector<std::size_t> keep;
  // Called at every wait with the frame's number, before the frame is kept.
  std::function<void(std::size_t frame)> duringWait;

  Player() {
    copyRect(surfaces.shownSurface.canvas(), 0, 0, 200, 150, kPicture, 0, 0);
    surfaces.incomingSurface.setBackColour(0x00FF00);
  }

  // Clicks entry `index`, playing `variant` with `text` (the counters' variant when negative).
  Played click(std::size_t index, int variant = -1,
               std::string_view text = kTextEffectPreviewText) {
    Played result;
    const std::size_t firstFrame = recorder.clock().frameCount();
    const std::int64_t unitsBefore = recorder.clock().totalUnits();
    recorder.setHandler([&](std::size_t frame, std::int32_t, const PixelImage& shown) {
      if (duringWait) duringWait(frame - firstFrame);
      for (std::size_t k : keep) {
        if (k == frame - firstFrame) result.frames[k] = shown;
      }
    });
    if (variant < 0) {
      preview.click(index);
    } else {
      preview.click(index, variant, text);
    }
    const auto& waits = recorder.clock().waits();
    result.waits.assign(waits.begin() + static_cast<std::ptrdiff_t>(firstFrame), waits.end());
    result.units = recorder.clock().totalUnits() - unitsBefore;
    result.shown = surfaces.compose();
    result.persistent = surfaces.shownSurface.persistentImage();
    result.clean = surfaces.incomingSurface.canvas();
    result.scratchPointSize = surfaces.scratchSurface.font().pointSize;
    result.displayPointSize = surfaces.shownSurface.font().pointSize;
    result.displayPersistent = surfaces.shownSurface.persistent();
    surfaces.shownSurface.repaint();
    result.afterRepaint = surfaces.compose();
    return result;
  }
};

// The picture with `text` drawn as the effects draw it (DrawShadowText on a scratch) at (x, y)
// in `font`, and only the band (bx, by, bw, bh) of that drawing shown.
inline PixelImage pictureWithText(const TextFont& font, const ShadowRamp& ramp, int depth,
                                  std::string_view text, float x, float y, int bx, int by, int bw,
                                  int bh) {
  Surface scratch("scratch", 200, 150);
  copyRect(scratch.canvas(), 0, 0, 200, 150, kPicture, 0, 0);
  scratch.setFont(font);
  DrawShadowText(scratch, ramp, x, y, depth, text);
  PixelImage expected = kPicture;
  copyRect(expected, bx, by, bw, bh, scratch.canvas(), bx, by);
  return expected;
}

}  // namespace text_effect_test
