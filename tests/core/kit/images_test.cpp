// Image loading and the image primitives with real GDI+ under Wine, pixels read back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "tests/support/test_pictures.h"
#include "uikit/core/images.h"

namespace uikit {
namespace {

using testsupport::EnsureKit;
using testsupport::Surface;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

Gdiplus::PixelFormat FormatOf(Gdiplus::GpImage* image) {
  Gdiplus::PixelFormat format = 0;
  gdip::GdipGetImagePixelFormat(image, &format);
  return format;
}

std::uint32_t PixelOf(Gdiplus::GpImage* image, int x, int y) {
  Gdiplus::ARGB argb = 0xDEADBEEF;
  gdip::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image), x, y, &argb);
  return argb;
}

TEST(LoadImageFromMemory, SignatureRule) {
  EnsureKit();
  const auto png = testsupport::Square20Png();
  const auto withoutSignature = png.subspan(8);
  ASSERT_EQ(0, std::memcmp(png.data(), kPngSignature, 8));
  // Stored without signature: only with add-signature.
  EXPECT_EQ(LoadImageFromMemory(withoutSignature, false), nullptr);
  GdipBitmapPtr restored = LoadImageFromMemory(withoutSignature, true);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(ImageWidth(restored.get()), 20);
  EXPECT_EQ(PixelOf(restored.get(), 10, 10), kRed);
  // A complete PNG: only without (a doubled signature is no PNG).
  EXPECT_EQ(LoadImageFromMemory(png, true), nullptr);
  EXPECT_NE(LoadImageFromMemory(png, false), nullptr);
  EXPECT_NE(LoadImageFromMemory(png), nullptr);
}

TEST(LoadImageFromMemory, EmptyOrUndecodableBytesGiveNothing) {
  EnsureKit();
  EXPECT_EQ(LoadImageFromMemory({}), nullptr);
  EXPECT_EQ(LoadImageFromMemory({}, true), nullptr);
  const std::vector<std::uint8_t> junk(100, 0x5A);
  EXPECT_EQ(LoadImageFromMemory(junk), nullptr);
  EXPECT_FALSE(LoadKeptImageFromMemory(junk));
  // A truncated PNG (header only) does not decode either.
  EXPECT_EQ(LoadImageFromMemory(testsupport::Square20Png().first(30)), nullptr);
}

TEST(LoadImageFromMemory, PngJpegAndGifBecomeFreshArgbBitmaps) {
  EnsureKit();
  struct Case {
    std::span<const std::uint8_t> bytes;
    int width, height;
  };
  const Case cases[] = {{testsupport::Square20Png(), 20, 20},
                        {testsupport::PhotoJpeg(), 8, 8},
                        {testsupport::AnimGif(), 5, 3}};
  for (const Case& c : cases) {
    GdipBitmapPtr image = LoadImageFromMemory(c.bytes);
    ASSERT_NE(image, nullptr) << c.width;
    EXPECT_EQ(ImageWidth(image.get()), c.width);
    EXPECT_EQ(ImageHeight(image.get()), c.height);
    EXPECT_EQ(FormatOf(image.get()), PixelFormat32bppARGB);
    // Tied to nothing: one frame only, whatever the source had.
    UINT dimensions = 0;
    gdip::GdipImageGetFrameDimensionsCount(image.get(), &dimensions);
    GUID dimension{};
    UINT frames = 0;
    if (dimensions > 0) gdip::GdipImageGetFrameDimensionsList(image.get(), &dimension, 1);
    gdip::GdipImageGetFrameCount(image.get(), &dimension, &frames);
    EXPECT_LE(frames, 1u) << c.width;
  }
  // The JPEG's grey and the GIF's first frame come through.
  GdipBitmapPtr jpeg = LoadImageFromMemory(testsupport::PhotoJpeg());
  const std::uint32_t grey = PixelOf(jpeg.get(), 4, 4);
  EXPECT_EQ(grey >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>(grey >> 16 & 0xFF), 128, 3);
  GdipBitmapPtr gif = LoadImageFromMemory(testsupport::AnimGif());
  EXPECT_EQ(PixelOf(gif.get(), 2, 1), kRed);
}

