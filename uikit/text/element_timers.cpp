/*
 * Routes timer requests through one replaceable pointer that is never null, so Timers() can return
 * a reference.
 */
#include "uikit/text/element_timers.h"

#include "uikit/controls/draw_helpers.h"

namespace uikit {

namespace {

class WindowTimers : public ElementTimers {
 public:
  void Start(HWND host, UINT_PTR id, UINT milliseconds) override {
    SetElementTimer(host, id, milliseconds);
  }
  void Stop(HWND host, UINT_PTR id) override { KillTimer(host, id); }
};

WindowTimers g_windowTimers;
ElementTimers* g_timers = &g_windowTimers;

}  // namespace

ElementTimers& Timers() {
  return *g_timers;
}

void SetTimers(ElementTimers* timers) {
  // Nothing is stopped on a swap: timers started earlier stay with the old object.
  g_timers = timers ? timers : &g_windowTimers;
}

}  // namespace uikit
