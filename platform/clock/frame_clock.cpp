#include "platform/clock/frame_clock.h"

// Anchors the interface's virtual table in one object file.
FrameClock::~FrameClock() = default;
