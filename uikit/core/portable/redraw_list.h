// Ordering of the host's dirty rectangles: appended, put first, or composed and presented at once
// (RedrawMode). Draining composes the rectangles in order and then presents once, so a
// burst of element updates costs one presentation. No platform headers: the window side supplies
// the composition through RedrawSink.
#pragma once

#include <cstddef>
#include <deque>

#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/kit_math.h"

namespace uikit {

struct RedrawEntry {
  RectF rect;
  RedrawMode mode = RedrawMode::Append;
};

// What draining does with a rectangle; implemented by the host's redraw queue.
class RedrawSink {
 public:
  virtual ~RedrawSink() = default;
  // RedrawMode::Now: compose the rectangle and present it now.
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
  // Queues (Append, First; any other value appends) or composes now (Now); then drains unless a
  // drain is already running, in which case the running loop takes the new entry.
  void Add(const RectF& rect, RedrawMode mode, RedrawSink& sink);
  bool IsIdle() const { return !busy_; }
  void Drain(RedrawSink& sink);
  std::size_t Pending() const { return entries_.size(); }
  const std::deque<RedrawEntry>& Entries() const { return entries_; }

 private:
  std::deque<RedrawEntry> entries_;
  bool busy_ = false;
};

}  // namespace uikit