TEST(LoadImageFromMemory, StraightArgbComesOut) {
  EnsureKit();
  GdipBitmapPtr image = LoadImageFromMemory(testsupport::StraightPng());
  ASSERT_NE(image, nullptr);
  const std::uint32_t p = PixelOf(image.get(), 1, 1);
  // R 200, G 100, B 50 at alpha 128, not premultiplied (which would give about 100, 50, 25).
  EXPECT_EQ(p >> 24, 128u);
  EXPECT_NEAR(static_cast<int>(p >> 16 & 0xFF), 200, 1);
  EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), 100, 1);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 50, 1);
}

TEST(LoadKeptImageFromMemory, KeepsTheDecodersImageBlockAndStream) {
  EnsureKit();
  KeptImage gif = LoadKeptImageFromMemory(testsupport::AnimGif());
  ASSERT_TRUE(gif);
  ASSERT_NE(gif.Block(), nullptr);
  ASSERT_NE(gif.Stream(), nullptr);
  // The decoder's own image still has both frames.
  GUID dimension{};
  gdip::GdipImageGetFrameDimensionsList(gif.Image(), &dimension, 1);
  UINT frames = 0;
  gdip::GdipImageGetFrameCount(gif.Image(), &dimension, &frames);
  EXPECT_EQ(frames, 2u);
  // The block holds a copy of the bytes; with add-signature the signature comes first.
  EXPECT_EQ(GlobalSize(gif.Block()), testsupport::AnimGif().size());
  KeptImage png = LoadKeptImageFromMemory(testsupport::Square20Png().subspan(8), true);
  ASSERT_TRUE(png);
  EXPECT_EQ(GlobalSize(png.Block()), testsupport::Square20Png().size());
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(png.Block()));
  EXPECT_EQ(0, std::memcmp(bytes, testsupport::Square20Png().data(), 30));
  GlobalUnlock(png.Block());
  // Moving hands all three over; Reset clears them.
  KeptImage moved = std::move(png);
  EXPECT_FALSE(png);
  EXPECT_TRUE(moved);
  moved.Reset();
  EXPECT_EQ(moved.Image(), nullptr);
  EXPECT_EQ(moved.Block(), nullptr);
  EXPECT_EQ(moved.Stream(), nullptr);
}

TEST(ReleaseImage, ClearsEachReferenceAndAcceptsNulls) {
  EnsureKit();
  KeptImage kept = LoadKeptImageFromMemory(testsupport::Square20Png());
  ASSERT_TRUE(kept);
  Gdiplus::GpImage* image = nullptr;
  HGLOBAL block = nullptr;
  IStream* stream = nullptr;
  kept.Release(image, block, stream);
  EXPECT_FALSE(kept);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(stream, nullptr);
  ReleaseImage(image, block, stream);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(stream, nullptr);
  ReleaseImage(image, block, stream);  // all null: nothing happens
}

TEST(MakeRectF, FromFourIntegers) {
  EXPECT_EQ(MakeRectF(1, -2, 30, 40), (RectF{1, -2, 30, 40}));
}

TEST(DrawImageAt, CentringTwentyIntoTwentyFiveDrawsAtTwoTwo) {
  GdipBitmapPtr square = LoadImageFromMemory(testsupport::Square20Png());
  Surface s(30, 30);
  DrawImageAt(s.graphics.get(), square.get(), {0, 0, 25, 25}, true);
  EXPECT_EQ(s.Pixel(2, 2), kRed);
  EXPECT_EQ(s.Pixel(21, 21), kRed);
  EXPECT_EQ(s.Pixel(1, 1) >> 24, 0u);
  EXPECT_EQ(s.Pixel(22, 22) >> 24, 0u);
  EXPECT_EQ(s.CountInked(), 400);
  // Not centred: natural size at the rect's top-left whatever the rect's size.
  Surface plain(30, 30);
  DrawImageAt(plain.graphics.get(), square.get(), {5, 6, 3, 3}, false);
  EXPECT_EQ(plain.Pixel(5, 6), kRed);
  EXPECT_EQ(plain.Pixel(24, 25), kRed);
  EXPECT_EQ(plain.CountInked(), 400);
}

