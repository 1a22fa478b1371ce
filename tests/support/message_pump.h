// Message pumping for Windows tests: what a message loop would do while a test waits for windows,
// timers and posted messages.
#pragma once

#include <windows.h>

#include <functional>

namespace testsupport {

// Dispatches every message waiting in this thread's queue.
inline void DispatchPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Pumps until `done` holds or `ms` pass; answers whether it holds.
inline bool PumpUntil(const std::function<bool()>& done, int ms) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (static_cast<int>(GetTickCount() - start) >= ms) return done();
    DispatchPending();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  return true;
}

// Pumps for `ms` milliseconds.
inline void PumpFor(int ms) {
  PumpUntil([] { return false; }, ms);
}

}  // namespace testsupport
