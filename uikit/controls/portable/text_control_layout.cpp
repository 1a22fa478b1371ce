#include "uikit/controls/portable/text_control_layout.h"

namespace uikit {

int AccessKeyCode(std::string_view text) {
  auto amp = text.find('&');
  if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
  return static_cast<unsigned char>(text[amp + 1]);
}

SkinColours DefaultSkinColours(int state) {
  constexpr std::uint32_t kFill = 0xECECEC, kBlack = 0x000000, kWhite = 0xFFFFFF;
  switch (state) {
    case 1:
      return {kFill, kBlack, kWhite, kBlack, {0xCC, 0x15, 0x99, 0x46, 0x33, 0x1E}};
    case 2:  // pressed: the gradient turned upside down
      return {kFill, kBlack, kWhite, kBlack, {0xCC, 0x99, 0x15, 0x46, 0x33, 0x0A}};
    case 3:
      return {kFill, kBlack, kWhite, kBlack, {0xCC, 0x33, 0x99, 0x50, 0x3D, 0x19}};
    default:
      return {kFill, kBlack, kWhite, kBlack, {0xCC, 0x00, 0x66, 0x50, 0x33, 0x19}};
  }
}

RectF TextButtonFocusRect(const RectF& paint) {
  return {paint.x + 2, paint.y + 2, paint.width - 4, paint.height - 5};
}

RectF LabelTextRect(const RectF& paint, bool wordWrap, int verticalAlign, int textHeight,
                    float fontHeight) {
  const RectF inset{paint.x + 2, paint.y + 2, paint.width - 4, paint.height - 4};
  if (wordWrap) return {inset.x, inset.y, inset.width, paint.height + fontHeight + 3};
  RectF b = inset;
  switch (verticalAlign) {
    case 1:
      b.y += (b.height - static_cast<float>(textHeight)) / 2;
      break;
    case 2:
      b.y = b.y + b.height - static_cast<float>(textHeight) - 2;
      break;
    case 0:
      b.y += 2;
      break;
    default:
      break;
  }
  return {static_cast<float>(Truncate(b.x)), static_cast<float>(Truncate(b.y)),
          static_cast<float>(Truncate(inset.width)), static_cast<float>(textHeight)};
}

RectF CheckGlyphBox(float paintHeight) {
  return {4, 4, 20, static_cast<float>(Truncate(paintHeight - 8))};
}

GlyphOrigin CheckGlyphOrigin(const RectF& g, int glyphSize) {
  return {Truncate(g.x) - RoundHalfUp((glyphSize - g.width) / 2.0),
          Truncate(g.y) - RoundHalfUp((glyphSize - g.height) / 2.0)};
}

int CheckGlyphColumn(int state, bool checked) {
  const bool hot = state == 1 || state == 2;
  return (checked ? 34 : 0) + (hot ? 17 : 0);
}

RectF CheckCaptionRect(const RectF& textRect, const RectF& g, int state) {
  RectF r = textRect;
  r.x = g.x + g.width;
  if (state == 2) r.y -= 1;
  return r;
}

RectF CheckFocusRect(const RectF& caption, float paintWidth) {
  RectF f{caption.x - 2, caption.y - 2, caption.width + 3, caption.height + 3};
  if (Greater(f.x + f.width, paintWidth - 8)) f.width = paintWidth - f.x - 2;
  return f;
}

RectF GridRectFromLtrb(const GridLtrb& g) {
  return {static_cast<float>(g.left), static_cast<float>(g.top),
          static_cast<float>(g.right - g.left), static_cast<float>(g.bottom - g.top)};
}

GridLtrb LtrbFromGridRect(const RectF& r) {
  return {Truncate(r.x), Truncate(r.y), Truncate(r.x + r.width), Truncate(r.y + r.height)};
}

}  // namespace uikit
