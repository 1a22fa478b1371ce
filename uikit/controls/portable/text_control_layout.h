// Layout arithmetic of the text controls (text button, label, button, check box), kept free of
// platform headers so that it is tested natively too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "uikit/controls/portable/draw_geometry.h"
#include "uikit/core/portable/kit_math.h"

namespace uikit {

// Painted states of text buttons.
enum ButtonState : int {
  kStateDisabledImage = -1,  // UiButton only: its disabled image is chosen
  kStateNormal = 0,
  kStateHover = 1,
  kStatePressed = 2,
  kStateFocused = 3,
};

// Label vertical alignment of single-line text.
enum VerticalAlign : int {
  kAlignTop = 0,
  kAlignCentre = 1,
  kAlignBottom = 2,
};

// Check box glyph strip: four square pictures side by side: unchecked, unchecked under the mouse,
// checked, checked under the mouse.
inline constexpr int kCheckGlyphSize = 17;
inline constexpr int kCheckGlyphStripWidth = 4 * kCheckGlyphSize;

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

// The text button's default focus rectangle inside the paint rect: clear of the skin's borders
// and its bottom line.
RectF TextButtonFocusRect(const RectF& paint);

// The area a label's text is clipped to, a little in from its edges.
RectF LabelTextArea(const RectF& paint);
// Text rect of a label. `paint` is the paint rect; `textHeight` the measured height.
// Word wrap: the inset rect, `fontHeight` + 3 taller than the paint rect. Single line: placed by
// verticalAlign (0 top, 1 centre, 2 bottom), truncated.
RectF LabelTextRect(const RectF& paint, bool wordWrap, int verticalAlign, int textHeight,
                    float fontHeight);

// Check box: glyph box, glyph position and picture column, caption left edge, focus rect.
// The glyph box lies at the left, inset from the top and bottom; the glyph is centred in it.
RectF CheckGlyphBox(float paintHeight);
struct GlyphOrigin {
  int x, y;
};
GlyphOrigin CheckGlyphOrigin(const RectF& glyphBox, int glyphSize = kCheckGlyphSize);
// Column of the strip: hover and pressed use the "under the mouse" picture.
int CheckGlyphColumn(int state, bool checked);
// Caption rect after the check box's adjustment: left edge at the glyph box's right edge; in the
// pressed state the one-pixel press offset is taken back from the top.
RectF CheckCaptionRect(const RectF& textRect, const RectF& glyphBox, int state);
RectF CheckFocusRect(const RectF& captionRect, float paintWidth);

// Button grid rect: given as (left, top, right, bottom) (GridRect, draw_geometry.h), kept as
// (x, y, width, height).
RectF GridRectFromLtrb(const GridRect& ltrb);
GridRect LtrbFromGridRect(const RectF& rect);

}  // namespace uikit
