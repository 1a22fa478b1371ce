/*
 * Moves a point clockwise round a rectangle, one side per phase, and supplies the strip column,
 * ring rect and layout shifts that go with it. The caller's GlowLight carries position and phase
 * from one GlowStep to the next; the other functions depend only on their arguments.
 */
#include "uikit/controls/portable/glow_path.h"

namespace uikit {

void GlowStep(GlowLight& light, int width, int height) {
  const float w = static_cast<float>(width - 2);
  const float h = static_cast<float>(height - 4);
  switch (light.phase) {
    case kGlowTop:
      light.x += kGlowStepPixels;
      if (!Less(light.x, w)) {
        // Overshoot is dropped at the corner, and the next call starts down the right side. At
        // width 100 the limit is 98.
        light.x = w;
        light.phase = kGlowRight;
      }
      break;
    case kGlowRight:
      light.y += kGlowStepPixels;
      if (!Less(light.y, h)) {
        light.y = h;
        light.phase = kGlowBottom;
      }
      break;
    case kGlowBottom:
      light.x -= kGlowStepPixels;
      if (!Greater(light.x, 0)) {
        light.x = 0;
        light.phase = kGlowLeft;
      }
      break;
    case kGlowLeft:
      light.y -= kGlowStepPixels;
      if (!Greater(light.y, 0)) {
        light.y = 0;
        light.phase = kGlowTop;
      }
      break;
    default:
      // An unknown phase is only reset; movement resumes with the next call.
      light.phase = kGlowTop;
      break;
  }
}

int GlowStripColumn(int state) {
  switch (state) {
    case 1:  // hover
    case 3:  // focused
      return 14;
    case 2:  // pressed
      return 28;
    default:
      return 0;
  }
}

RectF GlowRingRect(int width, int height) {
  return {1, 0, static_cast<float>(width - 1), static_cast<float>(height - 3)};
}

void GlowLayoutNudge(int imageLayout, RectF& textRect, RectF& imageRect) {
  switch (imageLayout) {
    case 0:
    case 4: {
      const float dx = imageLayout == 0 ? -2.0f : 4.0f;
      for (RectF* r : {&textRect, &imageRect}) {
        r->x += dx;
        r->y -= 2;
      }
      break;
    }
    case 2:
    case 6: {
      const float imageMove = imageLayout == 2 ? -4.0f : 2.0f;
      imageRect.y += imageMove;
      textRect.x -= 1;
      // The text moves 2 pixels further down than the image: layout 2 shifts them by -2 and -4,
      // layout 6 by 4 and 2.
      textRect.y += imageMove + 2;
      break;
    }
    default:
      break;
  }
}

}  // namespace uikit
