#pragma once

// FrameRecorder: a frame clock that never waits and shows every frame — at each wait it
// composes the preview container and hands the picture to a callback, with the frame's number
// and wait amount. Tests check frames with it; the command-line tool writes them out. It keeps
// no pictures itself.

#include <cstdint>
#include <functional>

#include "engine/effect_surfaces.h"
#include "platform/clock/recording_frame_clock.h"

class FrameRecorder {
 public:
  using FrameHandler =
      std::function<void(std::size_t frame, std::int32_t amount, const PixelImage& picture)>;

  explicit FrameRecorder(const EffectSurfaces& surfaces, FrameHandler handler = {});

  RecordingFrameClock& clock() { return clock_; }
  void setHandler(FrameHandler handler) { handler_ = std::move(handler); }

 private:
  const EffectSurfaces& surfaces_;
  FrameHandler handler_;
  PixelImage picture_;
  RecordingFrameClock clock_;
};
