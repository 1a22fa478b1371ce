// The built-in pictures decode with real GDI+ under Wine to the sizes their users cut them by, and
// keep the properties those users rely on (transparent where the desktop must show, uniform where
// a nine-grid or a band stretches them, light where dark text is drawn on them).
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "resources/embedded.h"
#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "uikit/core/images.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {
namespace {

using testsupport::Alpha;
using testsupport::Blue;
using testsupport::EnsureKit;
using testsupport::Green;
using testsupport::Red;

struct Picture {
  const char* name;
  std::span<const std::uint8_t> (*bytes)();
  int width;
  int height;
};

const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {"SetupShadowFrame", embedded::SetupShadowFrame, 72, 72},
      {"SetupArtwork", embedded::SetupArtwork, 700, 520},
      {"FolderField", embedded::FolderField, 374, 35},
      {"BrowseHover", embedded::BrowseHover, 77, 35},
      {"BrowseNormal", embedded::BrowseNormal, 77, 35},
      {"InstallHover", embedded::InstallHover, 125, 35},
      {"InstallNormal", embedded::InstallNormal, 125, 35},
      {"FinishHover", embedded::FinishHover, 125, 35},
      {"FinishNormal", embedded::FinishNormal, 125, 35},
      {"MessageBoxIcons", embedded::MessageBoxIcons, 200, 40},
      {"MessageBoxBackground", embedded::MessageBoxBackground, 2, 160},
      {"GlowStrip", embedded::GlowStrip, 55, 28},
      {"MenuCheck", embedded::MenuCheck, 20, 20},
  };
  return pictures;
}

// A decoded picture and its pixels as straight 0xAARRGGBB.
struct Decoded {
  explicit Decoded(std::span<const std::uint8_t> bytes) : bitmap(LoadImageFromMemory(bytes)) {}
  std::uint32_t Pixel(int x, int y) const {
    Gdiplus::ARGB argb = 0;
    gdip::GdipBitmapGetPixel(bitmap.get(), x, y, &argb);
    return argb;
  }
  GdipBitmapPtr bitmap;
};

// Rec. 601 luma, 0-255.
int Luma(std::uint32_t argb) {
  return (299 * Red(argb) + 587 * Green(argb) + 114 * Blue(argb)) / 1000;
}

// Mean luma over a rectangle of an opaque picture.
int MeanLuma(const Decoded& picture, int x0, int y0, int width, int height) {
  long sum = 0;
  for (int y = y0; y < y0 + height; ++y)
    for (int x = x0; x < x0 + width; ++x) sum += Luma(picture.Pixel(x, y));
  return static_cast<int>(sum / (static_cast<long>(width) * height));
}

TEST(EmbeddedPictures, CompleteFilesDecodeAtTheirSizes) {
  EnsureKit();
  for (const Picture& picture : Pictures()) {
    SCOPED_TRACE(picture.name);
    Decoded decoded(picture.bytes());
    ASSERT_NE(decoded.bitmap, nullptr);
    EXPECT_EQ(ImageWidth(decoded.bitmap.get()), picture.width);
    EXPECT_EQ(ImageHeight(decoded.bitmap.get()), picture.height);
  }
}

TEST(EmbeddedPictures, ShadowFrameIsTransparentOutsideOpaqueInsideAndUniformWhereStretched) {
  EnsureKit();
  Decoded frame(embedded::SetupShadowFrame());
  ASSERT_NE(frame.bitmap, nullptr);
  for (auto [x, y] : {std::pair{0, 0}, {71, 0}, {0, 71}, {71, 71}})
    EXPECT_EQ(Alpha(frame.Pixel(x, y)), 0);
  // The card (15, 9) .. (55, 49) is opaque: the artwork covers it, nothing of the desktop shows.
  for (auto [x, y] : {std::pair{15, 9}, {54, 9}, {15, 48}, {54, 48}, {30, 30}})
    EXPECT_EQ(Alpha(frame.Pixel(x, y)), 255) << x << "," << y;
  // Just outside the card the shadow is visible, and deeper below than above (light from above).
  EXPECT_GT(Alpha(frame.Pixel(30, 8)), 40);
  EXPECT_GT(Alpha(frame.Pixel(30, 60)), Alpha(frame.Pixel(30, 3)));
  // Edge pieces stretch along the edge: every row of the top and bottom pieces is the same over
  // the centre's columns 15-53, every column of the left and right pieces over rows 9-47.
  for (int y : {0, 4, 8, 49, 60, 71})
    for (int x = 16; x < 54; ++x) EXPECT_EQ(frame.Pixel(x, y), frame.Pixel(15, y)) << x << "," << y;
  for (int x : {0, 7, 14, 55, 63, 71})
    for (int y = 10; y < 48; ++y) EXPECT_EQ(frame.Pixel(x, y), frame.Pixel(x, 9)) << x << "," << y;
}

