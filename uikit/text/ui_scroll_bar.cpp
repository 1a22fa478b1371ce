/*
 * Implements a scroll bar element on top of ScrollBarModel, which keeps the numbers, the geometry
 * and the pressed part. Mouse, paint and timer events are funnelled into PaintAndTrack, which
 * applies a drag, finds the part concerned, skips needless repaints and calls Draw. A press starts
 * a repeat timer whose ticks step the position while an arrow is held. Positions changed by the
 * user go out through NotifyPosition; the setters change the model without calling the callback.
 */
#include "uikit/text/ui_scroll_bar.h"

#include <windowsx.h>

#include <array>

#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/paint_pass.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/text/element_timers.h"

namespace uikit {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
// Corner sizes of the highlighted arrow box, the track and the thumb.
constexpr int kArrowBoxCorner = 4;
constexpr int kTrackCorner = 6;

// Alphas of the parts: highlighted arrow, plain arrow, track, thumb in the full and idle looks.
constexpr int kArrowHotFill = 160, kArrowHotOutline = 140, kArrowHotBox = 160;
constexpr int kArrowFill = 100, kArrowOutline = 60;
constexpr int kTrackFill = 40, kTrackBorder = 30;
constexpr int kThumbFill = 110, kThumbBorder = 80;
constexpr int kIdleThumbFill = 40, kIdleThumbBorder = 30;

void FillTriangle(Gdiplus::GpGraphics* g, const ArrowTriangle& t, int fillAlpha, int outlineAlpha) {
  std::array<Gdiplus::PointF, 3> points{};
  for (std::size_t i = 0; i < t.size(); ++i) points[i] = {t[i].x, t[i].y};
  Gdiplus::GpSolidFill* brush = nullptr;
  if (gdip::GdipCreateSolidFill(ArgbFromRgb(kBlack, fillAlpha), &brush) == Gdiplus::Ok) {
    SolidBrushPtr owned(brush);
    gdip::GdipFillPolygon(g, brush, points.data(), 3, Gdiplus::FillModeAlternate);
  }
  if (PenPtr pen = CreatePenArgb(ArgbFromRgb(kBlack, outlineAlpha)))
    gdip::GdipDrawPolygon(g, pen.get(), points.data(), 3);
}

}  // namespace

UiScrollBar::UiScrollBar() = default;

UiScrollBar::~UiScrollBar() {
  // Called here because a virtual call from the base destructor would no longer reach this class's
  // ElementProc, whose kEventDestroy case stops the repeat timer.
  Destroy();
}

UiScrollBar* UiScrollBar::CreateScrollBar(UiParent parent, int x, int y, int width, int height,
                                          const ScrollBarOptions& o) {
  // An existing bar is returned as it is and the options are ignored.
  if (IsCreated()) return this;
  ScrollBarSettings s;
  s.minimum = o.minimum;
  s.maximum = o.maximum.value_or(kScrollBarDefaultMaximum);
  s.pageSize = o.pageSize.value_or(kScrollBarDefaultPageSize);
  s.step = o.step.value_or(kScrollBarDefaultStep);
  s.trackWhileDragging = o.trackWhileDragging.value_or(kTrackWhileDraggingBit);
  s.orientation = o.orientation.value_or(kOrientationHorizontal);
  s.autoHide = o.autoHide.value_or(1);
  model_ = ScrollBarModel(s);
  lastPart_ = kPartNone;
  // Must follow the assignment of the new model, which would discard the size, and precede Create,
  // so that the first paint has its geometry.
  OnResized(static_cast<float>(width), static_cast<float>(height));
  const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
  if (!Create(parent, rect, kKindScrollBar, o.visible, true, {}, kScrollBarAnimationInterval, 0))
    return nullptr;
  return this;
}

