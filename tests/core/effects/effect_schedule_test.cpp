// Frame schedules of the window effects without a window system: frame counts, alphas, the
// destination of each blend, the wipes' soft edges and the pauses.
#include "uikit/core/portable/effect_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace uikit {
namespace {

// Collects the pauses in frame order, so index j is the pause that belongs to frame j and one
// vector comparison checks both the frame count and the whole timing.
std::vector<int> Pauses(const std::vector<EffectFrame>& frames) {
  std::vector<int> p;
  for (const EffectFrame& f : frames) p.push_back(f.pauseMs);
  return p;
}

// The alpha every blend of a frame has in common, -1 when they differ, 0 without blends.
int CommonAlpha(const EffectFrame& frame) {
  // 0 is also what a blend of alpha 0 would report, so a frame with nothing to draw reads as fully
  // transparent. The -1 for mixed alphas can equal no real alpha, which makes a comparison with an
  // expected value fail.
  if (frame.blends.empty()) return 0;
  for (const EffectBlend& b : frame.blends) {
    if (b.alpha != frame.blends[0].alpha) return -1;
  }
  return frame.blends[0].alpha;
}

// Frame 0 is the bare clear, frames 1 to 10 are the timed steps and frame 11 is the final picture,
// hence twelve. Step j has alpha 25 x (j - 1): 25 at j = 2, 225 at j = 10. Only frame 11 reaches
// 255.
TEST(ShowEffect, FadeTenFramesBetweenTheTransparentAndTheFinalOne) {
  auto frames = ShowEffectFrames(kEffectFade, 300, 200, 200);
  // Fatal on purpose: the fixed indices below would read past the vector if frames were absent.
  ASSERT_EQ(frames.size(), 12u);
  EXPECT_TRUE(frames[0].blends.empty());
  EXPECT_EQ(frames[0].clearArgb, 0x00FFFFFFu);
  EXPECT_TRUE(frames[1].blends.empty());  // alpha 0 changes nothing
  const int alphas[] = {25, 50, 75, 100, 125, 150, 175, 200, 225};
  for (int j = 2; j <= 10; ++j) {
    ASSERT_EQ(frames[j].blends.size(), 1u) << j;
    EXPECT_EQ(frames[j].blends[0].alpha, alphas[j - 2]);
    EXPECT_EQ(frames[j].blends[0].destination, (PixelRect{0, 0, 300, 200}));
    EXPECT_EQ(frames[j].clearArgb, 0x00FFFFFFu);
  }
  ASSERT_EQ(frames[11].blends.size(), 1u);
  EXPECT_EQ(frames[11].blends[0].alpha, 255);
  EXPECT_EQ(Pauses(frames), (std::vector<int>{0, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 0}));
  // The duration is divided over ten steps in whole milliseconds: 200 gives 20, while 95 gives 9
  // and drops the remainder.
  EXPECT_EQ(Pauses(ShowEffectFrames(kEffectFade, 300, 200, 95))[1], 9);
  EXPECT_TRUE(ShowEffectFrames(kEffectNone, 300, 200, 200).empty());
}

TEST(ShowEffect, ZoomGrowsFromTheCentreAndIgnoresTheDuration) {
  auto frames = ShowEffectFrames(kEffectZoom, 732, 502, 500);
  ASSERT_EQ(frames.size(), 12u);
  // sx = trunc(732 x 0.1 / 10) = 7, sy = 5; frame 2 is inset 8 steps.
  EXPECT_EQ(frames[2].blends[0].destination, (PixelRect{56, 40, 620, 422}));
  // The source stays the whole window while the destination shrinks, so the picture is scaled and
  // not cropped.
  EXPECT_EQ(frames[2].blends[0].source, (PixelRect{0, 0, 732, 502}));
  EXPECT_EQ(frames[2].blends[0].alpha, 25);
  // The inset is (10 - j) steps, so it reaches zero at j = 10, one frame before the alpha is full.
  EXPECT_EQ(frames[10].blends[0].destination, (PixelRect{0, 0, 732, 502}));
  EXPECT_EQ(frames[10].blends[0].alpha, 225);
  // Step j pauses 11 - j ms, so the growth speeds up. The 500 ms passed in would otherwise have
  // given 50 ms a step.
  EXPECT_EQ(Pauses(frames), (std::vector<int>{0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(ShowEffect, TopWipeRevealsRowsWithASoftEdgeOfAHundredLines) {
  auto frames = ShowEffectFrames(kEffectWipeTop, 300, 400, 200);
  const EffectFrame& f = frames[5];  // j = 5: b = 40 x 4 = 160, a = 100
  EXPECT_EQ(f.clearArgb, 0u);
  ASSERT_EQ(f.blends.size(), 101u);
  EXPECT_EQ(f.blends[0].destination, (PixelRect{0, 0, 300, 160}));
  EXPECT_EQ(f.blends[0].alpha, 100);
  EXPECT_EQ(f.blends[1].destination, (PixelRect{0, 160, 300, 1}));
  EXPECT_EQ(f.blends[1].alpha, 100);
  EXPECT_EQ(f.blends[2].alpha, 99);
  EXPECT_EQ(f.blends[51].destination, (PixelRect{0, 210, 300, 1}));
  EXPECT_EQ(f.blends[51].alpha, 50);
  EXPECT_EQ(f.blends[100].destination, (PixelRect{0, 259, 300, 1}));
  EXPECT_EQ(f.blends[100].alpha, 1);
  // A wipe copies each part in place; unlike in the zoom, nothing is moved or scaled.
  for (const EffectBlend& b : f.blends) EXPECT_EQ(b.source, b.destination);
}

TEST(ShowEffect, EffectTwoAndUnlistedCodesAreBottomWipes) {
  for (int effect : {2, 6, 9}) {
    auto frames = ShowEffectFrames(effect, 300, 400, 200);
    ASSERT_EQ(frames.size(), 12u) << effect;
    const EffectFrame& f = frames[5];  // b = 160, a = 100
    ASSERT_EQ(f.blends.size(), 101u) << effect;
    // The band is anchored to the bottom edge: 400 - 160 = 240.
    EXPECT_EQ(f.blends[0].destination, (PixelRect{0, 240, 300, 160})) << effect;
    EXPECT_EQ(f.blends[0].alpha, 100);
    // Line i at row h - 1 - (b + i - 1): the first lies just above the revealed part.
    EXPECT_EQ(f.blends[1].destination, (PixelRect{0, 239, 300, 1}));
    EXPECT_EQ(f.blends.back().destination, (PixelRect{0, 140, 300, 1}));
    EXPECT_EQ(f.blends.back().alpha, 1);
  }
}

TEST(ShowEffect, HorizontalWipesRevealColumns) {
  auto left = ShowEffectFrames(kEffectWipeLeft, 500, 100, 200);
  // A step is a tenth of the width, 50 columns, and j = 2 has completed one of them.
  EXPECT_EQ(left[2].blends[0].destination, (PixelRect{0, 0, 50, 100}));
  EXPECT_EQ(left[2].blends[1].destination, (PixelRect{50, 0, 1, 100}));
  EXPECT_EQ(left[2].blends[0].alpha, 25);
  auto right = ShowEffectFrames(kEffectWipeRight, 500, 100, 200);
  // Four steps of 50 reveal 200 columns, counted from the right edge: 500 - 200 = 300. The soft
  // edge then runs leftwards from column 299 to 200.
  EXPECT_EQ(right[5].blends[0].destination, (PixelRect{300, 0, 200, 100}));
  EXPECT_EQ(right[5].blends[1].destination, (PixelRect{299, 0, 1, 100}));
  EXPECT_EQ(right[5].blends.back().destination, (PixelRect{200, 0, 1, 100}));
  // At j = 1 nothing shows yet (alpha 0).
  EXPECT_TRUE(right[1].blends.empty());
}

TEST(CloseEffect, NoneHasNoFrames) {
  EXPECT_TRUE(CloseEffectFrames(kEffectNone, 300, 200).empty());
}

TEST(CloseEffect, FadeOutFifteenFramesOfTenMilliseconds) {
  auto frames = CloseEffectFrames(kEffectFade, 300, 200);
  ASSERT_EQ(frames.size(), 17u);
  EXPECT_EQ(CommonAlpha(frames[0]), 255);
  // Step j has alpha 255 - 17 x j, so the fade has already begun in frame 1; only frame 0 shows
  // the full picture.
  EXPECT_EQ(CommonAlpha(frames[1]), 238);
  EXPECT_EQ(CommonAlpha(frames[14]), 17);
  EXPECT_TRUE(frames[15].blends.empty());  // 255 - 17 x 15 = 0
  EXPECT_TRUE(frames[16].blends.empty());
  EXPECT_EQ(Pauses(frames),
            (std::vector<int>{0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0}));
}

TEST(CloseEffect, SwellThenShrinkOverTwentyFrames) {
  auto frames = CloseEffectFrames(kEffectSwell, 300, 200);
  ASSERT_EQ(frames.size(), 22u);
  // From j = 4 on, s = 2 x (j - 3), the origin is s / 2 - 5 and the size is the window's plus 10 -
  // s. For s = 2 that gives -4 and 308 x 208. The first three entries do not follow this formula.
  const PixelRect expected[] = {
      {0, 0, 301, 201},   {-1, -1, 303, 203}, {-2, -2, 304, 204},  // swell
      {-4, -4, 308, 208}, {-3, -3, 306, 206},                      // s = 2, 4
  };
  for (int j = 1; j <= 5; ++j) {
    ASSERT_EQ(frames[j].blends.size(), 1u) << j;
    EXPECT_EQ(frames[j].blends[0].destination, expected[j - 1]) << j;
    EXPECT_EQ(frames[j].blends[0].alpha, 255 - 12 * j);
  }
  // The same formula at j = 20: 34 / 2 - 5 = 12 and 300 + 10 - 34 = 276.
  EXPECT_EQ(frames[20].blends[0].destination, (PixelRect{12, 12, 276, 176}));  // s = 34
  EXPECT_EQ(frames[20].blends[0].alpha, 15);
  // Step j pauses 16 - j ms but no less than 10, a floor reached at j = 6.
  EXPECT_EQ(Pauses(frames), (std::vector<int>{0,  15, 14, 13, 12, 11, 10, 10, 10, 10, 10,
                                              10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0}));
}

TEST(CloseEffect, ZoomOutShrinksTowardsTheCentre) {
  auto frames = CloseEffectFrames(kEffectZoom, 732, 502);
  ASSERT_EQ(frames.size(), 17u);
  // sx = trunc(732 x 0.1 / 15) = 4, sy = 3.
  EXPECT_EQ(frames[1].blends[0].destination, (PixelRect{0, 0, 732, 502}));
  // Frame j is inset j - 1 steps, here two: 8 and 6 at the origin, and twice that off the size,
  // 732 - 16 = 716.
  EXPECT_EQ(frames[3].blends[0].destination, (PixelRect{8, 6, 716, 490}));
  EXPECT_EQ(frames[3].blends[0].alpha, 204);
  // Step j pauses 13 - j ms with a floor of 1, so the last four steps all wait 1 ms.
  EXPECT_EQ(Pauses(frames),
            (std::vector<int>{0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 0}));
}

TEST(CloseEffect, WipesKeepTheirPartAndFadeTheLastHundredLines) {
  // Effect 6 (unlisted): rows i - 1 from the top are kept, r = 300 - j x 20.
  auto frames = CloseEffectFrames(6, 200, 300);
  ASSERT_EQ(frames.size(), 17u);
  const EffectFrame& f = frames[2];  // r = 260, L = 221
  // Unlike the show wipes, the kept part is not one band: every line is a blend of its own, and
  // line i is at index i - 1.
  ASSERT_EQ(f.blends.size(), 259u);  // lines 1 .. 259 (line 260 fades to 0)
  EXPECT_EQ(f.blends[0].destination, (PixelRect{0, 0, 200, 1}));
  EXPECT_EQ(f.blends[0].alpha, 221);
  EXPECT_EQ(f.blends[158].destination, (PixelRect{0, 158, 200, 1}));
  EXPECT_EQ(f.blends[158].alpha, 221);  // i = 159 < r - 100
  EXPECT_EQ(f.blends[159].alpha, 221);  // i = 160: trunc(2.21 x 100)
  EXPECT_EQ(f.blends[160].alpha, 218);  // i = 161: trunc(2.21 x 99) = 218
  EXPECT_EQ(f.blends[258].alpha, 2);    // i = 259: trunc(2.21 x 1)
  const std::vector<int> pauses = Pauses(frames);
  // The first and last frames are left out because they carry no step pause.
  for (std::size_t j = 1; j + 1 < pauses.size(); ++j) EXPECT_EQ(pauses[j], 8) << j;
  // Effect 3 keeps the right part (columns w - i), 5 the bottom (rows h - i), 4 the left
  // (columns i - 1).
  EXPECT_EQ(CloseEffectFrames(3, 300, 100)[1].blends[0].destination, (PixelRect{299, 0, 1, 100}));
  EXPECT_EQ(CloseEffectFrames(5, 100, 300)[1].blends[0].destination, (PixelRect{0, 299, 100, 1}));
  EXPECT_EQ(CloseEffectFrames(4, 300, 100)[1].blends[0].destination, (PixelRect{0, 0, 1, 100}));
  EXPECT_EQ(CloseEffectFrames(4, 300, 100)[1].blends.size(), 279u);  // r = 280
}

TEST(SkinFade, FiveTicksOfFiftyOneToTwoHundredFiftyFive) {
  std::vector<int> steps;
  // The assignment inside the call feeds each result back as the next input. The loop ends only
  // because the alpha reaches 255.
  for (int a = 0; a < 255;) steps.push_back(a = NextSkinFadeAlpha(a));
  EXPECT_EQ(steps, (std::vector<int>{51, 102, 153, 204, 255}));
  // A step from 250 would give 301; the result is capped at 255, so an alpha off the 51 grid still
  // ends exactly opaque.
  EXPECT_EQ(NextSkinFadeAlpha(250), 255);
}

}  // namespace
}  // namespace uikit
