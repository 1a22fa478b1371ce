/*
 * Frames one repaint of an element's own surface. BeginPaintPass fills the context and, in a
 * clearing pass, saves the picture shown so far and wipes the paint rect. The control then draws,
 * and EndPaintPass either has the host window redraw the element at once or starts its transition
 * at frame 0. Both halves work on the same PaintContext and use HasTransition to choose between
 * the two ways.
 */
#include "uikit/controls/paint_pass.h"

#include "uikit/core/ui_element.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

namespace {

// Needs both an interval and a frame count; with either at 0 the element is redrawn in one go.
bool HasTransition(const UiElement* element) {
  return element->AnimationInterval() != 0 && element->AnimationFrames() != 0;
}

// Keeps the picture now on the surface as the start of the coming transition.
void TakeSnapshot(UiElement* element) {
  Gdiplus::GpBitmap* surface = element->Surface();
  if (surface == nullptr) return;
  UINT width = 0, height = 0;
  gdip::GdipGetImageWidth(surface, &width);
  gdip::GdipGetImageHeight(surface, &height);
  Gdiplus::GpBitmap* copy = nullptr;
  // If the clone fails, the snapshot stays null, as BeginPaintPass has just set it.
  if (gdip::GdipCloneBitmapArea(0, 0, static_cast<float>(width), static_cast<float>(height),
                                kSurfacePixelFormat, surface, &copy) == Gdiplus::Ok) {
    element->SetSnapshot(copy);
  }
}

}  // namespace

bool BeginPaintPass(UiElement* element, PaintContext& context, std::optional<RectF> rect,
                    bool clear) {
  if (element == nullptr || element->GetHostHwnd() == nullptr || element->Host() == nullptr)
    return false;
  context.element = element;
  context.hwnd = element->GetHostHwnd();
  context.graphics = element->Graphics();
  context.surface = element->Surface();
  context.host = element->Host();
  context.rect = rect.value_or(
      RectF{0, 0, static_cast<float>(element->Width()), static_cast<float>(element->Height())});
  context.clear = clear;

  if (clear) {
    element->SetSnapshot(nullptr);
    if (HasTransition(element) && !context.host->Busy()) {
      // Stop a running transition where it is: show the last picture plainly, then start the
      // next transition from it.
      element->StopTransitionTimer();
      element->SetAnimationFrame(element->AnimationFrames());
      RecomposeArea(context.hwnd, element->Rect(), context.host, context.host->BackGraphics(),
                    true);
      // Has to run before the clear below, which would wipe the picture being copied.
      TakeSnapshot(element);
    }
    if (context.graphics != nullptr) {
      const RectF& r = context.rect;
      // The clip confines the clear to the paint rect, so pixels of the surface outside it survive
      // a partial repaint. Colour 0 leaves the area fully transparent.
      gdip::GdipSetClipRect(context.graphics, r.x, r.y, r.width, r.height,
                            Gdiplus::CombineModeReplace);
      gdip::GdipGraphicsClear(context.graphics, 0);
      gdip::GdipResetClip(context.graphics);
    }
  }
  element->Reserved1(&context);
  return true;
}

void EndPaintPass(PaintContext& context) {
  UiElement* element = context.element;
  if (element == nullptr) return;
  element->Reserved2(&context);
  // A pass begun with clear false stops here, so it neither asks for a redraw nor starts a
  // transition.
  if (!context.clear || !element->Visible() || !element->AnimationEnabled()) return;
  if (!HasTransition(element)) {
    SendMessageW(context.hwnd, kHostInvalidate, static_cast<WPARAM>(RedrawMode::Now),
                 reinterpret_cast<LPARAM>(element->RectBlock()));
    return;
  }
  element->SetAnimationFrame(0);
  element->SendEvent(kEventAnimationStart, 0, 0);
  element->StartTransitionTimer();
}

}  // namespace uikit
