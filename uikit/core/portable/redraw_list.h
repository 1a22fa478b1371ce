// Ordering of the host's dirty rectangles: mode 0 appends, mode 2 goes first, mode 1 is composed
// and presented at once. Draining composes the rectangles in order and then presents once, so a
// burst of element updates costs one presentation. No platform headers: the window side supplies
// the composition through RedrawSink.
#pragma once

#include <cstddef>
#include <deque>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

enum RedrawMode : int {
  kRedrawAppend = 0,
  kRedrawNow = 1,
  kRedrawFirst = 2,
};

struct RedrawEntry {
  RectF rect;
  int mode = kRedrawAppend;
};

// What draining does with a rectangle; implemented by the host's redraw queue.
class RedrawSink {
 public:
  virtual ~RedrawSink() = default;
  // Mode 1: compose the rectangle and present it now.
  virtual void ComposeAndPresent(const RectF& rect) = 0;
  // One queued rectangle while draining.
  virtual void Compose(const RectF& rect) = 0;
  // End of a drain that composed at least one rectangle.
  virtual void PresentAll() = 0;
};

class RedrawList {
 public:
  // Frees every entry; not busy.
  void Clear();
  // Queues (modes 0, 2; any other value appends) or composes now (mode 1); then drains unless a
  // drain is already running, in which case the running loop takes the new entry.
  void Add(const RectF& rect, int mode, RedrawSink& sink);
  bool IsIdle() const { return !busy_; }
  void Drain(RedrawSink& sink);
  std::size_t Pending() const { return entries_.size(); }
  const std::deque<RedrawEntry>& Entries() const { return entries_; }

 private:
  std::deque<RedrawEntry> entries_;
  bool busy_ = false;
};

}  // namespace uikit
