#pragma once

// The harness of the transition tests: an old and a new 200 x 150 picture whose pixels all
// differ, and a run of one table row from the old picture to the new one as a preview does it,
// with the frames a test asks for. The random generator never sees the clock move, so a seed
// fixes every random choice of a run.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/preview/frame_recorder.h"
#include "editor/preview/transition_runner.h"
#include "editor/preview/transition_table.h"

namespace transition_harness {

// Every pixel of both pictures is distinct, and the blue channel tells old (0) from new (255).
inline PixelImage picture(int blue) {
  PixelImage image(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, pixelOf(colourOf(x, y, blue)));
  }
  return image;
}
inline const PixelImage kOld = picture(0);
inline const PixelImage kNew = picture(255);

inline bool isNew(Pixel p) {
  return blueOf(colourOfPixel(p)) == 255;
}

// A clock for the generator that stands still.
inline std::uint64_t stillClock() {
  return 0;
}

struct EffectRun {
  std::vector<std::int32_t> waits;
  std::int64_t units = 0;
  std::map<std::size_t, PixelImage> frames;
  PixelImage finished;
  bool dstOnTop = false;
  bool dstPersistent = false;
};

// Runs row `index` in `variant` from the old to the new picture, drawing random numbers from
// `random`, and keeps the frames whose numbers are asked for.
inline EffectRun run(std::size_t index, int variant, const std::vector<std::size_t>& keep,
                     UniformRandom& random) {
  PreviewSurfaces surfaces;
  copyRect(surfaces.PicDst.canvas(), 0, 0, 200, 150, kOld, 0, 0);
  copyRect(surfaces.PicSource.canvas(), 0, 0, 200, 150, kNew, 0, 0);
  EffectRun result;
  FrameRecorder recorder(surfaces, [&](std::size_t frame, std::int32_t, const PixelImage& shown) {
    for (std::size_t k : keep) {
      if (k == frame) result.frames[k] = shown;
    }
  });
  EffectContext context{surfaces, recorder.clock(), random};
  surfaces.PicDst.setPersistent(false);
  runTransitionRoutine(index, variant, context);
  FinishTransition(surfaces.PicDst, surfaces.PicSource, surfaces.PicContainer, recorder.clock());
  result.waits = recorder.clock().waits();
  result.units = recorder.clock().totalUnits();
  result.finished = surfaces.compose();
  result.dstOnTop = surfaces.PicContainer.isOnTop(surfaces.PicDst);
  result.dstPersistent = surfaces.PicDst.persistent();
  return result;
}

inline EffectRun run(std::size_t index, int variant, const std::vector<std::size_t>& keep = {},
                     std::uint64_t seed = 1) {
  UniformRandom random(seed, stillClock);
  return run(index, variant, keep, random);
}

}  // namespace transition_harness
