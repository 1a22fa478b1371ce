// The check that the product is not running before files are written over it.
#pragma once

#include <windows.h>

namespace setup {

// The product's main window when it runs (class "Re_ZuraduZU", title "岚羽帆网游加速器"), else
// nullptr.
HWND FindProductWindow();

// True when writing may start. With `ask`, a running product shows the product-running box over
// `owner` (three choices: 强制关闭, 重试, 取消) with `text` as its message, or the setup's own
// message when `text` is nullptr; 重试 checks again and closes a product still running without a
// second question. Without `ask`, a running product is closed. False when the user cancels or the
// product's window does not go.
bool CheckProductRunning(bool ask, HWND owner, const char* text = nullptr);

// Sends WM_DESTROY to the product's window until it is gone, pausing between attempts and giving
// up after a few seconds; true when it is gone.
bool ForceCloseProduct();

}  // namespace setup
