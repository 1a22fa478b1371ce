/*
 * Paints a button background from encoded image bytes picked by state, and keeps those bytes, the
 * draw mode and the grid. The setters store a value and ask for a repaint; PaintBackground later
 * reads whatever is stored at that moment and decodes it afresh. Messages pass through
 * ButtonPreMessage first, so a derived class can take one before the button acts on it.
 */
#include "uikit/controls/ui_button.h"

#include "uikit/core/images.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

UiButton::UiButton() = default;

// Destroy is called here, while this class's overrides are still in place; virtual calls made from
// a base destructor would no longer reach them.
UiButton::~UiButton() {
  Destroy();
}

int UiButton::PaintBackground(PaintContext& context, int state) {
  // Being disabled overrides the state passed in; without a disabled image the normal one is
  // painted.
  if (Disabled()) state = disabledImage_.empty() ? kStateNormal : kStateDisabledImage;
  const Bytes* bytes = nullptr;
  switch (state) {
    case kStateNormal:
      bytes = &normalImage_;
      break;
    case kStateHover:
    case kStateFocused:
      bytes = &hoverImage_;
      break;
    case kStatePressed:
      bytes = &pressedImage_;
      break;
    case kStateDisabledImage:
      bytes = &disabledImage_;
      break;
    default:
      break;
  }
  // Checked before decoding, so an unknown draw mode costs no image load.
  const bool drawn =
      drawMode_ == kDrawNatural || drawMode_ == kDrawStretched || drawMode_ == kDrawNineGrid;
  if (bytes == nullptr || bytes->empty() || !drawn) return 1;
  // The decoded image lives only for this paint, so changed bytes need no cache to be cleared.
  GdipImagePtr image = LoadImageFromMemory(*bytes);
  if (!image) return 1;
  Gdiplus::GpGraphics* g = context.graphics;
  switch (drawMode_) {
    case kDrawNatural:
      DrawImageAt(g, image.get(), context.rect, false);
      break;
    case kDrawStretched:
      DrawImageStretched(g, image.get(), context.rect);
      break;
    case kDrawNineGrid:
      DrawNineGrid(g, image.get(), context.rect, gridRect_);
      break;
    default:
      break;
  }
  return 1;
}

// Leaves both rectangles as they came, so no state shifts the caption or its image here.
int UiButton::AdjustLayout(PaintContext&, int, RectF&, RectF&) {
  return 1;
}

int UiButton::ButtonPreMessage(UINT, WPARAM, LPARAM) {
  return kNotHandled;
}

int UiButton::PreMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Any result but kNotHandled ends the handling here: a derived class that consumes kEventCreate
  // also keeps SetKind from running.
  const int derived = ButtonPreMessage(message, wParam, lParam);
  if (derived != kNotHandled) return derived;
  switch (message) {
    case kEventCreate:
      SetKind(kKindButton);
      return kNotHandled;
    case kEventDestroy:
      normalImage_.clear();
      hoverImage_.clear();
      pressedImage_.clear();
      disabledImage_.clear();
      return kNotHandled;
    case kEventQueryDisabledLook:
      if (disabledImage_.empty()) return kNotHandled;  // the host dims the normal image
      ButtonPreMessage(kEventPaint, wParam, lParam);
      return 0;
    case kEventSetFocus:
    case kEventKillFocus:
      return 0;  // focus changes neither repaint nor animate a button
    default:
      return kNotHandled;
  }
}

void UiButton::SetImages(std::optional<Bytes> normal, std::optional<Bytes> hover,
                         std::optional<Bytes> pressed, std::optional<Bytes> disabled,
                         std::optional<int> drawMode, std::optional<uikit::GridRect> gridRect) {
  // An absent value keeps the stored image, while a given but empty one removes it.
  if (normal) normalImage_ = std::move(*normal);
  if (hover) hoverImage_ = std::move(*hover);
  if (pressed) pressedImage_ = std::move(*pressed);
  if (disabled) disabledImage_ = std::move(*disabled);
  if (drawMode) drawMode_ = *drawMode;
  if (gridRect) gridRect_ = GridRectFromLtrb(*gridRect);
  Redraw();
}

UiButton::Bytes UiButton::NormalImage(const Bytes& bytes) {
  normalImage_ = bytes;
  Redraw();
  return normalImage_;
}

UiButton::Bytes UiButton::HoverImage(const Bytes& bytes) {
  hoverImage_ = bytes;
  Redraw();
  return hoverImage_;
}

UiButton::Bytes UiButton::PressedImage(const Bytes& bytes) {
  pressedImage_ = bytes;
  Redraw();
  return pressedImage_;
}

UiButton::Bytes UiButton::DisabledImage(const Bytes& bytes) {
  disabledImage_ = bytes;
  Redraw();
  return disabledImage_;
}

int UiButton::DrawMode(int mode) {
  drawMode_ = mode;
  Redraw();
  return drawMode_;
}

// Inside the class GridRect names this method, so the parameter type needs its namespace. The grid
// (5, 5, 8, 20) is stored as (5, 5, 3, 15), and the getter called at the end turns it back into
// edges.
GridRect UiButton::GridRect(const uikit::GridRect& ltrb) {
  gridRect_ = GridRectFromLtrb(ltrb);
  if (drawMode_ == kDrawNineGrid) Redraw();
  return GridRect();
}

}  // namespace uikit
