// Arithmetic of the drawing helpers.
#include <gtest/gtest.h>

#include "uikit/controls/portable/draw_geometry.h"

namespace uikit {
namespace {

// The four arcs are expected clockwise from the top-left corner, each as the origin of its
// bounding square plus a start angle. For a 20 x 10 rect with diameter 4, the right squares start
// at 20 - 4 - 1 = 15 and the lower ones at 10 - 4 - 1 = 5. Order matters because the checks go by
// index.
TEST(RoundRectArcs, RightArcsAtWidthMinusDMinusOneAndBottomArcsAtHeightMinusDMinusOne) {
  const auto arcs = RoundRectArcs({0, 0, 20, 10}, 4);
  EXPECT_FLOAT_EQ(arcs[0].x, 0);
  EXPECT_FLOAT_EQ(arcs[0].y, 0);
  EXPECT_FLOAT_EQ(arcs[0].startAngle, 180);
  EXPECT_FLOAT_EQ(arcs[1].x, 15);
  EXPECT_FLOAT_EQ(arcs[1].y, 0);
  EXPECT_FLOAT_EQ(arcs[1].startAngle, 270);
  EXPECT_FLOAT_EQ(arcs[2].x, 15);
  EXPECT_FLOAT_EQ(arcs[2].y, 5);
  EXPECT_FLOAT_EQ(arcs[2].startAngle, 0);
  EXPECT_FLOAT_EQ(arcs[3].x, 0);
  EXPECT_FLOAT_EQ(arcs[3].y, 5);
  EXPECT_FLOAT_EQ(arcs[3].startAngle, 90);
  // Offsets carry over.
  const auto moved = RoundRectArcs({10, 20, 20, 10}, 4);
  // The rect's origin is added to the same insets: 10 + 15 = 25 across and 20 + 5 = 25 down.
  EXPECT_FLOAT_EQ(moved[2].x, 25);
  EXPECT_FLOAT_EQ(moved[2].y, 25);
}

TEST(IsColourDark, LuminanceBelow192IsDarkAndExactly192IsLight) {
  // This pair pins the threshold as a strict "below 192": using "at most 192" would turn this grey
  // dark.
  EXPECT_FALSE(IsColourDark(0xFFC0C0C0));  // 192, 192, 192: luminance exactly 192
  EXPECT_TRUE(IsColourDark(0xFFBFBFBF));   // 191
  EXPECT_TRUE(IsColourDark(0xFF000000));
  EXPECT_FALSE(IsColourDark(0xFFFFFFFF));
  // Alpha is ignored.
  EXPECT_FALSE(IsColourDark(0x00FFFFFF));
  EXPECT_TRUE(IsColourDark(0x00000000));
  // The weights: pure green 255 gives 149.7 (dark), red 255 + green 255 gives 225.9 (light),
  // blue is weighted least.
  EXPECT_TRUE(IsColourDark(0xFF00FF00));
  EXPECT_FALSE(IsColourDark(0xFFFFFF00));
  EXPECT_TRUE(IsColourDark(0xFF00FFFF));   // 0.587*255 + 0.114*255 = 178.8
  // Blue 0x40 is 64, and 64 * 0.114 is about 7.3, so a little blue on top of yellow only raises
  // the luminance to about 233.
  EXPECT_FALSE(IsColourDark(0xFFFFFF40));  // 225.9 + 7.3
}

// All four bytes differ, so a swapped channel shows up. Alpha and red are above 0x7F, so a
// sign-extended byte would fail as a negative value.
TEST(SplitArgb, TakesTheFourBytes) {
  const Argb c = SplitArgb(0x80C86432);
  EXPECT_EQ(c.alpha, 0x80);
  EXPECT_EQ(c.red, 0xC8);
  EXPECT_EQ(c.green, 0x64);
  EXPECT_EQ(c.blue, 0x32);
}

TEST(AutomaticEffectColour, WhiteAt85BehindDarkTextBlackAt75BehindLight) {
  // The alpha is the top byte of the result: 0x55 is 85 for white, and 0x4B is 75 for black.
  EXPECT_EQ(AutomaticEffectColour(0xFF000000), 0x55FFFFFFu);
  EXPECT_EQ(AutomaticEffectColour(0xFE202020), 0x55FFFFFFu);
  EXPECT_EQ(AutomaticEffectColour(0xFFFFFFFF), 0x4B000000u);
  EXPECT_EQ(AutomaticEffectColour(0xFEC0C0C0), 0x4B000000u);  // luminance 192 is light
}

TEST(BackgroundSamples, NinePointsAtTwoTenthsHalfAndEightTenthsTruncated) {
  const auto points = BackgroundSamplePoints({10, 20, 100, 50});
  // Samples are stored row by row, hence the index row * 3 + col. For the first row, y is 20 + 0.2
  // * 50 = 30; for the last, 20 + 0.8 * 50 = 60.
  const int xs[3] = {30, 60, 90}, ys[3] = {30, 45, 60};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(points[row * 3 + col].x, xs[col]);
      EXPECT_EQ(points[row * 3 + col].y, ys[row]);
    }
  const auto odd = BackgroundSamplePoints({0.5f, 0, 7, 3});
  EXPECT_EQ(odd[0].x, 1);  // 0.5 + 1.4
  EXPECT_EQ(odd[1].x, 4);  // 0.5 + 3.5
  // Truncation has to come after the origin is added: 6.1 gives 6, whereas truncating 0.5 and 5.6
  // separately would give 5.
  EXPECT_EQ(odd[2].x, 6);  // 0.5 + 5.6
  EXPECT_EQ(odd[8].y, 2);  // 2.4
}

TEST(BackgroundSamples, MoreThanFourOfNineDarkIsDark) {
  EXPECT_FALSE(DarkByMajority(0));
  EXPECT_FALSE(DarkByMajority(4));
  EXPECT_TRUE(DarkByMajority(5));
  EXPECT_TRUE(DarkByMajority(9));
}

TEST(HaloSize, ShrinkThreeAndOneOfTheSevenLargerBitmap) {
  EXPECT_EQ(ShrunkHaloSize(50, 14, kHaloGlowShrink).width, 19);  // 57 / 3
  EXPECT_EQ(ShrunkHaloSize(50, 14, kHaloGlowShrink).height, 7);  // 21 / 3
  // 58 / 3 is 19.33, so one more pixel of text leaves the shrunken width unchanged.
  EXPECT_EQ(ShrunkHaloSize(51, 15, kHaloGlowShrink).width, 19);  // 58 / 3 truncated
  EXPECT_EQ(ShrunkHaloSize(50, 14, kHaloOutlineShrink).width, 57);
  EXPECT_EQ(ShrunkHaloSize(50, 14, kHaloOutlineShrink).height, 21);
  EXPECT_FLOAT_EQ(kHaloGlowShrink, 3.0f);
  EXPECT_FLOAT_EQ(kHaloOutlineShrink, 1.0f);
}

// LayoutImageAndText: element rect (10, 20, 200, 40), text 50 x 14, image 16 x 16, offsets 3, 1,
// gap 4. Values worked by hand from the layout table.
TEST(PlaceImageAndText, AllSevenCodes) {
  struct Case {
    int code;
    IntRect text, image;
  };
  // Except where a row says otherwise, the text rect is the measured size plus 2 each way, so 50 x
  // 14 becomes 52 x 16. Centring still uses the measured size: in code 0 the text top is 20 + 1 +
  // (40 - 14) / 2 = 34.
  const Case cases[] = {
      // 0: pair 16 + 4 + 50 = 70 centred: 10 + 3 + 65 = 78; image top 20 + 1 + 12 = 33.
      {0, {98, 34, 52, 16}, {78, 33, 16, 16}},
      // 1: text first at 78, image at 78 + 50 + 4.
      {1, {78, 34, 52, 16}, {132, 33, 16, 16}},
      // 2: image x 10 + 3 + 92 = 105, y 20 + 1 + (40 - 16 - 4 - 14) / 2 = 24; text x 13 + 75.
      {2, {88, 44, 52, 16}, {105, 24, 16, 16}},
      // 3: both centred.
      {3, {88, 34, 52, 16}, {105, 33, 16, 16}},
      // 4: image at the left edge, text width 200 - 16 - 4 - 3.
      {4, {33, 34, 177, 16}, {13, 33, 16, 16}},
      // 5: text at the left edge with that width, image after its right edge + gap.
      {5, {13, 34, 177, 16}, {194, 33, 16, 16}},
      // 6: image at the top edge, text below, 5 wider.
      {6, {88, 41, 55, 16}, {105, 21, 16, 16}},
  };
  for (const Case& c : cases) {
    ImageTextPlacement out;
    // A refused code ends the whole test here, since the rects compared below would then hold no
    // result.
    ASSERT_TRUE(PlaceImageAndText(c.code, {10, 20, 200, 40}, 50, 14, 16, 16, 3, 1, 4, out))
        << c.code;
    EXPECT_EQ(out.text, c.text) << "code " << c.code << " text " << out.text.x << "," << out.text.y
                                << "," << out.text.width << "," << out.text.height;
    EXPECT_EQ(out.image, c.image) << "code " << c.code << " image " << out.image.x << ","
                                  << out.image.y;
  }
}

TEST(PlaceImageAndText, CodesOutsideZeroToSixPlaceNothing) {
  // The distinct starting values act as markers: both refused calls share this object, and the
  // checks at the end show that neither wrote to it.
  ImageTextPlacement out{{1, 2, 3, 4}, {5, 6, 7, 8}};
  EXPECT_FALSE(PlaceImageAndText(7, {0, 0, 100, 30}, 10, 10, 5, 5, 0, 0, 0, out));
  EXPECT_FALSE(PlaceImageAndText(-1, {0, 0, 100, 30}, 10, 10, 5, 5, 0, 0, 0, out));
  EXPECT_EQ(out.text, (IntRect{1, 2, 3, 4}));
  EXPECT_EQ(out.image, (IntRect{5, 6, 7, 8}));
}

TEST(PlaceImageAndText, HalfPixelsTruncateTowardZero) {
  ImageTextPlacement out;
  // 3: (101 - 20) / 2 = 40.5 -> 40; (31 - 11) / 2 = 10 ; text (101 - 11) / 2 = 45.
  ASSERT_TRUE(PlaceImageAndText(3, {0, 0, 101, 31}, 11, 11, 20, 20, 0, 0, 0, out));
  EXPECT_EQ(out.image.x, 40);
  // (31 - 20) / 2 = 5.5 is cut to 5.
  EXPECT_EQ(out.image.y, 5);
  EXPECT_EQ(out.text.x, 45);
  EXPECT_EQ(out.text.y, 10);
  // Negative positions truncate toward zero too: (10 - 20) / 2 = -5, (9 - 20) / 2 = -5.5 -> -5.
  ASSERT_TRUE(PlaceImageAndText(3, {0, 0, 9, 9}, 0, 0, 20, 20, 0, 0, 0, out));
  // Rounding down instead of toward zero would give -6 here, which is why an image wider than its
  // rect is tested.
  EXPECT_EQ(out.image.x, -5);
}

}  // namespace
}  // namespace uikit
