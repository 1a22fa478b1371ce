// Drawing helpers with real GDI+ under Wine, pixels read back.
#include <gtest/gtest.h>

#include <cwchar>

#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "tests/support/test_pictures.h"
#include "uikit/controls/draw_helpers.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"

namespace uikit {
namespace {

using testsupport::EnsureKit;
using testsupport::Surface;

// Row by row from the top left, so for surfaces of one size equal vectors mean equal pixels at
// equal places.
std::vector<std::uint32_t> AllPixels(const Surface& s) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) out.push_back(s.Pixel(x, y));
  return out;
}

// Flags 0 leave line wrapping on and keep the padding GDI+ adds around text; the measuring tests
// depend on both. The returned pointer owns the format.
StringFormatPtr PlainFormat() {
  Gdiplus::GpStringFormat* f = nullptr;
  gdip::GdipCreateStringFormat(0, LANG_NEUTRAL, &f);
  return StringFormatPtr(f);
}

// The arc boxes are 4 wide and high and end one pixel early: 20 - 1 - 4 = 15 for the right ones,
// 10 - 1 - 4 = 5 for the bottom ones.
TEST(MakeRoundRectPath, TwentyByTenWithFourHasRightArcsAt15AndBottomArcsAt5) {
  EnsureKit();
  PathPtr path = MakeRoundRectPath({0, 0, 20, 10}, 4);
  ASSERT_NE(path, nullptr);
  Gdiplus::RectF bounds{};
  gdip::GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr);
  // Right arcs span x 15..19, bottom arcs y 5..9: the outline stays inside the last column/row.
  EXPECT_FLOAT_EQ(bounds.X, 0);
  EXPECT_FLOAT_EQ(bounds.Y, 0);
  EXPECT_FLOAT_EQ(bounds.Width, 19);
  EXPECT_FLOAT_EQ(bounds.Height, 9);
  // Filled, the corners stay empty and the middle is covered.
  Surface s(20, 10);
  FillRoundRect(s.graphics.get(), {0, 0, 20, 10}, 4.9f, 0xFF102030);
  EXPECT_EQ(s.Pixel(10, 5), 0xFF102030u);
  EXPECT_EQ(s.Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(s.Pixel(19, 9) >> 24, 0u);
  EXPECT_EQ(s.Pixel(19, 0) >> 24, 0u);
  EXPECT_EQ(s.Pixel(19, 5) >> 24, 0u);  // beyond the outline's last column, x 19
  EXPECT_EQ(s.Pixel(18, 5), 0xFF102030u);
}

// A colour and a width are passed on purpose: the style alone must suppress the drawing.
TEST(DrawBorder, StyleZeroDrawsNothing) {
  Surface s(20, 10);
  DrawBorder(s.graphics.get(), {0, 0, 20, 10}, BorderStyle::None, 0xFF000000u, 3.0f);
  EXPECT_EQ(s.CountInked(), 0);
}

TEST(DrawColourBorder, DrawsAOnePixelRectangleInTheColour) {
  Surface s(20, 10);
  // A translucent colour also reveals double painting: a corner drawn by two sides would compound
  // to an alpha above 80 and fail the comparison.
  const std::uint32_t colour = ArgbFromRgb(0x000000, 80);
  DrawColourBorder(s.graphics.get(), {0, 0, 20, 10}, colour);
  EXPECT_EQ(s.Pixel(0, 0), colour);
  EXPECT_EQ(s.Pixel(19, 9), colour);
  EXPECT_EQ(s.Pixel(10, 0), colour);
  EXPECT_EQ(s.Pixel(0, 5), colour);
  EXPECT_EQ(s.Pixel(19, 5), colour);
  EXPECT_EQ(s.Pixel(10, 9), colour);
  EXPECT_EQ(s.Pixel(10, 5) >> 24, 0u);
  // Two full rows of 20 and two columns of 8, the corners being counted in the rows: 56 pixels.
  EXPECT_EQ(s.CountInked(), 2 * 20 + 2 * 8);
}

