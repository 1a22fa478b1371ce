// UiTextBuffer::Layout measuring through real GDI+ with the edit box's string format: row
// heights from the reference character, unbounded and wrapped lines, and measuring only changed
// lines giving the same layout as measuring every line.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/support/kit_host.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"
#include "uikit/platform/text_convert.h"
#include "uikit/text/gdiplus_line_measurer.h"
#include "uikit/text/portable/text_codes.h"
#include "uikit/text/portable/ui_text_buffer.h"

namespace uikit {
namespace {

// Lays out text buffers with real GDI+ measurements and checks the resulting row heights, widths
// and line positions. The fixture builds a fresh bitmap, graphics object and string format for a
// test, and Measurer() lends them to a line measurer that a buffer's Layout call then uses. The
// kit has to be up before the default font is asked for, so it is started ahead of the first test.
// Expected sizes are mostly bounds or relations between lines, because exact pixels depend on the
// installed font.
class GdiplusLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::EnsureKit(); }
  void SetUp() override {
    Gdiplus::GpBitmap* bitmap = nullptr;
    // A fatal assertion in SetUp keeps the test body from running, so the tests can use the
    // handles without checking them.
    ASSERT_EQ(gdip::GdipCreateBitmapFromScan0(400, 200, 0, PixelFormat32bppARGB, nullptr, &bitmap),
              Gdiplus::Ok);
    // Ownership passes to the fixture at once, so a later assertion that leaves SetUp early still
    // frees the bitmap.
    bitmap_.reset(bitmap);
    Gdiplus::GpGraphics* graphics = nullptr;
    ASSERT_EQ(gdip::GdipGetImageGraphicsContext(bitmap, &graphics), Gdiplus::Ok);
    graphics_.reset(graphics);
    // GDI+ text extents depend on the rendering hint, so it is set before anything is measured.
    gdip::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
    Gdiplus::GpStringFormat* format = nullptr;
    // The edit box's format: no font fallback, trailing spaces measured, no clipping.
    ASSERT_EQ(gdip::GdipCreateStringFormat(0x400 | 0x800 | 0x4000, 0, &format), Gdiplus::Ok);
    format_.reset(format);
    const float stops[] = {8.0f};
    gdip::GdipSetStringFormatTabStops(format, 1.0f, 1, stops);
    ASSERT_NE(DefaultFont(), nullptr);
    gdip::GdipGetFontHeight(DefaultFont(), graphics, &fontHeight_);
  }
  // A null font means the default one. The measurer gets raw pointers, so a font passed in must
  // outlive it.
  GdiplusLineMeasurer Measurer(Gdiplus::GpFont* font = nullptr) {
    return GdiplusLineMeasurer(graphics_.get(), font ? font : DefaultFont(), format_.get());
  }

  // Members are destroyed in reverse order, so the graphics object goes before the bitmap it draws
  // on.
  GdipBitmapPtr bitmap_;
  GraphicsPtr graphics_;
  StringFormatPtr format_;
  float fontHeight_ = 0;
};

// 中, 文, 泆 in code page 936.
const std::string kZhongWen = "\xD6\xD0\xCE\xC4";

TEST_F(GdiplusLayout, EmptyTextHasNoSizeButALineHeight) {
  UiTextBuffer b;
  b.SetText("", true, kEditNormal, "*");
  GdiplusLineMeasurer m = Measurer();
  // With no text, the "*" handed to SetText is what still gives a line height and a character
  // width.
  b.Layout(m, {2, 3, 186, 105}, kScrollBarBoth);
  EXPECT_EQ(b.TotalHeight(), 0);
  EXPECT_EQ(b.MaxWidth(), 0);
  EXPECT_EQ(b.LineRect(1), RectF{});
  // The reference character's row is about the font's height.
  EXPECT_GE(b.LineHeight(), Truncate(fontHeight_) - 1);
  EXPECT_LE(b.LineHeight(), Truncate(fontHeight_) + 3);
  EXPECT_GT(b.CharWidth(), 8);
}

TEST_F(GdiplusLayout, OneRowPerLineWithAHorizontalBar) {
  UiTextBuffer b;
  // The closing line break opens a third, empty line, which takes a full row: the tops are 0, h
  // and 2h, and the total is 3h.
  b.SetText("ab\r\n" + kZhongWen + "\r\n", true, kEditNormal, "*");
  GdiplusLineMeasurer m = Measurer();
  b.Layout(m, {2, 3, 30, 105}, kScrollBarBoth);
  const int h = b.LineHeight();
  ASSERT_GT(h, 0);
  for (int line = 1; line <= 3; ++line) {
    EXPECT_EQ(b.LineRect(line).y, static_cast<float>((line - 1) * h)) << line;
    EXPECT_EQ(b.LineRect(line).height, static_cast<float>(h)) << line;
  }
  EXPECT_EQ(b.TotalHeight(), 3 * h);
  // Two Chinese characters are wider than two letters, and not bounded by the 30-pixel width.
  EXPECT_GT(b.LineRect(2).width, b.LineRect(1).width);
  EXPECT_GT(b.LineRect(2).width, 1.5f * static_cast<float>(b.CharWidth()));
  // The maximum width is the widest line cut to whole pixels, not rounded up.
  EXPECT_EQ(b.MaxWidth(), Truncate(b.LineRect(2).width));
}

