/*
 * Shows a caption button's picture for its mouse state and turns clicks into window commands.
 * ElementProc maps each message to a state and a transition length, and Paint compares that state
 * with lastState_ to skip repeated drawing. The kind set by Create selects both the picture and
 * the command, and it is cleared again on destroy.
 */
#include "uikit/controls/ui_caption_button.h"

#include "uikit/controls/paint_pass.h"
#include "uikit/core/kit_messages.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

UiCaptionButton::UiCaptionButton() = default;

UiCaptionButton::~UiCaptionButton() {
  Destroy();
}

UiCaptionButton* UiCaptionButton::Create(UiParent parent, int x, int y, int width, int height,
                                         CaptionButtonKind kind, bool visible) {
  // A second call on a created button changes nothing: its new position, kind and visibility are
  // ignored.
  if (IsCreated()) return this;
  // Set before the element is created, so that a message handled during creation already finds the
  // right kind.
  captionKind_ = kind;
  lastState_ = kCaptionStateNormal;
  const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
  if (UiElement::Create(parent, rect, kKindCaptionButton, visible, false, {},
                        kCaptionButtonInterval, 0) == nullptr) {
    captionKind_ = CaptionButtonKind::None;  // no destroy will come to clear it
    return nullptr;
  }
  return this;
}

void UiCaptionButton::Paint(int state, bool force, int frames) {
  if (state == lastState_ && !force) return;
  // The frame count is set before the paint pass opens, so it is in place for this change of
  // picture.
  AnimationFrames(frames);
  {
    PaintPass pass(this);
    Gdiplus::GpBitmap* strip = CaptionGlyphs();
    if (pass && pass.Graphics() != nullptr && strip != nullptr) {
      // Asked anew at each paint, because the maximize button shows another picture while the
      // window is maximized.
      const bool maximized = IsZoomed(GetHostHwnd()) != FALSE;
      const RectF source = CaptionGlyphSource(captionKind_, state, maximized);
      const RectF& dest = pass.Rect();
      // A source without width means there is no picture to draw.
      if (source.width > 0) {
        gdip::GdipDrawImageRectRect(pass.Graphics(), strip, dest.x, dest.y, dest.width, dest.height,
                                    source.x, source.y, source.width, source.height,
                                    Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
      }
    }
  }
  // Recorded even when nothing could be drawn, so repeating the same state without force does not
  // try again.
  lastState_ = state;
}

void UiCaptionButton::OnClick() {
  if (Disabled()) return;
  HWND hwnd = GetHostHwnd();
  switch (captionKind_) {
    case CaptionButtonKind::Close:
      // Commands are posted, not sent, so this click handler returns before the window acts on
      // them.
      PostMessageW(hwnd, WM_CLOSE, 0, 0);
      break;
    case CaptionButtonKind::Maximize:
      PostMessageW(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
      break;
    case CaptionButtonKind::Minimize:
      if (!IsIconic(hwnd)) PostMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    default:
      break;  // extra kinds: the host's click callback decides
  }
}

int UiCaptionButton::ElementProc(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case kEventDestroy:
      captionKind_ = CaptionButtonKind::None;
      lastState_ = kCaptionStateNormal;
      break;
    case kEventPaint:
      // Forced, because the state is often already normal and Paint would otherwise skip the
      // drawing.
      Paint(kCaptionStateNormal, true, 0);
      break;
    case kEventMouseEnter:
      // Entering fades over 3 frames of 60 ms, 180 ms in all; leaving takes 4, or 240 ms. Press
      // and release pass 0 frames.
      Paint(kCaptionStateHover, false, kCaptionHoverFrames);
      break;
    case WM_LBUTTONDOWN:
      Paint(kCaptionStatePressed, false, 0);
      break;
    case WM_LBUTTONUP:
      Paint(kCaptionStateHover, false, 0);
      break;
    case kEventMouseLeave:
      Paint(kCaptionStateNormal, false, kCaptionLeaveFrames);
      break;
    case kEventClick:
      OnClick();
      break;
    case kEventQueryCapture:
      return 0;  // the button takes the press although it has no tab stop
    case kEventUpdate:
      // The maximize/restore picture follows the window's new size.
      if (captionKind_ == CaptionButtonKind::Maximize) Paint(kCaptionStateNormal, true, 0);
      break;
    default:
      break;
  }
  return kNotHandled;
}

}  // namespace uikit
