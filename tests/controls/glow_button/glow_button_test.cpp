// The glow button on a hidden kit host: its state pictures from the glow strip, the light that
// runs round its border tick by tick while it has the focus, and its timer, which is gone after
// a blur or when the button is destroyed. Ticks are the host's WM_TIMER, delivered by the test.
#include "uikit/controls/ui_glow_button.h"

#include <gtest/gtest.h>

#include "resources/embedded.h"
#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"
#include "uikit/core/images.h"

namespace {

using testsupport::Alpha;
using testsupport::KitHost;
using uikit::RectF;
using uikit::UiGlowButton;

constexpr RectF kButtonRect{20, 20, 80, 30};

// One tick of the light's timer, as the window timer delivers it.
void Tick(KitHost& host, UiGlowButton& button) {
  SendMessageW(host.hwnd, WM_TIMER, button.TimerId(), 0);
}

// Whether the light's timer runs: KillTimer finds it (and stops it).
bool TimerRan(KitHost& host, UiGlowButton& button) {
  return KillTimer(host.hwnd, button.TimerId()) != FALSE;
}

int Luminance(std::uint32_t argb) {
  return (299 * testsupport::Red(argb) + 587 * testsupport::Green(argb) +
          114 * testsupport::Blue(argb)) /
         1000;
}

// The element's surface, straight ARGB.
std::uint32_t SurfacePixel(UiGlowButton& button, int x, int y) {
  return testsupport::Pixel(button.Surface(), x, y);
}

// The button's surface over white, each pixel drawn as a 4 x 4 square, kept as a test artefact.
void SaveEnlarged(UiGlowButton& button, const char* name) {
  const testsupport::Picture surface = testsupport::Capture(button.Surface());
  constexpr int kScale = 4;
  testsupport::Picture big;
  big.width = surface.width * kScale;
  big.height = surface.height * kScale;
  big.argb.resize(static_cast<std::size_t>(big.width) * big.height);
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x) {
      const std::uint32_t p = surface.at(x / kScale, y / kScale);
      const int a = Alpha(p);
      const auto over = [a](int c) {
        return static_cast<std::uint32_t>((c * a + 255 * (255 - a)) / 255);
      };
      big.argb[static_cast<std::size_t>(y) * big.width + x] =
          0xFF000000u | over(testsupport::Red(p)) << 16 | over(testsupport::Green(p)) << 8 |
          over(testsupport::Blue(p));
    }
  }
  std::wstring path = L"Z:";
  for (const char c : std::string(ZV_GLOW_ARTEFACT_DIR) + "/" + name)
    path += static_cast<wchar_t>(c == '/' ? '\\' : c);
  EXPECT_TRUE(testsupport::SavePng(big, path));
}

class GlowButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.attached);
    ASSERT_TRUE(button.Create(host.hwnd, static_cast<int>(kButtonRect.x),
                              static_cast<int>(kButtonRect.y), 80, 30, "确认"));
    other.Create(host.hwnd, 20, 80, 80, 30, "取消");
  }
  KitHost host{240, 160};
  UiGlowButton button;
  UiGlowButton other;
};

TEST_F(GlowButtonTest, IsKindTwentyThreeAndStartsDark) {
  EXPECT_EQ(button.Kind(), uikit::kKindGlowButton);
  EXPECT_FALSE(button.Glowing());
  EXPECT_EQ(button.GlowPhase(), uikit::kGlowTop);
  EXPECT_FALSE(TimerRan(host, button));
}

TEST_F(GlowButtonTest, TheLightRunsRoundTheBorderWhileFocused) {
  host.window.SetFocusElement(&button, true);
  ASSERT_TRUE(button.Glowing());
  EXPECT_EQ(button.GlowX(), 6);
  EXPECT_EQ(button.GlowY(), 0);
  struct At {
    int ticks;  // in all, from the focus
    int phase;
    float x, y;
  } path[] = {
      {1, uikit::kGlowTop, 12, 0},    {11, uikit::kGlowTop, 72, 0},
      {12, uikit::kGlowRight, 78, 0}, {17, uikit::kGlowBottom, 78, 26},
      {30, uikit::kGlowLeft, 0, 26},  {35, uikit::kGlowTop, 0, 0},
  };
  int done = 0;
  for (const At& at : path) {
    for (; done < at.ticks; ++done) Tick(host, button);
    EXPECT_EQ(button.GlowPhase(), at.phase) << at.ticks;
    EXPECT_FLOAT_EQ(button.GlowX(), at.x) << at.ticks;
    EXPECT_FLOAT_EQ(button.GlowY(), at.y) << at.ticks;
  }
  EXPECT_TRUE(TimerRan(host, button));
}

