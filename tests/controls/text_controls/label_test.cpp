// UiLabel on a real host window under Wine.
#include <gtest/gtest.h>

#include "tests/controls/text_controls/auto_colour_cases.h"
#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "uikit/controls/ui_label.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {
namespace {

using testsupport::Alpha;
using testsupport::Blue;
using testsupport::Capture;
using testsupport::KitHost;
using testsupport::Picture;
using testsupport::Pixel;
using testsupport::PumpUntil;
using testsupport::Red;

// Counts paints with text (AdjustTextRect runs once per such paint) and keeps the text rect.
class ProbeLabel : public UiLabel {
 public:
  // Leaves the rect as it came, so the text is drawn where the label itself put it and textRect
  // holds the final position of the latest paint.
  void AdjustTextRect(RectF& rect) override {
    ++paints;
    textRect = rect;
  }
  void Created() override { ++created; }
  int paints = 0;
  int created = 0;
  RectF textRect;
};

// First row with ink in a picture, or -1.
int FirstInkRow(const Picture& p) {
  // Rows are scanned from the top, so the first pixel with any alpha settles the answer.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (Alpha(p.at(x, y)) > 0) return y;
  return -1;
}

TEST(UiLabel, CreateDefaults) {
  KitHost host;
  ProbeLabel label;
  // Create returns the element itself on success, not a separate handle.
  ASSERT_EQ(label.Create(host.hwnd, 10, 10, 120, 20, "Status"), &label);
  EXPECT_EQ(label.Kind(), kKindLabel);
  EXPECT_FALSE(label.TabStop());
  EXPECT_EQ(label.AnimationInterval(), 0);
  EXPECT_EQ(label.AnimationFrames(), 0);
  EXPECT_EQ(label.VerticalAlign(), 1);
  EXPECT_EQ(label.TextColour(), 0xD2000000u);
  EXPECT_EQ(label.Font(), DefaultFont());
  EXPECT_EQ(label.FormatFlags(), 0x1000);
  EXPECT_EQ(label.created, 1);
  EXPECT_GT(label.TextWidth(), 10);
  EXPECT_GT(label.TextHeight(), 8);
  // Creation paints the text exactly once; later tests count from there.
  EXPECT_EQ(label.paints, 1);
  EXPECT_GT(Capture(label.Surface()).CountOpaque(), 10);
}

TEST(UiLabel, SingleLineTextIsPlacedByVerticalAlign) {
  KitHost host;
  ProbeLabel label;
  ASSERT_NE(label.Create(host.hwnd, 10, 10, 120, 20, "Line"), nullptr);
  // A font whose measured line is 10 pixels high (the label measures in its own graphics).
  int size = 6;
  // Each FontSize call measures the text again, and the loop stops at the first size that gives
  // 10. Only sizes 6 to 11 are tried; the assertion below catches the case where none fits.
  for (; size < 12 && label.TextHeight() != 10; ++size) label.FontSize(size);
  ASSERT_EQ(label.TextHeight(), 10) << "no font size measured 10 pixels";
  struct Case {
    int align;
    float y;
  } cases[] = {{1, 5}, {2, 6}, {0, 4}};
  for (const auto& c : cases) {
    label.VerticalAlign(c.align);
    EXPECT_EQ(label.textRect.y, c.y) << "align " << c.align;
    EXPECT_EQ(label.textRect.x, 2);
    EXPECT_EQ(label.textRect.height, 10);
    const int ink = FirstInkRow(Capture(label.Surface()));
    EXPECT_GE(ink, static_cast<int>(c.y)) << "ink above the text rect, align " << c.align;
  }
}

// Rows [first, last] with ink in a picture; {-1, -1} without ink.
std::pair<int, int> InkRows(const Picture& p) {
  // The first row is set once, while the last is overwritten by each later pixel with ink, so it
  // ends as the lowest row.
  int first = -1, last = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (Alpha(p.at(x, y)) > 0) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

TEST(UiLabel, LargerFontsAreMeasuredAndPlacedWhole) {
  KitHost host;
  ProbeLabel label;
  ASSERT_NE(label.Create(host.hwnd, 10, 10, 160, 40, "Line"), nullptr);
  for (int size : {13, 14, 16, 18, 20, 24}) {
    ASSERT_EQ(label.FontSize(size), size);
    // A line is taller than the font's em size; a height bound a little short of the line must
    // not make it measure 0.
    EXPECT_GT(label.TextHeight(), size) << "size " << size;
    // The same text drawn with the label's font and format where nothing can cut it.
    testsupport::Surface reference(200, 80);
    const Gdiplus::RectF wide{10, 10, 180, 60};
    Gdiplus::GpSolidFill* brush = nullptr;
    gdip::GdipCreateSolidFill(0xFF000000, &brush);
    // Owns the brush, so it is released at the end of each round and also when an assertion leaves
    // the test early.
    BrushPtr owner(brush);
    // Font and format are the label's own, so the room available is the only thing that can make
    // the ink heights differ.
    gdip::GdipDrawString(reference.graphics.get(), L"Line", -1, label.Font(), &wide,
                         label.StringFormat(), brush);
    const auto [refTop, refBottom] = InkRows(Capture(reference.bitmap.get()));
    ASSERT_GE(refTop, 0);
    // Indexed by the alignment constants, which therefore have to stay within 0 to 2.
    int tops[3] = {};
    for (int align : {kAlignTop, kAlignCentre, kAlignBottom}) {
      label.VerticalAlign(align);
      const auto [top, bottom] = InkRows(Capture(label.Surface()));
      EXPECT_EQ(bottom - top, refBottom - refTop) << "cut off: size " << size << " align " << align;
      EXPECT_GE(top, static_cast<int>(label.textRect.y)) << "size " << size << " align " << align;
      // The clip leaves 2 rows free at the bottom of the 40-pixel label, so row 37 is the last
      // that may hold ink.
      EXPECT_LE(bottom, 40 - 2 - 1) << "below the clip: size " << size << " align " << align;
      tops[align] = top;
    }
    EXPECT_LT(tops[kAlignTop], tops[kAlignCentre]) << "size " << size;
    EXPECT_LT(tops[kAlignCentre], tops[kAlignBottom]) << "size " << size;
    // The loop ended on bottom alignment, so centring has to be set again before the middle is
    // checked.
    label.VerticalAlign(kAlignCentre);
    const auto [top, bottom] = InkRows(Capture(label.Surface()));
    // Centred: the line's box sits in the middle, so the ink is no more than a few rows off it.
    EXPECT_NEAR((top + bottom) / 2.0, 20, 4) << "size " << size;
  }
}

TEST(UiLabel, SameTextRepaintsOnlyWhenAnimated) {
  KitHost host;
  ProbeLabel label;
  ASSERT_NE(label.Create(host.hwnd, 10, 10, 120, 20, "正在开始安装..."), nullptr);
  int starts = 0, dones = 0;
  // Attached after Create, so only transitions from here on are counted.
  label.AttachEvent(kEventAnimationStart, [&](const EventCall&) { ++starts; });
  label.AttachEvent(kEventAnimationDone, [&](const EventCall&) { ++dones; });
  const int paints = label.paints;
  EXPECT_EQ(label.Text("正在开始安装..."), "正在开始安装...");
  EXPECT_EQ(label.paints, paints);
  EXPECT_EQ(starts, 0);

  // Asking for an animation forces a repaint even though the text is the same. Only the style is
  // given; 5 frames at an interval of 60 are the defaults that fill the rest.
  label.Text("正在开始安装...", TextAnimation{kTransitionPushUp});
  EXPECT_EQ(label.paints, paints + 1);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(label.AnimatingText());
  EXPECT_EQ(label.AnimationFrames(), 5);
  EXPECT_EQ(label.AnimationInterval(), 60);
  EXPECT_EQ(label.TransitionStyle(), kTransitionPushUp);
  ASSERT_TRUE(PumpUntil([&] { return dones == 1; }, 3000));
  // Done: every animation setting back to 0, later changes are immediate.
  EXPECT_FALSE(label.AnimatingText());
  EXPECT_EQ(label.AnimationFrames(), 0);
  EXPECT_EQ(label.AnimationInterval(), 0);
  label.Text("安装完成");
  // Two paints in all: the animated call and this plain one. The frames of the transition added
  // none, so they do not draw the text again.
  EXPECT_EQ(label.paints, paints + 2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(label.Text(), "安装完成");
}

TEST(UiLabel, AnimatedTextTakesTheGivenFramesAndInterval) {
  KitHost host;
  ProbeLabel label;
  ASSERT_NE(label.Create(host.hwnd, 10, 10, 120, 20, "a"), nullptr);
  label.Text("b", TextAnimation{kTransitionCrossFade, 2, 15});
  EXPECT_EQ(label.AnimationFrames(), 2);
  EXPECT_EQ(label.AnimationInterval(), 15);
  int dones = 0;
  // Attaching after the text change is still in time, because the transition finishes only while
  // messages are pumped.
  label.AttachEvent(kEventAnimationDone, [&](const EventCall&) { ++dones; });
  EXPECT_TRUE(PumpUntil([&] { return dones == 1; }, 2000));
}

TEST(UiLabel, WordWrapFlagsAndTrimming) {
  KitHost host;
  LabelOptions wrap;
  wrap.wordWrap = true;
  ProbeLabel label;
  ASSERT_NE(label.Create(host.hwnd, 10, 10, 60, 60, "one two three four five six", wrap), nullptr);
  EXPECT_EQ(label.FormatFlags(), 0x6C00);
  // Wrapped text is measured unbounded: one long line; the rect is taller than the label.
  float fontHeight = 0;
  // Measured in the label's own graphics, as the font height depends on the surface it is asked
  // for.
  gdip::GdipGetFontHeight(label.Font(), label.Graphics(), &fontHeight);
  EXPECT_FLOAT_EQ(label.textRect.height, 60 + fontHeight + 3);
  const Picture wrapped = Capture(label.Surface());
  // Counts rows with ink instead of the span from first to last, so blank rows between lines do
  // not help to pass the limit.
  int inkRows = 0;
  for (int y = 0; y < wrapped.height; ++y) {
    bool ink = false;
    for (int x = 0; x < wrapped.width; ++x) ink = ink || Alpha(wrapped.at(x, y)) > 0;
    inkRows += ink ? 1 : 0;
  }
  EXPECT_GT(inkRows, 24) << "the text wrapped onto several lines";

  label.WordWrap(false);
  // Switching wrapping off removes all bits of 0x6C00, not just some, and switching it on again
  // drops 0x1000, so the two sets never mix.
  EXPECT_EQ(label.FormatFlags(), 0x1000) << "only NoWrap is left";
  label.WordWrap(true);
  EXPECT_EQ(label.FormatFlags(), 0x6C00);

  // The setter returns the value now stored; 3 is the GDI+ number of this trimming mode.
  EXPECT_EQ(label.Trimming(Gdiplus::StringTrimmingEllipsisCharacter), 3);
  EXPECT_EQ(label.Trimming(), 3);
}

TEST(UiLabel, GradientBackgroundAndBorder) {
  KitHost host;
  LabelOptions options;
  options.gradientMode = 1;  // vertical
  options.gradientFrom = 0xFFFF0000;
  options.gradientTo = 0xFF0000FF;
  options.border = BorderStyle::Solid;
  ProbeLabel label;
  ASSERT_NE(label.Create(host.hwnd, 10, 10, 60, 40, "", options), nullptr);
  const Picture p = Capture(label.Surface());
  // Row 3 is near the top and row 36 near the bottom, both clear of the border, so the gradient
  // has to run from red down to blue.
  EXPECT_GT(Red(p.at(30, 3)), Blue(p.at(30, 3)));
  EXPECT_GT(Blue(p.at(30, 36)), Red(p.at(30, 36)));
  EXPECT_EQ(label.paints, 0) << "empty text draws no text";
  // Solid border without colour, alone: grey 100 at alpha 254.
  label.GradientMode(-1);
  const Picture border = Capture(label.Surface());
  EXPECT_EQ(border.at(0, 20), 0xFE646464u);
  EXPECT_EQ(border.at(59, 20), 0xFE646464u);
  EXPECT_EQ(border.at(30, 39), 0xFE646464u);
  EXPECT_EQ(Alpha(border.at(30, 20)), 0);
  // Neither background nor border.
  label.Border(BorderStyle::None);
  EXPECT_EQ(Capture(label.Surface()).CountOpaque(), 0);
}

TEST(UiLabel, AutomaticTextColourFollowsTheBackground) {
  for (const AutoColourCase& c : kAutoColourCases) {
    // Each case needs a host of its own, since the skin colour is set when the host is made.
    KitHost host(200, 100, c.skin);
    LabelOptions options;
    options.autoTextColour = true;
    options.fontSize = 16;
    // Without a gradient the text lies directly on the skin, so the skin decides the colour.
    options.gradientMode = -1;
    ProbeLabel label;
    ASSERT_NE(label.Create(host.hwnd, 10, 10, 150, 30, "MMMM", options), nullptr);
    label.Redraw();  // the back buffer now holds the skin under the label
    const Picture p = Capture(label.Surface());
    const std::uint32_t colour = testsupport::StrongestPixel(p);
    // Edge pixels of the letters are only partly opaque; the colour is judged only if the chosen
    // pixel has solid ink.
    ASSERT_GT(Alpha(colour), 100);
    EXPECT_EQ(Red(colour), c.expectedChannel) << std::hex << c.skin;
    EXPECT_EQ(Blue(colour), c.expectedChannel) << std::hex << c.skin;
  }
}

TEST(UiLabel, FontPropertiesMeasureAgain) {
  KitHost host;
  ProbeLabel label;
  ASSERT_NE(label.Create(host.hwnd, 10, 10, 200, 30, "Wide text"), nullptr);
  const int width = label.TextWidth();
  label.FontSize(24);
  // The size must widen the text by more than half, which a stale measurement could not show.
  EXPECT_GT(label.TextWidth(), width * 3 / 2);
  // Taken at size 24, so that the next comparison sees the effect of bold alone.
  const int regular = label.TextWidth();
  label.FontStyle(Gdiplus::FontStyleBold);
  EXPECT_GT(label.TextWidth(), regular) << "bold measured again";
  EXPECT_EQ(label.FontSize(), 24);
}

}  // namespace
}  // namespace uikit
