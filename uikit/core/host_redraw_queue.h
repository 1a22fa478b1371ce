// The host window's queue of rectangles waiting to be recomposed, as the core sees it. The queue
// itself (UiRedrawQueue) belongs to the controls layer, which hands the host one through HostParts.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstddef>

#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/kit_math.h"

namespace uikit {

class UiWindow;

class HostRedrawQueue {
 public:
  virtual ~HostRedrawQueue() = default;

  // Stores the host window, its object and the graphics on its back buffer.
  virtual void Init(HWND hwnd, UiWindow* window, Gdiplus::GpGraphics* graphics) = 0;
  // Frees every entry; not busy.
  virtual void Clear() = 0;
  // Appends, puts first or recomposes and presents at once; then drains unless draining.
  virtual void Add(const RectF& rect, RedrawMode mode) = 0;
  virtual bool IsIdle() const = 0;
  virtual void Drain() = 0;

  virtual std::size_t Pending() const = 0;
  virtual HWND Hwnd() const = 0;
  virtual Gdiplus::GpGraphics* Graphics() const = 0;
};

}  // namespace uikit