TEST(DrawBorder, SolidWithoutColourIsGrey100AtAlpha254) {
  Surface s(20, 10);
  DrawBorder(s.graphics.get(), {0, 0, 20, 10}, BorderStyle::Solid);
  // 0xFE is alpha 254 and 0x64 is grey 100.
  EXPECT_EQ(s.Pixel(0, 0), 0xFE646464u);
  EXPECT_EQ(s.Pixel(19, 9), 0xFE646464u);
  EXPECT_EQ(s.CountInked(), 2 * 20 + 2 * 8);
  Surface given(20, 10);
  // A given colour replaces the default grey, alpha included.
  DrawBorder(given.graphics.get(), {0, 0, 20, 10}, BorderStyle::Solid, 0xFF00FF00u);
  EXPECT_EQ(given.Pixel(0, 5), 0xFF00FF00u);
}

TEST(DrawBorder, DashedIsBlack120WithGaps) {
  Surface s(40, 10);
  DrawBorder(s.graphics.get(), {0, 0, 40, 10}, BorderStyle::Dashed);
  // 0x78 is alpha 120.
  EXPECT_EQ(s.Pixel(0, 0), 0x78000000u);
  const int inked = s.CountInked();
  EXPECT_GT(inked, 0);
  EXPECT_LT(inked, 2 * 40 + 2 * 8);  // the dashes leave gaps
  // Walks all 400 pixels, with i % 40 as x and i / 40 as y. Each inked one must have the exact
  // colour, so smoothed dash ends or overlapping corners would fail.
  for (int i = 0; i < s.width * s.height; ++i) {
    const std::uint32_t p = s.Pixel(i % 40, i / 40);
    if (p >> 24) {
      EXPECT_EQ(p, 0x78000000u);
    }
  }
}

// The checks sit in the middle of each edge; the corners, where a dark and a light edge meet, are
// left open. The two styles are not exact mirror images: the dark side has alpha 160 when sunken
// and 168 when raised.
TEST(DrawBorder, SunkenAndRaisedShadeOppositeEdges) {
  Surface sunken(20, 10);
  DrawBorder(sunken.graphics.get(), {0, 0, 20, 10}, BorderStyle::Sunken);
  EXPECT_EQ(sunken.Pixel(10, 0), 0xA0000000u);  // black 160 along the top
  EXPECT_EQ(sunken.Pixel(0, 5), 0xA0000000u);   // and the left
  EXPECT_EQ(sunken.Pixel(10, 9), 0xF5FFFFFFu);  // white 245 along the bottom
  EXPECT_EQ(sunken.Pixel(19, 5), 0xF5FFFFFFu);  // and the right
  EXPECT_EQ(sunken.Pixel(10, 5) >> 24, 0u);
  Surface raised(20, 10);
  DrawBorder(raised.graphics.get(), {0, 0, 20, 10}, BorderStyle::Raised);
  EXPECT_EQ(raised.Pixel(10, 0), 0xF5FFFFFFu);
  EXPECT_EQ(raised.Pixel(0, 5), 0xF5FFFFFFu);
  EXPECT_EQ(raised.Pixel(10, 9), 0xA8000000u);  // black 168
  EXPECT_EQ(raised.Pixel(19, 5), 0xA8000000u);
}

TEST(Fills, SolidAndGradientCoverWidthMinusOneByHeightMinusOne) {
  Surface solid(10, 10);
  FillRectSolid(solid.graphics.get(), {0, 0, 10, 10}, 0xFF336699);
  EXPECT_EQ(solid.Pixel(0, 0), 0xFF336699u);
  EXPECT_EQ(solid.Pixel(8, 8), 0xFF336699u);
  // 9 x 9 pixels: column 9 and row 9 stay empty. A caller that wants the whole area has to pass
  // one more in each direction, as the clip test below does with 21 for a surface of 20.
  EXPECT_EQ(solid.CountInked(), 81);
  Surface gradient(10, 40);
  FillGradientRect(gradient.graphics.get(), {0, 0, 10, 40}, 0xFF000000, 0xFFFFFFFF);
  // Row 38 is the last one filled. The low byte is enough to judge a black-to-white gradient
  // because its three channels are equal, and the limits leave room for interpolation at the ends.
  const std::uint32_t top = gradient.Pixel(5, 0), bottom = gradient.Pixel(5, 38);
  EXPECT_LT(top & 0xFF, 16u);
  EXPECT_GT(bottom & 0xFF, 230u);
  EXPECT_EQ(gradient.Pixel(5, 39) >> 24, 0u);
  EXPECT_EQ(gradient.Pixel(9, 20) >> 24, 0u);
  // Horizontal runs left to right instead.
  Surface across(40, 10);
  // The calls above leave the mode out and get the vertical direction, so the sideways gradient
  // must be asked for.
  FillGradientRect(across.graphics.get(), {0, 0, 40, 10}, 0xFF000000, 0xFFFFFFFF,
                   Gdiplus::LinearGradientModeHorizontal);
  EXPECT_LT(across.Pixel(0, 5) & 0xFF, 16u);
  EXPECT_GT(across.Pixel(38, 5) & 0xFF, 230u);
}

