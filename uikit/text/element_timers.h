// The clock of the text controls' repeating timers (scroll-bar arrow repeat, caret blink): window
// timers on the host, whose ticks arrive as WM_TIMER with the element as id and reach the element
// as event 275. A test installs its own ElementTimers and delivers the ticks itself, so it checks
// each step without waiting.
#pragma once

#include <windows.h>

namespace uikit {

class ElementTimers {
 public:
  virtual ~ElementTimers() = default;
  // Starts (or restarts) the timer `id` of the host window.
  virtual void Start(HWND host, UINT_PTR id, UINT milliseconds) = 0;
  virtual void Stop(HWND host, UINT_PTR id) = 0;
};

// The timers in use: window timers unless a test installed others.
ElementTimers& Timers();
// Installs `timers` (nullptr puts the window timers back). The caller keeps them alive.
void SetTimers(ElementTimers* timers);

}  // namespace uikit
