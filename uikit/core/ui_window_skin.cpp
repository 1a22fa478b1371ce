// The skin under the elements: rendered once per SetSkin into the back buffer, saved as the
// background cache every recomposition starts from, then the elements are drawn over it.
#include <memory>

#include "uikit/core/host_parts.h"
#include "uikit/core/portable/element_tree.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdi_ptr.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

namespace {

// A GDI+ region from a rounded GDI region; the GDI region is deleted.
Gdiplus::GpRegion* RoundRegion(int left, int top, int right, int bottom, int ellipse) {
  const HostParts* parts = RegisteredHostParts();
  RegionHandle rgn(CreateRoundRectRgn(left, top, right, bottom, ellipse, ellipse));
  if (!rgn || !parts) return nullptr;
  return parts->RegionFromHrgn(rgn.get()).release();
}

}  // namespace

void UiWindow::SetSkin(std::optional<std::vector<std::uint8_t>> picture,
                       std::optional<std::uint32_t> colour, int presentMode, bool quiet) {
  if (!hwnd_) return;
  // Source of the skin: another kit window's, or the given picture and colour. Recorded even
  // without a back buffer (a window of no size), where the colour stands for the background.
  UiWindow* source = skinSource_ && IsWindow(skinSource_) ? ElementOfWindow(skinSource_) : nullptr;
  if (source && source != this) {
    if (skinImage_ && !skinImageShared_) gdip::GdipDisposeImage(skinImage_);
    skinImage_ = source->skinImage_;
    skinImageShared_ = true;
    skinColour_ = source->skinColour_;
  } else {
    (void)picture;  // skin pictures (decoding, placement, edge blend) are not drawn yet
    if (colour && *colour != 0xFFFFFFFFu) skinColour_ = *colour;
  }
  if (!back_.Graphics()) return;
  SetBusy(true);
  const int w = size_.cx, h = size_.cy;
  Gdiplus::GpGraphics* g = back_.Graphics();

  gdip::GdipGraphicsClear(g, 0);
  const bool framed = cornerMode_ != 1;
  if (framed) {
    const int ellipse = cornerMode_ == 0 ? 0 : 4;
    RegionPtr clip(RoundRegion(6, 6, w - 5, h - 5, ellipse));
    if (clip) gdip::GdipSetClipRegion(g, clip.get(), Gdiplus::CombineModeReplace);
    gdip::GdipGraphicsClear(
        g, Layered() ? ArgbFromRgb(skinColour_, windowAlpha_) : ArgbFromRgb(skinColour_, 255));
  }

  if (onPaintBackground_) onPaintBackground_(hwnd_, g, w, h);

  if (framed) {
    gdip::GdipResetClip(g);
    if (!Layered()) {
      const int c = IsZoomed(hwnd_) ? 5 : 6;
      const int ellipse = cornerMode_ == 0 ? 0 : 5;
      HRGN rgn = CreateRoundRectRgn(c, c, w - c + 1, h - c + 1, ellipse, ellipse);
      // The system owns the region once it is set; it is deleted only when that fails.
      if (rgn && !SetWindowRgn(hwnd_, rgn, TRUE)) DeleteObject(rgn);
    }
  }

  gdip::GdipFlush(g, Gdiplus::FlushIntentionSync);
  BitBlt(background_.Dc(), 0, 0, w, h, back_.Dc(), 0, 0, SRCCOPY);

  if (frameClip_) gdip::GdipDeleteRegion(frameClip_);
  frameClip_ = nullptr;
  if (framed) {
    frameClip_ = RoundRegion(7, 7, w - 6, h - 6, cornerMode_ == 0 ? 0 : 3);
    if (frameClip_) gdip::GdipSetClipRegion(g, frameClip_, Gdiplus::CombineModeReplace);
  }

  redrawQueue_->Init(hwnd_, this, g);
  LayoutCaption();
  RepaintElements(firstChild_, g, !quiet);

  gdip::GdipResetClip(g);
  gdip::GdipFlush(g, Gdiplus::FlushIntentionSync);
  SetBusy(false);

  // Present mode 1 (skin fade) comes with the window effects; until then it shows the new skin.
  if (presentMode == 0 || presentMode == 1) PresentAll();
}

void UiWindow::RepaintElements(UiElement* first, Gdiplus::GpGraphics* graphics, bool notify) {
  ElementCompositor(this, graphics).Compose(first, {std::nullopt, false, notify});
}

}  // namespace uikit
