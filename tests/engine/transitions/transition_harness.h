#pragma once

// The harness of the transition tests: an old and a new 200 x 150 picture that differ in every
// pixel, and a run of one row of the transition table from the old to the new picture as a
// preview plays it, with the frames it shows. Unless a test passes its own generator, random
// numbers come from one whose clock stands still, so a seed fixes every random choice of a run.
// It checks nothing itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/frame_recorder.h"
#include "engine/transitions/transition_runner.h"
#include "engine/transitions/transition_table.h"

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

// Called at every wait with the frame just shown; it may change the surfaces (for example put
// the old picture back so that the next frame shows only what that frame draws).
using FrameWatcher = std::function<void(std::size_t frame, std::int32_t amount,
                                        const PixelImage& shown, EffectSurfaces& surfaces)>;

struct RunOptions {
  // The numbers of the frames to keep.
  std::vector<std::size_t> keep;
  std::uint64_t seed = 1;
  // The generator to draw from; when none is given, one seeded with `seed` on a still clock.
  UniformRandom* random = nullptr;
  Colour windowColour = kWindowColour;
  // Sees every frame.
  FrameWatcher watch;
  // Looks at the surfaces after the routine, before the finishing step.
  std::function<void(const EffectSurfaces&)> afterRoutine;
};

// Runs row `index` in `variant` from the old to the new picture as a preview does.
inline EffectRun run(std::size_t index, int variant, const RunOptions& options) {
  EffectSurfaces surfaces;
  copyRect(surfaces.shownSurface.canvas(), 0, 0, 200, 150, kOld, 0, 0);
  copyRect(surfaces.incomingSurface.canvas(), 0, 0, 200, 150, kNew, 0, 0);
  EffectRun result;
  FrameRecorder recorder(surfaces,
                         [&](std::size_t frame, std::int32_t amount, const PixelImage& shown) {
                           for (std::size_t k : options.keep) {
                             if (k == frame) result.frames[k] = shown;
                           }
                           if (options.watch) options.watch(frame, amount, shown, surfaces);
                         });
  UniformRandom seeded(options.seed, stillClock);
  UniformRandom& random = options.random != nullptr ? *options.random : seeded;
  EffectContext context{surfaces, recorder.clock(), random, options.windowColour};
  playTransition(context, index, variant, options.afterRoutine);
  result.waits = recorder.clock().waits();
  result.units = recorder.clock().totalUnits();
  result.finished = surfaces.compose();
  result.dstOnTop = surfaces.container.isOnTop(surfaces.shownSurface);
  result.dstPersistent = surfaces.shownSurface.persistent();
  return result;
}

// The same, keeping the frames whose numbers are asked for and showing every frame to `watch`.
inline EffectRun run(std::size_t index, int variant, std::vector<std::size_t> keep = {},
                     std::uint64_t seed = 1, FrameWatcher watch = {}) {
  RunOptions options;
  options.keep = std::move(keep);
  options.seed = seed;
  options.watch = std::move(watch);
  return run(index, variant, options);
}

// Puts the old picture back on the destination's screen, so that the next frame shows only
// what the routine draws for it.
inline void forgetFrame(EffectSurfaces& surfaces) {
  copyRect(surfaces.shownSurface.canvas(), 0, 0, 200, 150, kOld, 0, 0);
}

// The same, drawing random numbers from `random`.
inline EffectRun run(std::size_t index, int variant, const std::vector<std::size_t>& keep,
                     UniformRandom& random) {
  RunOptions options;
  options.keep = keep;
  options.random = &random;
  return run(index, variant, options);
}

// One channel of a constant-opacity blend, computed in real numbers and rounded to nearest.
inline int blendChannel(int dst, int src, int alpha) {
  const double value = (src * alpha + dst * (255.0 - alpha)) / 255.0;
  return static_cast<int>(value + 0.5);
}

// A pixel blended `alphas` in turn over `dst`, channel by channel.
inline Pixel blendedPixel(Pixel dst, Pixel src, const std::vector<int>& alphas) {
  int channels[3] = {static_cast<int>((dst >> 16) & 0xFF), static_cast<int>((dst >> 8) & 0xFF),
                     static_cast<int>(dst & 0xFF)};
  const int from[3] = {static_cast<int>((src >> 16) & 0xFF), static_cast<int>((src >> 8) & 0xFF),
                       static_cast<int>(src & 0xFF)};
  for (int alpha : alphas) {
    for (int c = 0; c < 3; ++c) channels[c] = blendChannel(channels[c], from[c], alpha);
  }
  return 0xFF000000u | (static_cast<Pixel>(channels[0]) << 16) |
         (static_cast<Pixel>(channels[1]) << 8) | static_cast<Pixel>(channels[2]);
}

}  // namespace transition_harness
