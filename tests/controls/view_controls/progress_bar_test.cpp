// UiProgressBar on a real host window: bar length, track and border, outline rule, orientation.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "uikit/controls/ui_progress_bar.h"

namespace {

using testsupport::Alpha;
using testsupport::Blue;
using testsupport::Capture;
using testsupport::KitHost;
using testsupport::kSetupSkinColour;
using testsupport::Pixel;
using testsupport::Red;
using uikit::ProgressBarOptions;
using uikit::UiProgressBar;

constexpr std::uint32_t kRed = 0xFEFF0000;
constexpr std::uint32_t kBlue = 0xFE0000FF;

std::unique_ptr<UiProgressBar> MakeBar(KitHost& host, int width, int height,
                                       ProgressBarOptions options) {
  auto bar = std::make_unique<UiProgressBar>();
  EXPECT_EQ(bar->Create(host.hwnd, 10, 10, width, height, options), bar.get());
  return bar;
}

// Sum of alpha over one row of the surface.
int RowInk(const testsupport::Picture& p, int y) {
  int sum = 0;
  for (int x = 0; x < p.width; ++x) sum += Alpha(p.at(x, y));
  return sum;
}

TEST(ProgressBar, CreateStoresDefaults) {
  KitHost host(500, 80, kSetupSkinColour);
  UiProgressBar bar;
  ASSERT_EQ(bar.Create(host.hwnd, 10, 10, 450, 20), &bar);
  EXPECT_EQ(bar.Kind(), uikit::kKindProgressBar);
  EXPECT_FALSE(bar.TabStop());
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(bar.Minimum(), 0);
  EXPECT_EQ(bar.Maximum(), 100);
  EXPECT_EQ(bar.ColourFrom(), 0xE60088FFu);
  EXPECT_EQ(bar.ColourTo(), 0xE600E080u);
  EXPECT_EQ(bar.BorderColour(), 0x50000000u);
  EXPECT_EQ(bar.BackgroundColour(), 0xD2FFFFFFu);
  // Without a corner size the bar takes the host's corner setting (7 by default).
  EXPECT_EQ(bar.CornerSize(), host.window.CornerMode());
}

TEST(ProgressBar, FillLengthFollowsThePosition) {
  KitHost host(500, 80, kSetupSkinColour);
  ProgressBarOptions options;
  options.cornerSize = 0;
  options.backgroundColour = 0;
  options.colourFrom = kRed;
  options.colourTo = kRed;
  auto bar = MakeBar(host, 450, 20, options);
  struct Case {
    int position;
    int length;
  } cases[] = {{50, 225}, {1, 5}, {120, 450}, {100, 450}, {0, 0}, {-10, 0}};
  for (const auto& c : cases) {
    bar->Position(c.position);
    EXPECT_EQ(bar->FillLength(), c.length) << c.position;
    auto p = Capture(bar->Surface());
    // Filled (and outlined) up to the bar's end, nothing past it.
    if (c.length >= 4) {
      EXPECT_GT(Alpha(p.at(c.length - 3, 10)), 200) << c.position;
    }
    if (c.length + 1 < p.width) {
      EXPECT_EQ(Alpha(p.at(c.length + 1, 10)), 0) << c.position;
    }
  }
}

TEST(ProgressBar, EmptyRangeDrawsAnEmptyBar) {
  KitHost host(500, 80, kSetupSkinColour);
  ProgressBarOptions options;
  options.minimum = 50;
  options.maximum = 50;
  options.position = 50;
  options.backgroundColour = 0;
  auto bar = MakeBar(host, 200, 20, options);
  EXPECT_EQ(bar->FillLength(), 0);
  EXPECT_EQ(Capture(bar->Surface()).CountOpaque(), 0);
  bar->Position(80);
  EXPECT_EQ(bar->FillLength(), 0);
  EXPECT_EQ(Capture(bar->Surface()).CountOpaque(), 0);
}

TEST(ProgressBar, OutlineOnlyFromTheCornerSizeOn) {
  KitHost host(300, 80, kSetupSkinColour);
  ProgressBarOptions options;
  options.cornerSize = 16;
  options.backgroundColour = 0;
  auto bar = MakeBar(host, 100, 20, options);
  // The fill is clipped to the inside of the bar's shape, whose bottom edge is y = 19; only the
  // outline reaches into the last row.
  bar->Position(15);
  EXPECT_EQ(bar->FillLength(), 15);
  EXPECT_EQ(RowInk(Capture(bar->Surface()), 19), 0);
  bar->Position(16);
  EXPECT_GT(RowInk(Capture(bar->Surface()), 19), 0);
  bar->Position(60);
  EXPECT_GT(RowInk(Capture(bar->Surface()), 19), 0);
}

TEST(ProgressBar, VerticalBarSitsOnTheBottomEdge) {
  KitHost host(200, 160, kSetupSkinColour);
  ProgressBarOptions options;
  options.vertical = true;
  options.cornerSize = 0;
  options.backgroundColour = 0;
  options.colourFrom = kRed;  // bottom
  options.colourTo = kBlue;   // top
  options.position = 25;
  auto bar = MakeBar(host, 20, 100, options);
  EXPECT_EQ(bar->FillLength(), 25);
  auto p = Capture(bar->Surface());
  EXPECT_EQ(Alpha(p.at(10, 73)), 0);
  EXPECT_GT(Alpha(p.at(10, 77)), 200);
  EXPECT_GT(Alpha(p.at(10, 97)), 200);
  // The gradient spans the whole control: near the bottom it is almost the first colour.
  EXPECT_GT(Red(p.at(10, 97)), 200);
  EXPECT_LT(Blue(p.at(10, 97)), 60);
}

TEST(ProgressBar, HorizontalGradientIsRevealedByTheBar) {
  KitHost host(500, 80, kSetupSkinColour);
  ProgressBarOptions options;
  options.cornerSize = 0;
  options.backgroundColour = 0;
  options.colourFrom = kRed;
  options.colourTo = kBlue;
  options.position = 100;
  auto bar = MakeBar(host, 400, 20, options);
  auto p = Capture(bar->Surface());
  EXPECT_GT(Red(p.at(5, 10)), 220);
  EXPECT_GT(Blue(p.at(390, 10)), 220);
  // At 25 % the bar's tip carries the colour of that place, not the second colour.
  bar->Position(25);
  p = Capture(bar->Surface());
  EXPECT_GT(Red(p.at(95, 10)), Blue(p.at(95, 10)));
}

TEST(ProgressBar, SquareTrackHasAOnePixelBorder) {
  KitHost host(500, 80, kSetupSkinColour);
  ProgressBarOptions options;
  options.cornerSize = 0;
  options.backgroundColour = 0xFE00FF00;  // green track
  options.borderColour = kRed;
  options.position = 0;
  auto bar = MakeBar(host, 300, 20, options);
  auto p = Capture(bar->Surface());
  EXPECT_EQ(p.at(0, 10), kRed);           // left border column
  EXPECT_EQ(p.at(150, 0), kRed);          // top border row
  EXPECT_EQ(p.at(150, 10), 0xFE00FF00u);  // the track inside
  EXPECT_EQ(p.at(1, 10), 0xFE00FF00u);
}

TEST(ProgressBar, NoTrackWithoutBackgroundColour) {
  KitHost host(500, 80, kSetupSkinColour);
  ProgressBarOptions options;
  options.cornerSize = 0;
  options.backgroundColour = 0;
  options.position = 50;
  auto bar = MakeBar(host, 300, 20, options);
  auto p = Capture(bar->Surface());
  EXPECT_GT(Alpha(p.at(100, 10)), 0);  // the bar
  EXPECT_EQ(Alpha(p.at(250, 10)), 0);  // no track past it
  EXPECT_EQ(Alpha(p.at(299, 10)), 0);  // and no track border
  EXPECT_EQ(Alpha(p.at(250, 0)), 0);
  // Turning the track on repaints.
  bar->BackgroundColour(0xFE00FF00);
  EXPECT_GT(Alpha(Pixel(bar->Surface(), 250, 10)), 0);
}

TEST(ProgressBar, RoundedTrackIsClippedAtTheCorners) {
  KitHost host(500, 80, kSetupSkinColour);
  ProgressBarOptions options;
  options.cornerSize = 16;
  options.position = 0;
  auto bar = MakeBar(host, 300, 20, options);
  auto p = Capture(bar->Surface());
  EXPECT_EQ(Alpha(p.at(0, 0)), 0);       // outside the rounded corner
  EXPECT_GT(Alpha(p.at(150, 10)), 150);  // track in the middle
}

TEST(ProgressBar, SetColoursRepaints) {
  KitHost host(500, 80, kSetupSkinColour);
  ProgressBarOptions options;
  options.cornerSize = 0;
  options.backgroundColour = 0;
  options.colourFrom = kRed;
  options.colourTo = kRed;
  options.position = 100;
  auto bar = MakeBar(host, 100, 20, options);
  EXPECT_GT(Red(Pixel(bar->Surface(), 50, 10)), 220);
  bar->SetColours(kBlue, std::nullopt);
  EXPECT_GT(Blue(Pixel(bar->Surface(), 3, 10)), 200);
  EXPECT_GT(Red(Pixel(bar->Surface(), 96, 10)), 200) << "the colour not given stays";
}

}  // namespace