TEST(Pens, CreatePenArgbLinesAndRoundBorders) {
  EnsureKit();
  PenPtr pen = CreatePenArgb(0x80112233, 2.5f, Gdiplus::UnitPixel);
  ASSERT_NE(pen, nullptr);
  Gdiplus::ARGB colour = 0;
  float width = 0;
  Gdiplus::Unit unit = Gdiplus::UnitWorld;
  gdip::GdipGetPenColor(pen.get(), &colour);
  gdip::GdipGetPenWidth(pen.get(), &width);
  gdip::GdipGetPenUnit(pen.get(), &unit);
  EXPECT_EQ(colour, 0x80112233u);
  EXPECT_FLOAT_EQ(width, 2.5f);
  EXPECT_EQ(unit, Gdiplus::UnitPixel);
  // Without width and unit the pen is 1 wide in world units, so a transform on the graphics scales
  // it, unlike the UnitPixel pen above.
  PenPtr byDefault = CreatePenArgb(0xFF000000);
  gdip::GdipGetPenWidth(byDefault.get(), &width);
  gdip::GdipGetPenUnit(byDefault.get(), &unit);
  EXPECT_FLOAT_EQ(width, 1.0f);
  EXPECT_EQ(unit, Gdiplus::UnitWorld);

  Surface line(20, 10);
  // Both end points are painted: x 2 to 17 makes 16 pixels.
  DrawLineArgb(line.graphics.get(), 0xFFFF0000, 2, 4, 17, 4);
  EXPECT_EQ(line.Pixel(2, 4), 0xFFFF0000u);
  EXPECT_EQ(line.Pixel(17, 4), 0xFFFF0000u);
  EXPECT_EQ(line.CountInked(), 16);

  Surface round(20, 10);
  // The border does reach the last column and row, x 19 and y 9, whereas FillRoundRect on the same
  // rectangle leaves column 19 empty.
  DrawRoundRectBorder(round.graphics.get(), {0, 0, 20, 10}, 4, 0xFF0000FF, Gdiplus::DashStyleSolid);
  EXPECT_EQ(round.Pixel(10, 0), 0xFF0000FFu);
  EXPECT_EQ(round.Pixel(10, 9), 0xFF0000FFu);
  EXPECT_EQ(round.Pixel(19, 5), 0xFF0000FFu);
  EXPECT_EQ(round.Pixel(0, 0) >> 24, 0u);  // rounded corner
  EXPECT_EQ(round.Pixel(10, 5) >> 24, 0u);
}

TEST(WideLength, CodeUnitsOfTheSystemCodePageText) {
  EXPECT_EQ(WideLength(""), 0);
  EXPECT_EQ(WideLength("abc"), 3);
  // Two characters of two bytes and three of one: 2 * 2 + 3 = 7 bytes, but 2 + 3 = 5 wide units.
  EXPECT_EQ(WideLength("宋体abc"), 5);  // 7 bytes in code page 936
}

// Rightmost column with ink, or -1.
int RightmostInk(const Surface& s) {
  // Scans columns from the right and stops at the first hit. Pixels with alpha 60 or less are
  // passed over, so a faint smoothed edge does not move the result.
  for (int x = s.width - 1; x >= 0; --x)
    for (int y = 0; y < s.height; ++y)
      if ((s.Pixel(x, y) >> 24) > 60) return x;
  return -1;
}

