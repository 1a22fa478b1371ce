/*
 * Maps a position in a range to a pixel length, then cuts the track down to that length along the
 * bar's axis.
 */
#include "uikit/controls/portable/progress_layout.h"

namespace uikit {

int ProgressFillLength(float extent, int position, int minimum, int maximum) {
  if (maximum == minimum) return 0;
  // Widened before subtracting, so that extreme bounds cannot overflow an int.
  double span = static_cast<double>(maximum) - minimum;
  int length = RoundHalfUp(extent * (static_cast<double>(position) - minimum) / span);
  if (length < 0) return 0;
  // Rounding can pass a fractional extent: a full bar of 10.6 rounds to 11 and is cut to 10.
  int limit = Truncate(extent);
  return length > limit ? limit : length;
}

ProgressBarGeometry ProgressBarLayout(const RectF& track, int position, int minimum, int maximum,
                                      bool vertical, int cornerSize) {
  ProgressBarGeometry g;
  g.bar = track;
  if (vertical) {
    g.fillLength = ProgressFillLength(track.height, position, minimum, maximum);
    g.bar.height = static_cast<float>(g.fillLength);
    // A fill of 30 in a track 100 high starts 70 below the track's top.
    g.bar.y = track.y + track.height - g.bar.height;
  } else {
    g.fillLength = ProgressFillLength(track.width, position, minimum, maximum);
    g.bar.width = static_cast<float>(g.fillLength);
  }
  // Measured along the bar's own axis, so an empty vertical bar gets no outline either.
  g.outlined = !Less(static_cast<double>(g.fillLength) - cornerSize, 0.0) && g.fillLength > 0;
  return g;
}

}  // namespace uikit
