// UiButton on a real host window under Wine.
#include <gtest/gtest.h>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "uikit/controls/ui_button.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {
namespace {

using testsupport::Alpha;
using testsupport::Blue;
using testsupport::Capture;
using testsupport::Green;
using testsupport::KitHost;
using testsupport::Picture;
using testsupport::Pixel;
using testsupport::PumpFor;
using testsupport::PumpUntil;
using testsupport::Red;
using testsupport::SolidPng;

// The top byte is alpha. Surface pixels are compared whole, so an expected colour has to be opaque
// to match; back-buffer pixels are masked with 0xFFFFFF instead.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Counts background paints and forwards each one, so the picture stays that of a plain UiButton.
// Tests compare differences in the count, because Create may already have painted.
class ProbeButton : public UiButton {
 public:
  int PaintBackground(PaintContext& context, int state) override {
    ++paints;
    return UiButton::PaintBackground(context, state);
  }
  int paints = 0;
};

// Waits until a running transition of `element` has ended.
bool Settle(UiElement& element) {
  // Gives up after 2000 ms and returns false, so a transition that never ends fails an assertion
  // instead of hanging the program.
  return PumpUntil([&] { return element.AnimationFrames() == 0; }, 2000);
}

TEST(UiButton, IsKind6AndDrawsTheNormalImageInsteadOfTheSkin) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 40, 30, ""), nullptr);
  EXPECT_EQ(button.Kind(), kKindButton);
  EXPECT_EQ(Capture(button.Surface()).CountOpaque(), 0) << "no images: nothing, not the skin";
  const int paints = button.paints;
  button.SetImages(SolidPng(10, 10, kRed), SolidPng(10, 10, kGreen), std::nullopt, std::nullopt,
                   kDrawNatural);
  // Two images and the draw mode change in one call, yet cost a single paint.
  EXPECT_EQ(button.paints, paints + 1) << "SetImages repaints once";
  const Picture p = Capture(button.Surface());
  EXPECT_EQ(p.at(0, 0), kRed);
  EXPECT_EQ(p.at(9, 9), kRed);
  // The image covers columns and rows 0 to 9, so (12, 12) lies past it. The count of 100 = 10 x 10
  // then rules out opaque pixels anywhere else.
  EXPECT_EQ(Alpha(p.at(12, 12)), 0) << "natural size at the top-left";
  EXPECT_EQ(p.CountOpaque(), 100);
}

TEST(UiButton, DrawModesStretchNineGridOrNothing) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 40, 30, ""), nullptr);
  // 10 x 10: blue margins of 3, red centre (3, 3, 4, 4).
  auto framed = testsupport::MakePng(
      10, 10, [](int x, int y) { return (x >= 3 && x < 7 && y >= 3 && y < 7) ? kRed : kBlue; });
  // Going from 10 x 10 to 40 x 30 scales x by 4 and y by 3, so the red centre spans columns 12 to
  // 27 and rows 9 to 20. That puts (20, 15) inside it and (3, 3) in the blue margin.
  button.SetImages(framed, std::nullopt, std::nullopt, std::nullopt, kDrawStretched);
  Picture p = Capture(button.Surface());
  EXPECT_EQ(p.at(20, 15), kRed) << "stretched: the centre lands in the middle";
  EXPECT_EQ(p.at(3, 3), kBlue);
  EXPECT_EQ(Alpha(p.at(35, 25)), 255);

  // A nullopt image leaves the earlier one in place, so the framed picture is still drawn. The
  // grid rect holds edges, not a size: 7 leaves a margin of 10 - 7 = 3, which lands on columns 37
  // to 39 and rows 27 to 29.
  button.SetImages(std::nullopt, std::nullopt, std::nullopt, std::nullopt, kDrawNineGrid,
                   GridRect{3, 3, 7, 7});
  p = Capture(button.Surface());
  EXPECT_EQ(p.at(1, 1), kBlue);
  EXPECT_EQ(p.at(20, 15), kRed);
  // This pixel tells the two modes apart: plain stretching would start the red centre only at
  // column 12.
  EXPECT_EQ(p.at(5, 15), kRed) << "the centre starts after the 3-pixel margin";
  EXPECT_EQ(p.at(38, 15), kBlue) << "right margin keeps its width";
  EXPECT_EQ(p.at(20, 28), kBlue);

  button.DrawMode(2);
  EXPECT_EQ(Capture(button.Surface()).CountOpaque(), 0) << "draw mode 2 draws no image";
}

TEST(UiButton, GridRectRepaintsOnlyInNineGridMode) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 40, 30, ""), nullptr);
  button.SetImages(SolidPng(10, 10, kRed), std::nullopt, std::nullopt, std::nullopt,
                   kDrawStretched);
  int paints = button.paints;
  button.GridRect(GridRect{2, 2, 8, 8});
  EXPECT_EQ(button.paints, paints) << "draw mode 1: no repaint";
  button.DrawMode(kDrawNineGrid);
  // The count is taken again because the change of draw mode may have painted too.
  paints = button.paints;
  button.GridRect(GridRect{1, 1, 9, 9});
  EXPECT_EQ(button.paints, paints + 1);
}

