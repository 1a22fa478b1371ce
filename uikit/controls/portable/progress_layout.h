// Arithmetic of the progress bar: how long the bar is for a position, where it sits in the
// control and whether it is long enough to take its outline.
#pragma once

#include "uikit/core/portable/kit_math.h"

namespace uikit {

// Length of the bar in pixels for `extent` (the control's width, or height when vertical):
// extent x (position - minimum) / (maximum - minimum), rounded half up, clamped to
// 0..trunc(extent). An empty range (maximum == minimum) gives an empty bar.
int ProgressFillLength(float extent, int position, int minimum, int maximum);

struct ProgressBarGeometry {
  RectF bar;           // the filled part
  int fillLength = 0;  // its length along the bar's axis
  bool outlined = false;
};

// The bar inside the control rect `track`: grows from the left, or from the bottom when
// vertical. The outline is drawn once the bar is at least as long as the corner size.
ProgressBarGeometry ProgressBarLayout(const RectF& track, int position, int minimum, int maximum,
                                      bool vertical, int cornerSize);

}  // namespace uikit
