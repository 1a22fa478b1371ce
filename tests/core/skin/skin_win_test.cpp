// The window skin under Wine, read back from the host's back buffer and background cache: picture
// decoding and its mean colour, placements and edge blend, the opacity of layered skins, frame
// lines and shadow rings, frameless skins and nine-grids, regions, the skin source and blur.
// Buffer pixels are premultiplied (UpdateLayeredWindow takes them so); opaque ones read as they
// are.
#include "../../core/host_window/host_test_support.h"
#include "tests/support/pixels.h"
#include "tests/support/test_pictures.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/window_shape.h"

namespace hosttest {
namespace {

using testsupport::Alpha;
using testsupport::Blue;
using testsupport::Green;
using testsupport::MakePng;
using testsupport::Red;
using testsupport::SolidPng;
using uikit::AttachOptions;

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;
constexpr std::uint32_t kOpaqueBlue = 0xFF0000FF;
constexpr std::uint32_t kRgbBlue = 0xFF0000;  // as RGB (0x00BBGGRR)
constexpr std::uint32_t kRgbGreen = 0x00FF00;
constexpr std::uint32_t kRgbGrey = 0x808080;

AttachOptions Framed(std::optional<int> alpha = std::nullopt, int cornerMode = 7) {
  AttachOptions o;
  o.captionFlags = 0;
  o.windowAlpha = alpha;
  o.cornerMode = cornerMode;
  o.skinColour = kRgbGrey;
  return o;
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) {
  return {s.begin(), s.end()};
}

// Pixel of the bitmap selected into a memory DC (a bottom-up DIB section).
std::uint32_t DcPixel(HDC dc, int x, int y) {
  DIBSECTION dib{};
  if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof dib, &dib) != sizeof dib) return 0;
  GdiFlush();
  const auto* bits = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
  return bits[(dib.dsBm.bmHeight - 1 - y) * dib.dsBm.bmWidth + x];
}

// ---------------------------------------------------------------------------------------------
// Picture and colour

TEST(SkinPicture, MeanColourOfRedAndOfHalfBlackHalfWhite) {
  KitHost host(Framed());
  ASSERT_TRUE(host.attached);
  host.window.SetSkin(SolidPng(10, 10, kOpaqueRed), std::nullopt, -1, false);
  EXPECT_EQ(host.window.SkinColour(), 0x0000FFu);  // red, as RGB
  auto half = MakePng(10, 10, [](int, int y) { return y < 5 ? 0xFF000000u : 0xFFFFFFFFu; });
  host.window.SetSkin(half, std::nullopt, -1, false);
  EXPECT_EQ(host.window.SkinColour(), 0x7F7F7Fu);
  // A given colour then replaces the mean; -1 does not.
  host.window.SetSkin(SolidPng(10, 10, kOpaqueRed), kRgbGreen, -1, false);
  EXPECT_EQ(host.window.SkinColour(), kRgbGreen);
  host.window.SetSkin(SolidPng(10, 10, kOpaqueRed), uikit::kNoColour, -1, false);
  EXPECT_EQ(host.window.SkinColour(), 0x0000FFu);
}

TEST(SkinPicture, ANewColourAloneKeepsThePictureAndRecoloursTheFill) {
  AttachOptions o = Framed();
  o.edgeBlend = false;
  KitHost host(o);
  host.window.SetSkin(SolidPng(20, 20, kOpaqueBlue), std::nullopt, -1, false);
  EXPECT_EQ(host.BackPixel(10, 10), kOpaqueBlue);   // placement 0: at the content origin
  EXPECT_EQ(Blue(host.BackPixel(200, 150)), 0xFE);  // the mean colour at alpha 254
  host.window.SetSkin(std::nullopt, kRgbGreen, -1, false);
  EXPECT_EQ(host.BackPixel(10, 10), kOpaqueBlue);
  const std::uint32_t fill = host.BackPixel(200, 150);
  EXPECT_EQ(Alpha(fill), 254);  // asked for 255
  EXPECT_EQ(Green(fill), 0xFE);
  EXPECT_EQ(Blue(fill), 0);
}

