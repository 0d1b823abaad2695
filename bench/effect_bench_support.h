#pragma once

// Shared by the effect benchmarks: a frame clock that adds up the waits instead of waiting, the
// drawing thread's processor time (steadier than the wall clock on a busy machine), and a test
// picture whose pixels all differ.

#include <time.h>

#include <cstdint>

#include "platform/clock/frame_clock.h"
#include "platform/raster/colour.h"
#include "platform/raster/pixel_image.h"

class NoWaitClock : public FrameClock {
 public:
  void FrameDelay(std::int32_t amount) override { units_ += amount; }
  void letPendingEventsRun() override {}
  // The waits so far, in units of 10 µs at a transition period of 100 %.
  std::int64_t units() const { return units_; }

 private:
  std::int64_t units_ = 0;
};

inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A 200 x 150 picture: red is x, green is y, blue is `blue`.
inline PixelImage gradientPicture(int blue) {
  PixelImage image(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, pixelOf(colourOf(x, y, blue)));
  }
  return image;
}
