// UiRedrawQueue: the host window's list of rectangles waiting to be recomposed. Draining composes
// each rectangle into the back buffer in order and then presents a layered window once, so a burst
// of element updates costs one UpdateLayeredWindow.
#pragma once

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include "uikit/core/portable/kit_math.h"
#include "uikit/core/portable/redraw_list.h"

namespace uikit {

class UiWindow;

class UiRedrawQueue : private RedrawSink {
 public:
  UiRedrawQueue() = default;
  ~UiRedrawQueue() override = default;
  UiRedrawQueue(const UiRedrawQueue&) = delete;
  UiRedrawQueue& operator=(const UiRedrawQueue&) = delete;

  // Stores the host window, its object and the graphics on its back buffer.
  void Init(HWND hwnd, UiWindow* window, Gdiplus::GpGraphics* graphics);
  // Frees every entry; not busy.
  void Clear();
  // Mode 0 appends, 2 puts first, 1 recomposes and presents at once; then drains unless draining.
  void Add(const RectF& rect, int mode);
  bool IsIdle() const { return list_.IsIdle(); }
  void Drain();

  std::size_t Pending() const { return list_.Pending(); }
  HWND Hwnd() const { return hwnd_; }
  Gdiplus::GpGraphics* Graphics() const { return graphics_; }

 private:
  void ComposeAndPresent(const RectF& rect) override;
  void Compose(const RectF& rect) override;
  void PresentAll() override;

  HWND hwnd_ = nullptr;
  UiWindow* window_ = nullptr;
  Gdiplus::GpGraphics* graphics_ = nullptr;
  RedrawList list_;
};

}  // namespace uikit
