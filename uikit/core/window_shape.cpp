/*
 * Gives a host window its compositor blur and its window region, both as round rectangles whose
 * numbers come from the portable skin geometry. The blur path takes its two compositor calls from
 * one source, either the installed replacement table or the late-bound dwmapi functions; the
 * window region needs only GDI.
 */
#include "uikit/core/window_shape.h"

#include <atomic>

#include "uikit/core/portable/skin_geometry.h"
#include "uikit/platform/gdi_ptr.h"
#include "uikit/platform/late_bind.h"

namespace uikit {

namespace {

// Looked up only when first called: dwmapi exists from major version 6 on, and the callers
// reach here only there.
LateBound<decltype(&::DwmIsCompositionEnabled)> dwmIsCompositionEnabled{"dwmapi.dll",
                                                                        "DwmIsCompositionEnabled"};
LateBound<decltype(&::DwmEnableBlurBehindWindow)> dwmEnableBlurBehindWindow{
    "dwmapi.dll", "DwmEnableBlurBehindWindow"};

std::atomic<const BlurBehindApi*> g_replacement{nullptr};

}  // namespace

void SetBlurBehindApi(const BlurBehindApi* api) {
  // Only the pointer is kept, so the table must outlive its use.
  g_replacement.store(api);
}

void ApplyBlurBehind(HWND hwnd, int width, int height, bool empty) {
  // Read once, so both calls below use the same source even if the table is swapped in between.
  const BlurBehindApi* api = g_replacement.load();
  BOOL enabled = FALSE;
  const HRESULT answer =
      api ? api->isCompositionEnabled(&enabled) : dwmIsCompositionEnabled(&enabled);
  if (FAILED(answer) || !enabled) return;
  const RoundRegion r = BlurRegion(width, height);
  // An empty region is still a valid handle, so `empty` passes the null check below.
  RegionHandle region(
      empty ? CreateRectRgn(0, 0, 0, 0)
            : CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, r.ellipse, r.ellipse));
  if (!region) return;
  DWM_BLURBEHIND blur{};
  blur.dwFlags = DWM_BB_ENABLE | DWM_BB_BLURREGION;
  blur.fEnable = TRUE;
  // Only lent for the call: `region` still deletes it on return.
  blur.hRgnBlur = region.get();
  if (api) {
    api->enableBlurBehindWindow(hwnd, &blur);
  } else {
    dwmEnableBlurBehindWindow(hwnd, &blur);
  }
}

void ApplyWindowRegion(HWND hwnd, int width, int height, int cornerMode) {
  const RoundRegion r = SkinWindowRegion(width, height, cornerMode, IsZoomed(hwnd) != 0);
  RegionHandle region(CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, r.ellipse, r.ellipse));
  // Deleted here only when setting it fails.
  if (region && SetWindowRgn(hwnd, region.get(), TRUE)) region.release();
}

}  // namespace uikit