TEST(DrawImageStretched, WholeImageScaledIntoTheRect) {
  GdipBitmapPtr square = LoadImageFromMemory(testsupport::Square20Png());
  Surface s(50, 50);
  DrawImageStretched(s.graphics.get(), square.get(), {5, 5, 40, 30});
  EXPECT_EQ(s.Pixel(25, 20), kRed);
  EXPECT_EQ(s.Pixel(2, 2) >> 24, 0u);
  EXPECT_EQ(s.Pixel(25, 40) >> 24, 0u);
  EXPECT_EQ(s.Pixel(42, 32), kRed);
}

// Pixels along the last column and the last row of a surface that are not opaque; the pixel at
// index `seam` of each is left out.
int FadedEdgePixels(const Surface& s, int seam = -1) {
  int faded = 0;
  for (int y = 0; y < s.height; ++y)
    if (y != seam) faded += (s.Pixel(s.width - 1, y) >> 24) < 250 ? 1 : 0;
  for (int x = 0; x < s.width; ++x)
    if (x != seam) faded += (s.Pixel(x, s.height - 1) >> 24) < 250 ? 1 : 0;
  return faded;
}

TEST(ScaledImages, AnEnlargedPictureKeepsItsEdgesOpaque) {
  // Sampling past the picture's edge would blend in transparency over the last enlarged pixels.
  GdipBitmapPtr small = LoadImageFromMemory(testsupport::SolidPng(4, 4, kRed));
  ASSERT_NE(small, nullptr);
  Surface stretched(40, 30);
  DrawImageStretched(stretched.graphics.get(), small.get(), {0, 0, 40, 30});
  EXPECT_EQ(FadedEdgePixels(stretched), 0) << "DrawImageStretched";
  Surface full(40, 30);
  DrawImageAlpha(full.graphics.get(), small.get(), {0, 0, 40, 30}, 255);
  EXPECT_EQ(FadedEdgePixels(full), 0) << "DrawImageAlpha 255";
  GdipBitmapPtr framed = LoadImageFromMemory(testsupport::SolidPng(10, 10, kRed));
  Surface grid(80, 60);
  // No right or bottom margin: the centre piece, scaled, reaches the picture's edges.
  DrawNineGrid(grid.graphics.get(), framed.get(), {0, 0, 80, 60}, {3, 3, 7, 7});
  // Wine's GDI+ leaves single pixels empty where a scaled piece meets the margin before it (row 3
  // and column 3 here), with or without the wrap mode: a seam of its own, left out here.
  EXPECT_EQ(FadedEdgePixels(grid, 3), 0) << "DrawNineGrid";
  EXPECT_EQ(grid.Pixel(40, 30) >> 24, 255u);
}

TEST(DrawImageAlpha, ZeroDrawsNothingFullTakesTheScaledPathOthersScaleOpacity) {
  GdipBitmapPtr square = LoadImageFromMemory(testsupport::Square20Png());
  Surface zero(40, 40);
  DrawImageAlpha(zero.graphics.get(), square.get(), {0, 0, 40, 40}, 0);
  EXPECT_EQ(zero.CountInked(), 0);
  // 255: the whole picture scaled into the 40 x 40 rect.
  Surface full(40, 40);
  DrawImageAlpha(full.graphics.get(), square.get(), {0, 0, 40, 40}, 255);
  EXPECT_EQ(full.Pixel(35, 35), kRed);
  EXPECT_GE(full.CountInked(), 39 * 39);
  // Any other alpha: the top-left part of the rect's size, unscaled, at that opacity.
  Surface half(40, 40);
  DrawImageAlpha(half.graphics.get(), square.get(), {0, 0, 40, 40}, 128);
  EXPECT_EQ(half.Pixel(35, 35) >> 24, 0u);  // beyond the picture's 20 pixels
  const std::uint32_t p = half.Pixel(10, 10);
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
  EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(half.CountInked(), 400);
}

