#include "uikit/core/portable/redraw_list.h"

namespace uikit {

void RedrawList::Clear() {
  entries_.clear();
  busy_ = false;
}

void RedrawList::Add(const RectF& rect, RedrawMode mode, RedrawSink& sink) {
  if (mode == RedrawMode::Now) {
    sink.ComposeAndPresent(rect);
  } else if (mode == RedrawMode::First) {
    entries_.push_front({rect, mode});
  } else {
    entries_.push_back({rect, mode});
  }
  if (!busy_) Drain(sink);
}

void RedrawList::Drain(RedrawSink& sink) {
  if (busy_) return;
  busy_ = true;
  bool composed = false;
  while (!entries_.empty()) {
    // Taken off before composing: the composition may add entries (a First one lands in front).
    RectF rect = entries_.front().rect;
    entries_.pop_front();
    sink.Compose(rect);
    composed = true;
    // A Clear() from inside the composition ends the drain.
    if (!busy_) return;
  }
  // A drain that composed nothing has nothing new to show (Now already presented).
  if (composed) sink.PresentAll();
  busy_ = false;
}

}  // namespace uikit
