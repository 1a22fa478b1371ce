// The shape of a framed host window beyond its pixels: the window region of a window that is not
// layered, and the blur behind its frame by the desktop compositor (dwmapi, looked up by name at
// first use). The skin, Show and the window effects share them.
#pragma once

#include <windows.h>

#include <dwmapi.h>

namespace uikit {

// The two compositor calls the kit makes. Tests put their own in to see what the kit asks for.
struct BlurBehindApi {
  HRESULT(WINAPI* isCompositionEnabled)(BOOL* enabled) = nullptr;
  HRESULT(WINAPI* enableBlurBehindWindow)(HWND hwnd, const DWM_BLURBEHIND* blur) = nullptr;
};
// nullptr puts back dwmapi's own functions.
void SetBlurBehindApi(const BlurBehindApi* api);

// Asks the compositor to blur behind the frame region of a width x height window, or behind
// nothing when `empty`. Only where the compositor is enabled; the region is deleted after use.
// The caller decides whether blur applies (BlurBehindApplies).
void ApplyBlurBehind(HWND hwnd, int width, int height, bool empty);

// Sets the round-rect window region of a framed width x height window (square corners for corner
// mode 0, a wider region when maximized); the region is the system's once it is set.
void ApplyWindowRegion(HWND hwnd, int width, int height, int cornerMode);

}  // namespace uikit