// The setup window's background drawn with the kit's primitives: the frame as a nine-grid over
// 732 x 502, the artwork clipped to (15, 9, 700, 470). The window must read as one card with a
// soft shadow: opaque inside, an even shadow along each edge, clear at the window's corners.
TEST(EmbeddedPictures, SetupBackgroundDrawnByTheKitIsOneCardWithAnEvenShadow) {
  EnsureKit();
  constexpr int kWidth = 732, kHeight = 502;
  testsupport::Surface window(kWidth, kHeight);
  Decoded frame(embedded::SetupShadowFrame());
  Decoded artwork(embedded::SetupArtwork());
  ASSERT_NE(frame.bitmap, nullptr);
  ASSERT_NE(artwork.bitmap, nullptr);
  DrawNineGrid(window.graphics.get(), frame.bitmap.get(), MakeRectF(0, 0, kWidth, kHeight),
               MakeRectF(15, 9, 39, 39));
  SetClipRect(window.graphics.get(), MakeRectF(15, 9, kWidth - 32, kHeight - 32),
              Gdiplus::CombineModeIntersect);
  DrawImageAt(window.graphics.get(), artwork.bitmap.get(), MakeRectF(15, 9, 0, 0), false);
  gdip::GdipResetClip(window.graphics.get());

  for (auto [x, y] : {std::pair{15, 9}, {714, 9}, {15, 478}, {714, 478}, {366, 250}})
    EXPECT_EQ(Alpha(window.Pixel(x, y)), 255) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 0}, {731, 0}, {0, 501}, {731, 501}})
    EXPECT_EQ(Alpha(window.Pixel(x, y)), 0) << x << "," << y;
  // Along each edge, well away from the corners, the shadow does not change. (Wine leaves the
  // first destination column of a horizontally stretched piece, and the first row of a vertically
  // stretched one, unpainted: a one-pixel seam at x = 15 and y = 9 of the frame. The samples stay
  // off those lines.)
  const int top = Alpha(window.Pixel(100, 5)), bottom = Alpha(window.Pixel(100, 490));
  const int left = Alpha(window.Pixel(8, 100)), right = Alpha(window.Pixel(722, 100));
  for (int x = 100; x < 630; x += 53) {
    EXPECT_NEAR(Alpha(window.Pixel(x, 5)), top, 2) << x;
    EXPECT_NEAR(Alpha(window.Pixel(x, 490)), bottom, 2) << x;
  }
  for (int y = 60; y < 440; y += 38) {
    EXPECT_NEAR(Alpha(window.Pixel(8, y)), left, 2) << y;
    EXPECT_NEAR(Alpha(window.Pixel(722, y)), right, 2) << y;
  }
  EXPECT_GT(top, 5);
  EXPECT_GT(bottom, 5);
  EXPECT_GT(left, 5);
  EXPECT_GT(right, 5);
}

TEST(EmbeddedPictures, ArtworkLeavesTheCaptionDarkAndTheControlBandLight) {
  EnsureKit();
  Decoded artwork(embedded::SetupArtwork());
  ASSERT_NE(artwork.bitmap, nullptr);
  // White caption glyphs at window (648, 10) and (676, 10), i.e. (633, 1) .. (700, 20) here.
  EXPECT_LT(MeanLuma(artwork, 633, 1, 67, 19), 110);
  // Dark text (status line, folder text) and the light progress track sit on (125, 371) ..
  // (575, 426): it must be near white.
  EXPECT_GT(MeanLuma(artwork, 125, 371, 450, 55), 235);
}

TEST(EmbeddedPictures, ButtonsAreRoundedWhereTheyShouldBeAndJoinTheFieldWhereTheyMeet) {
  EnsureKit();
  Decoded field(embedded::FolderField());
  Decoded browse(embedded::BrowseNormal());
  Decoded install(embedded::InstallNormal());
  ASSERT_NE(field.bitmap, nullptr);
  ASSERT_NE(browse.bitmap, nullptr);
  ASSERT_NE(install.bitmap, nullptr);
  // The field is rounded on the left and open (edge to edge) on the right where the browse tab
  // continues it; the tab is square on the left and rounded on the right.
  EXPECT_LT(Alpha(field.Pixel(0, 0)), 128);
  EXPECT_EQ(Alpha(field.Pixel(373, 0)), 255);
  EXPECT_EQ(Alpha(field.Pixel(373, 34)), 255);
  EXPECT_EQ(Alpha(browse.Pixel(0, 0)), 255);
  EXPECT_LT(Alpha(browse.Pixel(76, 0)), 128);
  EXPECT_LT(Alpha(install.Pixel(0, 0)), 128);
  EXPECT_LT(Alpha(install.Pixel(124, 34)), 128);
  // Blue, and each hover picture lighter than its normal one.
  struct Pair {
    const char* name;
    std::span<const std::uint8_t> (*normal)();
    std::span<const std::uint8_t> (*hover)();
  };
  const Pair pairs[] = {
      {"browse", embedded::BrowseNormal, embedded::BrowseHover},
      {"install", embedded::InstallNormal, embedded::InstallHover},
      {"finish", embedded::FinishNormal, embedded::FinishHover},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    Decoded normal(pair.normal());
    Decoded hover(pair.hover());
    ASSERT_NE(normal.bitmap, nullptr);
    ASSERT_NE(hover.bitmap, nullptr);
    const std::uint32_t face = normal.Pixel(4, 6);  // clear of the words
    EXPECT_GT(Blue(face), Red(face) + 100);
    EXPECT_GT(Luma(hover.Pixel(4, 6)), Luma(face) + 15);
  }
}

