// Show and the window effects of the host window.
#include "uikit/core/ui_window_effects.h"

#include <windows.h>

#include "uikit/core/ui_window.h"

namespace uikit {

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void UiWindow::Show(int effect, std::optional<int> /*durationMs*/) {
  if (!hwnd_) return;
  PumpPending();
  if (effect != 0) {
    // The animated frames come with the window effects; the end state is the same.
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    PresentAll();
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  } else {
    ShowWindow(hwnd_, SW_SHOWNORMAL);
  }
}

}  // namespace uikit
