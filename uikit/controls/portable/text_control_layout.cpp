#include "uikit/controls/portable/text_control_layout.h"

namespace uikit {

namespace {

// Text button skin: fill, borders and bottom line.
constexpr std::uint32_t kSkinFill = 0xECECEC, kSkinOuter = 0x000000, kSkinInner = 0xFFFFFF,
                        kSkinBottomLine = 0x000000;
// The focus rectangle keeps off the two borders, and off the bottom line.
constexpr float kFocusInset = 2;
constexpr float kFocusBottomExtra = 1;
// Text of a label keeps this far from its edges.
constexpr float kLabelTextInset = 2;
// A bottom-aligned line keeps this much above the inset rect's bottom; a top-aligned one this much
// below its top.
constexpr float kLabelAlignMargin = 2;
// A wrapped label's text rect reaches past the label by one line and this much.
constexpr float kLabelWrapExtra = 3;
// Check box glyph box and the focus rectangle around its caption.
constexpr float kGlyphBoxInset = 4;
constexpr float kGlyphBoxWidth = 20;
constexpr float kCheckFocusOutset = 2;
constexpr float kCheckFocusGrow = 3;
constexpr float kCheckFocusRightLimit = 8;
constexpr float kCheckFocusRightGap = 2;

}  // namespace

int AccessKeyCode(std::string_view text) {
  auto amp = text.find('&');
  if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
  return static_cast<unsigned char>(text[amp + 1]);
}

SkinColours DefaultSkinColours(int state) {
  SkinColours skin{kSkinFill, kSkinOuter, kSkinInner, kSkinBottomLine, {}};
  switch (state) {
    case kStateHover:
      skin.alpha = {0xCC, 0x15, 0x99, 0x46, 0x33, 0x1E};
      break;
    case kStatePressed:  // the gradient turned upside down
      skin.alpha = {0xCC, 0x99, 0x15, 0x46, 0x33, 0x0A};
      break;
    case kStateFocused:
      skin.alpha = {0xCC, 0x33, 0x99, 0x50, 0x3D, 0x19};
      break;
    default:
      skin.alpha = {0xCC, 0x00, 0x66, 0x50, 0x33, 0x19};
      break;
  }
  return skin;
}

RectF TextButtonFocusRect(const RectF& paint) {
  return {paint.x + kFocusInset, paint.y + kFocusInset, paint.width - 2 * kFocusInset,
          paint.height - 2 * kFocusInset - kFocusBottomExtra};
}

RectF LabelTextArea(const RectF& paint) {
  return {paint.x + kLabelTextInset, paint.y + kLabelTextInset, paint.width - 2 * kLabelTextInset,
          paint.height - 2 * kLabelTextInset};
}

RectF LabelTextRect(const RectF& paint, bool wordWrap, int verticalAlign, int textHeight,
                    float fontHeight) {
  const RectF inset = LabelTextArea(paint);
  if (wordWrap) return {inset.x, inset.y, inset.width, paint.height + fontHeight + kLabelWrapExtra};
  RectF b = inset;
  switch (verticalAlign) {
    case kAlignCentre:
      b.y += (b.height - static_cast<float>(textHeight)) / 2;
      break;
    case kAlignBottom:
      b.y = b.y + b.height - static_cast<float>(textHeight) - kLabelAlignMargin;
      break;
    case kAlignTop:
      b.y += kLabelAlignMargin;
      break;
    default:
      break;
  }
  return {static_cast<float>(Truncate(b.x)), static_cast<float>(Truncate(b.y)),
          static_cast<float>(Truncate(inset.width)), static_cast<float>(textHeight)};
}

RectF CheckGlyphBox(float paintHeight) {
  return {kGlyphBoxInset, kGlyphBoxInset, kGlyphBoxWidth,
          static_cast<float>(Truncate(paintHeight - 2 * kGlyphBoxInset))};
}

GlyphOrigin CheckGlyphOrigin(const RectF& g, int glyphSize) {
  return {Truncate(g.x) - RoundHalfUp((glyphSize - g.width) / 2.0),
          Truncate(g.y) - RoundHalfUp((glyphSize - g.height) / 2.0)};
}

int CheckGlyphColumn(int state, bool checked) {
  const bool underMouse = state == kStateHover || state == kStatePressed;
  return ((checked ? 2 : 0) + (underMouse ? 1 : 0)) * kCheckGlyphSize;
}

RectF CheckCaptionRect(const RectF& textRect, const RectF& g, int state) {
  RectF r = textRect;
  r.x = g.x + g.width;
  if (state == kStatePressed) r.y -= 1;  // the press offset taken back
  return r;
}

RectF CheckFocusRect(const RectF& caption, float paintWidth) {
  RectF f{caption.x - kCheckFocusOutset, caption.y - kCheckFocusOutset,
          caption.width + kCheckFocusGrow, caption.height + kCheckFocusGrow};
  if (Greater(f.x + f.width, paintWidth - kCheckFocusRightLimit))
    f.width = paintWidth - f.x - kCheckFocusRightGap;
  return f;
}

RectF GridRectFromLtrb(const GridRect& g) {
  return GridAsRect(g);
}

GridRect LtrbFromGridRect(const RectF& r) {
  return {Truncate(r.x), Truncate(r.y), Truncate(r.x + r.width), Truncate(r.y + r.height)};
}

}  // namespace uikit
