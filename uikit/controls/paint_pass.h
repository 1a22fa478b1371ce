// The paint pass: how every painted control repaints its own surface. Begin prepares the surface
// (snapshot for a coming transition, clear); End hands the new picture to the host, either as a
// recomposition of the element's rect or as a transition timer.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <optional>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

class UiElement;
class UiWindow;

struct PaintContext {
  UiElement* element = nullptr;
  HWND hwnd = nullptr;                      // host window
  Gdiplus::GpGraphics* graphics = nullptr;  // the element's own graphics
  Gdiplus::GpBitmap* surface = nullptr;     // the element's own surface
  UiWindow* host = nullptr;
  RectF rect;  // paint rect, in surface pixels
  bool clear = true;
};

// Starts painting `element`. Returns false (the control draws nothing) when the element has no
// host window or no host object. Without a rect the paint rect is (0, 0, width, height).
bool BeginPaintPass(UiElement* element, PaintContext& context,
                    std::optional<RectF> rect = std::nullopt, bool clear = true);
// Ends a pass that BeginPaintPass started.
void EndPaintPass(PaintContext& context);

// Scoped form: ends the pass when it goes out of scope, if it began.
class PaintPass {
 public:
  explicit PaintPass(UiElement* element, std::optional<RectF> rect = std::nullopt,
                     bool clear = true)
      : begun_(BeginPaintPass(element, context_, rect, clear)) {}
  ~PaintPass() {
    if (begun_) EndPaintPass(context_);
  }
  PaintPass(const PaintPass&) = delete;
  PaintPass& operator=(const PaintPass&) = delete;

  explicit operator bool() const { return begun_; }
  PaintContext& Context() { return context_; }
  Gdiplus::GpGraphics* Graphics() const { return context_.graphics; }
  const RectF& Rect() const { return context_.rect; }

 private:
  PaintContext context_;
  bool begun_;
};

}  // namespace uikit