TEST_F(GlowButtonTest, TheLightIsDrawnOnTheRingWhereItIs) {
  host.window.SetFocusElement(&button, true);
  for (int i = 0; i < 4; ++i) Tick(host, button);  // x = 30 on the top edge
  ASSERT_FLOAT_EQ(button.GlowX(), 30);
  // The top row of the ring (y 0) is lit near the light and not 40 pixels on (the light's
  // spot is 36 across).
  const std::uint32_t nearLight = SurfacePixel(button, 30, 0);
  const std::uint32_t farAway = SurfacePixel(button, 30, 26);
  const std::uint32_t unlitNeighbour = SurfacePixel(button, 70, 0);
  SaveEnlarged(button, "glow_light.png");
  EXPECT_GT(Luminance(nearLight), 235);
  EXPECT_LT(Luminance(unlitNeighbour), 215);
  // Blur: the next paint shows the strip alone.
  host.window.SetFocusElement(&other, true);
  EXPECT_FALSE(button.Glowing());
  EXPECT_EQ(SurfacePixel(button, 30, 0), SurfacePixel(button, 70, 0));
  EXPECT_EQ(SurfacePixel(button, 30, 26), farAway);
}

TEST_F(GlowButtonTest, NoTimerAfterBlurOrDestroy) {
  host.window.SetFocusElement(&button, true);
  host.window.SetFocusElement(&other, true);
  EXPECT_FALSE(button.Glowing());
  EXPECT_FALSE(TimerRan(host, button));
  EXPECT_TRUE(other.Glowing());
  other.Destroy();
  EXPECT_FALSE(TimerRan(host, other));
}

TEST_F(GlowButtonTest, AnimationsPauseTheLight) {
  host.window.SetFocusElement(&button, true);
  uikit::DispatchEvent(&button, uikit::kEventAnimationStart, 0, 0);
  EXPECT_FALSE(TimerRan(host, button));
  uikit::DispatchEvent(&button, uikit::kEventAnimationDone, 0, 0);
  EXPECT_TRUE(TimerRan(host, button));
}

// The state pictures: the strip's columns stretched as a nine-grid; its top-left corner keeps
// the strip's pixels.
TEST_F(GlowButtonTest, EachStateShowsItsColumnOfTheStrip) {
  uikit::GdipBitmapPtr strip = uikit::LoadImageFromMemory(uikit::embedded::GlowStrip());
  ASSERT_TRUE(strip);
  const struct {
    int state;
    int column;
  } cases[] = {{uikit::kStateNormal, 0},
               {uikit::kStateHover, 14},
               {uikit::kStatePressed, 28},
               {uikit::kStateFocused, 14}};
  for (const auto& c : cases) {
    button.Paint(c.state);
    for (const POINT p : {POINT{1, 2}, POINT{2, 12}, POINT{3, 1}}) {
      EXPECT_TRUE(testsupport::ComposeAlike(
          SurfacePixel(button, p.x, p.y), testsupport::Pixel(strip.get(), c.column + p.x, p.y), 6))
          << "state " << c.state << " at " << p.x << "," << p.y;
    }
  }
  // Gaining focus alone keeps the picture.
  button.Paint(uikit::kStateNormal);
  const std::uint32_t before = SurfacePixel(button, 1, 12);
  host.window.SetFocusElement(&button, true);
  EXPECT_EQ(SurfacePixel(button, 1, 12), before);
  EXPECT_EQ(button.State(), uikit::kStateNormal);
}

}  // namespace
