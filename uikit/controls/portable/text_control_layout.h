// Layout arithmetic of the text controls (text button, label, button, check box), kept free of
// platform headers so that it is tested natively too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

// The access key of a caption: the code of the character after the first ampersand ("&Open" ->
// 'O', "&&x" -> '&'), 0 when there is none.
int AccessKeyCode(std::string_view text);

// Default skin of a text button in one state: RGB colours of the fill (c0), the outer border
// (c3), the inner border (c4) and the bottom line (c5), and the six alphas (fill, gradient top,
// gradient bottom, outer border, inner border, bottom line).
struct SkinColours {
  std::uint32_t fill, outer, inner, bottomLine;
  std::array<int, 6> alpha;
};
// States outside 0-3 take the normal table.
SkinColours DefaultSkinColours(int state);

// Rect of the text button's default focus rectangle inside the paint rect.
RectF TextButtonFocusRect(const RectF& paint);

// Text rect of a label. `paint` is the paint rect; `textHeight` the measured height.
// Word wrap: the inset rect, `fontHeight` + 3 taller than the paint rect. Single line: placed by
// verticalAlign (0 top, 1 centre, 2 bottom), truncated.
RectF LabelTextRect(const RectF& paint, bool wordWrap, int verticalAlign, int textHeight,
                    float fontHeight);

// Check box: glyph box, glyph position and picture column, caption left edge, focus rect.
RectF CheckGlyphBox(float paintHeight);
struct GlyphOrigin {
  int x, y;
};
GlyphOrigin CheckGlyphOrigin(const RectF& glyphBox, int glyphSize = 17);
// Column of the strip: hover and pressed use the "under the mouse" picture.
int CheckGlyphColumn(int state, bool checked);
// Caption rect after the check box's adjustment: left edge at the glyph box's right edge; in the
// pressed state the one-pixel press offset is taken back from the top.
RectF CheckCaptionRect(const RectF& textRect, const RectF& glyphBox, int state);
RectF CheckFocusRect(const RectF& captionRect, float paintWidth);

// Button grid rect: given as (left, top, right, bottom), kept as (x, y, width, height).
struct GridLtrb {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const GridLtrb&, const GridLtrb&) = default;
};
RectF GridRectFromLtrb(const GridLtrb& ltrb);
GridLtrb LtrbFromGridRect(const RectF& rect);

}  // namespace uikit
