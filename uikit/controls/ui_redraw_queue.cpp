#include "uikit/controls/ui_redraw_queue.h"

#include "uikit/core/ui_window.h"

namespace uikit {

void UiRedrawQueue::Init(HWND hwnd, UiWindow* window, Gdiplus::GpGraphics* graphics) {
  hwnd_ = hwnd;
  window_ = window;
  graphics_ = graphics;
}

void UiRedrawQueue::Clear() {
  list_.Clear();
}

void UiRedrawQueue::Add(const RectF& rect, RedrawMode mode) {
  list_.Add(rect, mode, *this);
}

void UiRedrawQueue::Drain() {
  list_.Drain(*this);
}

void UiRedrawQueue::ComposeAndPresent(const RectF& rect) {
  RecomposeArea(hwnd_, rect, window_, graphics_, true);
}

void UiRedrawQueue::Compose(const RectF& rect) {
  // A plain window shows each rectangle as it is composed; a layered one waits for the end.
  RecomposeArea(hwnd_, rect, window_, graphics_, window_ && !window_->Layered());
}

void UiRedrawQueue::PresentAll() {
  if (!window_ || !window_->Layered() || window_->Busy()) return;
  PushLayered(hwnd_, window_->BackDc(), window_->Size());
}

}  // namespace uikit
