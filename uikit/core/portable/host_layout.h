// Arithmetic of the host window that needs no window system: caption flags chosen at attach,
// caption layout, minimum tracking size, resize zones of the invisible border, centring on the
// work area and the forward Tab walk over the top-level elements.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/frame_geometry.h"
#include "uikit/core/portable/kit_math.h"

namespace uikit {

// Caption bits that carry a caption button, in creation order (from the right edge leftwards).
inline constexpr int kCaptionButtonBits[] = {kCaptionClose,  kCaptionMaximize, kCaptionMinimize,
                                             kCaptionExtra1, kCaptionExtra2,   kCaptionExtra3,
                                             kCaptionExtra4};
// Bits below the shadow bit: the ones that put something into the caption.
inline constexpr int kCaptionElementMask = 511;

// Caption flags stored by Attach. `given` is the caller's value; the window style tells whether it
// has maximize and minimize boxes. Bit 512 (frame shadow) is always added.
int AttachCaptionFlags(std::optional<int> given, bool hasMaximizeBox, bool hasMinimizeBox);
// Attach adds WS_SYSMENU unless the flags were given as 0.
bool AttachAddsSysMenu(std::optional<int> given);

// Number of caption buttons the flags ask for.
int CaptionButtonCount(int flags);
// The caption bits with a button, in creation order.
std::vector<int> CaptionButtonBitsOf(int flags);
// Rectangles the caption buttons are created at (right to left, kCaptionCreateRightInset in).
std::vector<RectF> CaptionButtonCreateRects(float windowWidth, int flags);

struct CaptionLayoutResult {
  std::vector<float> buttonX;  // left edge of each button, in list order; y is kCaptionButtonY
  bool hasTitle = false;
  RectF title;  // x, y, width, height of the title label
};
// LayoutCaption's positions for `buttonCount` existing buttons. Nothing without caption flags.
CaptionLayoutResult LayoutCaptionPositions(float windowWidth, int flags, std::size_t buttonCount);

struct SizeI {
  int width = 0;
  int height = 0;
  friend bool operator==(const SizeI&, const SizeI&) = default;
};
// Minimum tracking size answered to WM_GETMINMAXINFO.
SizeI MinTrackSize(int flags);

// Zones of the invisible resize border (system hit-test order: SC_SIZE | zone).
enum ResizeZone : int {
  kZoneNone = 0,
  kZoneLeft = 1,
  kZoneRight = 2,
  kZoneTop = 3,
  kZoneTopLeft = 4,
  kZoneTopRight = 5,
  kZoneBottom = 6,
  kZoneBottomLeft = 7,
  kZoneBottomRight = 8,
};
// Zone at client point (x, y) of a window of size w x h (first match of the border table).
ResizeZone ResizeZoneAt(int x, int y, int w, int h);

// Origin of a window of the given size centred on the work area; each half truncated.
int CentredCoordinate(int workOrigin, int workExtent, int extent);

// Forward Tab walk over the top-level list. `eligible[i]` says whether element i may take the
// focus by Tab; `start` is the index of the focused element's top-level ancestor, or nullopt when
// nothing is focused (the walk then starts at the first element). The walk begins with the element
// after the start, wraps, and visits each element at most once. nullopt: none qualifies.
std::optional<std::size_t> NextTabIndex(const std::vector<bool>& eligible,
                                        std::optional<std::size_t> start);

}  // namespace uikit
