/*
 * Places an image at natural size and cuts a nine-grid into source and destination pairs, using
 * only the numbers passed in. Corners keep their source size, edges stretch along one axis and the
 * centre along both.
 */
#include "uikit/core/portable/image_geometry.h"

namespace uikit {

PointF ImagePosition(const RectF& rect, int iw, int ih, bool centre) {
  if (!centre) return {rect.x, rect.y};
  // Flooring also holds for negative offsets: a 25-wide image in a 20-wide rect at x 10 gives 7.5,
  // hence 7.
  return {static_cast<float>(Floor(rect.x - (iw - static_cast<double>(rect.width)) / 2)),
          static_cast<float>(Floor(rect.y - (ih - static_cast<double>(rect.height)) / 2))};
}

std::array<NineGridPiece, 9> NineGridPieces(int imageWidth, int imageHeight, const RectF& d,
                                            const RectF& c) {
  const float W = static_cast<float>(imageWidth), H = static_cast<float>(imageHeight);
  const float left = c.x, top = c.y;
  // The right and bottom margins are what the centre leaves: width 30 with c.x 10 and c.width 8
  // gives left 10, right 12. A 100-wide destination then has midW 78; one narrower than 22 would
  // make it negative.
  const float right = W - c.x - c.width, bottom = H - c.y - c.height;
  const float midW = d.width - left - right, midH = d.height - top - bottom;
  return {{
      {{0, 0, left, top}, {d.x, d.y, left, top}},
      {{c.x, 0, c.width, top}, {d.x + left, d.y, midW, top}},
      {{W - right, 0, right, top}, {d.x + d.width - right, d.y, right, top}},
      {{0, c.y, left, c.height}, {d.x, d.y + top, left, midH}},
      {{c.x, c.y, c.width, c.height}, {d.x + left, d.y + top, midW, midH}},
      {{W - right, c.y, right, c.height}, {d.x + d.width - right, d.y + top, right, midH}},
      {{0, H - bottom, left, bottom}, {d.x, d.y + d.height - bottom, left, bottom}},
      {{c.x, H - bottom, c.width, bottom}, {d.x + left, d.y + d.height - bottom, midW, bottom}},
      {{W - right, H - bottom, right, bottom},
       {d.x + d.width - right, d.y + d.height - bottom, right, bottom}},
  }};
}

}  // namespace uikit
