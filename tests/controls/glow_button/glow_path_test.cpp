// The glow button's arithmetic: the light's run round the border, the strip column of each state
// and the caption's nudge.
#include "uikit/controls/portable/glow_path.h"

#include <gtest/gtest.h>

namespace uikit {
namespace {

TEST(GlowPath, RunsClockwiseRoundAnEightyByThirtyButton) {
  GlowLight light;  // (6, 0) on the top edge
  for (int i = 0; i < 11; ++i) GlowStep(light, 80, 30);
  EXPECT_EQ(light.phase, kGlowTop);
  EXPECT_FLOAT_EQ(light.x, 72);
  // The twelfth step reaches width - 2 and turns down the right edge.
  GlowStep(light, 80, 30);
  EXPECT_EQ(light.phase, kGlowRight);
  EXPECT_FLOAT_EQ(light.x, 78);
  EXPECT_FLOAT_EQ(light.y, 0);
  for (int i = 0; i < 4; ++i) GlowStep(light, 80, 30);
  EXPECT_EQ(light.phase, kGlowRight);
  EXPECT_FLOAT_EQ(light.y, 24);
  GlowStep(light, 80, 30);  // 30 is past height - 4: held at 26
  EXPECT_EQ(light.phase, kGlowBottom);
  EXPECT_FLOAT_EQ(light.y, 26);
  for (int i = 0; i < 13; ++i) GlowStep(light, 80, 30);  // 78 - 13 * 6 = 0
  EXPECT_EQ(light.phase, kGlowLeft);
  EXPECT_FLOAT_EQ(light.x, 0);
  for (int i = 0; i < 5; ++i) GlowStep(light, 80, 30);  // 26 - 5 * 6 < 0: held at 0
  EXPECT_EQ(light.phase, kGlowTop);
  EXPECT_FLOAT_EQ(light.y, 0);
  GlowStep(light, 80, 30);
  EXPECT_FLOAT_EQ(light.x, 6);
}

TEST(GlowPath, ACornerIsReachedWithinTheTolerance) {
  GlowLight light{kGlowTop, 63.99999995f, 0};
  GlowStep(light, 72, 26);  // 69.99999995 counts as 70
  EXPECT_EQ(light.phase, kGlowRight);
  EXPECT_FLOAT_EQ(light.x, 70);
}

TEST(GlowPath, AnUnknownPhaseStartsAgainOnTheTop) {
  for (int phase : {0, 5, -1}) {
    GlowLight light{phase, 30, 10};
    GlowStep(light, 70, 26);
    EXPECT_EQ(light.phase, kGlowTop) << phase;
    EXPECT_FLOAT_EQ(light.x, 30) << phase;  // no move on that step
  }
}

TEST(GlowPath, StateColumns) {
  EXPECT_EQ(GlowStripColumn(0), 0);
  EXPECT_EQ(GlowStripColumn(1), 14);
  EXPECT_EQ(GlowStripColumn(3), 14);
  EXPECT_EQ(GlowStripColumn(2), 28);
  EXPECT_EQ(GlowStripColumn(7), 0);
}

TEST(GlowPath, RingInsideTheButton) {
  EXPECT_EQ(GlowRingRect(70, 26), (RectF{1, 0, 69, 23}));
}

TEST(GlowPath, LayoutNudges) {
  struct Case {
    int layout;
    RectF text, image;
  } cases[] = {
      {0, {8, 8, 10, 10}, {18, 18, 4, 4}},   {4, {14, 8, 10, 10}, {24, 18, 4, 4}},
      {2, {9, 8, 10, 10}, {20, 16, 4, 4}},   {6, {9, 14, 10, 10}, {20, 22, 4, 4}},
      {1, {10, 10, 10, 10}, {20, 20, 4, 4}}, {5, {10, 10, 10, 10}, {20, 20, 4, 4}},
  };
  for (const Case& c : cases) {
    RectF text{10, 10, 10, 10}, image{20, 20, 4, 4};
    GlowLayoutNudge(c.layout, text, image);
    EXPECT_EQ(text, c.text) << c.layout;
    EXPECT_EQ(image, c.image) << c.layout;
  }
}

}  // namespace
}  // namespace uikit