TEST(EmbeddedPictures, MessageBoxIconsAreFiveColouredDiscs) {
  EnsureKit();
  Decoded icons(embedded::MessageBoxIcons());
  ASSERT_NE(icons.bitmap, nullptr);
  // A point on each disc clear of its glyph: red, orange, light blue twice, green.
  bool (*const hues[])(std::uint32_t) = {
      [](std::uint32_t c) { return Red(c) > 200 && Green(c) < 110 && Blue(c) < 120; },
      [](std::uint32_t c) {
        return Red(c) > 220 && Green(c) > 120 && Green(c) < 200 && Blue(c) < 90;
      },
      [](std::uint32_t c) { return Blue(c) > 220 && Red(c) < 120; },
      [](std::uint32_t c) { return Blue(c) > 220 && Red(c) < 120; },
      [](std::uint32_t c) { return Green(c) > 150 && Red(c) < 100 && Blue(c) < 140; },
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int x = 40 * i;
    EXPECT_EQ(Alpha(icons.Pixel(x, 0)), 0);
    EXPECT_EQ(Alpha(icons.Pixel(x + 39, 0)), 0);
    const std::uint32_t disc = icons.Pixel(x + 7, 20);
    EXPECT_EQ(Alpha(disc), 255);
    EXPECT_TRUE(hues[i](disc)) << std::hex << disc;
    // Each carries a white glyph in its middle.
    int white = 0;
    for (int y = 8; y < 32; ++y)
      for (int gx = x + 10; gx < x + 30; ++gx) white += Luma(icons.Pixel(gx, y)) > 240 ? 1 : 0;
    EXPECT_GT(white, 25);
  }
}

TEST(EmbeddedPictures, MessageBoxBackgroundBandsStretchCleanly) {
  EnsureKit();
  Decoded strip(embedded::MessageBoxBackground());
  ASSERT_NE(strip.bitmap, nullptr);
  // The middle band is read from row 97 over 21 rows in either direction: rows 76-128 alike.
  for (int y = 76; y <= 128; ++y) EXPECT_EQ(strip.Pixel(0, y), strip.Pixel(0, 97)) << y;
  // Both columns alike everywhere, so stretching sideways adds nothing.
  for (int y = 0; y < 160; ++y) EXPECT_EQ(strip.Pixel(0, y), strip.Pixel(1, y)) << y;
  // The caption rows let the skin colour through; the body and the button band are opaque.
  EXPECT_LT(Alpha(strip.Pixel(0, 0)), 128);
  for (int y : {26, 60, 97, 129, 159}) EXPECT_EQ(Alpha(strip.Pixel(0, y)), 255) << y;
  EXPECT_GT(Luma(strip.Pixel(0, 97)), 245);
  EXPECT_LT(Luma(strip.Pixel(0, 140)), Luma(strip.Pixel(0, 97)));
}

TEST(EmbeddedPictures, GlowStripPicturesStretchCleanlyAndLeaveTheGapsClear) {
  EnsureKit();
  Decoded strip(embedded::GlowStrip());
  ASSERT_NE(strip.bitmap, nullptr);
  for (int column : {0, 14, 28}) {
    SCOPED_TRACE(column);
    // The nine-grid's centre columns 5-7 are alike on every row, so the stretched face is even.
    for (int y = 0; y < 28; ++y) {
      EXPECT_EQ(strip.Pixel(column + 6, y), strip.Pixel(column + 5, y)) << y;
      EXPECT_EQ(strip.Pixel(column + 7, y), strip.Pixel(column + 5, y)) << y;
    }
    EXPECT_EQ(Alpha(strip.Pixel(column + 6, 12)), 255);
    EXPECT_LT(Alpha(strip.Pixel(column, 0)), 128);  // rounded corner
  }
  for (int x : {13, 27, 41, 54})
    for (int y = 0; y < 28; ++y) EXPECT_EQ(Alpha(strip.Pixel(x, y)), 0) << x << "," << y;
}

TEST(EmbeddedPictures, MenuCheckIsASmallMarkOnTransparency) {
  EnsureKit();
  EXPECT_LT(embedded::MenuCheck().size(), 600u);
  Decoded check(embedded::MenuCheck());
  ASSERT_NE(check.bitmap, nullptr);
  int inked = 0, dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const std::uint32_t c = check.Pixel(x, y);
      inked += Alpha(c) > 0 ? 1 : 0;
      dark += Alpha(c) == 255 && Luma(c) < 120 ? 1 : 0;
    }
  EXPECT_EQ(Alpha(check.Pixel(0, 0)), 0);
  EXPECT_EQ(Alpha(check.Pixel(19, 19)), 0);
  EXPECT_GT(dark, 15);
  EXPECT_LT(inked, 200);
}

}  // namespace
}  // namespace uikit
