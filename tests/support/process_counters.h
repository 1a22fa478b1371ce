// What a process holds, for tests that repeat something many times and check that nothing stays
// behind: its private memory, the windows of a thread and the timers that still tick.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <functional>

#include "tests/support/message_pump.h"

namespace testsupport {

// The process's private commit. PagefileUsage, not the extended PrivateUsage, which Wine leaves
// at 0 (GetGuiResources answers 0 under Wine too).
inline SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

inline BOOL CALLBACK CountThreadWindow(HWND, LPARAM lParam) {
  ++*reinterpret_cast<int*>(lParam);
  return TRUE;
}

// Top-level windows of this thread, hidden ones included.
inline int ThreadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountThreadWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// What many repetitions of something left behind.
struct CycleFigures {
  int windowsBefore = 0, windowsAfter = 0;  // windows of this thread before the warm-up, after all
  SIZE_T before = 0, after = 0;             // private bytes around the measured cycles
  DWORD elapsedMs = 0;                      // of the measured cycles
  int timerTicks = 0;                       // WM_TIMER messages in the quiet time afterwards
};

// Runs `cycle(i)` for i < warmUp, then for i < cycles (measured; stops early once `stop` holds),
// then dispatches this thread's messages for `quietMs`, counting the timer ticks among them.
inline CycleFigures MeasureCycles(int warmUp, int cycles, const std::function<void(int)>& cycle,
                                  DWORD quietMs, const std::function<bool()>& stop = {}) {
  CycleFigures figures;
  figures.windowsBefore = ThreadWindows();
  for (int i = 0; i < warmUp; ++i) cycle(i);
  PumpFor(50);
  figures.before = PrivateBytes();
  const DWORD start = GetTickCount();
  for (int i = 0; i < cycles && !(stop && stop()); ++i) cycle(i);
  figures.elapsedMs = GetTickCount() - start;
  PumpFor(50);
  figures.after = PrivateBytes();
  figures.windowsAfter = ThreadWindows();
  const DWORD quietStart = GetTickCount();
  while (GetTickCount() - quietStart < quietMs) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_TIMER) ++figures.timerTicks;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return figures;
}

}  // namespace testsupport
