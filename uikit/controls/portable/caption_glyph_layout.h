// Where each caption button's pictures sit in the caption glyph strip.
#pragma once

#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/kit_math.h"

namespace uikit {

// The strip: 729 x 20, pictures on row y = 2, 19 pixels high.
inline constexpr int kCaptionGlyphStripWidth = 729;
inline constexpr int kCaptionGlyphStripHeight = 20;
inline constexpr int kCaptionGlyphRowY = 2;
inline constexpr int kCaptionGlyphHeight = 19;
inline constexpr int kCloseGlyphWidth = 39;
inline constexpr int kCaptionGlyphWidth = 28;

// Painted states of a caption button; other values draw the normal picture.
enum CaptionButtonState : int {
  kCaptionStateNormal = 0,
  kCaptionStateHover = 1,
  kCaptionStatePressed = 2,
};

// Source rect in the strip for a button of the given kind and state; `maximized` picks the restore
// picture for the maximize button. An unknown kind gives an empty rect.
RectF CaptionGlyphSource(CaptionButtonKind kind, int state, bool maximized);

}  // namespace uikit
