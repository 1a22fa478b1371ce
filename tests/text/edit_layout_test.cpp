// The edit box's arithmetic without a window system.
#include <gtest/gtest.h>

#include <string>

#include "tests/text/test_measurer.h"
#include "uikit/text/portable/edit_layout.h"
#include "uikit/text/portable/text_codes.h"

namespace uikit {
namespace {

TEST(EditTextArea, SingleLineRowIsCentredInTheInsetArea) {
  // A 24-pixel box with a 15-pixel font: the inset area is at y 2 and 20 high, the 18-pixel row
  // starts at y 3 and the text at y 4.
  EditTextArea a = EditTextAreaFor({0, 0, 360, 24}, false, 15.0f);
  EXPECT_EQ(a.inset, (RectF{2, 3, 356, 18}));
  EXPECT_EQ(a.textRect, (RectF{2, 4, 356, 18}));
  // The setup's folder box with the 14.07-pixel default font under Wine: a 17-pixel row.
  EXPECT_EQ(EditTextAreaFor({0, 0, 360, 24}, false, 14.07f).textRect, (RectF{2, 4, 356, 17}));
  // A row taller than the area starts above it (the halving truncates toward zero).
  EXPECT_EQ(EditTextAreaFor({0, 0, 100, 10}, false, 15.0f).inset, (RectF{2, -4, 96, 18}));
}

TEST(EditTextArea, MultiLineUsesTheWholeInsetArea) {
  EditTextArea a = EditTextAreaFor({0, 0, 200, 120}, true, 15.0f);
  EXPECT_EQ(a.inset, (RectF{2, 2, 196, 116}));
  EXPECT_EQ(a.textRect, (RectF{2, 3, 196, 115}));
}

TEST(ScrollBarPlaces, BothBarsLeaveTheCornerEmpty) {
  const RectF element{100, 50, 200, 120}, clip{2, 3, 196, 115};
  ScrollBarPlaces p = PlaceScrollBars(element, clip, kScrollBarBoth);
  EXPECT_EQ(p.clip, (RectF{2, 3, 186, 105}));
  ASSERT_TRUE(p.vertical && p.horizontal);
  EXPECT_EQ(*p.vertical, (RectF{288, 53, 10, 105}));  // ends 10 above the area's bottom
  EXPECT_EQ(*p.horizontal, (RectF{102, 158, 186, 10}));
  ScrollBarPlaces v = PlaceScrollBars(element, clip, kScrollBarVertical);
  EXPECT_EQ(v.clip, (RectF{2, 3, 186, 115}));
  EXPECT_EQ(*v.vertical, (RectF{288, 53, 10, 115}));
  EXPECT_FALSE(v.horizontal);
  ScrollBarPlaces h = PlaceScrollBars(element, clip, kScrollBarHorizontal);
  EXPECT_EQ(h.clip, (RectF{2, 3, 196, 105}));
  EXPECT_EQ(*h.horizontal, (RectF{102, 158, 196, 10}));
  EXPECT_FALSE(h.vertical);
  ScrollBarPlaces none = PlaceScrollBars(element, clip, 0);
  EXPECT_EQ(none.clip, clip);
  EXPECT_FALSE(none.vertical || none.horizontal);
}

UiTextBuffer Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i ? "\r\nline" : "line";
  UiTextBuffer b;
  b.SetText(text, true, kEditNormal, "*");
  texttest::TestMeasurer m;
  b.Layout(m, {2, 3, 186, 105}, kScrollBarBoth);  // rows of 14 pixels
  return b;
}

TEST(LineFromY, SearchesFromTheHint) {
  UiTextBuffer b = Lines(1000);
  int examined = 0;
  EXPECT_EQ(LineFromY(b, 7003, 1, &examined), 501);  // line 501 spans 7000 .. 7014
  EXPECT_GT(examined, 400);
  EXPECT_EQ(LineFromY(b, 7003, 500, &examined), 501);
  EXPECT_EQ(examined, 2);
  EXPECT_EQ(LineFromY(b, 7003, 503, &examined), 501);  // upwards
  EXPECT_EQ(examined, 3);
  // A y on the border between two lines belongs to the first line found.
  EXPECT_EQ(LineFromY(b, 14, 1), 1);
  EXPECT_EQ(LineFromY(b, 14, 2), 2);
  // Not a line: the search starts at line 1. Beyond the text: the last line; above it: 0.
  EXPECT_EQ(LineFromY(b, 30, 0), 3);
  EXPECT_EQ(LineFromY(b, 30, 5000), 3);
  EXPECT_EQ(LineFromY(b, 99999, 1), 1000);
  EXPECT_EQ(LineFromY(b, -5, 1), 0);
}

TEST(VisibleLines, OnlyTheLinesThatReachIntoTheArea) {
  UiTextBuffer b = Lines(1000);
  int examined = 0;
  // Scrolled to line 500 (top 6986): lines up to 507, whose bottom 7098 passes 6986 + 105.
  VisibleLines v = VisibleLinesFor(b, -6986, 105, 500, &examined);
  EXPECT_EQ(v.first, 500);
  EXPECT_EQ(v.last, 507);
  EXPECT_EQ(examined, 1);
  VisibleLines top = VisibleLinesFor(b, 0, 105, 1);
  EXPECT_EQ(top.first, 1);
  EXPECT_EQ(top.last, 8);  // 8 x 14 = 112 > 105
  UiTextBuffer few = Lines(3);
  VisibleLines all = VisibleLinesFor(few, 0, 105, 1);
  EXPECT_EQ(all.first, 1);
  EXPECT_EQ(all.last, 3);
}

TEST(SelectedRange, EveryCaseOfALine) {
  struct Case {
    const char* name;
    int line, length;
    TextPosition anchor, caret;
    std::optional<CharacterRange> range;
  } cases[] = {
      {"empty selection", 1, 5, {1, 2}, {1, 2}, std::nullopt},
      {"same line, caret after", 1, 5, {1, 1}, {1, 4}, CharacterRange{1, 3}},
      {"same line, caret before", 1, 5, {1, 4}, {1, 1}, CharacterRange{1, 3}},
      {"anchor line above the caret: to the end", 2, 5, {2, 3}, {4, 1}, CharacterRange{3, 2}},
      {"anchor at the end of its line above: nothing", 2, 5, {2, 5}, {4, 1}, std::nullopt},
      {"anchor line below the caret: from 0", 4, 5, {4, 3}, {2, 1}, CharacterRange{0, 3}},
      {"caret line above the anchor: to the end", 2, 5, {4, 3}, {2, 1}, CharacterRange{1, 4}},
      {"caret at the end above: nothing", 2, 5, {4, 3}, {2, 5}, std::nullopt},
      {"caret line below the anchor: from 0", 4, 5, {2, 3}, {4, 2}, CharacterRange{0, 2}},
      {"a line between: whole", 3, 7, {2, 3}, {4, 2}, CharacterRange{0, 7}},
      {"an empty line between: nothing", 3, 0, {2, 3}, {4, 2}, std::nullopt},
      {"a line outside", 5, 7, {2, 3}, {4, 2}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SelectedRangeOnLine(c.line, c.length, c.anchor, c.caret), c.range) << c.name;
}

TEST(ScrollForCaret, LeftLandsAFifthInsideRightLandsAtTheWidth) {
  const RectF clip{2, 4, 100, 18};
  // Left of the area: the caret comes to x + width / 5.
  ScrollOffsets left = ScrollForCaret({-500, 0}, {-10, 4, 1, 14}, clip, true, 0, 14, 1000);
  EXPECT_EQ(left, (ScrollOffsets{-468, 0}));
  EXPECT_EQ(-10 + (left.x - -500), 22);
  // Right of it: the caret's x becomes the area's width.
  ScrollOffsets right = ScrollForCaret({-500, 0}, {150, 4, 1, 14}, clip, true, 0, 14, 1000);
  EXPECT_EQ(right, (ScrollOffsets{-550, 0}));
  EXPECT_EQ(150 + (right.x - -500), 100);
  // Without the scroll flag only the limits apply.
  EXPECT_EQ(ScrollForCaret({-500, 0}, {150, 4, 1, 14}, clip, false, 0, 14, 1000),
            (ScrollOffsets{-500, 0}));
}

TEST(ScrollForCaret, AboveAndBelowTheArea) {
  const RectF clip{2, 3, 186, 105};
  // Below: up by the caret's height and the extra amount.
  EXPECT_EQ(ScrollForCaret({0, -100}, {3, 110, 1, 15}, clip, true, 14, 1000, 100),
            (ScrollOffsets{0, -129}));
  // Above: down by the distance plus a height.
  EXPECT_EQ(ScrollForCaret({0, -100}, {3, -13, 1, 15}, clip, true, 0, 1000, 100),
            (ScrollOffsets{0, -72}));
  // Never beyond the text, never positive.
  EXPECT_EQ(ScrollForCaret({-400, -2000}, {3, 50, 1, 15}, clip, true, 0, 1000, 300),
            (ScrollOffsets{-114, -895}));
  EXPECT_EQ(ScrollForCaret({0, -50}, {3, 50, 1, 15}, clip, true, 0, 60, 100),
            (ScrollOffsets{0, 0}));
  EXPECT_EQ(ScrollForCaret({0, 0}, {3, -40, 1, 15}, clip, true, 0, 1000, 100),
            (ScrollOffsets{0, 0}));
}

TEST(EditRects, ScrollMovesKeepFarEdgesAndSelectionBoxesGrow) {
  EXPECT_EQ(MoveByScroll({0, 28, 40, 14}, -10, -20), (RectF{-10, 8, 50, 34}));
  EXPECT_EQ(SelectionBox({5, 6, 20, 14}, 14, true), (RectF{5, 4, 20, 18}));
  EXPECT_EQ(SelectionBox({5, 6, 20, 14}, 14, false), (RectF{5, 3, 20, 18}));
  EXPECT_EQ(SelectionBox({5, 6, 20, 28}, 14, true), (RectF{5, 4, 20, 31}));  // two rows
  EXPECT_EQ(SelectionBox({5, 6, 20, 17}, 14, true), (RectF{5, 4, 20, 21}));  // not beyond + 3
}

}  // namespace
}  // namespace uikit