TEST(MeasureTextBox, DrawnIntoABoxOfItsSizeTheTextIsWhole) {
  EnsureKit();
  StringFormatPtr format = PlainFormat();
  // Samples with Chinese only, Latin only and a mix of both, since their glyph widths and padding
  // differ.
  for (const wchar_t* text : {L"确定(O)", L"添加桌面快捷方式", L"Install"}) {
    Surface measure(300, 40);
    const RectF box =
        MeasureTextBox(measure.graphics.get(), text, DefaultFont(), format.get(), {0, 0, 300, 40});
    RectF cells{};
    // The range covers the whole string, so `cells` is the extent of all its characters without
    // the padding.
    MeasureTextBounds(measure.graphics.get(), text, DefaultFont(), format.get(), 0,
                      static_cast<int>(std::wcslen(text)), {0, 0, 300, 40}, cells);
    EXPECT_GT(box.width, cells.width) << "the box holds the format's padding too";
    Gdiplus::GpSolidFill* rawBrush = nullptr;
    gdip::GdipCreateSolidFill(0xFF000000, &rawBrush);
    BrushPtr brush(rawBrush);
    Surface whole(300, 40), boxed(300, 40);
    const Gdiplus::RectF wide{0, 0, 300, 40};
    // The reference has far more room than the text needs. If the measured box were too narrow,
    // the text in it would wrap or be trimmed and its last inked column would differ.
    gdip::GdipDrawString(whole.graphics.get(), text, -1, DefaultFont(), &wide, format.get(),
                         brush.get());
    const Gdiplus::RectF fitted{0, 0, box.width, box.height};
    gdip::GdipDrawString(boxed.graphics.get(), text, -1, DefaultFont(), &fitted, format.get(),
                         brush.get());
    EXPECT_EQ(RightmostInk(boxed), RightmostInk(whole)) << "text cut in its own box";
  }
}

TEST(MeasureTextBounds, InkBoundsInsideTheLayoutAndAKeptRegion) {
  EnsureKit();
  Surface s(200, 40);
  StringFormatPtr format = PlainFormat();
  RectF bounds{};
  // The last two numbers before the layout are the start and length of the measured characters; 0
  // and 5 take in all of "Hello".
  ASSERT_TRUE(MeasureTextBounds(s.graphics.get(), L"Hello", DefaultFont(), format.get(), 0, 5,
                                {10, 5, 180, 30}, bounds));
  EXPECT_GE(bounds.x, 10);
  EXPECT_GE(bounds.y, 5);
  EXPECT_GT(bounds.width, 10);
  EXPECT_LT(bounds.width, 100);
  EXPECT_GT(bounds.height, 5);
  // Part of the string is narrower; a kept region is handed over.
  RectF part{};
  RegionPtr region;
  // Measures only "He". With the extra argument the region behind the bounds is handed over, and
  // `region` then owns it; the call above does without it.
  ASSERT_TRUE(MeasureTextBounds(s.graphics.get(), L"Hello", DefaultFont(), format.get(), 0, 2,
                                {10, 5, 180, 30}, part, &region));
  EXPECT_LT(part.width, bounds.width);
  ASSERT_NE(region, nullptr);
  Gdiplus::RectF regionBounds{};
  // The bounds returned in `part` must be those of the region itself, so a caller may use either.
  gdip::GdipGetRegionBounds(region.get(), s.graphics.get(), &regionBounds);
  EXPECT_FLOAT_EQ(regionBounds.Width, part.width);
}

TEST(LayoutImageAndText, UsesTheImagesSizeAndTruncatesTheTextSize) {
  EnsureKit();
  GdipBitmapPtr square = LoadImageFromMemory(testsupport::Square20Png());
  RectF text{}, image{};
  LayoutImageAndText(square.get(), kImageLeftOfText, {0, 0, 200, 40}, 50.9f, 14.7f, 0, 0, 4, text,
                     image);
  // Pair 20 + 4 + 50 = 74 centred in 200: image at 63, text at 87; the text rect is 52 x 16.
  EXPECT_EQ(image, (RectF{63, 10, 20, 20}));
  // The fractions are dropped first, 50.9 x 14.7 to 50 x 14, and 2 is then added to each. x is 63
  // + 20 + 4 = 87 and y is (40 - 14) / 2 = 13.
  EXPECT_EQ(text, (RectF{87, 13, 52, 16}));
  LayoutImageAndText(square.get(), kImageAtTopEdge, {0, 0, 200, 40}, 50, 14, 0, 0, 4, text, image);
  EXPECT_EQ(text.width, 55);
  // The image takes the top 20 rows and the gap 4 more, so the text starts at 24.
  EXPECT_EQ(text.y, 24);
  // No image: a 0 x 0 image; an unknown code leaves the rects alone.
  LayoutImageAndText(nullptr, kImageAndTextCentred, {0, 0, 200, 40}, 50, 14, 0, 0, 4, text, image);
  // A missing image counts as 0 x 0, and its centred place is the middle of the area: 200 / 2 and
  // 40 / 2.
  EXPECT_EQ(image, (RectF{100, 20, 0, 0}));
  const RectF keepText = text, keepImage = image;
  // Code 7 is no known placement. The rects hold results of the earlier calls, so any write to
  // them would show.
  LayoutImageAndText(square.get(), 7, {0, 0, 200, 40}, 50, 14, 0, 0, 4, text, image);
  EXPECT_EQ(text, keepText);
  EXPECT_EQ(image, keepImage);
}

