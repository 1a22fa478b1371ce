// UiScrollBar on a real host window: its pixels, the arrow repeat through a test clock, dragging
// and the position reports, all driven by the mouse messages the host routes.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "tests/text/test_timers.h"
#include "uikit/text/ui_scroll_bar.h"

namespace uikit {
namespace {

using testsupport::Capture;
using testsupport::Picture;

// The first and last column of row y whose alpha is at least `alpha`; {-1, -1} for none.
std::pair<int, int> InkColumns(const Picture& p, int y, int alpha = 20) {
  int first = -1, last = -1;
  for (int x = 0; x < p.width; ++x) {
    if (testsupport::Alpha(p.at(x, y)) >= alpha) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return {first, last};
}

// A horizontal bar 120 x 10 at (20, 30) of a host window: track x 10 .. 110 (bar-local).
class ScrollBarTest : public ::testing::Test {
 protected:
  static constexpr int kX = 20, kY = 30;
  void SetUp() override {
    ASSERT_TRUE(bar.CreateScrollBar(host.hwnd, kX, kY, 120, 10));
    bar.SetCallback([this](UiElement* parent, int position) {
      EXPECT_EQ(parent, nullptr);  // a top-level bar reports the position alone
      reports.push_back(position);
    });
  }
  // Mouse messages to the host at a bar-local point.
  void Mouse(UINT message, int x, int y) {
    const WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    SendMessageW(host.hwnd, message, message == WM_MOUSEMOVE ? 0 : keys,
                 MAKELPARAM(static_cast<WORD>(kX + x), static_cast<WORD>(kY + y)));
  }
  Picture Surface() { return Capture(bar.Surface()); }

  texttest::TestTimers timers;
  testsupport::KitHost host{320, 120};
  UiScrollBar bar;
  std::vector<int> reports;
};

TEST_F(ScrollBarTest, ThumbOfFiftyAndTheFloorOfThirty) {
  // Idle: only the thumb, from the track's start, 100 x 100 / (100 + 100) long.
  auto [first, last] = InkColumns(Surface(), 5);
  EXPECT_NEAR(first, 10, 1);
  EXPECT_NEAR(last, 59, 1);
  bar.Maximum(1000);  // 9 by the formula: the floor of 30 stands
  std::tie(first, last) = InkColumns(Surface(), 5);
  EXPECT_NEAR(first, 10, 1);
  EXPECT_NEAR(last, 39, 1);
  bar.Maximum(0);  // no range: no thumb
  EXPECT_EQ(InkColumns(Surface(), 5).first, -1);
}

TEST_F(ScrollBarTest, MaximumRepaintsOnlyWhenTheBarChanges) {
  const int painted = bar.PaintCount();
  bar.Maximum(100);  // the same range, position and thumb
  EXPECT_EQ(bar.PaintCount(), painted);
  bar.Position(100);
  bar.Maximum(300);  // a 30-pixel thumb a third of the way: 10 + 100 x 70 / 300
  EXPECT_EQ(bar.PaintCount(), painted + 2);
  auto [first, last] = InkColumns(Surface(), 5);
  EXPECT_NEAR(first, 33, 1);
  EXPECT_NEAR(last, 62, 1);
}

TEST_F(ScrollBarTest, PositionIsClampedAndMovesTheThumb) {
  EXPECT_EQ(bar.Position(150), 100);
  auto [first, last] = InkColumns(Surface(), 5);
  EXPECT_NEAR(first, 60, 1);  // at the end of the track
  EXPECT_NEAR(last, 109, 1);
  EXPECT_EQ(bar.Position(-5), 0);
  EXPECT_NEAR(InkColumns(Surface(), 5).first, 10, 1);
  EXPECT_TRUE(reports.empty());  // setting the position reports nothing
}

TEST_F(ScrollBarTest, HeldSecondArrowStepsEvery100msToTheMaximumAndStops) {
  bar.Position(95);
  Mouse(WM_MOUSEMOVE, 115, 5);
  Mouse(WM_LBUTTONDOWN, 115, 5);
  EXPECT_EQ(bar.PressedPart(), kPartArrow2);
  ASSERT_TRUE(timers.Running(&bar));
  EXPECT_EQ(timers.Interval(&bar), 100u);
  EXPECT_TRUE(reports.empty());  // the first step comes with the first tick
  while (timers.Fire(&bar)) ASSERT_LE(reports.size(), 10u);
  EXPECT_EQ(reports, (std::vector<int>{96, 97, 98, 99, 100}));
  EXPECT_FALSE(timers.Running(&bar));
  Mouse(WM_LBUTTONUP, 115, 5);
  EXPECT_EQ(bar.PressedPart(), kPartNone);
}

TEST_F(ScrollBarTest, AReleaseStopsTheRepeatAtItsNextTick) {
  bar.Position(50);
  Mouse(WM_LBUTTONDOWN, 3, 5);  // the first arrow
  ASSERT_TRUE(timers.Fire(&bar));
  EXPECT_EQ(reports, (std::vector<int>{49}));
  Mouse(WM_LBUTTONUP, 3, 5);
  ASSERT_TRUE(timers.Fire(&bar));  // still running until this tick
  EXPECT_FALSE(timers.Running(&bar));
  EXPECT_EQ(reports, (std::vector<int>{49}));
  // A press on the track does nothing else than start the timer.
  Mouse(WM_LBUTTONDOWN, 90, 5);
  EXPECT_TRUE(timers.Running(&bar));
  ASSERT_TRUE(timers.Fire(&bar));
  EXPECT_FALSE(timers.Running(&bar));
  EXPECT_EQ(bar.Position(), 49);
}

TEST_F(ScrollBarTest, DraggingPastBothEndsReportsTheEnds) {
  Mouse(WM_LBUTTONDOWN, 30, 5);  // on the thumb (10 .. 60), grabbed 20 in
  EXPECT_EQ(bar.PressedPart(), kPartThumb);
  Mouse(WM_MOUSEMOVE, 40, 5);  // thumb at 20: (20 - 10) x 100 / 50
  EXPECT_EQ(reports, (std::vector<int>{20}));
  Mouse(WM_MOUSEMOVE, 40, 5);  // no move: no report
  Mouse(WM_MOUSEMOVE, 600, 5);
  Mouse(WM_MOUSEMOVE, -200, 5);
  EXPECT_EQ(reports, (std::vector<int>{20, 100, 0}));
  Mouse(WM_LBUTTONUP, -200, 5);
  EXPECT_EQ(reports.size(), 3u);  // tracking: the release adds nothing
}

TEST_F(ScrollBarTest, WithoutTrackingOnlyTheReleaseReports) {
  bar.TrackWhileDragging(0);
  Mouse(WM_LBUTTONDOWN, 30, 5);
  Mouse(WM_MOUSEMOVE, 50, 5);
  Mouse(WM_MOUSEMOVE, 60, 5);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(bar.Position(), 60);
  Mouse(WM_LBUTTONUP, 60, 5);
  EXPECT_EQ(reports, (std::vector<int>{60}));
}

TEST_F(ScrollBarTest, HoverRepaintsOnlyWhenThePartChanges) {
  Mouse(WM_MOUSEMOVE, 3, 5);  // onto the first arrow: the full look
  const int painted = bar.PaintCount();
  const Picture hot = Surface();
  EXPECT_NE(InkColumns(hot, 5).first, 10);  // the arrow is drawn now, left of the thumb
  Mouse(WM_MOUSEMOVE, 5, 4);                // within the same arrow
  EXPECT_EQ(bar.PaintCount(), painted);
  Mouse(WM_MOUSEMOVE, 90, 5);  // to the track
  EXPECT_EQ(bar.PaintCount(), painted + 1);
  EXPECT_EQ(bar.LastPart(), kPartTrack);
  // The track shows in the full look only.
  EXPECT_GE(testsupport::Alpha(Surface().at(90, 5)), 20);
}

}  // namespace
}  // namespace uikit
