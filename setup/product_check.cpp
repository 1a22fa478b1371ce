#include "setup/product_check.h"

#include "setup/setup_boxes.h"
#include "setup/setup_constants.h"
#include "setup/setup_window_constants.h"
#include "uikit/platform/late_bind.h"

namespace setup {
namespace {

inline uikit::LateBound<decltype(&::FindWindowA)> FindWindowA_{"user32.dll", "FindWindowA"};

}  // namespace

HWND FindProductWindow() {
  return FindWindowA_(kProductWindowClass, kProductWindowTitle);
}

bool ForceCloseProduct() {
  const DWORD start = GetTickCount();
  for (;;) {
    HWND product = FindProductWindow();
    if (!product) return true;
    if (GetTickCount() - start >= kForceCloseLimitMs) return false;
    // Bounded too: a product that no longer handles its messages must not hang the setup.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(product, WM_DESTROY, 0, 0, SMTO_ABORTIFHUNG, kForceCloseSendTimeoutMs,
                        &ignored);
    // The window goes when the product's process ends: give it the time to.
    Sleep(kForceClosePauseMs);
  }
}

bool CheckProductRunning(bool ask, HWND owner, const char* text) {
  if (!FindProductWindow()) return true;
  if (!ask) return ForceCloseProduct();
  switch (ShowSetupBox(ProductRunningBox(owner, text ? text : kProductRunningText))) {
    case kChoiceForceClose:
      return ForceCloseProduct();
    case kChoiceRetry:
      // Closed meanwhile: go on; still running: closed now, without a second question.
      return CheckProductRunning(false, owner, text);
    default:  // 取消, Escape or the box's close button
      return false;
  }
}

}  // namespace setup
