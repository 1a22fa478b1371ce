// Skin arithmetic without a window system: content rect, clips and regions, frame lines, shadow
// rings, picture placement, edge-blend bands, the nine-grid centre and the mean colour.
#include "uikit/core/portable/skin_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace uikit {
namespace {

TEST(SkinGeometry, ContentRectAndClipsOfA732By502Window) {
  EXPECT_EQ(SkinContentRect(732, 502), (RectF{5, 5, 722, 492}));
  // Rounded (any mode but 0 and 1) and square corners.
  EXPECT_EQ(SkinPaintClip(732, 502, 7), (RoundRegion{6, 6, 727, 497, 4}));
  EXPECT_EQ(SkinPaintClip(732, 502, 0), (RoundRegion{6, 6, 727, 497, 0}));
  EXPECT_EQ(FrameClipRegion(732, 502, 2), (RoundRegion{7, 7, 726, 496, 3}));
  EXPECT_EQ(FrameClipRegion(732, 502, 0), (RoundRegion{7, 7, 726, 496, 0}));
  EXPECT_EQ(BlurRegion(732, 502), (RoundRegion{6, 6, 727, 497, 6}));
}

TEST(SkinGeometry, WindowRegionSquareCornersAndMaximized) {
  EXPECT_EQ(SkinWindowRegion(400, 300, 7, false), (RoundRegion{6, 6, 395, 295, 5}));
  EXPECT_EQ(SkinWindowRegion(400, 300, 0, false), (RoundRegion{6, 6, 395, 295, 0}));
  EXPECT_EQ(SkinWindowRegion(400, 300, 7, true), (RoundRegion{5, 5, 396, 296, 5}));
}

TEST(SkinGeometry, FrameLinesInsideTheContentRect) {
  auto rounded = FrameLines(400, 300, 7);
  EXPECT_EQ(rounded[0].rect, (RectF{6, 6, 388, 288}));
  EXPECT_EQ(rounded[0].corner, 7);
  EXPECT_EQ(rounded[0].rgb, 0x606060u);
  EXPECT_EQ(rounded[0].alpha, 204);
  EXPECT_EQ(rounded[1].rect, (RectF{7, 7, 386, 286}));
  EXPECT_EQ(rounded[1].corner, 6);
  EXPECT_EQ(rounded[1].rgb, 0xFFFFFFu);
  EXPECT_EQ(rounded[1].alpha, 102);
  auto square = FrameLines(400, 300, 0);
  EXPECT_EQ(square[0].corner, 0);
  EXPECT_EQ(square[1].corner, 0);
  EXPECT_EQ(square[1].rect, rounded[1].rect);
}

TEST(SkinGeometry, ShadowRingsGrowOutwardsWithFadingAlpha) {
  auto rings = ShadowBorders(400, 300, 7);
  const RectF expected[] = {{5, 5, 390, 290}, {4, 4, 392, 292}, {3, 3, 394, 294}, {2, 2, 396, 296}};
  const int alphas[] = {45, 25, 10, 5};
  const int rounded[] = {10, 12, 15, 18};
  const int square[] = {1, 4, 7, 11};
  auto squareRings = ShadowBorders(400, 300, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rings[i].rect, expected[i]) << i;
    EXPECT_EQ(rings[i].alpha, alphas[i]) << i;
    EXPECT_EQ(rings[i].corner, rounded[i]) << i;
    EXPECT_EQ(squareRings[i].corner, square[i]) << i;
  }
  EXPECT_EQ(ShadowRgb(-1), 0u);
  EXPECT_EQ(ShadowRgb(0x123456), 0x123456u);
}

