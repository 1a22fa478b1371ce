// Window effects of a host window: the show effect that UiWindow::Show plays, the close effect
// played on WM_CLOSE (UiWindow::SetCloseEffect) and the skin fade (UiWindow::SkinFadeTick). Their
// definitions live in ui_window_effects.cpp; the operations themselves are UiWindow's.
#pragma once

namespace uikit {

// Dispatches what waits in this thread's queue; a quit request found on the way is put back for
// the real message loop. Show pumps before it shows the window, effects between their frames.
void PumpPending();

}  // namespace uikit
