// A frame clock for the window effects whose waits pass at once: each wait moves its time on by
// what was asked, so every pause is seen exactly and none is waited for.
#pragma once

#include "uikit/core/ui_window_effects.h"

namespace testsupport {

class InstantFrameClock final : public uikit::FrameClock {
 public:
  double NowMs() override { return now; }
  void WaitForMessages(double ms) override { now += ms; }
  double now = 0;
};

// Puts the clock in for the lifetime of the object.
class FrameClockScope {
 public:
  explicit FrameClockScope(uikit::FrameClock& clock) : previous_(uikit::SetFrameClock(&clock)) {}
  ~FrameClockScope() { uikit::SetFrameClock(previous_); }
  FrameClockScope(const FrameClockScope&) = delete;
  FrameClockScope& operator=(const FrameClockScope&) = delete;

 private:
  uikit::FrameClock* previous_;
};

}  // namespace testsupport