TEST(SkinPicture, AnUndecodablePictureLeavesNoPicture) {
  KitHost host(Framed());
  host.window.SetSkin(SolidPng(20, 20, kOpaqueBlue), kRgbGreen, -1, false);
  ASSERT_EQ(host.BackPixel(10, 10), kOpaqueBlue);
  host.window.SetSkin(std::vector<std::uint8_t>{1, 2, 3, 4}, std::nullopt, -1, false);
  EXPECT_EQ(Green(host.BackPixel(10, 10)), 0xFE);  // the skin colour only
  EXPECT_EQ(host.window.SkinColour(), kRgbGreen);
}

TEST(SkinFill, OpacityOfTheColourFillAndOfThePicture) {
  struct Case {
    std::optional<int> alpha;
    bool picture;
    int expected;
  };
  const Case cases[] = {
      {std::nullopt, false, 254},  // not layered: asked for 255
      {255, false, 254},          {200, false, 200},
      {128, true, 128},  // the picture copied back at the window's alpha
      {255, true, 255},
  };
  for (const Case& c : cases) {
    AttachOptions o = Framed(c.alpha);
    o.imagePlacement = 1;
    KitHost host(o);
    if (c.picture) host.window.SetSkin(SolidPng(8, 8, kOpaqueRed), std::nullopt, -1, false);
    EXPECT_NEAR(Alpha(host.BackPixel(200, 150)), c.expected, 1)
        << c.alpha.value_or(-1) << " " << c.picture;
  }
}

// ---------------------------------------------------------------------------------------------
// Placements and edge blend (picture red, skin colour blue)

TEST(SkinPlacement, StretchedOverTheContentRect) {
  AttachOptions o = Framed();
  o.imagePlacement = 1;
  KitHost host(o);
  host.window.SetSkin(SolidPng(200, 150, kOpaqueRed), kRgbBlue, -1, false);
  EXPECT_EQ(host.BackPixel(12, 12), kOpaqueRed);
  EXPECT_EQ(host.BackPixel(385, 285), kOpaqueRed);
  EXPECT_EQ(host.BackPixel(3, 150), 0u);  // outside the frame
}

TEST(SkinPlacement, CentredWithAllEdgesBlended) {
  for (bool blend : {true, false}) {
    AttachOptions o = Framed();
    o.imagePlacement = 2;
    o.edgeBlend = blend;
    KitHost host(o);
    host.window.SetSkin(SolidPng(40, 40, kOpaqueRed), kRgbBlue, -1, false);
    // The picture lies at (180, 130)-(220, 170).
    EXPECT_EQ(host.BackPixel(200, 148), kOpaqueRed) << blend;
    EXPECT_EQ(Blue(host.BackPixel(100, 100)), 0xFE);
    const std::uint32_t nearTop = host.BackPixel(200, 131);
    const std::uint32_t nearLeft = host.BackPixel(181, 150);
    const std::uint32_t nearBottom = host.BackPixel(200, 168);
    if (blend) {
      // The top and left bands start 6 pixels early: two rows in, the skin colour still shows.
      EXPECT_GT(Blue(nearTop), 60) << std::hex << nearTop;
      EXPECT_GT(Red(nearTop), 40) << std::hex << nearTop;
      EXPECT_GT(Blue(nearLeft), 60) << std::hex << nearLeft;
      EXPECT_GT(Blue(nearBottom), Red(nearBottom)) << std::hex << nearBottom;
    } else {
      EXPECT_EQ(nearTop, kOpaqueRed);
      EXPECT_EQ(nearLeft, kOpaqueRed);
      EXPECT_EQ(nearBottom, kOpaqueRed);
    }
  }
}

TEST(SkinPlacement, NaturalSizeBlendsTheBottomAndRightOfThePictureSizeFromTheOrigin) {
  AttachOptions o = Framed();
  KitHost host(o);
  host.window.SetSkin(SolidPng(100, 100, kOpaqueRed), kRgbBlue, -1, false);
  // Picture at (5, 5)-(105, 105); the bands cover (0, 50)-(100, 101) and (50, 0)-(101, 100).
  EXPECT_EQ(host.BackPixel(30, 30), kOpaqueRed);
  const std::uint32_t low = host.BackPixel(30, 98);
  EXPECT_GT(Blue(low), Red(low)) << std::hex << low;
  const std::uint32_t right = host.BackPixel(98, 30);
  EXPECT_GT(Blue(right), Red(right)) << std::hex << right;
  // Beyond the blend rect the picture's last rows and columns stay as they are.
  EXPECT_EQ(host.BackPixel(103, 30), kOpaqueRed);
  EXPECT_EQ(host.BackPixel(30, 103), kOpaqueRed);
}