TEST(SkinGeometry, PicturePlacements) {
  // 0: natural size at the content origin; the bottom and right edges of (0, 0, pw, ph) fade.
  PicturePlacement natural = PlacePicture(0, 400, 300, 120, 80, true);
  EXPECT_EQ(natural.drawRect, (RectF{5, 5, 120, 80}));
  EXPECT_EQ(natural.blendRect, (RectF{0, 0, 120, 80}));
  EXPECT_EQ(natural.edges, kEdgeBottom | kEdgeRight);
  // 1: stretched over the content rect, never blended.
  PicturePlacement stretched = PlacePicture(1, 400, 300, 120, 80, true);
  EXPECT_EQ(stretched.drawRect, (RectF{5, 5, 390, 290}));
  EXPECT_EQ(stretched.edges, 0);
  // 2: centred in the window (floored), all edges of the rect grown by one at the left and top.
  PicturePlacement centred = PlacePicture(2, 400, 301, 121, 80, true);
  EXPECT_EQ(centred.drawRect, (RectF{139, 110, 121, 80}));
  EXPECT_EQ(centred.blendRect, (RectF{138, 109, 122, 81}));
  EXPECT_EQ(centred.edges, kEdgesAll);
  // A picture larger than the window centres at a negative origin.
  EXPECT_EQ(PlacePicture(2, 100, 100, 121, 121, false).drawRect, (RectF{-11, -11, 121, 121}));
  EXPECT_EQ(PlacePicture(2, 100, 100, 121, 121, false).edges, 0);
  EXPECT_EQ(PlacePicture(0, 100, 100, 20, 20, false).edges, 0);
}

TEST(SkinGeometry, EdgeBlendBandsOfLargeAndSmallRects) {
  std::vector<GradientBand> all = EdgeBlendBands({10, 20, 300, 250}, kEdgesAll);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], (GradientBand{{4, 14, 300, 100}, 255, 0, true}));     // top
  EXPECT_EQ(all[1], (GradientBand{{4, 14, 100, 250}, 255, 0, false}));    // left
  EXPECT_EQ(all[2], (GradientBand{{10, 170, 300, 101}, 0, 255, true}));   // bottom
  EXPECT_EQ(all[3], (GradientBand{{210, 20, 101, 250}, 0, 255, false}));  // right
  // Up to 100 pixels the band is half the side, truncated.
  std::vector<GradientBand> small = EdgeBlendBands({0, 0, 99, 100}, kEdgeBottom | kEdgeRight);
  ASSERT_EQ(small.size(), 2u);
  EXPECT_EQ(small[0], (GradientBand{{0, 50, 99, 51}, 0, 255, true}));
  EXPECT_EQ(small[1], (GradientBand{{50, 0, 50, 100}, 0, 255, false}));
  EXPECT_TRUE(EdgeBlendBands({0, 0, 10, 10}, 0).empty());
}

TEST(SkinGeometry, NineGridCentreFromItsRect) {
  NineGridCentre grid = NineGridFromRect(15, 9, 54, 48);
  ASSERT_TRUE(grid.has);
  EXPECT_EQ(grid.centre, (RectF{15, 9, 39, 39}));
  EXPECT_FALSE(NineGridFromRect(0, 0, 0, 0).has);
  EXPECT_FALSE(NineGridFromRect(10, 10, 5, 20).has);
}

TEST(SkinGeometry, MeanColourOfRedAndOfHalfBlackHalfWhite) {
  std::vector<std::uint32_t> red(100, 0xFFFF0000);
  EXPECT_EQ(MeanColour(red.data(), 10, 10), 0x0000FFu);  // RGB: red in the low byte
  std::vector<std::uint32_t> half(100, 0xFF000000);
  for (int i = 50; i < 100; ++i) half[i] = 0xFFFFFFFF;
  EXPECT_EQ(MeanColour(half.data(), 10, 10), 0x7F7F7Fu);  // 127 in each channel
  const std::uint32_t mixed[] = {0xFF102030, 0xFF112233, 0x00FFFFFF};
  // (16 + 17 + 255) / 3 = 96, (32 + 34 + 255) / 3 = 107, (48 + 51 + 255) / 3 = 118.
  EXPECT_EQ(MeanColour(mixed, 3, 1), 0x766B60u);
  EXPECT_EQ(MeanColour(red.data(), 0, 10), 0u);
  EXPECT_EQ(MeanColour(nullptr, 10, 10), 0u);
}

TEST(SkinGeometry, BlurOnlyOnLayeredFramedWindowsOfVersionSix) {
  EXPECT_TRUE(BlurBehindApplies(true, true, 7, 6));
  EXPECT_TRUE(BlurBehindApplies(true, true, 0, 6));
  EXPECT_FALSE(BlurBehindApplies(false, true, 7, 6));
  EXPECT_FALSE(BlurBehindApplies(true, false, 7, 6));
  EXPECT_FALSE(BlurBehindApplies(true, true, 1, 6));
  EXPECT_FALSE(BlurBehindApplies(true, true, 7, 5));
  EXPECT_FALSE(BlurBehindApplies(true, true, 7, 10));
}

}  // namespace
}  // namespace uikit