TEST(DrawNineGrid, MarginsKeepTheirSizeAndTheCentreStretches) {
  GdipBitmapPtr grid = LoadImageFromMemory(testsupport::Grid72Png());
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(PixelOf(grid.get(), 15, 9), kGreen);
  ASSERT_EQ(PixelOf(grid.get(), 53, 47), kGreen);
  ASSERT_EQ(PixelOf(grid.get(), 54, 48), kBlue);
  Surface s(200, 100);
  // Sharp piece edges, so the test sees the geometry and not the filter.
  gdip::GdipSetInterpolationMode(s.graphics.get(), Gdiplus::InterpolationModeNearestNeighbor);
  gdip::GdipSetPixelOffsetMode(s.graphics.get(), Gdiplus::PixelOffsetModeHalf);
  DrawNineGrid(s.graphics.get(), grid.get(), {0, 0, 200, 100}, {15, 9, 39, 39});
  // The centre piece covers (15, 9) to (182, 76).
  EXPECT_EQ(s.Pixel(15, 9), kGreen);
  EXPECT_EQ(s.Pixel(181, 75), kGreen);
  EXPECT_EQ(s.Pixel(100, 50), kGreen);
  EXPECT_EQ(s.Pixel(14, 50), kBlue);
  EXPECT_EQ(s.Pixel(182, 50), kBlue);
  EXPECT_EQ(s.Pixel(100, 8), kBlue);
  EXPECT_EQ(s.Pixel(100, 76), kBlue);
  // Every pixel is covered, opaque.
  EXPECT_EQ(s.Pixel(0, 0), kBlue);
  EXPECT_EQ(s.Pixel(199, 99), kBlue);
  EXPECT_EQ(s.CountInked(), 200 * 100);
}

TEST(DrawNineGrid, AlphaBelow255AppliesToEveryPieceOthersDrawOpaque) {
  GdipBitmapPtr grid = LoadImageFromMemory(testsupport::Grid72Png());
  struct Case {
    std::optional<int> alpha;
    int expectedAlpha;
  };
  const Case cases[] = {{std::nullopt, 255}, {100, 100}, {0, 0},   {254, 254},
                        {255, 255},          {300, 255}, {-5, 255}};
  for (const Case& c : cases) {
    Surface s(200, 100);
    DrawNineGrid(s.graphics.get(), grid.get(), {0, 0, 200, 100}, {15, 9, 39, 39}, c.alpha);
    EXPECT_NEAR(static_cast<int>(s.Pixel(100, 50) >> 24), c.expectedAlpha, 1)
        << c.alpha.value_or(-999);
    EXPECT_NEAR(static_cast<int>(s.Pixel(3, 3) >> 24), c.expectedAlpha, 1)
        << c.alpha.value_or(-999);
  }
}

TEST(SetClipRect, ReplaceAndIntersect) {
  GdipBitmapPtr square = LoadImageFromMemory(testsupport::Square20Png());
  Surface s(40, 40);
  SetClipRect(s.graphics.get(), {0, 0, 10, 40}, Gdiplus::CombineModeReplace);
  SetClipRect(s.graphics.get(), {0, 0, 40, 5}, Gdiplus::CombineModeIntersect);
  DrawImageStretched(s.graphics.get(), square.get(), {0, 0, 40, 40});
  EXPECT_EQ(s.CountInked(), 10 * 5);
  SetClipRect(s.graphics.get(), {30, 30, 10, 10}, Gdiplus::CombineModeReplace);
  DrawImageStretched(s.graphics.get(), square.get(), {0, 0, 40, 40});
  EXPECT_EQ(s.CountInked(), 10 * 5 + 100);
}

TEST(Images, NullImagesDrawNothing) {
  Surface s(10, 10);
  DrawImageStretched(s.graphics.get(), nullptr, {0, 0, 10, 10});
  DrawImageAlpha(s.graphics.get(), nullptr, {0, 0, 10, 10}, 100);
  DrawImageAt(s.graphics.get(), nullptr, {0, 0, 10, 10}, true);
  DrawNineGrid(s.graphics.get(), nullptr, {0, 0, 10, 10}, {1, 1, 1, 1});
  EXPECT_EQ(s.CountInked(), 0);
  EXPECT_EQ(ImageWidth(nullptr), 0);
  EXPECT_EQ(ImageHeight(nullptr), 0);
}

}  // namespace
}  // namespace uikit