TEST(GetPixelArgb, ReadsABitmapPixel) {
  Surface s(4, 4);
  FillRectSolid(s.graphics.get(), {0, 0, 4, 4}, 0x80C86432);
  // The colour comes back as it was given, not multiplied by its alpha of 0x80.
  EXPECT_EQ(GetPixelArgb(s.bitmap.get(), 1, 1), 0x80C86432u);
  // Filling 4 x 4 covers only 3 x 3, so the last pixel is still transparent.
  EXPECT_EQ(GetPixelArgb(s.bitmap.get(), 3, 3), 0u);
}

TEST(IsBackgroundDark, WindowsThatAreNotKitWindowsAreNeverDark) {
  EnsureKit();
  EXPECT_FALSE(IsBackgroundDark(nullptr, {0, 0, 10, 10}));
  // A real window of a system class, so this case gets past a mere null check.
  HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(IsBackgroundDark(plain, {0, 0, 10, 10}));
  DestroyWindow(plain);
}

// Text with effects: compares whole surfaces drawn through DrawTextWithEffect with the same text
// drawn by hand from its parts.
class TextEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureKit();
    format_ = PlainFormat();
  }
  Surface Draw(std::uint32_t colour, int effect, std::uint32_t effectColour) {
    Surface s(kWidth, kHeight);
    DrawTextWithEffect(s.graphics.get(), kRect, kText, DefaultFont(), colour, format_.get(), effect,
                       effectColour);
    return s;
  }
  // Rebuilds the expected picture: the halo first, then the text over it. Without `shrink` the
  // halo is left out, and `haloColour` is then unused.
  Surface ByHand(std::uint32_t colour, std::optional<float> shrink, std::uint32_t haloColour) {
    Surface s(kWidth, kHeight);
    const RectF r{10, 8, 100, 20};  // the rect truncated
    if (shrink)
      DrawTextHalo(s.graphics.get(), r, kText, DefaultFont(), format_.get(), haloColour, *shrink);
    Gdiplus::GpSolidFill* brush = nullptr;
    gdip::GdipCreateSolidFill(colour, &brush);
    SolidBrushPtr owner(brush);
    const Gdiplus::RectF layout{r.x, r.y, r.width, r.height};
    gdip::GdipDrawString(s.graphics.get(), kText, -1, DefaultFont(), &layout, format_.get(), brush);
    return s;
  }
  static constexpr int kWidth = 130, kHeight = 40;
  static constexpr wchar_t kText[] = L"Glow 光";
  // The fractions are deliberate: the drawing must match ByHand's 10, 8, 100, 20, which shows that
  // each part is truncated and not rounded.
  static constexpr RectF kRect{10.7f, 8.9f, 100.6f, 20.2f};
  StringFormatPtr format_;
};

