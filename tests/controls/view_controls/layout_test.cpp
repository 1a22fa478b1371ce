// Arithmetic of the progress bar, the image box and the caption buttons.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "uikit/controls/portable/caption_glyph_layout.h"
#include "uikit/controls/portable/draw_geometry.h"
#include "uikit/controls/portable/image_frames.h"
#include "uikit/controls/portable/progress_layout.h"
#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/host_layout.h"

namespace uikit {
namespace {

struct FillCase {
  float extent;
  int position, minimum, maximum;
  int expected;
};

TEST(ProgressFillLength, RoundsHalfUpAndClampsToTheControl) {
  const FillCase cases[] = {
      {450, 50, 0, 100, 225},   // half of the setup's bar
      {450, 1, 0, 100, 5},      // 4.5 rounds up
      {450, 120, 0, 100, 450},  // past the maximum: the whole width
      {450, -5, 0, 100, 0},     // below the minimum: nothing
      {450, 100, 0, 100, 450},    {450, 0, 0, 100, 0},
      {100.7f, 200, 0, 100, 100},                    // clamp is the truncated extent
      {300, 15, 10, 20, 150},                        // a range that does not start at 0
      {450, 50, 50, 50, 0},                          // empty range: empty bar, no division by zero
      {450, 70, 50, 50, 0},       {10, 1, 0, 3, 3},  // 3.33 -> 3
      {10, 2, 0, 3, 7},                              // 6.67 -> 7
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressFillLength(c.extent, c.position, c.minimum, c.maximum), c.expected)
        << c.extent << " " << c.position << " of " << c.minimum << "-" << c.maximum;
  }
}

TEST(ProgressBarLayout, HorizontalBarGrowsFromTheLeft) {
  auto g = ProgressBarLayout({0, 0, 450, 20}, 50, 0, 100, false, 16);
  EXPECT_EQ(g.bar, (RectF{0, 0, 225, 20}));
  EXPECT_EQ(g.fillLength, 225);
}

TEST(ProgressBarLayout, VerticalBarSitsOnTheBottomEdge) {
  auto g = ProgressBarLayout({0, 0, 20, 100}, 25, 0, 100, true, 0);
  EXPECT_EQ(g.bar, (RectF{0, 75, 20, 25}));
  EXPECT_EQ(g.bar.y + g.bar.height, 100);
  EXPECT_EQ(g.fillLength, 25);
}

TEST(ProgressBarLayout, OutlineOnlyOnceTheBarReachesTheCornerSize) {
  struct Case {
    int position;  // of 0-100 in a 100-pixel bar: the length in pixels
    int corner;
    bool vertical;
    bool outlined;
  } cases[] =
      {
          {15, 16, false, false}, {16, 16, false, true}, {17, 16, false, true},
          {15, 16, true, false},  {16, 16, true, true},  {50, 0, false, true},
          {0, 0, false, false},  // an empty bar has nothing to outline
          {0, 16, true, false},
      };
  for (const auto& c : cases) {
    RectF track = c.vertical ? RectF{0, 0, 30, 100} : RectF{0, 0, 100, 30};
    auto g = ProgressBarLayout(track, c.position, 0, 100, c.vertical, c.corner);
    EXPECT_EQ(g.outlined, c.outlined)
        << c.position << " corner " << c.corner << " v " << c.vertical;
  }
}

TEST(FrameDelays, ReadFromTheDelayItem) {
  const std::int32_t three[] = {5, 20, 5};
  EXPECT_EQ(FrameDelaysFromItem(true, kPropertyTypeLong, 12, three), (std::vector<int>{5, 20, 5}));
  EXPECT_EQ(FrameDelaysFromItem(true, kPropertyTypeSLong, 8, three), (std::vector<int>{5, 20}));
  // No item, a LONG item without length or value, or another type: the default 100 ms.
  EXPECT_EQ(FrameDelaysFromItem(false, 0, 0, nullptr), (std::vector<int>{10}));
  EXPECT_EQ(FrameDelaysFromItem(true, kPropertyTypeLong, 0, three), (std::vector<int>{10}));
  EXPECT_EQ(FrameDelaysFromItem(true, kPropertyTypeLong, 12, nullptr), (std::vector<int>{10}));
  EXPECT_EQ(FrameDelaysFromItem(true, 3, 12, three), (std::vector<int>{10}));
}

TEST(FrameDelays, FixZeroDelays) {
  std::vector<int> d{0, 0};
  FixZeroDelays(d);
  EXPECT_EQ(d, (std::vector<int>{10, 10}));
  std::vector<int> mixed{0, 7, 0};
  FixZeroDelays(mixed);
  EXPECT_EQ(mixed, (std::vector<int>{10, 7, 10}));
}

TEST(FrameCount, AnImageCountsAtLeastOneFrame) {
  EXPECT_EQ(EffectiveFrameCount(true, 0), 1);
  EXPECT_EQ(EffectiveFrameCount(true, 3), 3);
  EXPECT_EQ(EffectiveFrameCount(false, 0), 0);
}

// Simulates paint after paint: which frame each paint shows and how long it stays.
struct Shown {
  int frame;
  int ms;
  friend bool operator==(const Shown&, const Shown&) = default;
};
std::vector<Shown> Play(const std::vector<int>& delays, int frameCount, bool playing, int paints) {
  std::vector<Shown> shown;
  int current = 1;
  for (int i = 0; i < paints; ++i) {
    current = NormalizeFrame(current, frameCount, playing);
    auto next = AdvanceFrame(current, frameCount, playing, delays);
    shown.push_back({current, next.timer ? next.periodMs : -1});
    current = next.nextFrame;
  }
  return shown;
}

TEST(FrameSchedule, EachFrameStaysForTheDelayOfTheFrameThatFollows) {
  EXPECT_EQ(Play({5, 20, 5}, 3, true, 4),
            (std::vector<Shown>{{1, 200}, {2, 50}, {3, 50}, {1, 200}}));
}

TEST(FrameSchedule, NotPlayingStaysOnFrameOne) {
  // The timer is still set once; the next tick of a box that is not playing kills it.
  EXPECT_EQ(Play({5, 20, 5}, 3, false, 2), (std::vector<Shown>{{1, 50}, {1, 50}}));
  EXPECT_EQ(NormalizeFrame(3, 3, false), 1);
  EXPECT_EQ(NormalizeFrame(4, 3, true), 1);
  EXPECT_EQ(NormalizeFrame(0, 3, true), 0);
}

TEST(FrameSchedule, StillPictureNeverStartsTheTimer) {
  auto a = AdvanceFrame(1, 1, true, std::vector<int>{10});
  EXPECT_FALSE(a.timer);
  EXPECT_EQ(a.nextFrame, 2);
  EXPECT_EQ(NormalizeFrame(a.nextFrame, 1, true), 1);
}

TEST(FrameSchedule, ShortDelayListFallsBackToTheDefault) {
  EXPECT_EQ(Play({10}, 3, true, 3), (std::vector<Shown>{{1, 100}, {2, 100}, {3, 100}}));
}

TEST(ImagePlacement, CentredRoundsHalfUp) {
  EXPECT_EQ(CentredImageRect({0, 0, 100, 50}, 40, 20), (RectF{30, 15, 40, 20}));
  // (41 - 100) / 2 = -29.5 rounds half up to -29: left 29; (21 - 50) / 2 = -14.5: top 14.
  EXPECT_EQ(CentredImageRect({0, 0, 100, 50}, 41, 21), (RectF{29, 14, 41, 21}));
  // Larger than the box: (21 - 10) / 2 = 5.5 rounds to 6, left -6.
  EXPECT_EQ(CentredImageRect({0, 0, 10, 10}, 21, 10), (RectF{-6, 0, 21, 10}));
  EXPECT_EQ(CentredImageRect({4, 8, 10, 10}, 10, 10), (RectF{4, 8, 10, 10}));
}

TEST(ImagePlacement, EmptyGridRects) {
  EXPECT_TRUE(IsGridEmpty({0, 0, 0, 0}));
  EXPECT_TRUE(IsGridEmpty({5, 5, 3, 15}));
  EXPECT_TRUE(IsGridEmpty({5, 5, 10, 5}));
  EXPECT_FALSE(IsGridEmpty({5, 5, 10, 15}));
  EXPECT_EQ(GridAsRect({5, 6, 10, 15}), (RectF{5, 6, 5, 9}));
}

TEST(CaptionGlyphSource, ColumnsOfTheStrip) {
  struct Case {
    CaptionButtonKind kind;
    bool maximized;
    float x[3];
    float width;
  } cases[] = {
      {CaptionButtonKind::Close, false, {0, 40, 80}, 39},
      {CaptionButtonKind::Maximize, false, {120, 149, 178}, 28},
      {CaptionButtonKind::Maximize, true, {207, 236, 265}, 28},
      {CaptionButtonKind::Minimize, false, {294, 323, 352}, 28},
      {CaptionButtonKind::Extra1, false, {381, 410, 439}, 28},
      {CaptionButtonKind::Extra2, false, {468, 497, 526}, 28},
      {CaptionButtonKind::Extra3, false, {555, 584, 613}, 28},
      {CaptionButtonKind::Extra4, false, {642, 671, 700}, 28},
  };
  for (const auto& c : cases) {
    for (int state = 0; state < 3; ++state) {
      EXPECT_EQ(CaptionGlyphSource(c.kind, state, c.maximized), (RectF{c.x[state], 2, c.width, 19}))
          << static_cast<int>(c.kind) << " state " << state;
    }
    // Other states use the normal picture.
    EXPECT_EQ(CaptionGlyphSource(c.kind, 3, c.maximized).x, c.x[0]);
    EXPECT_EQ(CaptionGlyphSource(c.kind, -1, c.maximized).x, c.x[0]);
  }
  EXPECT_EQ(CaptionGlyphSource(static_cast<CaptionButtonKind>(7), 0, false), RectF{});
  // The last column ends at the strip's right edge. The 19 rows start at row 2 of a 20-row
  // strip, so a picture's last row lies past the strip: the artwork keeps it empty.
  auto last = CaptionGlyphSource(CaptionButtonKind::Extra4, 2, false);
  EXPECT_EQ(last.x + last.width, kCaptionGlyphStripWidth - 1);
  EXPECT_EQ(last.y + last.height, kCaptionGlyphStripHeight + 1);
}

TEST(CaptionButtons, LaidOutFromTheRight) {
  const int flags =
      kCaptionIcon | kCaptionTitle | kCaptionClose | kCaptionMaximize | kCaptionMinimize;
  for (float width : {732.0f, 380.5f, 131.0f}) {
    auto layout = LayoutCaptionPositions(width, flags, 3);
    ASSERT_EQ(layout.buttonX.size(), 3u);
    // The close button is 39 wide, so its left edge is 40 left of trunc(width - 5).
    EXPECT_EQ(layout.buttonX[0], Truncate(width - 5) - 40) << width;
    EXPECT_EQ(layout.buttonX[1], layout.buttonX[0] - 28);
    EXPECT_EQ(layout.buttonX[2], layout.buttonX[1] - 28);
    EXPECT_EQ(layout.title.x, 28);
    EXPECT_EQ(layout.title.width, layout.buttonX[2] - 28);
  }
}

}  // namespace
}  // namespace uikit
