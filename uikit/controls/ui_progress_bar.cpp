/*
 * Draws a bar whose length reflects a number within a range, over an optional filled track. Create
 * stores the settings and makes the element; afterwards the setters store a value and ask for a
 * redraw, and the paint event leads through ElementProc to Paint. Paint runs the hooks, has
 * ProgressBarLayout turn the numbers into a rectangle and passes that to DrawBar. The bar length
 * is recorded while painting, so it stays zero until the first paint after Create.
 */
#include "uikit/controls/ui_progress_bar.h"

#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/portable/progress_layout.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

namespace {

// The shape of the track or the bar: rounded with a corner size, else the rect one pixel in.
PathPtr BarShape(const RectF& rect, int cornerSize) {
  if (cornerSize != 0) return MakeRoundRectPath(rect, cornerSize);
  PathPtr path = CreatePath();
  if (path) {
    // GDI+ strokes through the right and bottom coordinates: a rect 200 wide at x 0 must end at
    // 199 to keep a one-pixel outline inside.
    gdip::GdipAddPathRectangle(path.get(), rect.x, rect.y, rect.width - 1, rect.height - 1);
  }
  return path;
}

UiWindow* HostOf(const UiParent& parent) {
  return parent.element != nullptr ? parent.element->Host() : ElementOfWindow(parent.hwnd);
}

}  // namespace

UiProgressBar::UiProgressBar() = default;

UiProgressBar::~UiProgressBar() {
  // Needed here because once the base destructor runs, virtual calls no longer reach this class's
  // ElementProc and hooks.
  Destroy();
}

UiProgressBar* UiProgressBar::Create(UiParent parent, int x, int y, int width, int height,
                                     const ProgressBarOptions& options) {
  if (IsCreated()) return this;
  position_ = options.position;
  minimum_ = options.minimum;
  maximum_ = options.maximum.value_or(kProgressDefaultMaximum);
  vertical_ = options.vertical;
  colourFrom_ = options.colourFrom.value_or(kProgressColourFrom);
  colourTo_ = options.colourTo.value_or(kProgressColourTo);
  borderColour_ = options.borderColour.value_or(kProgressBorderColour);
  backgroundColour_ = options.backgroundColour.value_or(kProgressTrackColour);
  // Presence is tested, not the value: an explicit 0 gives square corners even when the host asks
  // for rounded ones.
  if (options.cornerSize) {
    cornerSize_ = *options.cornerSize;
  } else {
    UiWindow* host = HostOf(parent);
    cornerSize_ = host != nullptr ? host->CornerMode() : 0;
  }
  fillLength_ = 0;
  const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
  if (UiElement::Create(parent, rect, kKindProgressBar, options.visible, false) == nullptr)
    return nullptr;
  return this;
}

int UiProgressBar::ElementProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The hook's answer is not used, so an override can observe a message but cannot hold back the
  // paint.
  PreMessage(message, wParam, lParam);
  if (message == kEventPaint) Paint();
  return kNotHandled;
}

void UiProgressBar::SetColours(std::optional<std::uint32_t> from, std::optional<std::uint32_t> to) {
  if (from) colourFrom_ = *from;
  if (to) colourTo_ = *to;
  Redraw();
}

std::uint32_t UiProgressBar::BackgroundColour(std::uint32_t argb) {
  backgroundColour_ = argb;
  Redraw();
  return backgroundColour_;
}

int UiProgressBar::Position(int position) {
  // Stored unclamped, so Position() returns exactly what was set; FillLength() follows only when
  // Paint runs.
  position_ = position;
  Redraw();
  return position_;
}

int UiProgressBar::PreMessage(UINT, WPARAM, LPARAM) {
  return kNotHandled;
}
int UiProgressBar::PaintBackground(PaintContext&) {
  return 0;
}
int UiProgressBar::PaintBar(PaintContext&, const RectF&) {
  return 0;
}
void UiProgressBar::AdjustRect(PaintContext&, RectF&) {}

void UiProgressBar::Paint() {
  PaintPass pass(this);
  if (!pass || pass.Graphics() == nullptr) return;
  PaintContext& context = pass.Context();
  Gdiplus::GpGraphics* g = context.graphics;
  RectF track = context.rect;
  // Works on a copy: an adjusted rect moves the track and bar, while context.rect keeps the full
  // control area.
  AdjustRect(context, track);

  // A zero background colour drops the track's border along with its fill.
  if (PaintBackground(context) == 0 && backgroundColour_ != 0) {
    if (cornerSize_ != 0) {
      FillRoundRect(g, track, static_cast<float>(cornerSize_), backgroundColour_);
      DrawRoundRectBorder(g, track, cornerSize_, borderColour_, Gdiplus::DashStyleSolid, 1.0f);
    } else {
      FillRectSolid(g, track, backgroundColour_);
      DrawColourBorder(g, track, borderColour_);
    }
  }

  const ProgressBarGeometry geometry =
      ProgressBarLayout(track, position_, minimum_, maximum_, vertical_, cornerSize_);
  // Recorded before PaintBar, so FillLength() is right even when an override draws the bar.
  fillLength_ = geometry.fillLength;
  if (PaintBar(context, geometry.bar) == 0)
    DrawBar(context, track, geometry.bar, geometry.outlined);
}

void UiProgressBar::DrawBar(PaintContext& context, const RectF& track, const RectF& bar,
                            bool outlined) {
  Gdiplus::GpGraphics* g = context.graphics;
  PathPtr trackShape = BarShape(track, cornerSize_);
  PathPtr barShape = BarShape(bar, cornerSize_);
  if (!trackShape || !barShape) return;
  SetClipPath(g, trackShape.get(), Gdiplus::CombineModeReplace);
  // Intersecting keeps a short bar inside the track's rounded corners.
  SetClipPath(g, barShape.get(), Gdiplus::CombineModeIntersect);

  // Horizontal: from the first colour at the left; vertical: the second colour at the top.
  const auto mode =
      vertical_ ? Gdiplus::LinearGradientModeVertical : Gdiplus::LinearGradientModeHorizontal;
  const std::uint32_t first = vertical_ ? colourTo_ : colourFrom_;
  const std::uint32_t second = vertical_ ? colourFrom_ : colourTo_;
  // The gradient is laid over the whole track, not the bar: with a track 200 wide and a bar
  // covering its left 50, the tip shows the colour a quarter of the way along.
  FillGradientRect(g, track, first, second, mode);

  Gdiplus::GpLineGradient* rawBrush = nullptr;
  const Gdiplus::RectF brushRect(track.x, track.y, track.width, track.height);
  // Built on the same rect and colours as the fill so the outline matches it. If no brush results,
  // there is no pen and the outline is skipped.
  gdip::GdipCreateLineBrushFromRect(&brushRect, first, second, mode, Gdiplus::WrapModeTileFlipXY,
                                    &rawBrush);
  LineBrushPtr brush(rawBrush);
  Gdiplus::GpPen* rawPen = nullptr;
  if (brush) gdip::GdipCreatePen2(brush.get(), 1.0f, Gdiplus::UnitPixel, &rawPen);
  PenPtr pen(rawPen);

  // The outline is centred on the bar's edge, so the clip would cut off its outer half.
  gdip::GdipResetClip(g);
  if (outlined && pen) gdip::GdipDrawPath(g, pen.get(), barShape.get());
}

}  // namespace uikit