int UiScrollBar::ElementProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kEventDestroy:
      // The repeat timer goes with the bar: nothing would ever stop it otherwise.
      if (GetHostHwnd()) Timers().Stop(GetHostHwnd(), TimerId());
      model_.Reset();
      callback_ = nullptr;
      return kNotHandled;
    // A plain repaint uses the idle look even under the mouse, unless auto-hide is 0. It also sets
    // lastPart_ to kPartNone, so the next mouse move brings the full look back.
    case kEventPaint:
      PaintAndTrack(kTrackIdle, 0, CursorPoint());
      return 0;
    case kEventTimer:
      OnArrowRepeat();
      return kNotHandled;
    case WM_MOUSEMOVE:
      // While an arrow is held, the timer's ticks do the repainting and mouse moves are ignored.
      if (model_.PressedPart() != kPartArrow1 && model_.PressedPart() != kPartArrow2)
        PaintAndTrack(kTrackHover, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      PaintAndTrack(kTrackPress, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      // Without tracking, the drag's end is its only report.
      if (model_.PressedPart() == kPartThumb && !model_.Tracking()) NotifyPosition();
      // Comes after the report, which depends on the pressed part. The repeat timer is left alone:
      // its next tick finds no arrow held and stops it.
      model_.Release();
      return kNotHandled;
    case kEventMouseEnter:
    case kEventMouseLeave:
      // The change of look fades in when the bar has transitions.
      if (AnimationInterval() != 0) AnimationFrames(kScrollBarHoverFrames);
      if (message == kEventMouseEnter)
        PaintAndTrack(kTrackHover, 0, CursorPoint());
      else
        PaintAndTrack(kTrackIdle, 0, CursorPoint());
      return 0;
    // Updates the geometry only; nothing is painted here.
    case kEventResized:
      OnResized(static_cast<float>(wParam), static_cast<float>(lParam));
      return 0;
    case kEventQueryCapture:
      return 1;  // the bar takes the press
    case kEventAnimationDone:
      AnimationFrames(0);
      return 0;
    default:
      return kNotHandled;
  }
}