TEST(UiButton, DisabledLookWithAndWithoutADisabledImage) {
  KitHost host(200, 120, 0xFFFFFF);
  // Read before the button exists, so this is the bare skin. Host point (25, 25) is point (15, 15)
  // of a button placed at (10, 10).
  const std::uint32_t skin = host.BackPixel(25, 25);
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 40, 30, ""), nullptr);
  button.SetImages(SolidPng(40, 30, kRed), std::nullopt, std::nullopt, std::nullopt, 0);
  PumpFor(20);
  EXPECT_EQ(host.BackPixel(25, 25) & 0xFFFFFF, 0xFF0000u);

  // No disabled image: the normal image stays and the host draws it at half opacity.
  button.Disabled(true);
  Settle(button);
  PumpFor(20);
  EXPECT_EQ(Pixel(button.Surface(), 15, 15), kRed);
  // The answer follows the images: -1 while there is no disabled image and 0 once there is one,
  // matching the dimmed and the full drawing checked on the host.
  EXPECT_EQ(DispatchEvent(&button, kEventQueryDisabledLook, 0, 1), -1);
  std::uint32_t dimmed = host.BackPixel(25, 25);
  // Half of pure red over the skin: green is 0 mixed with the skin's green, red is 255 mixed with
  // its red. On white that gives about 127 and 255; the 3 allows for rounding.
  EXPECT_NEAR(Green(dimmed), Green(skin) / 2, 3);
  EXPECT_NEAR(Red(dimmed), (255 + Red(skin)) / 2, 3);

  // With one: it is drawn at full opacity.
  button.DisabledImage(SolidPng(40, 30, kGreen));
  Settle(button);
  EXPECT_EQ(Pixel(button.Surface(), 15, 15), kGreen);
  EXPECT_EQ(DispatchEvent(&button, kEventQueryDisabledLook, 0, 1), 0);
  button.Invalidate();
  PumpFor(30);
  EXPECT_EQ(host.BackPixel(25, 25) & 0xFFFFFF, 0x00FF00u);
}

TEST(UiButton, DisabledWithoutADisabledImageShowsTheNormalImageInEveryState) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 40, 30, ""), nullptr);
  button.SetImages(SolidPng(40, 30, kRed), SolidPng(40, 30, kGreen), SolidPng(40, 30, kBlue));
  // Enabled, each state has its own picture.
  button.Paint(kStateHover);
  // Shows that hover has a picture of its own, so the red seen below can only come from the button
  // being disabled.
  ASSERT_EQ(Pixel(button.Surface(), 20, 15), kGreen);
  button.Disabled(true);
  Settle(button);
  for (int state : {kStateNormal, kStateHover, kStatePressed, kStateFocused}) {
    button.Paint(state);
    EXPECT_EQ(Pixel(button.Surface(), 20, 15), kRed) << "state " << state;
  }
  // With a disabled image that one stands for every state.
  button.DisabledImage(SolidPng(40, 30, 0xFF808080));
  // An enabled button would show blue here.
  button.Paint(kStatePressed);
  EXPECT_EQ(Pixel(button.Surface(), 20, 15), 0xFF808080u);
}

TEST(UiButton, HoverWithOnlyANormalImageShowsNothingPressShowsThePressedImageAtOnce) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 40, 30, ""), nullptr);
  button.SetImages(SolidPng(40, 30, kRed));
  // Mouse messages carry host coordinates; (20, 20) is inside the button, which starts at (10,
  // 10).
  SendMessageW(host.hwnd, WM_MOUSEMOVE, 0, testsupport::Point(20, 20));
  EXPECT_EQ(button.State(), kStateHover);
  EXPECT_EQ(button.AnimationFrames(), 4) << "normal to hover is a 4-frame transition";
  ASSERT_TRUE(Settle(button));
  // A state without an image does not fall back to the normal one, so the transition ends on an
  // empty picture.
  EXPECT_EQ(Capture(button.Surface()).CountOpaque(), 0);

  button.PressedImage(SolidPng(40, 30, kBlue));
  SendMessageW(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, testsupport::Point(20, 20));
  EXPECT_EQ(button.State(), kStatePressed);
  // No Settle is needed before reading the surface: a press starts no transition.
  EXPECT_EQ(button.AnimationFrames(), 0);
  EXPECT_EQ(Pixel(button.Surface(), 5, 5), kBlue);
  SendMessageW(host.hwnd, WM_LBUTTONUP, 0, testsupport::Point(20, 20));
}

TEST(UiButton, FocusNeitherRepaintsNorDrawsAFocusRectangle) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 60, 30, "Install"), nullptr);
  button.SetImages(SolidPng(60, 30, 0x80FFFFFF));
  const Picture before = Capture(button.Surface());
  const int paints = button.paints;
  host.window.SetFocusElement(&button, true);
  PumpFor(20);
  ASSERT_EQ(host.window.Focused(), &button);
  // Pumping first gives a delayed paint the chance to run before the count is checked.
  EXPECT_EQ(button.paints, paints) << "focus gain repainted";
  EXPECT_EQ(DispatchEvent(&button, kEventSetFocus, 0, 0), 0);
  EXPECT_EQ(DispatchEvent(&button, kEventKillFocus, 0, 0), 0);
  button.Redraw();  // painted while focused
  const Picture focused = Capture(button.Surface());
  // Compares every pixel of the surface, so a rectangle anywhere would show up.
  EXPECT_EQ(focused.argb, before.argb) << "a focus rectangle was drawn";
  host.window.SetFocusElement(nullptr, false);
  PumpFor(20);
  // The one extra paint is the explicit Redraw; gaining focus, the two dispatched events and
  // losing focus added none.
  EXPECT_EQ(button.paints, paints + 1);
}

}  // namespace
}  // namespace uikit
