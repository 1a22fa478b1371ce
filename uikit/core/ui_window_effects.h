// Window effects of a host window: the show effect that UiWindow::Show plays, the close effect
// played on WM_CLOSE (UiWindow::SetCloseEffect) and the skin fade (UiWindow::SkinFadeTick). Show
// and close effects copy the composed back buffer frame by frame into a temporary buffer and push
// it as a layered window; between frames they pause while pumping messages, so the rest of the
// program keeps running. The frames themselves are in portable/effect_schedule.h.
#pragma once

#include <windows.h>

namespace uikit {

// Dispatches what waits in this thread's queue; a quit request found on the way is put back for
// the real message loop. Show pumps before it shows the window, effects between their frames.
void PumpPending();

// The clock of the frame pauses. A pause of n ms dispatches messages as they come until n ms
// have passed on this clock since the pause began. Tests put in a clock of their own to see
// every pause exactly without waiting for it.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double NowMs() = 0;
  // Waits at most `ms` for a message to arrive.
  virtual void WaitForMessages(double ms) = 0;
};
// Replaces the clock of every later pause (nullptr: the system's own); answers the previous one.
FrameClock* SetFrameClock(FrameClock* clock);
// One frame's pause of `ms` milliseconds, pumping messages.
void PauseFrame(int ms);

// Shows the window with `effect` over `durationMs` (fade, zoom, wipes); the host is busy
// throughout. A window that is not layered (windowAlpha -1) is layered for the effect only.
void PlayShowEffect(HWND hwnd, HDC backDc, int windowAlpha, int effect, bool blurBehind,
                    int cornerMode, int durationMs);

// Plays the close effect; nothing at all for effect 0. The window ends invisible but not hidden.
// Answers whether it made a window that was not layered layered (that stays: the window is
// being closed).
bool PlayCloseEffect(HWND hwnd, HDC backDc, int windowAlpha, int effect, bool blurBehind,
                     int cornerMode);

}  // namespace uikit