TEST_F(GdiplusLayout, OnlyAVerticalBarWrapsLongLines) {
  std::string longLine;
  // Twelve copies of two characters make 24, far too wide for 100 pixels.
  for (int i = 0; i < 12; ++i) longLine += kZhongWen;
  UiTextBuffer b;
  b.SetText(longLine + "\r\nx", true, kEditNormal, "*");
  GdiplusLineMeasurer m = Measurer();
  b.Layout(m, {2, 3, 100, 105}, kScrollBarVertical);
  EXPECT_LE(b.LineRect(1).width, 100.0f);
  // At least three rows are expected; 2.5 leaves slack because a wrapped height is measured as a
  // whole and need not be an exact multiple of the row height.
  EXPECT_GE(b.LineRect(1).height, 2.5f * static_cast<float>(b.LineHeight()));
  EXPECT_EQ(b.LineRect(2).y, static_cast<float>(Truncate(b.LineRect(1).height)));
  // The text and rectangle are unchanged here, so the new scroll bar setting alone must make the
  // buffer drop its wrapped measurements.
  b.Layout(m, {2, 3, 100, 105}, kScrollBarBoth);
  EXPECT_GT(b.LineRect(1).width, 100.0f);
  EXPECT_EQ(b.LineRect(1).height, static_cast<float>(b.LineHeight()));
}

TEST_F(GdiplusLayout, AnotherFontMeasuresAgain) {
  UiTextBuffer b;
  b.SetText("abc\r\n" + kZhongWen, true, kEditNormal, "*");
  GdiplusLineMeasurer small = Measurer();
  b.Layout(small, {2, 3, 186, 105}, kScrollBarBoth);
  const int smallHeight = b.LineHeight();
  const float smallWidth = b.LineRect(1).width;
  FontPtr big(CreateFontByName(GetFontFamilyName(DefaultFont()), 24.0f, 0));
  ASSERT_TRUE(big);
  GdiplusLineMeasurer large = Measurer(big.get());
  b.Layout(large, {2, 3, 186, 105}, kScrollBarBoth);
  // No text changed, yet both lines must be measured again: sizes kept from the previous layout
  // hold for one font only.
  EXPECT_EQ(b.LinesMeasuredByLastLayout(), 2);
  EXPECT_GT(b.LineHeight(), smallHeight + 6);
  EXPECT_GT(b.LineRect(1).width, smallWidth);
}

TEST_F(GdiplusLayout, ChangedLinesOnlyGiveTheSameLayoutAsEveryLine) {
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += (i ? "\r\n" : "") + std::to_string(i) + " " + kZhongWen + " mixed " + kZhongWen;
  UiTextBuffer fast, full;
  fast.SetText(text, true, kEditNormal, "*");
  full.SetText(text, true, kEditNormal, "*");
  full.MeasureEveryLine(true);
  GdiplusLineMeasurer m = Measurer();
  const RectF rect{2, 3, 186, 105};
  // This first layout measures the whole text, so the counts checked in the loop cover just the
  // lines touched by an edit.
  fast.Layout(m, rect, kScrollBarBoth);
  // The fixed seed makes a failing step repeatable.
  std::mt19937 random(936);
  const std::string pieces[] = {"x", kZhongWen, "\r\n", " ", "ab\r\ncd"};
  for (int step = 0; step < 40; ++step) {
    // Positions count from 1, and Length() + 1 is the place after the last character, so edits at
    // the very end are drawn too.
    const int a = 1 + static_cast<int>(random() % static_cast<unsigned>(fast.Length() + 1));
    if (step % 3 == 2) {
      // The range spans 0 to 5 positions and is cut off at the end of the text, so it may be
      // empty.
      const int b = std::min(fast.Length() + 1, a + static_cast<int>(random() % 6));
      fast.DeleteRange(a, b, true);
      full.DeleteRange(a, b, true);
    } else {
      const std::string& piece = pieces[random() % 5];
      fast.Insert(a, piece, true);
      full.Insert(a, piece, true);
    }
    fast.Layout(m, rect, kScrollBarBoth);
    full.Layout(m, rect, kScrollBarBoth);
    ASSERT_EQ(fast.GetText(), full.GetText());
    // Inserting "ab\r\ncd" inside a line leaves two changed lines, so the bound of 3 holds however
    // long the text is.
    EXPECT_LE(fast.LinesMeasuredByLastLayout(), 3) << step;
    for (int line = 1; line <= full.LineCount(); ++line)
      ASSERT_EQ(fast.LineRect(line), full.LineRect(line)) << "step " << step << " line " << line;
    ASSERT_EQ(fast.TotalHeight(), full.TotalHeight());
    ASSERT_EQ(fast.MaxWidth(), full.MaxWidth());
  }
}

}  // namespace
}  // namespace uikit