TEST_F(TextEffectTest, GlowIsTheHaloAtShrinkThreeOutlineAtShrinkOne) {
  const std::uint32_t text = 0xFE000000, halo = 0xC0FF0000;
  EXPECT_EQ(AllPixels(Draw(text, kTextEffectGlow, halo)), AllPixels(ByHand(text, 3.0f, halo)));
  EXPECT_EQ(AllPixels(Draw(text, kTextEffectOutline, halo)), AllPixels(ByHand(text, 1.0f, halo)));
  // Guards the two checks above: if both shrinks gave the same picture, they could not tell glow
  // from outline.
  EXPECT_NE(AllPixels(ByHand(text, 3.0f, halo)), AllPixels(ByHand(text, 1.0f, halo)));
  // Other effects draw the text plainly.
  EXPECT_EQ(AllPixels(Draw(text, 0, halo)), AllPixels(ByHand(text, std::nullopt, 0)));
  // An unknown effect code behaves like 0, and the halo colour passed with it has no influence.
  EXPECT_EQ(AllPixels(Draw(text, 5, halo)), AllPixels(ByHand(text, std::nullopt, 0)));
}

TEST_F(TextEffectTest, AutomaticEffectColourWhite85BehindDarkTextBlack75BehindLight) {
  const std::uint32_t dark = ArgbFromRgb(0x202020), light = ArgbFromRgb(0xFFFFFF);
  // Effect colour 0 asks for the automatic one, chosen by the brightness of the text colour.
  EXPECT_EQ(AllPixels(Draw(dark, kTextEffectOutline, 0)),
            AllPixels(ByHand(dark, 1.0f, ArgbFromRgb(0xFFFFFF, 85))));
  EXPECT_EQ(AllPixels(Draw(light, kTextEffectOutline, 0)),
            AllPixels(ByHand(light, 1.0f, ArgbFromRgb(0x000000, 75))));
  // The halo's own pixels carry that colour; its five overlapping copies compound the alpha up
  // to 1 - (1 - 85/255)^5 of it.
  Surface haloOnly(kWidth, kHeight);
  DrawTextHalo(haloOnly.graphics.get(), {10, 8, 100, 20}, kText, DefaultFont(), format_.get(),
               ArgbFromRgb(0xFFFFFF, 85), 1.0f);
  int white = 0;
  for (std::uint32_t p : AllPixels(haloOnly)) {
    if (p >> 24 == 0) continue;
    // Checked only where alpha is not 0, because a fully transparent pixel carries no usable
    // colour.
    EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
    // 85 / 255 is one third, so five copies reach at most 1 - (2/3)^5 = 0.868, and 0.868 * 255 is
    // about 221.4; 222 allows for rounding.
    EXPECT_LE(static_cast<int>(p >> 24), 222);
    ++white;
  }
  // Without this an empty surface would pass, as the checks in the loop would not run.
  EXPECT_GT(white, 20);
}

TEST_F(TextEffectTest, TheGlowSpreadsWiderThanTheOutline) {
  Surface glow(kWidth, kHeight), outline(kWidth, kHeight);
  DrawTextHalo(glow.graphics.get(), {10, 8, 100, 20}, kText, DefaultFont(), format_.get(),
               0xFFFF0000, 3.0f);
  DrawTextHalo(outline.graphics.get(), {10, 8, 100, 20}, kText, DefaultFont(), format_.get(),
               0xFFFF0000, 1.0f);
  // Makes sure the outline was drawn at all; otherwise any glow would count as wider.
  EXPECT_GT(outline.CountInked(), 20);
  EXPECT_GT(glow.CountInked(), outline.CountInked());
  // Both stay inside (x - 4, y - 4, width + 7, height + 7).
  for (const Surface* s : {&glow, &outline})
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (s->Pixel(x, y) >> 24) {
          // With the rect 10, 8, 100, 20 the limits are 10 - 4 = 6 and 8 - 4 = 4, and the extents
          // 100 + 7 = 107 and 20 + 7 = 27.
          EXPECT_GE(x, 6);
          EXPECT_LT(x, 6 + 107);
          EXPECT_GE(y, 4);
          EXPECT_LT(y, 4 + 27);
        }
}

