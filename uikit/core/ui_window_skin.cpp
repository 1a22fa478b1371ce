// The skin under the elements: rendered once per SetSkin into the back buffer, saved as the
// background cache every recomposition starts from, then the elements are drawn over it.
#include <cstring>
#include <memory>
#include <vector>

#include "uikit/core/host_parts.h"
#include "uikit/core/images.h"
#include "uikit/core/portable/effect_schedule.h"
#include "uikit/core/portable/element_tree.h"
#include "uikit/core/portable/skin_geometry.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/core/window_shape.h"
#include "uikit/platform/gdi_ptr.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

namespace {

constexpr std::uint32_t kTransparent = 0;
constexpr int kOpaque = 255;
constexpr int kBytesPerPixel = 4;

// A GDI+ region from a rounded GDI region; the GDI region is deleted.
RegionPtr MakeRoundRegion(const HostParts& parts, const RoundRegion& r) {
  RegionHandle rgn(CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, r.ellipse, r.ellipse));
  if (!rgn) return nullptr;
  return parts.RegionFromHrgn(rgn.get());
}

// Mean colour of a decoded picture, read back in straight 32-bit ARGB.
std::uint32_t PictureMeanColour(Gdiplus::GpBitmap* picture) {
  const int w = ImageWidth(picture), h = ImageHeight(picture);
  if (w <= 0 || h <= 0) return 0;
  Gdiplus::Rect all(0, 0, w, h);
  Gdiplus::BitmapData data{};
  if (gdip::GdipBitmapLockBits(picture, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                               &data) != Gdiplus::Ok)
    return 0;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(data.Scan0) + y * data.Stride;
    std::memcpy(&pixels[static_cast<std::size_t>(y) * w], row, static_cast<std::size_t>(w) * 4);
  }
  gdip::GdipBitmapUnlockBits(picture, &data);
  return MeanColour(pixels.data(), w, h);
}

// Redraws the whole back buffer through a GDI+ bitmap of its pixels with the given opacity (the
// current clip still applies). `scratch` is a window-sized buffer the pixels are copied to.
void RedrawWithOpacity(Gdiplus::GpGraphics* g, const PixelBuffer& back, const PixelBuffer& scratch,
                       int alpha) {
  if (!scratch.Bits() || scratch.Width() != back.Width() || scratch.Height() != back.Height())
    return;
  gdip::GdipFlush(g, Gdiplus::FlushIntentionSync);
  BitBlt(scratch.Dc(), 0, 0, back.Width(), back.Height(), back.Dc(), 0, 0, SRCCOPY);
  GdiFlush();
  // The DIB is bottom-up: the first row is the last one in memory. Its pixels are premultiplied,
  // as UpdateLayeredWindow takes them.
  const int stride = back.Width() * kBytesPerPixel;
  auto* top = static_cast<BYTE*>(scratch.Bits()) + (back.Height() - 1) * stride;
  Gdiplus::GpBitmap* raw = nullptr;
  if (gdip::GdipCreateBitmapFromScan0(back.Width(), back.Height(), -stride, PixelFormat32bppPARGB,
                                      top, &raw) != Gdiplus::Ok)
    return;
  GdipBitmapPtr copy(raw);
  gdip::GdipGraphicsClear(g, kTransparent);
  DrawImageAlpha(g, copy.get(), MakeRectF(0, 0, back.Width(), back.Height()), alpha);
}

}  // namespace

