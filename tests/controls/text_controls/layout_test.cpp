/*
 * Checks the layout arithmetic of the text controls with plain numbers, without a window or any
 * drawing. The functions build on each other: the glyph box is derived from the control's height,
 * the glyph's origin and the caption's left edge from that box, and the focus rectangle from the
 * caption. The rects are compared exactly, so a change in rounding or margins fails here.
 */
#include <gtest/gtest.h>

#include "uikit/controls/portable/text_control_layout.h"

namespace uikit {
namespace {

TEST(AccessKeyCode, FirstAmpersandNamesTheKey) {
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"&Open", 'O'},   {"&&x", '&'}, {"Save &as", 'a'}, {"No key", 0},
      {"Trailing&", 0}, {"", 0},      {"a&b&c", 'b'},    {"\xb4\xf2&\xbf\xaa", 0xBF},
  };
  for (const auto& c : cases) EXPECT_EQ(AccessKeyCode(c.text), c.code) << c.text;
}

TEST(LabelTextRect, SingleLinePlacementByVerticalAlign) {
  const RectF paint{0, 0, 100, 20};
  struct Case {
    int align;
    float y;
  } cases[] = {{1, 5}, {2, 6}, {0, 4}, {7, 2}};
  for (const auto& c : cases) {
    RectF t = LabelTextRect(paint, false, c.align, 10, 14.07f);
    EXPECT_EQ(t, (RectF{2, c.y, 96, 10})) << "align " << c.align;
  }
  // An odd remainder is truncated: (16 - 11) / 2 = 2.5 -> y 4.
  EXPECT_EQ(LabelTextRect(paint, false, 1, 11, 14.07f).y, 4);
}

TEST(LabelTextRect, WordWrapIsTallerThanThePaintRect) {
  RectF t = LabelTextRect({0, 0, 100, 40}, true, 1, 10, 14.5f);
  EXPECT_EQ(t, (RectF{2, 2, 96, 40 + 14.5f + 3}));
}

TEST(CheckGlyph, BoxOriginAndColumns) {
  RectF g = CheckGlyphBox(26);
  EXPECT_EQ(g, (RectF{4, 4, 20, 18}));
  GlyphOrigin o = CheckGlyphOrigin(g);
  EXPECT_EQ(o.x, 5);
  EXPECT_EQ(o.y, 4);
  GlyphOrigin tall = CheckGlyphOrigin(CheckGlyphBox(40));  // box 32 high: 4 - round(-7.5)
  EXPECT_EQ(tall.y, 11);
  struct Case {
    int state;
    bool checked;
    int column;
  } cases[] = {{0, false, 0}, {1, false, 17}, {2, false, 17}, {3, false, 0},
               {0, true, 34}, {1, true, 51},  {2, true, 51},  {3, true, 34}};
  for (const auto& c : cases)
    EXPECT_EQ(CheckGlyphColumn(c.state, c.checked), c.column) << c.state << c.checked;
}

TEST(CheckGlyph, CaptionStartsAfterTheGlyphAndDoesNotShiftWhenPressed) {
  const RectF g = CheckGlyphBox(26);
  const RectF laidOut{40, 6, 50, 16};
  // Only x is replaced, by the box's right edge 4 + 20 = 24. In state 2 the row also moves back by
  // 1.
  EXPECT_EQ(CheckCaptionRect(laidOut, g, 0), (RectF{24, 6, 50, 16}));
  const RectF pressed{41, 7, 50, 16};  // the text button's press offset
  EXPECT_EQ(CheckCaptionRect(pressed, g, 2), (RectF{24, 6, 50, 16}));
}

TEST(CheckFocusRect, GrowsAroundTheCaptionAndStopsTwoBeforeTheEdge) {
  // Both origins move out by 2 and both sizes grow by 3. A width of 110 would end at 22 + 113 =
  // 135, so it is cut at 130 - 2 = 128.
  EXPECT_EQ(CheckFocusRect({24, 6, 50, 16}, 130), (RectF{22, 4, 53, 19}));
  RectF longCaption = CheckFocusRect({24, 6, 110, 16}, 130);
  EXPECT_EQ(longCaption.x + longCaption.width, 128);
  // Just inside the limit (ends at width - 8) keeps its size.
  EXPECT_EQ(CheckFocusRect({24, 6, 97, 16}, 130).width, 100);
}

}  // namespace
}  // namespace uikit
