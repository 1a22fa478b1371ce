// Scroll bar numbers and geometry without a window system.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "uikit/text/portable/scroll_bar_model.h"

namespace uikit {
namespace {

// A horizontal bar 120 wide: its track is 100 long, from x 10 to 110.
ScrollBarModel Bar(int maximum = 100, int orientation = kOrientationHorizontal, int length = 120) {
  // The orientation has to be in the settings before the resize, because it decides which of the
  // two lengths the track runs along. The track is the long side less 10 at each end, so 120 gives
  // 100.
  ScrollBarSettings s;
  s.maximum = maximum;
  s.orientation = orientation;
  ScrollBarModel bar(s);
  if (orientation == kOrientationHorizontal)
    bar.OnResized(static_cast<float>(length), 10);
  else
    bar.OnResized(10, static_cast<float>(length));
  return bar;
}

TEST(ScrollBarModel, PartsOfBothOrientations) {
  ScrollBarModel h = Bar(100, kOrientationHorizontal);
  // Each arrow box is 9 long but the track starts at 10 and ends at 110, which leaves a one-pixel
  // gap on both sides. Across the bar the track is inset by 1, so 10 becomes 8.
  EXPECT_EQ(h.Arrow1Rect(), (RectF{0, 0, 9, 10}));
  EXPECT_EQ(h.Arrow2Rect(), (RectF{111, 0, 9, 10}));
  EXPECT_EQ(h.TrackRect(), (RectF{10, 1, 100, 8}));
  ScrollBarModel v = Bar(100, kOrientationVertical);
  EXPECT_EQ(v.Arrow1Rect(), (RectF{0, 0, 10, 9}));
  EXPECT_EQ(v.Arrow2Rect(), (RectF{0, 111, 10, 9}));
  EXPECT_EQ(v.TrackRect(), (RectF{1, 10, 8, 100}));
  // Any orientation other than 1 is vertical.
  EXPECT_EQ(Bar(100, 7).TrackRect(), (RectF{1, 10, 8, 100}));

  using T = ArrowTriangle;
  // The tip comes first, then the two base corners. The second arrow mirrors the first along the
  // bar: x becomes 119 - x, so 2 and 5 turn into 117 and 114.
  EXPECT_EQ(h.Arrow(kPartArrow1), (T{{{2, 4.5f}, {5, 1}, {5, 8}}}));
  EXPECT_EQ(h.Arrow(kPartArrow2), (T{{{117, 4.5f}, {114, 1}, {114, 8}}}));
  EXPECT_EQ(v.Arrow(kPartArrow1), (T{{{4.5f, 2}, {1, 5}, {8, 5}}}));
  EXPECT_EQ(v.Arrow(kPartArrow2), (T{{{4.5f, 117}, {1, 114}, {8, 114}}}));
}

TEST(ScrollBarModel, ThumbLengthAndItsMinimum) {
  EXPECT_EQ(Bar(100).ThumbLength(), 50);   // 100 x 100 / 200
  EXPECT_EQ(Bar(1000).ThumbLength(), 30);  // 9 by the formula, raised to the minimum
  EXPECT_EQ(Bar(300).ThumbLength(), 30);   // exactly 25 -> 30
  EXPECT_EQ(Bar(200).ThumbLength(), 33);   // 33.3 truncated
  // With a maximum of 0 the formula gives 100 x 100 / 100, a thumb as long as the track.
  ScrollBarModel none = Bar(0);
  EXPECT_EQ(none.ThumbLength(), 100);      // a resize keeps a thumb ...
  EXPECT_EQ(none.UpdateThumbLength(), 0);  // ... only the update removes it
  ScrollBarModel bar = Bar(100);
  // The setter goes through the removing path too: a negative maximum drops the thumb, and a
  // positive one brings it back.
  bar.SetMaximum(-5);
  EXPECT_EQ(bar.ThumbLength(), 0);
  bar.SetMaximum(1000);
  EXPECT_EQ(bar.ThumbLength(), 30);
  // A maximum of minus the track length: no division by zero, the minimum stands.
  EXPECT_EQ(Bar(-100).ThumbLength(), 30);
}

TEST(ScrollBarModel, ThumbOffsetAndPositionFromOffset) {
  ScrollBarModel bar = Bar(100);  // thumb 50, travel 50 from x 10 to 60
  // The offset is 10 + position x 50 / 100, truncated: position 1 gives 10.5 and lands on 10, 99
  // gives 59.5 and lands on 59.
  struct Case {
    int position, offset;
  } offsets[] = {{0, 10}, {1, 10}, {2, 11}, {50, 35}, {99, 59}, {100, 60}};
  for (const auto& c : offsets) {
    bar.SetPosition(c.position);
    EXPECT_EQ(bar.ThumbOffset(), c.offset) << c.position;
  }
  // The way back is (offset - 10) x 100 / 50, truncated and then clamped: 59.9 gives 99.8, so 99.
  // Truncation both ways means position 1 draws at 10, which reads back as 0.
  struct Back {
    float offset;
    int position;
  } positions[] = {{-40, 0}, {10, 0},     {10.5f, 1}, {11, 2},
                   {35, 50}, {59.9f, 99}, {60, 100},  {400, 100}};
  for (const auto& c : positions)
    EXPECT_EQ(bar.PositionFromOffset(c.offset), c.position) << c.offset;
  bar.SetPosition(50);
  EXPECT_EQ(bar.ThumbRect(), (RectF{35, 1, 50, 8}));
  ScrollBarModel v = Bar(100, kOrientationVertical);
  v.SetPosition(100);
  EXPECT_EQ(v.ThumbRect(), (RectF{1, 60, 8, 50}));
}

TEST(ScrollBarModel, ABarWithoutRangeNeedsNoDivision) {
  // Minimum equals maximum, so the range to divide by is 0. The thumb stays at the track's start
  // and an offset of 50 still gives position 5.
  ScrollBarSettings s;
  s.minimum = 5;
  s.maximum = 5;
  ScrollBarModel bar(s);
  bar.OnResized(120, 10);
  EXPECT_EQ(bar.Position(), 5);
  EXPECT_EQ(bar.ThumbOffset(), 10);
  EXPECT_EQ(bar.PositionFromOffset(50), 5);
}

TEST(ScrollBarModel, PositionIsClampedIntoZeroToMaximum) {
  ScrollBarModel bar = Bar(100);
  EXPECT_TRUE(bar.SetPosition(150));
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_FALSE(bar.SetPosition(100));  // no change: no repaint
  EXPECT_TRUE(bar.SetPosition(-5));
  EXPECT_EQ(bar.Position(), 0);
  // INT_MIN clamps to 0, where the bar already stands, so this counts as no change.
  EXPECT_FALSE(bar.SetPosition(INT_MIN));
  bar.SetPosition(80);
  // Moving a limit past the position takes the position along: down to 60 here, then up to 70 with
  // the minimum, which wins over the maximum of 60.
  bar.SetMaximum(60);
  EXPECT_EQ(bar.Position(), 60);
  bar.SetMinimum(70);
  EXPECT_EQ(bar.Position(), 70);
}

TEST(ScrollBarModel, HitTestOrder) {
  // Ranges include their start and exclude their end: 60 is already track and 110 is nothing. The
  // thumb is matched before the track it lies on. Arrows cover the full height, so y 9 hits one,
  // while the track ends there.
  ScrollBarModel bar = Bar(100);  // thumb from 10 to 60 at position 0
  struct Case {
    float x, y;
    int part;
  } cases[] = {{0, 5, kPartArrow1},      {8.9f, 5, kPartArrow1}, {9.5f, 5, kPartNone},
               {10, 5, kPartThumb},      {59, 5, kPartThumb},    {60, 5, kPartTrack},
               {109, 5, kPartTrack},     {110, 5, kPartNone},    {111, 5, kPartArrow2},
               {119.9f, 9, kPartArrow2}, {120, 5, kPartNone},    {30, 0.5f, kPartNone},
               {30, 9, kPartNone}};
  for (const auto& c : cases) EXPECT_EQ(bar.HitTest(c.x, c.y), c.part) << c.x << ", " << c.y;
}

TEST(ScrollBarModel, HeldSecondArrowStepsToTheMaximumAndStops) {
  ScrollBarModel bar = Bar(100);
  bar.SetPosition(95);
  bar.Press(kPartArrow2, 115, 5);
  std::vector<int> reported;
  bool goesOn = true;
  while (goesOn) {
    // The step that reaches the maximum already returns false, so the position is recorded after
    // each call to catch the final 100.
    goesOn = bar.RepeatStep();
    reported.push_back(bar.Position());
  }
  EXPECT_EQ(reported, (std::vector<int>{96, 97, 98, 99, 100}));
}

TEST(ScrollBarModel, HeldFirstArrowStopsAtTheMinimum) {
  ScrollBarModel bar = Bar(100);
  bar.SetStep(2);
  bar.SetPosition(3);
  bar.Press(kPartArrow1, 2, 5);
  EXPECT_TRUE(bar.RepeatStep());
  EXPECT_EQ(bar.Position(), 1);
  // From 1 a step of 2 would give -1; it is cut to 0 and ends the repeat.
  EXPECT_FALSE(bar.RepeatStep());
  EXPECT_EQ(bar.Position(), 0);
  // No arrow pressed (the track, or after release): the repeat stops at once.
  bar.Press(kPartTrack, 80, 5);
  EXPECT_FALSE(bar.RepeatStep());
  bar.Release();
  EXPECT_FALSE(bar.RepeatStep());
  EXPECT_EQ(bar.Position(), 0);
}

TEST(ScrollBarModel, HugeStepsDoNotOverflow) {
  ScrollBarModel bar = Bar(INT_MAX);
  bar.SetStep(INT_MAX);
  // INT_MAX - 1 plus a step of INT_MAX does not fit an int, so a plain addition before the clamp
  // would overflow.
  bar.SetPosition(INT_MAX - 1);
  bar.Press(kPartArrow2, 115, 5);
  EXPECT_FALSE(bar.RepeatStep());
  EXPECT_EQ(bar.Position(), INT_MAX);
  bar.SetPosition(1);
  bar.Press(kPartArrow1, 2, 5);
  EXPECT_FALSE(bar.RepeatStep());
  EXPECT_EQ(bar.Position(), 0);
}

TEST(ScrollBarModel, DraggingPastBothEnds) {
  ScrollBarModel bar = Bar(100);
  bar.SetPosition(50);  // thumb from 35
  // The grab offset is 45 - 35 = 10 and is subtracted from the pointer on each move, so the thumb
  // doesn't jump to the pointer.
  bar.Press(kPartThumb, 45, 5);
  EXPECT_EQ(bar.GrabOffset(), 10);
  EXPECT_FALSE(bar.DragTo(45, 5));  // no move, no change
  EXPECT_TRUE(bar.DragTo(47, 5));   // thumb at 37: (37 - 10) x 100 / 50
  EXPECT_EQ(bar.Position(), 54);
  EXPECT_TRUE(bar.DragTo(500, 5));
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_TRUE(bar.DragTo(-300, 5));
  EXPECT_EQ(bar.Position(), 0);
  ScrollBarModel v = Bar(100, kOrientationVertical);
  v.Press(kPartThumb, 5, 20);  // thumb from 10: grabbed 10 in
  EXPECT_TRUE(v.DragTo(5, 1000));
  EXPECT_EQ(v.Position(), 100);
}

TEST(ScrollBarModel, ResetZeroesTheNumbers) {
  ScrollBarModel bar = Bar(100);
  bar.SetPosition(40);
  bar.Reset();
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(bar.Maximum(), 0);
  EXPECT_EQ(bar.Minimum(), 0);
  EXPECT_EQ(bar.ThumbLength(), 0);
}

}  // namespace
}  // namespace uikit
