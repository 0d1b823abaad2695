#pragma once

// The harness of the transition tests: an old and a new 200 x 150 picture that differ in every
// pixel, and a run of one row of the transition table from the old to the new picture as a
// preview plays it, with the frames it shows. It checks nothing itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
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

struct EffectRun {
  std::vector<std::int32_t> waits;
  std::int64_t units = 0;
  std::map<std::size_t, PixelImage> frames;
  PixelImage finished;
  bool dstOnTop = false;
  bool dstPersistent = false;
};

// Called at every wait with the frame just shown; it may change the surfaces (for example put
// the old picture back so that the next frame shows only what that frame draws).
using FrameWatcher = std::function<void(std::size_t frame, std::int32_t amount,
                                        const PixelImage& shown, PreviewSurfaces& surfaces)>;

// Runs row `index` in `variant` from the old to the new picture as a preview does, keeping the
// frames whose numbers are asked for and showing every frame to `watch`.
inline EffectRun run(std::size_t index, int variant, std::vector<std::size_t> keep = {},
                     std::uint64_t seed = 1, FrameWatcher watch = {}) {
  PreviewSurfaces surfaces;
  copyRect(surfaces.PicDst.canvas(), 0, 0, 200, 150, kOld, 0, 0);
  copyRect(surfaces.PicSource.canvas(), 0, 0, 200, 150, kNew, 0, 0);
  EffectRun result;
  FrameRecorder recorder(surfaces,
                         [&](std::size_t frame, std::int32_t amount, const PixelImage& shown) {
                           for (std::size_t k : keep) {
                             if (k == frame) result.frames[k] = shown;
                           }
                           if (watch) watch(frame, amount, shown, surfaces);
                         });
  UniformRandom random(seed);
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

// Puts the old picture back on the destination's screen, so that the next frame shows only
// what the routine draws for it.
inline void forgetFrame(PreviewSurfaces& surfaces) {
  copyRect(surfaces.PicDst.canvas(), 0, 0, 200, 150, kOld, 0, 0);
}

}  // namespace transition_harness