// ---------------------------------------------------------------------------------------------
// Frame lines and shadow

struct Ring {
  int x;
  int alpha;
};

TEST(SkinFrame, ShadowRingsAndFrameLinesAtTheirPixels) {
  for (int corner : {7, 0}) {
    SCOPED_TRACE(corner);
    KitHost host(Framed(255, corner));
    ASSERT_TRUE(host.attached);
    // Across the left edge at mid height: four shadow rings in black over nothing.
    const Ring rings[] = {{2, 5}, {3, 10}, {4, 25}, {5, 45}};
    EXPECT_EQ(host.BackPixel(1, 150), 0u);
    for (const Ring& r : rings) {
      const std::uint32_t p = host.BackPixel(r.x, 150);
      EXPECT_NEAR(Alpha(p), r.alpha, 1) << r.x;
      EXPECT_EQ(p & 0xFFFFFF, 0u) << r.x;
      // The same on the right edge, mirrored.
      EXPECT_NEAR(Alpha(host.BackPixel(399 - r.x, 150)), r.alpha, 1) << r.x;
      EXPECT_NEAR(Alpha(host.BackPixel(200, 299 - r.x)), r.alpha, 1) << r.x;
    }
    // Grey 0x60 at 204 over the fill (0x80 at 254), then white at 102, then the fill.
    const std::uint32_t grey = host.BackPixel(6, 150);
    EXPECT_NEAR(Red(grey), 0x60 * 0.8 + 0x80 * 0.2, 3) << std::hex << grey;
    const std::uint32_t white = host.BackPixel(7, 150);
    EXPECT_NEAR(Red(white), 0xFF * 0.4 + 0x80 * 0.6, 3) << std::hex << white;
    EXPECT_NEAR(Red(host.BackPixel(8, 150)), 0x80, 1);
    EXPECT_NEAR(Red(host.BackPixel(393, 150)), Red(grey), 1);  // w - 7
    EXPECT_NEAR(Red(host.BackPixel(392, 150)), Red(white), 1);
    // The corner: square corners carry the grey line and the first ring into it.
    // The corner: with square corners the white line and the outer ring run into it.
    const std::uint32_t whiteCorner = host.BackPixel(7, 7);
    const int outerRing = Alpha(host.BackPixel(7, 2));
    if (corner == 0) {
      EXPECT_NEAR(Red(whiteCorner), Red(white), 3) << std::hex << whiteCorner;
      EXPECT_NEAR(outerRing, 5, 1);
    } else {
      EXPECT_NEAR(Red(whiteCorner), 0x80, 3) << std::hex << whiteCorner;
      EXPECT_EQ(outerRing, 0);
    }
  }
}

TEST(SkinFrame, ShadowColourAndNoShadowWithoutLayering) {
  KitHost host(Framed(255));
  host.window.SetShadowColour(0x0000FF);  // red, as RGB
  host.window.SetSkin(std::nullopt, std::nullopt, -1, true);
  const std::uint32_t ring = host.BackPixel(5, 150);
  EXPECT_NEAR(Red(ring), 45, 1) << std::hex << ring;  // premultiplied at alpha 45
  EXPECT_EQ(Blue(ring), 0);
  KitHost plain(Framed());
  for (int x = 0; x < 6; ++x) EXPECT_EQ(plain.BackPixel(x, 150), 0u) << x;
}

// ---------------------------------------------------------------------------------------------
// Frameless skins

