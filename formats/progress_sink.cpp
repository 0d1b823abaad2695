/*
 * Forwards the percent to the sink, then waits briefly so it paints.
 */
#include "formats/progress_sink.h"

ProgressSink::~ProgressSink() = default;

void showProgress(ProgressSink& sink, FrameClock& clock, int percent) {
  sink.showProgress(percent);
  clock.FrameDelay(20);
}
