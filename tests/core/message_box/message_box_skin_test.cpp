// The three skins of a box, as pixels of its back buffer at a few points and as screenshots: the
// kit's default (colour 0xFF8800, layered at 210), the owner host's (its colour through the skin
// source, its frameless corners turned round), and the box's own. Also the icon and the glow
// buttons' light on a skinned box.
#include "message_box_fixture.h"
#include "resources/embedded.h"
#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "uikit/controls/ui_glow_button.h"
#include "uikit/core/images.h"
#include "uikit/core/portable/message_box_layout.h"
#include "uikit/core/ui_kit.h"

namespace boxtest {
namespace {

using testsupport::Alpha;
using testsupport::Blue;
using testsupport::Green;
using testsupport::Red;

// What a box showed: its host's settings and some pixels of its back buffer (straight ARGB).
struct Seen {
  bool layered = false;
  int alpha = 0;
  int corners = 0;
  bool blur = false;
  bool draggable = false;
  bool resizable = true;
  std::uint32_t skin = 0;
  std::uint32_t caption = 0;  // (160, 16): the strip's light gloss over the skin colour
  std::uint32_t body = 0;     // (160, 60): the white body
  std::uint32_t band = 0;     // (40, 135): the button band
  std::uint32_t corner = 0;   // (6, 6): the frame's corner, cut by rounded corners
  std::uint32_t icon = 0;     // (50, 48): the icon's disc
};

std::uint32_t Straight(std::uint32_t premultiplied) {
  return uikit::Unpremultiply(premultiplied);
}

Seen ShowAndLook(MessageBoxOptions options, const std::string& shot) {
  options.text = "皮肤";
  options.icon = uikit::kMessageBoxIconError;
  options.beep = false;
  Seen seen;
  Steps steps;
  steps.Shown([&] {
    HWND box = OpenBox();
    UiWindow* host = HostOf(box);
    seen.layered = host->Layered();
    seen.alpha = host->WindowAlpha();
    seen.corners = host->CornerMode();
    seen.blur = host->BlurBehind();
    seen.draggable = host->Draggable();
    seen.resizable = host->Resizable();
    seen.skin = host->SkinColour();
    const auto at = [&](int x, int y) { return Straight(testsupport::BackPixel(*host, x, y)); };
    seen.caption = at(160, 16);
    seen.body = at(160, 60);
    seen.band = at(40, 135);
    seen.corner = at(6, 6);
    seen.icon = at(50, 48);
    SaveScreenshot(box, shot);
    PostMessageW(box, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
  EXPECT_EQ(steps.Failure(), "");
  return seen;
}

// The colour of an RGB value (0x00BBGGRR) as the caption shows it: the strip's top rows are a white
// gloss of about 15 % over the skin colour.
void ExpectTinted(std::uint32_t argb, std::uint32_t rgb, const char* what) {
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  const auto tinted = [](int seen, int skin) {
    const int glossed = skin + (255 - skin) * 15 / 100;
    return seen >= skin - 4 && seen <= glossed + 12;
  };
  EXPECT_TRUE(tinted(Red(argb), r) && tinted(Green(argb), g) && tinted(Blue(argb), b))
      << what << std::hex << ": 0x" << argb << " over skin 0x" << rgb;
}

void ExpectWhiteBodyAndGreyBand(const Seen& seen, const char* what) {
  EXPECT_GE(std::min({Red(seen.body), Green(seen.body), Blue(seen.body)}), 250) << what;
  EXPECT_GE(Blue(seen.band), Red(seen.band)) << what;  // #F5F8FB to #EDF1F6
  EXPECT_GE(Red(seen.band), 225) << what;
  EXPECT_LE(Red(seen.band), 248) << what;
  // The error icon: red disc.
  EXPECT_GT(Red(seen.icon), 180) << what;
  EXPECT_LT(Green(seen.icon), 120) << what;
}

TEST(MessageBoxSkin, TheKitsDefault) {
  MessageBoxOptions options;
  const Seen seen = ShowAndLook(options, "skin_default.png");
  EXPECT_TRUE(seen.layered);
  EXPECT_EQ(seen.alpha, 210);
  EXPECT_EQ(seen.corners, 7);
  EXPECT_EQ(seen.skin, 0xFF8800u);
  ExpectTinted(seen.caption, 0xFF8800, "caption");
  // The window alpha, and the white gloss over it a little more.
  EXPECT_GE(Alpha(seen.caption), 210);
  EXPECT_LE(Alpha(seen.caption), 222);
  ExpectWhiteBodyAndGreyBand(seen, "default");
  EXPECT_LT(Alpha(seen.corner), 120);  // outside the rounded frame's arc
}

TEST(MessageBoxSkin, TheOwnersHostSkinWithFramelessCornersTurnedRound) {
  // As the setup window is attached: colour 0xDC885E, alpha 255, frameless.
  uikit::AttachOptions attach;
  attach.skinColour = testsupport::kSetupSkinColour;
  attach.windowAlpha = 255;
  attach.cornerMode = 1;
  attach.edgeBlend = false;
  attach.captionFlags = 0;
  testsupport::KitHost owner(attach, SIZE{400, 300}, POINT{700, 40});
  ASSERT_TRUE(owner.attached);
  MessageBoxOptions options;
  options.owner = owner.hwnd;
  const Seen seen = ShowAndLook(options, "skin_owner.png");
  EXPECT_TRUE(seen.layered);
  EXPECT_EQ(seen.alpha, 255);
  EXPECT_EQ(seen.corners, 7);
  EXPECT_EQ(seen.skin, testsupport::kSetupSkinColour);
  EXPECT_EQ(seen.blur, owner.window.BlurBehind());
  EXPECT_TRUE(seen.draggable);
  EXPECT_FALSE(seen.resizable);
  ExpectTinted(seen.caption, testsupport::kSetupSkinColour, "caption");
  EXPECT_GE(Alpha(seen.caption), 250);
  ExpectWhiteBodyAndGreyBand(seen, "owner");
  EXPECT_LT(Alpha(seen.corner), 120);
}

TEST(MessageBoxSkin, ItsOwnSkinWithSquareCorners) {
  MessageBoxOptions options;
  options.ownSkin = true;
  options.skinColour = 0x2A2AC8;  // RGB: a red
  options.windowAlpha = 240;
  options.cornerMode = 0;
  const Seen seen = ShowAndLook(options, "skin_own.png");
  EXPECT_TRUE(seen.layered);
  EXPECT_EQ(seen.alpha, 240);
  EXPECT_EQ(seen.corners, 0);
  EXPECT_EQ(seen.skin, 0x2A2AC8u);
  // Blur behind by default where a window alpha is given on an OS of major version 6 or more.
  EXPECT_EQ(seen.blur, uikit::OsMajorVersion() >= 6);
  EXPECT_TRUE(seen.draggable);
  EXPECT_FALSE(seen.resizable);
  ExpectTinted(seen.caption, 0x2A2AC8, "caption");
  EXPECT_GE(Alpha(seen.caption), 240);
  EXPECT_LE(Alpha(seen.caption), 245);
  ExpectWhiteBodyAndGreyBand(seen, "own");
  EXPECT_GT(Alpha(seen.corner), 150);  // square: the frame's line turns in the corner
}

// Each icon code draws its column of the icon picture at (30, 40); the box marks its code.
TEST(MessageBoxSkin, TheFiveIcons) {
  uikit::GdipBitmapPtr icons = uikit::LoadImageFromMemory(uikit::embedded::MessageBoxIcons());
  ASSERT_TRUE(icons);
  const struct {
    int code;
    int column;
    const char* name;
  } cases[] = {{16, 0, "error"},         {48, 40, "warning"},   {32, 80, "question"},
               {64, 120, "information"}, {128, 160, "success"}, {7, 0, "unknown"}};
  for (const auto& c : cases) {
    MessageBoxOptions options;
    options.text = c.name;
    options.icon = c.code;
    options.beep = false;
    int marked = 0;
    std::vector<std::uint32_t> seen, expected;
    Steps steps;
    steps.Shown([&] {
      HWND box = OpenBox();
      marked =
          static_cast<int>(reinterpret_cast<UINT_PTR>(GetPropW(box, uikit::kMessageBoxProperty)));
      UiWindow* host = HostOf(box);
      for (const POINT p : {POINT{20, 8}, POINT{20, 20}, POINT{12, 30}, POINT{28, 14}}) {
        seen.push_back(Straight(testsupport::BackPixel(*host, 30 + p.x, 40 + p.y)));
        expected.push_back(testsupport::Pixel(icons.get(), c.column + p.x, p.y));
      }
      if (c.code != 7) SaveScreenshot(box, std::string("icon_") + c.name + ".png");
      PostMessageW(box, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
    EXPECT_EQ(steps.Failure(), "");
    EXPECT_EQ(marked, c.code);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // Opaque icon pixels over the white body: as the picture has them.
      EXPECT_TRUE(testsupport::ComposeAlike(seen[i] | 0xFF000000u, expected[i] | 0xFF000000u, 8))
          << c.name << " point " << i << std::hex << " 0x" << seen[i] << " 0x" << expected[i];
    }
  }
}

TEST(MessageBoxSkin, GlowButtonsLightTheFocusedOne) {
  MessageBoxOptions options;
  options.text = "发光按钮";
  options.buttonSet = 3;
  options.glowButtons = true;
  options.focusButton = 2;
  options.icon = uikit::kMessageBoxIconSuccess;
  options.beep = false;
  options.showEffect = 1;   // fade in
  options.closeEffect = 7;  // zoom out
  int closeEffect = 0;
  std::vector<BoxButton> buttons;
  std::vector<int> kinds;
  uikit::UiGlowButton* lit = nullptr;
  float startX = 0;
  Steps steps;
  steps
      .Shown([&] {
        buttons = Buttons(OpenBox());
        closeEffect = HostOf(OpenBox())->CloseEffect();
        for (const BoxButton& b : buttons) kinds.push_back(b.button->Kind());
        if (buttons.size() == 3) lit = dynamic_cast<uikit::UiGlowButton*>(buttons[1].button);
        if (lit) startX = lit->GlowX();
      })
      .Then(
          "the light moved on its timer", [&] { return lit && lit->GlowX() >= startX + 12; },
          [&] {
            SaveScreenshot(OpenBox(), "glow_buttons.png");
            Key("Escape");
          });
  EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
  EXPECT_EQ(steps.Failure(), "");
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(kinds, std::vector<int>(3, uikit::kKindGlowButton));
  EXPECT_EQ(closeEffect, 7);
  for (const BoxButton& b : buttons) {
    EXPECT_EQ(b.rect.height, 26);
    EXPECT_EQ(b.rect.x, 320 - 75 * b.position - 8);
  }
}

}  // namespace
}  // namespace boxtest
