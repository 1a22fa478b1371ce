// UiRedrawQueue: the host window's list of rectangles waiting to be recomposed. Draining composes
// each rectangle into the back buffer in order and then presents a layered window once, so a burst
// of element updates costs one UpdateLayeredWindow.
#pragma once

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include "uikit/core/host_redraw_queue.h"
#include "uikit/core/portable/kit_math.h"
#include "uikit/core/portable/redraw_list.h"

namespace uikit {

class UiWindow;

// The host window makes its queue through HostParts (control_parts.h), so the core names only
// the HostRedrawQueue interface.
class UiRedrawQueue : public HostRedrawQueue, private RedrawSink {
 public:
  UiRedrawQueue() = default;
  ~UiRedrawQueue() override = default;
  UiRedrawQueue(const UiRedrawQueue&) = delete;
  UiRedrawQueue& operator=(const UiRedrawQueue&) = delete;

  // Stores the host window, its object and the graphics on its back buffer.
  void Init(HWND hwnd, UiWindow* window, Gdiplus::GpGraphics* graphics) override;
  // Frees every entry; not busy.
  void Clear() override;
  // Appends, puts first or recomposes and presents at once; then drains unless draining.
  void Add(const RectF& rect, RedrawMode mode) override;
  bool IsIdle() const override { return list_.IsIdle(); }
  void Drain() override;

  std::size_t Pending() const override { return list_.Pending(); }
  HWND Hwnd() const override { return hwnd_; }
  Gdiplus::GpGraphics* Graphics() const override { return graphics_; }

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