TEST(SkinFrameless, WithoutPictureOnlyTheCallbackAndTheElementsDraw) {
  for (std::optional<int> alpha : {std::optional<int>(255), std::optional<int>()}) {
    KitHost host(testsupport::PlainOptions(alpha));
    host.window.OnPaintBackground([](HWND, Gdiplus::GpGraphics* g, int, int) {
      Gdiplus::GpSolidFill* brush = nullptr;
      gdip::GdipCreateSolidFill(0xFF00FF00, &brush);
      gdip::GdipFillRectangleI(g, brush, 300, 200, 10, 10);
      gdip::GdipDeleteBrush(brush);
    });
    ProbeElement element(kOpaqueRed);
    ASSERT_TRUE(element.Create(host.hwnd, {50, 50, 20, 20}, 3));
    Pump();
    host.window.SetSkin(std::nullopt, std::nullopt, -1, false);
    int inked = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) inked += Alpha(host.BackPixel(x, y)) ? 1 : 0;
    EXPECT_EQ(inked, 400 + 100);
    EXPECT_EQ(host.BackPixel(55, 55), kOpaqueRed);
    EXPECT_EQ(host.window.FrameClip(), nullptr);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(host.hwnd, region), ERROR);  // no window region
    DeleteObject(region);
  }
}

TEST(SkinFrameless, PictureAtNaturalSizeOrAsANineGrid) {
  AttachOptions o = testsupport::PlainOptions(255);
  KitHost natural(o, {200, 100});
  natural.window.SetSkin(Bytes(testsupport::Grid72Png()), std::nullopt, -1, false);
  EXPECT_EQ(natural.BackPixel(30, 30), 0xFF00FF00u);  // the picture's centre
  EXPECT_EQ(natural.BackPixel(5, 5), kOpaqueBlue);
  EXPECT_EQ(natural.BackPixel(100, 50), 0u);  // beyond the picture
  o.nineGrid = {15, 9, 54, 48};
  KitHost grid(o, {200, 100});
  grid.window.SetSkin(Bytes(testsupport::Grid72Png()), std::nullopt, -1, false);
  EXPECT_EQ(grid.BackPixel(100, 50), 0xFF00FF00u);  // the centre stretched
  EXPECT_EQ(grid.BackPixel(5, 5), kOpaqueBlue);
  EXPECT_EQ(grid.BackPixel(195, 95), kOpaqueBlue);
  EXPECT_EQ(grid.BackPixel(100, 3), kOpaqueBlue);  // top margin, 9 high
}

// ---------------------------------------------------------------------------------------------
// Regions, cache, notification, source

TEST(SkinRegion, NotLayeredFramedWindowsGetARoundOrSquareRegion) {
  for (int corner : {7, 0}) {
    KitHost host(Framed(std::nullopt, corner));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(host.hwnd, region), ERROR) << corner;
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.left, 6);
    EXPECT_EQ(box.top, 6);
    EXPECT_TRUE(PtInRegion(region, 200, 6));
    EXPECT_FALSE(PtInRegion(region, 5, 150));
    // Square corners: the corner pixel itself is in the window.
    EXPECT_EQ(PtInRegion(region, 6, 6) != FALSE, corner == 0) << corner;
    DeleteObject(region);
  }
  KitHost layered(Framed(255));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(layered.hwnd, region), ERROR);
  DeleteObject(region);
}

TEST(SkinCache, TheBackgroundCacheHoldsTheSkinWithoutElements) {
  KitHost host(Framed(255));
  ProbeElement element(kOpaqueRed);
  ASSERT_TRUE(element.Create(host.hwnd, {100, 100, 30, 30}, 3));
  Pump();
  element.events.clear();
  host.window.SetSkin(std::nullopt, kRgbBlue, -1, false);
  EXPECT_EQ(host.BackPixel(110, 110), kOpaqueRed);
  EXPECT_EQ(DcPixel(host.window.BackgroundDc(), 110, 110), host.BackPixel(300, 200));
  EXPECT_EQ(Blue(DcPixel(host.window.BackgroundDc(), 110, 110)), 0xFE);
  // Every visible element heard of the new background first.
  EXPECT_EQ(element.Count(uikit::kEventBackgroundChanged), 1);
  host.window.SetSkin(std::nullopt, kRgbGreen, -1, true);  // quiet
  EXPECT_EQ(element.Count(uikit::kEventBackgroundChanged), 1);
  element.Visible(false);
  Pump();
  host.window.SetSkin(std::nullopt, kRgbBlue, -1, false);
  EXPECT_EQ(element.Count(uikit::kEventBackgroundChanged), 1);
  EXPECT_EQ(Blue(host.BackPixel(110, 110)), 0xFE);
}

