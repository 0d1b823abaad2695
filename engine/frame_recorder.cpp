/*
 * Hooks the clock's waits: each one composes the container into the one reused picture and passes
 * it to the handler, when there is one.
 */
#include "engine/frame_recorder.h"

FrameRecorder::FrameRecorder(const EffectSurfaces& surfaces, FrameHandler handler)
    : surfaces_(surfaces), handler_(std::move(handler)) {
  clock_.setOnWait([this](std::int32_t amount) {
    if (!handler_) return;
    surfaces_.container.composeInto(picture_);
    handler_(clock_.frameCount() - 1, amount, picture_);
  });
}
