// Composition of element surfaces: the one routine every path that composes elements goes through
// (the host's recomposition of a rect, the skin's pass over all elements, PaintElements). It draws
// a list in tree order with each element's opacity, the disabled look and running transitions,
// children clipped to their parent, and leaves the target's clip as it found it.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <optional>

#include "uikit/core/portable/kit_math.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

class UiElement;
class UiWindow;

// Saves a graphics' clip as a region and puts it back when it goes: a composition nested in
// another one (a redraw that an element asks for while it is being composed) leaves the outer
// composition's clip as it was, rounded frame included.
class ClipScope {
 public:
  explicit ClipScope(Gdiplus::GpGraphics* graphics);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

  // The clip as it was; nullptr when it could not be saved (it is then reset at the end).
  Gdiplus::GpRegion* Saved() const { return saved_.get(); }

 private:
  Gdiplus::GpGraphics* graphics_;
  RegionPtr saved_;
};

// What one composition covers.
struct CompositionPass {
  // Elements that do not overlap the area are skipped; without one every visible element is drawn.
  std::optional<RectF> area;
  // Nothing is drawn outside the area either.
  bool clipToArea = false;
  // Every visible element receives BackgroundChanged (0x2816) before it is drawn.
  bool notifyBackground = false;
};

class ElementCompositor {
 public:
  // Composes within the target's clip as it is now. `window` lends its back-buffer DC to
  // cross-fades and may be null for a target that is not a host's back buffer.
  ElementCompositor(UiWindow* window, Gdiplus::GpGraphics* target);
  // Composes within `shape` (a region, or everything when null) in place of the target's clip.
  ElementCompositor(UiWindow* window, Gdiplus::GpGraphics* target, Gdiplus::GpRegion* shape);
  // The target's clip is back as it was before the compositor was made.
  ~ElementCompositor() = default;
  ElementCompositor(const ElementCompositor&) = delete;
  ElementCompositor& operator=(const ElementCompositor&) = delete;

  // Composes `first` and the siblings after it, each followed by its children.
  void Compose(UiElement* first, const CompositionPass& pass);

 private:
  void ComposeList(UiElement* first, const std::optional<RectF>& bounds);
  void Draw(UiElement* element, const std::optional<RectF>& bounds);
  void DrawTransition(UiElement* element, const std::optional<RectF>& bounds);
  // Clips the target to the base clip and `bounds`. An element whose ink lies inside `bounds`
  // with no base clip is drawn unclipped: GDI+ pays for every clipped draw, and a rectangle that
  // holds the whole picture cuts nothing off it.
  void ClipFor(const std::optional<RectF>& bounds, const RectF* ink);
  // Blends the element's surface at its own size straight from its DIB section into the back
  // buffer; false (nothing drawn) where that would not give GDI+'s pixels.
  bool BlendUnscaled(UiElement* element, const RectF& rect);
  // After an event: what the element did may have changed the target's clip.
  void ForgetClip() { clipKnown_ = false; }

  UiWindow* window_;
  Gdiplus::GpGraphics* target_;
  ClipScope restore_;
  Gdiplus::GpRegion* base_ = nullptr;  // the shape, or the saved clip; nullptr: no base clip
  CompositionPass pass_;
  // The clip last put on the target, so consecutive elements do not set it again.
  bool clipKnown_ = false;
  bool clipLifted_ = false;
  std::optional<RectF> clipBounds_;
};

// Draws the image's top-left part of the rect's size into the rect with the given opacity (0..1);
// at full opacity the whole image is scaled into the rect (element surfaces have the rect's size,
// so both give the same geometry).
void DrawSurfaceWithOpacity(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image,
                            const RectF& rect, double opacity);

// Composition of a list into a target (called by the host with its first top-level element):
// elements that overlap `clip` are drawn within the target's own clip.
void PaintElements(UiWindow* window, UiElement* first, const RectF& clip,
                   Gdiplus::GpGraphics* target);

}  // namespace uikit
