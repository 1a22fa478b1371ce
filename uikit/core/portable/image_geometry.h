// Geometry of the image primitives, free of any platform header: centring at natural size and the
// nine pieces of a nine-grid.
#pragma once

#include <array>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

// DrawImageAt's top-left for an image of imageWidth x imageHeight in rect.
// Not centred it is rect's own top-left; centred it is floored.
struct PointF {
  float x, y;
};
PointF ImagePosition(const RectF& rect, int imageWidth, int imageHeight, bool centre);

// The nine pieces of a nine-grid, row by row, left to right.
struct NineGridPiece {
  RectF source;
  RectF destination;
};
std::array<NineGridPiece, 9> NineGridPieces(int imageWidth, int imageHeight,
                                            const RectF& destination, const RectF& sourceCentre);

}  // namespace uikit
