// IsBackgroundDark over a real host window: its composed back buffer, or its background colour.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/kit_host.h"
#include "uikit/controls/draw_helpers.h"
#include "uikit/core/ui_window.h"

namespace uikit {
namespace {

using testsupport::KitHost;

// Caption flags as a plain attach gives them (nullopt: the default set).
constexpr std::optional<int> kDefaultCaption = std::nullopt;

TEST(IsBackgroundDark, MoreThanFourOfTheNineBackBufferSamplesDark) {
  KitHost host(200, 100, 0xFFFFFF, kDefaultCaption);
  ASSERT_TRUE(host.attached);
  HDC dc = host.window.BackDc();
  ASSERT_NE(host.window.BackBitmap(), nullptr);
  const RECT all{0, 0, 200, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  GdiFlush();
  const RectF rect{20, 10, 100, 50};
  EXPECT_FALSE(IsBackgroundDark(host.hwnd, rect));
  // Black everywhere but the samples changes nothing.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  for (const SamplePoint& p : BackgroundSamplePoints(rect))
    SetPixel(dc, p.x, p.y, RGB(255, 255, 255));
  GdiFlush();
  EXPECT_FALSE(IsBackgroundDark(host.hwnd, rect));
  // Samples turned dark one by one: four is still light, five is dark.
  int dark = 0;
  for (const SamplePoint& p : BackgroundSamplePoints(rect)) {
    SetPixel(dc, p.x, p.y, RGB(60, 60, 60));
    GdiFlush();
    ++dark;
    EXPECT_EQ(IsBackgroundDark(host.hwnd, rect), dark >= 5) << dark << " dark samples";
  }
}

TEST(IsBackgroundDark, WithoutABackBufferTheBackgroundColourDecides) {
  // A window of no size gets no back buffer.
  KitHost dark(0, 0, 0x202020, kDefaultCaption);
  KitHost light(0, 0, 0xE0E0E0, kDefaultCaption);
  ASSERT_TRUE(dark.attached);
  ASSERT_TRUE(light.attached);
  ASSERT_EQ(dark.window.BackBitmap(), nullptr);
  ASSERT_EQ(light.window.BackBitmap(), nullptr);
  EXPECT_EQ(dark.window.SkinColour(), 0x202020u);
  EXPECT_EQ(light.window.SkinColour(), 0xE0E0E0u);
  EXPECT_TRUE(IsBackgroundDark(dark.hwnd, {0, 0, 10, 10}));
  EXPECT_FALSE(IsBackgroundDark(light.hwnd, {0, 0, 10, 10}));
}

}  // namespace
}  // namespace uikit
