#pragma once

// ProgressSink: where a build reports how far it has come, in whole percent from 0 to 100.
// The window's progress bar is one; the command-line tool and tests have their own. A sink only
// shows the number; the short wait that lets the bar be seen belongs to showProgress below.

#include "platform/clock/frame_clock.h"

class ProgressSink {
 public:
  virtual ~ProgressSink();
  virtual void showProgress(int percent) = 0;
};

// A sink that shows nothing.
class SilentProgress : public ProgressSink {
 public:
  void showProgress(int /*percent*/) override {}
};

// The progress display: the sink shows `percent`, then the build waits FrameDelay(20), a fifth
// of a millisecond at the normal period, so the window can paint the bar.
void showProgress(ProgressSink& sink, FrameClock& clock, int percent);