TEST(FillRadialHighlight, WhiteCentreFadingOutward) {
  EnsureKit();
  Surface s(60, 60);
  // The highlight is 36 wide and high around the given point, so here it spans 12 to 48 in both
  // directions.
  FillRadialHighlight(s.graphics.get(), 30, 30);
  const std::uint32_t centre = s.Pixel(30, 30);
  EXPECT_EQ(centre & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_GE(static_cast<int>(centre >> 24), 230);
  // 17 pixels above the centre, just inside the radius of 18, where the white must have faded.
  const std::uint32_t rim = s.Pixel(30, 13);
  EXPECT_LT(static_cast<int>(rim >> 24), 120);
  EXPECT_EQ(s.Pixel(5, 5) >> 24, 0u);    // outside the 36 x 36 square
  // About 24 pixels from the centre (17 along each axis): inside the square but beyond the radius
  // of 18.
  EXPECT_EQ(s.Pixel(13, 13) >> 24, 0u);  // square corner, outside the ellipse
}

TEST(CloneImageArea, KeepsThePixelFormat) {
  EnsureKit();
  GdipBitmapPtr grid = LoadImageFromMemory(testsupport::Grid72Png());
  // Takes 20 x 10 pixels starting at (10, 5), so pixel (x, y) of the part is (10 + x, 5 + y) of
  // the source.
  GdipBitmapPtr part = CloneImageArea(grid.get(), 10, 5, 20, 10);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(ImageWidth(part.get()), 20);
  EXPECT_EQ(ImageHeight(part.get()), 10);
  Gdiplus::PixelFormat format = 0;
  gdip::GdipGetImagePixelFormat(part.get(), &format);
  EXPECT_EQ(format, PixelFormat32bppARGB);
  EXPECT_EQ(GetPixelArgb(part.get(), 0, 0), 0xFF0000FFu);  // (10, 5): blue margin
  EXPECT_EQ(GetPixelArgb(part.get(), 5, 4), 0xFF00FF00u);  // (15, 9): green centre
}

TEST(Regions, FromHrgnAndClipPaths) {
  EnsureKit();
  HRGN gdi = CreateRectRgn(2, 3, 12, 13);
  RegionPtr region = RegionFromHrgn(gdi);
  // Deleted before the region is first used, which proves that RegionFromHrgn made its own copy.
  DeleteObject(gdi);  // the caller still owns the GDI region
  ASSERT_NE(region, nullptr);
  Surface s(20, 20);
  Gdiplus::RectF bounds{};
  gdip::GdipGetRegionBounds(region.get(), s.graphics.get(), &bounds);
  EXPECT_EQ(bounds.X, 2);
  EXPECT_EQ(bounds.Y, 3);
  // CreateRectRgn takes edges with right and bottom excluded: 12 - 2 = 10 and 13 - 3 = 10.
  EXPECT_EQ(bounds.Width, 10);
  EXPECT_EQ(bounds.Height, 10);
  // Besides deleting the region it resets the caller's pointer, so the owner does not delete it a
  // second time.
  DeleteRegion(region);
  EXPECT_EQ(region, nullptr);

  PathPtr path = CreatePath();
  ASSERT_TRUE(AddPathEllipse(path.get(), 0, 0, 20, 20));
  EXPECT_FALSE(AddPathEllipse(nullptr, 0, 0, 20, 20));
  SetClipPath(s.graphics.get(), path.get(), Gdiplus::CombineModeReplace);
  // 21 x 21 makes the fill reach the whole 20 x 20 surface, so only the clip can leave the corner
  // empty.
  FillRectSolid(s.graphics.get(), {0, 0, 21, 21}, 0xFF000000);
  EXPECT_EQ(s.Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(s.Pixel(10, 10), 0xFF000000u);
  DeletePath(path);
  EXPECT_EQ(path, nullptr);
}

TEST(SetElementTimer, TheTickArrivesAsWmTimer) {
  HWND hwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
  ASSERT_NE(hwnd, nullptr);
  // 77 is the timer's id, which comes back in wParam, and 10 is the interval in milliseconds.
  SetElementTimer(hwnd, 77, 10);
  MSG msg{};
  bool got = false;
  const DWORD start = GetTickCount();
  // Ends after 3 seconds if no tick comes. The unsigned difference stays right even when the tick
  // count wraps round to 0.
  while (!got && GetTickCount() - start < 3000) {
    // Takes only WM_TIMER messages of this window and does not dispatch them, so the message can
    // be examined here.
    if (PeekMessageW(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      got = msg.wParam == 77 && msg.lParam == 0;  // no timer procedure
    } else {
      Sleep(5);
    }
  }
  KillTimer(hwnd, 77);
  DestroyWindow(hwnd);
  EXPECT_TRUE(got);
}

}  // namespace
}  // namespace uikit