void UiWindow::SetSkin(std::optional<std::vector<std::uint8_t>> picture,
                       std::optional<std::uint32_t> colour, int presentMode, bool quiet) {
  if (!hwnd_) return;
  const HostParts* parts = RegisteredHostParts();
  // A fade still running ends here: the new skin starts from what the back buffer holds.
  StopSkinFade();
  SetBusy(true);

  // Source of the skin: another kit window's, or the given picture and colour. Recorded even
  // without a back buffer (a window of no size), where the colour stands for the background.
  UiWindow* source = skinSource_ && IsWindow(skinSource_) ? ElementOfWindow(skinSource_) : nullptr;
  if (source && source != this) {
    skinImage_ = source->skinImage_;
    skinColour_ = source->skinColour_;
  } else {
    if (picture) {
      skinImage_ = LoadImageFromMemory(*picture);
      if (skinImage_) skinColour_ = PictureMeanColour(skinImage_.get());
    }
    if (colour && *colour != kNoColour) skinColour_ = *colour;
  }
  Gdiplus::GpGraphics* g = back_.Graphics();
  if (!g || !parts) {
    SetBusy(false);
    return;
  }
  const int w = size_.cx, h = size_.cy;
  const bool framed = IsFramed(cornerMode_);
  Gdiplus::GpBitmap* const skinPicture = skinImage_.get();

  // The old picture for the fade, as it is on screen now.
  if (presentMode == kPresentFade && Layered() && fade_.Create(windowDc_, w, h, false)) {
    BitBlt(fade_.Dc(), 0, 0, w, h, back_.Dc(), 0, 0, SRCCOPY);
  }

  gdip::GdipGraphicsClear(g, kTransparent);
  if (!framed) {
    if (skinPicture) {
      const NineGridCentre grid =
          NineGridFromRect(nineGrid_.left, nineGrid_.top, nineGrid_.right, nineGrid_.bottom);
      if (grid.has) {
        DrawNineGrid(g, skinPicture, MakeRectF(0, 0, w, h), grid.centre);
      } else {
        DrawImageAt(g, skinPicture, MakeRectF(0, 0, w, h), false);
      }
    }
  } else {
    RegionPtr clip = MakeRoundRegion(*parts, SkinPaintClip(w, h, cornerMode_));
    if (clip) gdip::GdipSetClipRegion(g, clip.get(), Gdiplus::CombineModeReplace);
    if (skinPicture) {
      gdip::GdipGraphicsClear(g, ArgbFromRgb(skinColour_, kOpaque));
      const PicturePlacement place = PlacePicture(imagePlacement_, w, h, ImageWidth(skinPicture),
                                                  ImageHeight(skinPicture), edgeBlend_);
      DrawImageStretched(g, skinPicture, place.drawRect);
      for (const GradientBand& band : EdgeBlendBands(place.blendRect, place.edges)) {
        parts->FillGradient(g, band.rect, ArgbFromRgb(skinColour_, band.fromAlpha),
                            ArgbFromRgb(skinColour_, band.toAlpha), band.vertical);
      }
      // At full opacity the copy would give back the same pixels.
      if (Layered() && windowAlpha_ != kOpaque) {
        RedrawWithOpacity(g, back_, background_, windowAlpha_);
      }
    } else {
      gdip::GdipGraphicsClear(g, Layered() ? ArgbFromRgb(skinColour_, windowAlpha_)
                                           : ArgbFromRgb(skinColour_, kOpaque));
    }
  }

  if (onPaintBackground_) onPaintBackground_(hwnd_, g, w, h);

  if (framed) {
    for (const FrameLine& line : FrameLines(w, h, cornerMode_)) {
      parts->DrawFrameBorder(g, line.rect, line.corner, ArgbFromRgb(line.rgb, line.alpha));
    }
    gdip::GdipResetClip(g);
    if (!Layered()) {
      ApplyWindowRegion(hwnd_, w, h, cornerMode_);
    } else if (captionFlags_ & kCaptionShadow) {
      const std::uint32_t shadow = ShadowRgb(shadowColour_);
      for (const ShadowBorder& ring : ShadowBorders(w, h, cornerMode_)) {
        parts->DrawFrameBorder(g, ring.rect, ring.corner, ArgbFromRgb(shadow, ring.alpha));
      }
    }
  }

  gdip::GdipFlush(g, Gdiplus::FlushIntentionSync);
  BitBlt(background_.Dc(), 0, 0, w, h, back_.Dc(), 0, 0, SRCCOPY);

  frameClip_.reset();
  if (framed) {
    frameClip_ = MakeRoundRegion(*parts, FrameClipRegion(w, h, cornerMode_));
    if (frameClip_) gdip::GdipSetClipRegion(g, frameClip_.get(), Gdiplus::CombineModeReplace);
  }

  redrawQueue_->Init(hwnd_, this, g);
  LayoutCaption();
  RepaintElements(firstChild_, g, !quiet);

  gdip::GdipResetClip(g);
  gdip::GdipFlush(g, Gdiplus::FlushIntentionSync);
  SetBusy(false);

  if (quiet && BlurBehindApplies(blurBehind_, Layered(), cornerMode_, OsMajorVersion())) {
    ApplyBlurBehind(hwnd_, w, h, false);
  }

  if (presentMode == kPresentWhole) {
    PresentAll();
  } else if (presentMode == kPresentFade) {
    SetBusy(true);
    fadeAlpha_ = 0;
    fadeRunning_ = SetTimer(hwnd_, reinterpret_cast<UINT_PTR>(this), kSkinFadePeriodMs,
                            &UiWindow::SkinFadeTimer) != 0;
    if (!fadeRunning_) {  // no timer: show the new skin at once
      fade_.Release();
      SetBusy(false);
      PresentAll();
    }
  }
}

void UiWindow::RepaintElements(UiElement* first, Gdiplus::GpGraphics* graphics, bool notify) {
  ElementCompositor(this, graphics).Compose(first, {std::nullopt, false, notify});
}

}  // namespace uikit
