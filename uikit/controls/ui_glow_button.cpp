#include "uikit/controls/ui_glow_button.h"

#include "resources/embedded.h"
#include "uikit/controls/draw_helpers.h"
#include "uikit/core/images.h"
#include "uikit/platform/gdi_ptr.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

namespace {

// Corner ellipse of the light's ring.
constexpr int kRingCorner = 5;

// Decoded at the first glow button and kept for the rest of the process, like the kit's other
// shared pictures (deleting it at exit could run after GDI+ has shut down).
Gdiplus::GpBitmap* g_glowStrip = nullptr;

void DecodeGlowStrip() {
  if (!g_glowStrip) g_glowStrip = LoadImageFromMemory(embedded::GlowStrip()).release();
}

RegionPtr RoundRectRegion(const RectF& r) {
  const RegionHandle gdi(CreateRoundRectRgn(Truncate(r.x), Truncate(r.y), Truncate(r.x + r.width),
                                            Truncate(r.y + r.height), kRingCorner, kRingCorner));
  return gdi ? RegionFromHrgn(gdi.get()) : nullptr;
}

}  // namespace

UiGlowButton::UiGlowButton() = default;

UiGlowButton::~UiGlowButton() {
  Destroy();
}

int UiGlowButton::PaintBackground(PaintContext& context, int state) {
  Gdiplus::GpGraphics* g = context.graphics;
  if (GdipBitmapPtr picture = CloneImageArea(g_glowStrip, GlowStripColumn(state), 0,
                                             kGlowPictureWidth, kGlowPictureHeight)) {
    DrawNineGrid(g, picture.get(), context.rect, kGlowGridCentre);
  }
  if (glowing_) DrawLight(g);
  return 1;
}

void UiGlowButton::DrawLight(Gdiplus::GpGraphics* g) {
  // A one-pixel rounded ring: the outer region with the inner one taken out.
  const RectF outer = GlowRingRect(Width(), Height());
  const RectF inner{outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2};
  RegionPtr a = RoundRectRegion(outer);
  RegionPtr b = RoundRectRegion(inner);
  if (!a || !b) return;
  gdip::GdipSetClipRegion(g, a.get(), Gdiplus::CombineModeReplace);
  gdip::GdipSetClipRegion(g, b.get(), Gdiplus::CombineModeExclude);
  FillRadialHighlight(g, light_.x, light_.y);
  gdip::GdipResetClip(g);
}

int UiGlowButton::AdjustLayout(PaintContext&, int, RectF& textRect, RectF& imageRect) {
  GlowLayoutNudge(ImageLayout(), textRect, imageRect);
  return 1;  // the light shows the focus, not a dashed rectangle
}

void UiGlowButton::GlowStep() {
  uikit::GlowStep(light_, Width(), Height());
}

void UiGlowButton::StartLightTimer() {
  if (GetHostHwnd()) SetElementTimer(GetHostHwnd(), TimerId(), kGlowTickMs);
}

void UiGlowButton::StopLightTimer() {
  if (GetHostHwnd()) KillTimer(GetHostHwnd(), TimerId());
}

int UiGlowButton::PreMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case kEventCreate:
      DecodeGlowStrip();
      SetKind(kKindGlowButton);
      light_.phase = kGlowTop;
      return kNotHandled;
    case kEventDestroy:
      // A button destroyed while it glows leaves no timer on its host.
      if (glowing_) StopLightTimer();
      glowing_ = false;
      return kNotHandled;
    case kEventTimer:
      if (!glowing_) StopLightTimer();
      GlowStep();
      Redraw();
      return kNotHandled;
    case kEventSetFocus:
      glowing_ = true;
      StartLightTimer();
      light_ = GlowLight{};
      return 0;
    case kEventKillFocus:
      glowing_ = false;
      StopLightTimer();
      Redraw();
      return 0;
    case kEventPaintTransition:
      if (glowing_) {
        if (Graphics()) gdip::GdipGraphicsClear(Graphics(), 0);
        GlowStep();
        Paint(std::nullopt, false);
      }
      return kNotHandled;
    case kEventAnimationStart:
      if (glowing_) StopLightTimer();
      return kNotHandled;
    case kEventAnimationDone:
      if (glowing_) StartLightTimer();
      return kNotHandled;
    default:
      return kNotHandled;
  }
}

}  // namespace uikit