TEST(SkinSource, AWindowTakesAnotherOnesPictureAndKeepsIt) {
  AttachOptions first = Framed();
  first.imagePlacement = 1;
  auto source = std::make_unique<KitHost>(first);
  source->window.SetSkin(SolidPng(8, 8, kOpaqueRed), kRgbBlue, -1, false);
  AttachOptions second = Framed();
  second.imagePlacement = 1;
  second.skinSource = source->hwnd;
  KitHost follower(second);
  EXPECT_EQ(follower.window.SkinColour(), kRgbBlue);
  EXPECT_EQ(follower.BackPixel(200, 150), kOpaqueRed);
  // The source goes; the follower still holds and draws the picture.
  source.reset();
  follower.window.SetSkin(std::nullopt, kRgbGreen, -1, false);
  EXPECT_EQ(follower.BackPixel(200, 150), kOpaqueRed);
  EXPECT_EQ(follower.window.SkinColour(), kRgbGreen);
}

// ---------------------------------------------------------------------------------------------
// Blur behind, through a compositor of the test's own

struct BlurCall {
  HWND hwnd;
  DWORD flags;
  BOOL enable;
  RECT box;
  HRGN region;
};
std::vector<BlurCall>& BlurCalls() {
  static std::vector<BlurCall> calls;
  return calls;
}
HRESULT WINAPI FakeCompositionEnabled(BOOL* enabled) {
  *enabled = TRUE;
  return S_OK;
}
HRESULT WINAPI FakeEnableBlur(HWND hwnd, const DWM_BLURBEHIND* blur) {
  BlurCall call{hwnd, blur->dwFlags, blur->fEnable, {}, blur->hRgnBlur};
  GetRgnBox(blur->hRgnBlur, &call.box);
  BlurCalls().push_back(call);
  return S_OK;
}

struct FakeCompositor {
  FakeCompositor() {
    BlurCalls().clear();
    uikit::SetBlurBehindApi(&api);
  }
  ~FakeCompositor() { uikit::SetBlurBehindApi(nullptr); }
  uikit::BlurBehindApi api{&FakeCompositionEnabled, &FakeEnableBlur};
};

TEST(SkinBlur, QuietSkinsOfLayeredFramedWindowsAskForBlurOnVersionSix) {
  FakeCompositor compositor;
  AttachOptions o = Framed(255);
  o.blurBehind = true;
  KitHost host(o);
  ASSERT_TRUE(BlurCalls().empty());  // attach is not quiet
  host.window.SetSkin(std::nullopt, std::nullopt, -1, true);
  if (uikit::OsMajorVersion() != 6) {
    EXPECT_TRUE(BlurCalls().empty());
    return;
  }
  ASSERT_EQ(BlurCalls().size(), 1u);
  const BlurCall& call = BlurCalls()[0];
  EXPECT_EQ(call.hwnd, host.hwnd);
  EXPECT_EQ(call.flags, static_cast<DWORD>(DWM_BB_ENABLE | DWM_BB_BLURREGION));
  EXPECT_TRUE(call.enable);
  EXPECT_EQ(call.box.left, 6);
  EXPECT_EQ(call.box.top, 6);
  RECT after{};
  EXPECT_EQ(GetRgnBox(call.region, &after), 0);  // the region was deleted after use
  // A skin that is not quiet leaves the blur alone.
  host.window.SetSkin(std::nullopt, std::nullopt, -1, false);
  EXPECT_EQ(BlurCalls().size(), 1u);
  // Not for frameless, not layered or unasked windows.
  AttachOptions frameless = testsupport::PlainOptions(255);
  frameless.blurBehind = true;
  KitHost a(frameless);
  AttachOptions plain = Framed();
  plain.blurBehind = true;
  KitHost b(plain);
  AttachOptions unasked = Framed(255);
  unasked.blurBehind = false;
  KitHost c(unasked);
  for (KitHost* h : {&a, &b, &c}) h->window.SetSkin(std::nullopt, std::nullopt, -1, true);
  EXPECT_EQ(BlurCalls().size(), 1u);
}

}  // namespace
}  // namespace hosttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new hosttest::KitEnvironment);
  return RUN_ALL_TESTS();
}
