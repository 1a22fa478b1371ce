// The glow button's arithmetic, free of platform headers: the light that runs clockwise round the
// border of a focused glow button, the strip picture of each state and the nudge of its caption.
#pragma once

#include "uikit/core/portable/kit_math.h"

namespace uikit {

// The glow strip: 13 x 28 pictures at x = 0 (normal), 14 (hover and focused), 28 (pressed), cut
// as a nine-grid with the centre (5, 5, 3, 15).
inline constexpr int kGlowPictureWidth = 13;
inline constexpr int kGlowPictureHeight = 28;
inline constexpr RectF kGlowGridCentre{5, 5, 3, 15};
// The light: one step of 6 pixels every 100 ms, starting at (6, 0) on the top edge.
inline constexpr int kGlowStepPixels = 6;
inline constexpr unsigned kGlowTickMs = 100;
inline constexpr float kGlowStartX = 6;
inline constexpr float kGlowStartY = 0;

// The edge the light is on.
enum GlowPhase : int {
  kGlowTop = 1,
  kGlowRight = 2,
  kGlowBottom = 3,
  kGlowLeft = 4,
};

struct GlowLight {
  int phase = kGlowTop;
  float x = kGlowStartX;
  float y = kGlowStartY;
};

// One step of the light on a button of `width` x `height`: it runs along the edges of
// (0, 0) .. (width - 2, height - 4), turning at each corner. A phase outside 1..4 becomes 1.
void GlowStep(GlowLight& light, int width, int height);

// Strip column of a painted state (ButtonState): 0 normal, 14 hover and focused, 28 pressed.
int GlowStripColumn(int state);

// The ring the light is drawn on, inside a button of `width` x `height`.
RectF GlowRingRect(int width, int height);

// The caption's and image's nudge by the button's image layout (ImageTextLayout): layouts 0 and 4
// move both left by 2 or right by 4 and up by 2; layouts 2 and 6 move the image up by 4 or down
// by 2 and the text left by 1 and down by the image's move plus 2; others leave them.
void GlowLayoutNudge(int imageLayout, RectF& textRect, RectF& imageRect);

}  // namespace uikit