LPARAM UiScrollBar::CursorPoint() const {
  POINT p{};
  GetCursorPos(&p);
  if (GetHostHwnd()) ScreenToClient(GetHostHwnd(), &p);
  // Each coordinate keeps its low 16 bits and GET_X_LPARAM restores the sign, so a point left of
  // the host survives: -5 is packed as 0xFFFB and read back as -5.
  return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

void UiScrollBar::OnArrowRepeat() {
  const int part = model_.PressedPart();
  if (part != kPartArrow1 && part != kPartArrow2) {
    Timers().Stop(GetHostHwnd(), TimerId());
    return;
  }
  // When the model reports that no further step follows, the timer ends, but this tick is still
  // painted and reported.
  if (!model_.RepeatStep()) Timers().Stop(GetHostHwnd(), TimerId());
  // The held arrow is the same part as at the last paint, so PaintAndTrack would return without
  // drawing the moved thumb if this flag were not set. It is cleared before the callback runs, so
  // that paints the callback causes are not forced.
  positionMoved_ = true;
  PaintAndTrack(kTrackHover, 0, CursorPoint());
  positionMoved_ = false;
  NotifyPosition();
}

void UiScrollBar::NotifyPosition() {
  if (model_.ThumbLength() == 0 || !callback_) return;
  // A copy: the receiver may replace the callback while it runs.
  ScrollCallback callback = callback_;
  callback(GetParent(), model_.Position());
}

// The order matters: the drag is applied first, then the thumb rectangle is taken, then the part
// is chosen and drawn.
void UiScrollBar::PaintAndTrack(int mode, WPARAM wParam, LPARAM lParam) {
  const RectF r = Rect();
  // Turns host coordinates into coordinates inside the bar: with the bar at x 300, a mouse at 310
  // gives 10.
  const float lx = static_cast<float>(GET_X_LPARAM(lParam)) - r.x;
  const float ly = static_cast<float>(GET_Y_LPARAM(lParam)) - r.y;

  bool moved = positionMoved_;
  // Only a real mouse move carries the pressing element in wParam; the enter event and the arrow
  // repeat pass 0 and so cannot drag the thumb.
  if (mode == kTrackHover && wParam == reinterpret_cast<WPARAM>(this) &&
      model_.PressedPart() == kPartThumb) {
    if (!model_.DragTo(lx, ly)) return;  // the same position: nothing to repaint
    moved = true;
    if (model_.Tracking()) NotifyPosition();
  }
  // Read after the callback above, so a position the callback sets is the one drawn.
  thumbRect_ = model_.ThumbRect();

  const bool fullLook = mode == kTrackHover || mode == kTrackPress || model_.AutoHide() == 0;
  int part = kPartNone;
  if (fullLook) {
    // A pressed part wins over the one under the mouse, so a dragged thumb stays highlighted when
    // the pointer slides off the bar.
    part = model_.PressedPart() != kPartNone ? model_.PressedPart() : model_.HitTest(lx, ly);
    if (mode == kTrackPress) model_.Press(part, lx, ly);
    // Skips the repaint while the mouse stays on one part. kPartNone is excluded because it is
    // also what an idle paint leaves behind, and the change to the full look must still be drawn.
    if (mode == kTrackHover && part == lastPart_ && part != kPartNone && !moved) return;
  }
  // Without a thumb there is nothing to scroll, so no part counts as active.
  if (model_.ThumbLength() < 1) part = kPartNone;
  Draw(fullLook, part);
  lastPart_ = part;
  // The repeat timer runs from every press; its ticks do nothing unless an arrow is held.
  if (mode == kTrackPress && GetHostHwnd())
    Timers().Start(GetHostHwnd(), TimerId(), kArrowRepeatMs);
}

void UiScrollBar::Draw(bool fullLook, int part) {
  PaintPass pass(this);
  if (!pass) return;
  ++paintCount_;
  Gdiplus::GpGraphics* g = pass.Graphics();
  if (!g) return;
  const bool hasThumb = model_.ThumbLength() > 0;
  // The idle look leaves out the arrows and the track and draws only a fainter thumb.
  if (fullLook) {
    for (int arrow : {kPartArrow1, kPartArrow2}) {
      const RectF& box = arrow == kPartArrow1 ? model_.Arrow1Rect() : model_.Arrow2Rect();
      // The highlight box needs a thumb; otherwise the arrow is drawn plain.
      if (arrow == part && hasThumb) {
        DrawRoundRectBorder(g, box, kArrowBoxCorner, ArgbFromRgb(kBlack, kArrowHotBox),
                            Gdiplus::DashStyleSolid);
        FillTriangle(g, model_.Arrow(arrow), kArrowHotFill, kArrowHotOutline);
      } else {
        FillTriangle(g, model_.Arrow(arrow), kArrowFill, kArrowOutline);
      }
    }
    FillRoundRect(g, model_.TrackRect(), kTrackCorner, ArgbFromRgb(kBlack, kTrackFill));
    DrawRoundRectBorder(g, model_.TrackRect(), kTrackCorner, ArgbFromRgb(kBlack, kTrackBorder),
                        Gdiplus::DashStyleSolid);
  }
  if (hasThumb) {
    FillRoundRect(g, thumbRect_, kTrackCorner,
                  ArgbFromRgb(kBlack, fullLook ? kThumbFill : kIdleThumbFill));
    DrawRoundRectBorder(g, thumbRect_, kTrackCorner,
                        ArgbFromRgb(kBlack, fullLook ? kThumbBorder : kIdleThumbBorder),
                        Gdiplus::DashStyleSolid);
  }
}

// Does not call the callback, so an owner may set the position from inside it without being called
// again.
int UiScrollBar::Position(int value) {
  if (model_.SetPosition(value)) Redraw();
  return model_.Position();
}

int UiScrollBar::Minimum(int value) {
  model_.SetMinimum(value);
  Redraw();
  return model_.Minimum();
}

int UiScrollBar::Maximum(int value) {
  // Taken before the change, because the new maximum can also move the position and resize the
  // thumb.
  const int oldMaximum = model_.Maximum(), oldPosition = model_.Position();
  const int oldThumb = model_.ThumbLength();
  model_.SetMaximum(value);
  // The edit box sets the range after every change of its text: the same range, position and
  // thumb would repaint the very same bar.
  if (model_.Maximum() != oldMaximum || model_.Position() != oldPosition ||
      model_.ThumbLength() != oldThumb)
    Redraw();
  return model_.Maximum();
}

// Does not repaint; a caller that wants the change visible at once has to redraw the bar.
int UiScrollBar::PageSize(int value) {
  model_.SetPageSize(value);
  return model_.PageSize();
}

int UiScrollBar::Step(int value) {
  model_.SetStep(value);
  return model_.Step();
}

// Read during a drag: nonzero tracking reports each move that changes the position, otherwise the
// button's release reports once.
int UiScrollBar::TrackWhileDragging(int value) {
  model_.SetTrackWhileDragging(value);
  return model_.TrackWhileDragging();
}

// Takes effect at the next paint, where 0 gives the full look even without the mouse.
int UiScrollBar::AutoHide(int value) {
  model_.SetAutoHide(value);
  return model_.AutoHide();
}

}  // namespace uikit
