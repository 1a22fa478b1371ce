#include "uikit/core/element_compositor.h"

#include "uikit/core/portable/element_tree.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/late_bind.h"

namespace uikit {

namespace {

using Gdiplus::GpGraphics;
using Gdiplus::GpImage;

// The cross-fade blends with a constant alpha; not imported (older systems name it differently).
LateBound<decltype(&::GdiAlphaBlend)> gdiAlphaBlend{"gdi32.dll", "GdiAlphaBlend"};

// Natural-size draw with its top-left at (x, y).
void DrawAt(GpGraphics* graphics, GpImage* image, float x, float y, double opacity) {
  if (!graphics || !image) return;
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(image, &w);
  gdip::GdipGetImageHeight(image, &h);
  DrawSurfaceWithOpacity(graphics, image, {x, y, static_cast<float>(w), static_cast<float>(h)},
                         opacity);
}

// The default transition of one frame (cross-fade or one of the pushes).
void DrawDefaultTransition(const PaintRecord& rec, int alpha, int style) {
  const double opacity = PlainOpacity(alpha);
  if (style == kTransitionCrossFade) {
    if (!rec.backDc || !rec.scratchDc || !rec.scratchGraphics) return;
    const int x = Truncate(rec.clipX), y = Truncate(rec.clipY);
    const int w = Truncate(rec.clipWidth), h = Truncate(rec.clipHeight);
    if (w <= 0 || h <= 0) return;
    // GDI and GDI+ share these DCs: pending GDI+ drawing must land before each GDI copy.
    gdip::GdipFlush(rec.target, Gdiplus::FlushIntentionSync);
    BitBlt(rec.scratchDc, x, y, w, h, rec.backDc, x, y, SRCCOPY);
    DrawSurfaceWithOpacity(rec.target, rec.snapshot, rec.rect, opacity);
    DrawSurfaceWithOpacity(rec.scratchGraphics, rec.surface, rec.rect, opacity);
    gdip::GdipFlush(rec.target, Gdiplus::FlushIntentionSync);
    gdip::GdipFlush(rec.scratchGraphics, Gdiplus::FlushIntentionSync);
    BLENDFUNCTION blend{AC_SRC_OVER, 0,
                        static_cast<BYTE>(CrossFadeBlendAlpha(alpha, rec.frame, rec.frames)), 0};
    gdiAlphaBlend(rec.backDc, x, y, w, h, rec.scratchDc, x, y, w, h, blend);
    return;
  }
  if (auto push = PlanPush(style, rec.rect, rec.frame, rec.frames)) {
    DrawAt(rec.target, rec.snapshot, push->snapshotX, push->snapshotY, opacity);
    DrawAt(rec.target, rec.surface, push->surfaceX, push->surfaceY, opacity);
  }
}

bool IsInfinite(Gdiplus::GpRegion* region, GpGraphics* graphics) {
  BOOL infinite = FALSE;
  return region && gdip::GdipIsInfiniteRegion(region, graphics, &infinite) == Gdiplus::Ok &&
         infinite;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ClipScope

ClipScope::ClipScope(Gdiplus::GpGraphics* graphics) : graphics_(graphics) {
  Gdiplus::GpRegion* region = nullptr;
  if (!graphics_ || gdip::GdipCreateRegion(&region) != Gdiplus::Ok) return;
  saved_.reset(region);
  if (gdip::GdipGetClip(graphics_, region) != Gdiplus::Ok) saved_.reset();
}

ClipScope::~ClipScope() {
  if (!graphics_) return;
  if (saved_)
    gdip::GdipSetClipRegion(graphics_, saved_.get(), Gdiplus::CombineModeReplace);
  else
    gdip::GdipResetClip(graphics_);
}

// ---------------------------------------------------------------------------------------------
// ElementCompositor

ElementCompositor::ElementCompositor(UiWindow* window, GpGraphics* target)
    : window_(window), target_(target), restore_(target) {
  if (!IsInfinite(restore_.Saved(), target_)) base_ = restore_.Saved();
}

ElementCompositor::ElementCompositor(UiWindow* window, GpGraphics* target, Gdiplus::GpRegion* shape)
    : window_(window), target_(target), restore_(target), base_(shape) {}

void ElementCompositor::Compose(UiElement* first, const CompositionPass& pass) {
  if (!target_) return;
  pass_ = pass;
  ComposeList(first, pass.clipToArea ? pass.area : std::nullopt);
}

void ElementCompositor::ComposeList(UiElement* first, const std::optional<RectF>& bounds) {
  for (UiElement* e = first; e; e = e->NextSibling()) {
    if (!e->Visible()) continue;
    if (pass_.notifyBackground) {
      DispatchEvent(e, kEventBackgroundChanged, 0, 0);
      ForgetClip();  // the element may have repainted and composed meanwhile
    }
    const RectF rect = e->Rect();
    if (pass_.area && !Overlaps(rect, *pass_.area)) continue;
    Draw(e, bounds);
    // Children are clipped to their parent as well.
    if (e->FirstChild()) ComposeList(e->FirstChild(), bounds ? Intersection(rect, *bounds) : rect);
  }
}

void ElementCompositor::Draw(UiElement* e, const std::optional<RectF>& bounds) {
  ComposeInput in;
  in.visible = true;
  in.disabled = e->Disabled();
  in.rect = e->Rect();
  in.clip = pass_.area.value_or(in.rect);
  in.animationInterval = e->AnimationInterval();
  in.animationFrames = e->AnimationFrames();
  in.animationFrame = e->AnimationFrame();
  in.transitionIdle = e->TransitionIdle();
  const RectF ink = InkBounds(in.rect);
  switch (PlanCompose(in)) {
    case ComposeStep::Skip:
      return;
    case ComposeStep::Disabled: {
      // Asked first: what the class does while answering may compose (and clip) on its own.
      const bool answered = DispatchEvent(e, kEventQueryDisabledLook, 0, 1) != kNotHandled;
      ForgetClip();
      ClipFor(bounds, &ink);
      DrawSurfaceWithOpacity(target_, e->Surface(), in.rect, DisabledOpacity(e->Alpha(), answered));
      return;
    }
    case ComposeStep::Transition:
      DrawTransition(e, bounds);
      return;
    case ComposeStep::Plain:
      ClipFor(bounds, &ink);
      if (PlainOpacity(e->Alpha()) >= 1.0 && BlendUnscaled(e, in.rect)) return;
      DrawSurfaceWithOpacity(target_, e->Surface(), in.rect, PlainOpacity(e->Alpha()));
      return;
  }
}

void ElementCompositor::DrawTransition(UiElement* e, const std::optional<RectF>& bounds) {
  // Pushes draw beyond the element's rect and the cross-fade blends the whole clip area: both are
  // clipped to the rect (within the bounds), whatever area is being composed.
  const RectF rect = e->Rect();
  const std::optional<RectF> clip = bounds ? Intersection(rect, *bounds) : rect;
  ClipFor(clip, nullptr);
  PixelBuffer& scratch = KitScratchBuffer();
  PaintRecord rec;
  rec.backDc = window_ ? window_->BackDc() : nullptr;
  rec.target = target_;
  rec.scratchDc = scratch.Dc();
  rec.scratchGraphics = scratch.Graphics();
  rec.surface = e->Surface();
  rec.snapshot = e->Snapshot();
  rec.rect = rect;
  Gdiplus::RectF visible{};
  gdip::GdipGetVisibleClipBounds(target_, &visible);
  rec.clipX = visible.X;
  rec.clipY = visible.Y;
  rec.clipWidth = visible.Width;
  rec.clipHeight = visible.Height;
  rec.frame = e->AnimationFrame();
  rec.frames = e->AnimationFrames();
  PaintRecord block = rec;  // the class may scribble on its copy
  const bool drawn =
      DispatchEvent(e, kEventPaintTransition, 0, reinterpret_cast<LPARAM>(&block)) >= 1;
  ForgetClip();  // the class may have clipped the target to draw its own frame
  if (!drawn) {
    ClipFor(clip, nullptr);
    DrawDefaultTransition(rec, e->Alpha(), e->TransitionStyle());
  }
}

bool ElementCompositor::BlendUnscaled(UiElement* e, const RectF& rect) {
  // An unscaled premultiplied surface drawn over the back buffer is one premultiplied source-over
  // blend; GdiAlphaBlend from the surface's own memory does that blend without a draw call's work
  // on top (copies of the pixels into buffers and a temporary bitmap, per draw). Taken only where
  // nothing clips, the target is the back buffer's untransformed source-over graphics and the
  // surface lies whole inside the buffer.
  if (!clipLifted_ || !window_ || target_ != window_->BackGraphics()) return false;
  const SurfaceDib* source = e->SurfaceMemory();
  HDC back = window_->BackDc();
  if (!source || !back || InkBounds(rect) != rect) return false;
  const int x = Truncate(rect.x), y = Truncate(rect.y);
  const int w = source->Width(), h = source->Height();
  const SIZE size = window_->Size();
  if (w != Truncate(rect.width) || h != Truncate(rect.height) || x < 0 || y < 0 ||
      x + w > size.cx || y + h > size.cy)
    return false;
  Gdiplus::CompositingMode mode = Gdiplus::CompositingModeSourceOver;
  if (gdip::GdipGetCompositingMode(target_, &mode) != Gdiplus::Ok ||
      mode != Gdiplus::CompositingModeSourceOver)
    return false;
  // GDI and GDI+ share both DCs' pixels: what GDI+ drew must land first, and the blend after.
  gdip::GdipFlush(target_, Gdiplus::FlushIntentionSync);
  if (e->Graphics()) gdip::GdipFlush(e->Graphics(), Gdiplus::FlushIntentionSync);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const bool blended = gdiAlphaBlend(back, x, y, w, h, source->Dc(), 0, 0, w, h, blend) != FALSE;
  GdiFlush();
  return blended;
}

void ElementCompositor::ClipFor(const std::optional<RectF>& bounds, const RectF* ink) {
  const bool lifted = !base_ && (!bounds || (ink && RectHolds(*bounds, *ink)));
  if (clipKnown_ && lifted == clipLifted_ && (lifted || clipBounds_ == bounds)) return;
  clipKnown_ = true;
  clipLifted_ = lifted;
  clipBounds_ = bounds;
  if (lifted) {
    gdip::GdipResetClip(target_);
    return;
  }
  if (base_)
    gdip::GdipSetClipRegion(target_, base_, Gdiplus::CombineModeReplace);
  else
    gdip::GdipResetClip(target_);
  if (bounds)
    gdip::GdipSetClipRect(target_, bounds->x, bounds->y, bounds->width, bounds->height,
                          Gdiplus::CombineModeIntersect);
}

// ---------------------------------------------------------------------------------------------
// Free helpers

void DrawSurfaceWithOpacity(GpGraphics* graphics, GpImage* image, const RectF& r, double opacity) {
  if (!graphics || !image) return;
  if (opacity >= 1.0) {
    gdip::GdipDrawImageRect(graphics, image, r.x, r.y, r.width, r.height);
    return;
  }
  Gdiplus::ColorMatrix matrix{};
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
  matrix.m[3][3] = static_cast<float>(opacity);
  Gdiplus::GpImageAttributes* raw = nullptr;
  if (gdip::GdipCreateImageAttributes(&raw) != Gdiplus::Ok) return;
  ImageAttributesPtr attributes(raw);
  gdip::GdipSetImageAttributesColorMatrix(raw, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix,
                                          nullptr, Gdiplus::ColorMatrixFlagsDefault);
  gdip::GdipDrawImageRectRect(graphics, image, r.x, r.y, r.width, r.height, 0, 0, r.width, r.height,
                              Gdiplus::UnitPixel, raw, nullptr, nullptr);
}

void PaintElements(UiWindow* window, UiElement* first, const RectF& clip, GpGraphics* target) {
  ElementCompositor(window, target).Compose(first, {clip, false, false});
}

}  // namespace uikit
