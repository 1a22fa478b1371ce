// UiTextButton, UiStringFormat and the paint pass on a real host window under Wine.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/controls/text_controls/auto_colour_cases.h"
#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "uikit/controls/paint_pass.h"
#include "uikit/controls/ui_string_format.h"
#include "uikit/controls/ui_text_button.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {
namespace {

using testsupport::Alpha;
using testsupport::Capture;
using testsupport::KitHost;
using testsupport::Picture;
using testsupport::Pixel;
using testsupport::PumpFor;
using testsupport::PumpUntil;
using testsupport::Red;
using testsupport::SolidPng;

// Records every paint (PaintBackground runs once per Paint) and the laid-out rects; can paint
// with no skin so that only caption and image remain.
class ProbeButton : public UiTextButton {
 public:
  int PaintBackground(PaintContext& context, int state) override {
    ++paints;
    return noSkin ? 1 : UiTextButton::PaintBackground(context, state);
  }
  int AdjustLayout(PaintContext& context, int state, RectF& text, RectF& image) override {
    textRect = text;
    imageRect = image;
    return UiTextButton::AdjustLayout(context, state, text, image);
  }
  int paints = 0;
  bool noSkin = false;
  RectF textRect, imageRect;
};

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;

// Ink of `text` drawn with a format into (10, 10, width, 60) of a transparent surface.
testsupport::Picture DrawnWith(const UiStringFormat& format, const wchar_t* text, float width) {
  testsupport::Surface s(300, 80);
  Gdiplus::GpSolidFill* brush = nullptr;
  gdip::GdipCreateSolidFill(0xFF000000, &brush);
  BrushPtr owner(brush);
  const Gdiplus::RectF rect{10, 10, width, 60};
  gdip::GdipDrawString(s.graphics.get(), text, -1, DefaultFont(), &rect, format.Handle(), brush);
  return Capture(s.bitmap.get());
}

// Columns [first, last] and rows [first, last] with ink.
struct Extent {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};
Extent InkOf(const testsupport::Picture& p) {
  Extent e;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (Alpha(p.at(x, y)) > 60) {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x);
        e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
      }
  return e;
}

TEST(UiStringFormat, ItsPropertiesChangeHowTextIsLaidOut) {
  testsupport::EnsureKit();
  const wchar_t* words = L"Hold Hold Hold Hold";
  UiStringFormat format;
  ASSERT_TRUE(format.Create(0));
  // Wrapping in a narrow rect, one line with NoWrap.
  const Extent wrapped = InkOf(DrawnWith(format, words, 60));
  format.Flags(Gdiplus::StringFormatFlagsNoWrap);
  const Extent oneLine = InkOf(DrawnWith(format, words, 280));
  EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (oneLine.bottom - oneLine.top));
  // Centred and far alignment move the line right.
  const Extent nearText = InkOf(DrawnWith(format, L"Hold", 280));
  format.Align(Gdiplus::StringAlignmentCenter);
  const Extent centred = InkOf(DrawnWith(format, L"Hold", 280));
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 10 + 140, 2);
  format.Align(Gdiplus::StringAlignmentFar);
  EXPECT_NEAR(InkOf(DrawnWith(format, L"Hold", 280)).right, 10 + 280, 5);
  format.Align(Gdiplus::StringAlignmentNear);
  // The hotkey prefix: shown, the ampersand goes and its letter is underlined.
  const Extent literal = InkOf(DrawnWith(format, L"&Hold", 280));
  format.HotkeyPrefix(Gdiplus::HotkeyPrefixShow);
  const Extent keyed = InkOf(DrawnWith(format, L"&Hold", 280));
  EXPECT_LT(keyed.right - keyed.left, literal.right - literal.left - 4);
  EXPECT_GT(keyed.bottom, nearText.bottom);
  // Trimming with an ellipsis keeps a long line inside its rect.
  format.Trimming(Gdiplus::StringTrimmingEllipsisCharacter);
  EXPECT_LE(InkOf(DrawnWith(format, words, 70)).right, 10 + 70);
  // Creating again while owning replaces the handle: the new format wraps again.
  ASSERT_TRUE(format.Create(0));
  const Extent again = InkOf(DrawnWith(format, words, 60));
  EXPECT_EQ(again.bottom - again.top, wrapped.bottom - wrapped.top);
}

TEST(UiStringFormat, NotOwningLeavesTheHandleAlive) {
  testsupport::EnsureKit();
  Gdiplus::GpStringFormat* handle = nullptr;
  {
    UiStringFormat format;
    ASSERT_TRUE(format.Create(0x1000, 0, false));
    handle = format.Handle();
  }
  INT flags = 0;
  EXPECT_EQ(gdip::GdipGetStringFormatFlags(handle, &flags), Gdiplus::Ok);
  EXPECT_EQ(flags, 0x1000);
  gdip::GdipDeleteStringFormat(handle);
}

TEST(UiTextButton, CreateMakesAButtonOfKind2WithItsDefaults) {
  KitHost host;
  UiTextButton button;
  ASSERT_EQ(button.Create(host.hwnd, 10, 10, 80, 28, "OK"), &button);
  EXPECT_EQ(button.Kind(), kKindTextButton);
  EXPECT_TRUE(button.TabStop());
  EXPECT_EQ(button.AnimationInterval(), 60);
  EXPECT_EQ(button.AnimationFrames(), 0);
  EXPECT_EQ(button.Font(), DefaultFont());
  EXPECT_EQ(button.TextColour(), 0xD2000000u);
  EXPECT_EQ(button.Text(), "OK");
  UiStringFormat view;  // read the format through GDI+ directly
  INT flags = 0, prefix = 0;
  gdip::GdipGetStringFormatFlags(button.StringFormat(), &flags);
  gdip::GdipGetStringFormatHotkeyPrefix(button.StringFormat(), &prefix);
  EXPECT_EQ(flags, 0x1000);
  EXPECT_EQ(prefix, 1);
  // The host's corner mode (7 by default) makes it rounded.
  EXPECT_TRUE(button.Rounded());
  // Created and painted: the skin is on the surface.
  EXPECT_GT(Capture(button.Surface()).CountOpaque(), 100);
}

TEST(UiTextButton, AccessKeyIsRegisteredOnCreateAndOnlyOnChange) {
  KitHost host;
  host.RecordAccessKeys();
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 80, 28, "&Open"), nullptr);
  const auto self = reinterpret_cast<WPARAM>(&button);
  ASSERT_EQ(host.accessKeys().size(), 1u);
  EXPECT_EQ(host.accessKeys()[0], std::make_pair(self, LPARAM{'O'}));
  // The host answers the key with a click.
  int clicks = 0;
  button.AttachEvent(kEventClick, [&](const EventCall&) { ++clicks; });
  SendMessageW(host.hwnd, WM_SYSCHAR, 'O', 0);
  EXPECT_EQ(clicks, 1);

  const int paints = button.paints;
  EXPECT_EQ(button.Text("&Open"), "&Open");
  EXPECT_EQ(button.paints, paints) << "same text repainted";
  EXPECT_EQ(host.accessKeys().size(), 1u) << "same text re-registered its key";

  struct Case {
    const char* text;
    LPARAM code;
  } cases[] = {{"&&x", '&'}, {"Save &as", 'a'}, {"Plain", 0}, {"", 0}};
  for (const auto& c : cases) {
    const int before = button.paints;
    button.Text(c.text);
    EXPECT_EQ(button.paints, before + 1) << c.text;
    EXPECT_EQ(host.accessKeys().back(), std::make_pair(self, c.code)) << c.text;
  }
  EXPECT_EQ(host.accessKeys().size(), 5u);
}

TEST(UiTextButton, FontSizeReadsTruncatedPixels) {
  KitHost host;
  UiTextButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 80, 28, "Size"), nullptr);
  EXPECT_EQ(button.FontSize(), 12);
  Gdiplus::GpFontFamily* family = nullptr;
  ASSERT_EQ(gdip::GdipCreateFontFamilyFromName(L"宋体", nullptr, &family), Gdiplus::Ok);
  Gdiplus::GpFont* font = nullptr;
  ASSERT_EQ(gdip::GdipCreateFont(family, 12.7f, 0, Gdiplus::UnitPixel, &font), Gdiplus::Ok);
  gdip::GdipDeleteFontFamily(family);
  EXPECT_EQ(button.Font(font), font);  // the button owns it now
  EXPECT_EQ(button.FontSize(), 12);
  // The caption follows: larger, then bold at the same size.
  ProbeButton probe;
  probe.noSkin = true;
  ASSERT_NE(probe.Create(host.hwnd, 10, 50, 200, 40, "Size"), nullptr);
  const Extent small = InkOf(Capture(probe.Surface()));
  probe.FontSize(20);
  const Extent large = InkOf(Capture(probe.Surface()));
  EXPECT_GT(large.bottom - large.top, (small.bottom - small.top) * 3 / 2);
  const int regularInk = Capture(probe.Surface()).CountOpaque(60);
  probe.FontStyle(Gdiplus::FontStyleBold);
  EXPECT_EQ(probe.FontSize(), 20) << "style change kept the size";
  EXPECT_GT(Capture(probe.Surface()).CountOpaque(60), regularInk * 6 / 5) << "not bold";
  EXPECT_EQ(probe.FontFamily(), GetFontFamilyName(DefaultFont()));
}

TEST(UiTextButton, PressedStateDrawsCaptionAndImageOnePixelLowerAndRight) {
  KitHost host;
  ProbeButton button;
  button.noSkin = true;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 90, 30, "Ab"), nullptr);
  button.Image(SolidPng(6, 6, kOpaqueRed));

  button.Paint(kStateNormal);
  const Picture normal = Capture(button.Surface());
  const RectF normalImage = button.imageRect;
  button.Paint(kStatePressed);
  const Picture pressed = Capture(button.Surface());
  EXPECT_EQ(button.imageRect.x, normalImage.x + 1);
  EXPECT_EQ(button.imageRect.y, normalImage.y + 1);

  ASSERT_GT(normal.CountOpaque(), 40) << "caption and image were drawn";
  const int ix = static_cast<int>(normalImage.x), iy = static_cast<int>(normalImage.y);
  EXPECT_EQ(normal.at(ix, iy), kOpaqueRed);
  EXPECT_EQ(pressed.at(ix + 1, iy + 1), kOpaqueRed);
  EXPECT_EQ(Alpha(pressed.at(ix, iy)), 0);
  int differences = 0;
  for (int y = 1; y < normal.height - 3; ++y)
    for (int x = 1; x < normal.width - 3; ++x)
      differences += normal.at(x, y) != pressed.at(x + 1, y + 1) ? 1 : 0;
  EXPECT_EQ(differences, 0);
}

TEST(UiTextButton, EmptyCaptionStillPlacesItsImage) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 40, 20, ""), nullptr);
  button.Image(SolidPng(6, 6, kOpaqueRed));
  // Layout 0 with no text: (40 - 6) / 2 = 17, (20 - 6) / 2 = 7.
  EXPECT_EQ(button.imageRect, (RectF{17, 7, 6, 6}));
  EXPECT_EQ(Pixel(button.Surface(), 17, 7), kOpaqueRed);
  EXPECT_EQ(Pixel(button.Surface(), 22, 12), kOpaqueRed);
  EXPECT_NE(Pixel(button.Surface(), 16, 7), kOpaqueRed);
  EXPECT_NE(Pixel(button.Surface(), 23, 7), kOpaqueRed);
}

TEST(UiTextButton, DefaultSkinBottomLineFollowsTheStateTable) {
  KitHost host;
  UiTextButton button;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 60, 24, ""), nullptr);
  struct Case {
    int state;
    int alpha;  // A5 of the state's table: the last row holds only the bottom line
  } cases[] = {
      {kStateNormal, 0x19}, {kStateHover, 0x1E}, {kStatePressed, 0x0A}, {kStateFocused, 0x19}};
  for (const auto& c : cases) {
    button.Paint(c.state);
    const std::uint32_t p = Pixel(button.Surface(), 30, 23);
    EXPECT_NEAR(Alpha(p), c.alpha, 2) << "state " << c.state;
    EXPECT_EQ(p & 0xFFFFFF, 0u) << "black line";
    // Above it the fill (0xECECEC at 0xCC) with the window-colour gradient.
    EXPECT_GE(Alpha(Pixel(button.Surface(), 30, 12)), 0xCC);
  }
}

// Red of a pixel premultiplied by its alpha, 0..1.
double PremultipliedRed(std::uint32_t argb) {
  return Red(argb) / 255.0 * Alpha(argb) / 255.0;
}

TEST(UiTextButton, SkinAlphasFollowTheStateTables) {
  // A blue window colour over the grey fill: how blue a pixel is tells the gradient's alpha.
  KitHost host(200, 100, 0xFF0000);
  UiTextButton button;
  TextButtonOptions square;
  square.rounded = false;
  ASSERT_NE(button.Create(host.hwnd, 10, 10, 60, 24, "", square), nullptr);
  struct Case {
    int state;
    int top, bottom;   // gradient alphas at the top and the bottom of the skin
    int outer, inner;  // alphas of the black outer and the white inner border
  } cases[] = {{kStateNormal, 0x00, 0x66, 0x50, 0x33},
               {kStateHover, 0x15, 0x99, 0x46, 0x33},
               {kStatePressed, 0x99, 0x15, 0x46, 0x33},
               {kStateFocused, 0x33, 0x99, 0x50, 0x3D}};
  // The gradient spans the skin rect, the paint rect one row shorter; rows 2 and 20 lie inside
  // both borders.
  constexpr float kSkinHeight = 23;
  for (const auto& c : cases) {
    button.Paint(c.state);
    const Picture p = Capture(button.Surface());
    for (int row : {2, 20}) {
      const std::uint32_t px = p.at(30, row);
      // Blue over the fill: blue - red = alpha of the blue * 255, over the pixel's own alpha.
      const double alpha = Alpha(px) / 255.0;
      const double seen = (testsupport::Blue(px) - Red(px)) / 255.0 * alpha;
      const double f = (row + 0.5) / kSkinHeight;
      const double expected = (c.top + (c.bottom - c.top) * f) / 255.0;
      EXPECT_NEAR(seen, expected, 0.03) << "state " << c.state << " row " << row;
    }
    // Near the top of the normal skin the gradient is almost clear: the fill's alpha 0xCC shows.
    if (c.state == kStateNormal) {
      EXPECT_NEAR(Alpha(p.at(30, 2)), 0xCC, 6);
    }
    // The borders on the left edge, against the skin beside them in the same row: black over it
    // keeps 1 - alpha of its red, white over it adds alpha of what red is missing.
    const double under = PremultipliedRed(p.at(3, 12));
    const double outer = 1 - PremultipliedRed(p.at(0, 12)) / under;
    const double inner = (PremultipliedRed(p.at(1, 12)) - under) / (1 - under);
    EXPECT_NEAR(outer, c.outer / 255.0, 0.03) << "outer border, state " << c.state;
    EXPECT_NEAR(inner, c.inner / 255.0, 0.03) << "inner border, state " << c.state;
  }
}

TEST(UiTextButton, AutomaticTextColourFollowsTheBackground) {
  for (const AutoColourCase& c : kAutoColourCases) {
    KitHost host(200, 100, c.skin);
    ProbeButton button;
    button.noSkin = true;
    TextButtonOptions options;
    options.fontSize = 16;
    ASSERT_NE(button.Create(host.hwnd, 10, 10, 150, 30, "MMMM", options), nullptr);
    button.AutoTextColour(true);  // the back buffer holds the skin under the button by now
    const Picture p = Capture(button.Surface());
    const std::uint32_t colour = testsupport::StrongestPixel(p);
    ASSERT_GT(Alpha(colour), 100);
    EXPECT_LE(Alpha(colour), 210) << "the text colour's alpha is kept";
    EXPECT_EQ(Red(colour), c.expectedChannel) << std::hex << c.skin;
    EXPECT_EQ(testsupport::Blue(colour), c.expectedChannel) << std::hex << c.skin;
  }
}

TEST(UiTextButton, RoundedSkinClipsItsCornersSquareSkinDoesNot) {
  KitHost host;
  UiTextButton rounded, square;
  TextButtonOptions roundedOptions, squareOptions;
  roundedOptions.rounded = true;
  squareOptions.rounded = false;
  ASSERT_NE(rounded.Create(host.hwnd, 10, 10, 60, 24, "", roundedOptions), nullptr);
  ASSERT_NE(square.Create(host.hwnd, 10, 40, 60, 24, "", squareOptions), nullptr);
  const Picture r = Capture(rounded.Surface());
  const Picture s = Capture(square.Surface());
  // Square: the outer border (black at 0x50) covers the corner pixel.
  EXPECT_GE(Alpha(s.at(0, 0)), 0x50);
  // Rounded: the corner lies outside the 4-pixel clip and the 3-pixel rounded outline.
  EXPECT_LT(Alpha(r.at(0, 0)), 0x30);
  EXPECT_LT(Alpha(r.at(59, 0)), 0x30);
  // Both have the outer border along the straight part of the left edge.
  EXPECT_GE(Alpha(r.at(0, 12)), 0x40);
  EXPECT_GE(Alpha(s.at(0, 12)), 0x40);
  // The inner border is white: one pixel in from the edge the colour is lighter than the fill
  // seen two pixels in.
  EXPECT_GT(testsupport::Green(s.at(1, 12)), testsupport::Green(s.at(3, 12)) - 1);
}

TEST(UiTextButton, MouseStatesAnimateInFourFramesClicksChangeAtOnce) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 20, 20, 80, 28, "Go"), nullptr);
  int starts = 0, dones = 0, transitions = 0, clicks = 0;
  button.AttachEvent(kEventAnimationStart, [&](const EventCall&) { ++starts; });
  button.AttachEvent(kEventAnimationDone, [&](const EventCall&) { ++dones; });
  button.AttachEvent(kEventPaintTransition, [&](const EventCall&) { ++transitions; });
  button.AttachEvent(kEventClick, [&](const EventCall&) { ++clicks; });

  SendMessageW(host.hwnd, WM_MOUSEMOVE, 0, testsupport::Point(40, 30));
  EXPECT_EQ(button.State(), kStateHover);
  EXPECT_EQ(button.AnimationFrames(), 4);
  EXPECT_EQ(starts, 1);
  EXPECT_NE(button.Snapshot(), nullptr) << "the transition starts from the old picture";
  ASSERT_TRUE(PumpUntil([&] { return dones == 1; }, 2000));
  EXPECT_EQ(button.AnimationFrames(), 0);
  EXPECT_EQ(button.AnimationFrame(), 0);
  EXPECT_GE(transitions, 3) << "frames 1 to 3 composed with the transition";

  SendMessageW(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, testsupport::Point(40, 30));
  EXPECT_EQ(button.State(), kStatePressed);
  EXPECT_EQ(starts, 1) << "a press is not animated";
  SendMessageW(host.hwnd, WM_LBUTTONUP, 0, testsupport::Point(40, 30));
  EXPECT_EQ(button.State(), kStateHover);
  PumpFor(30);
  EXPECT_EQ(clicks, 1);

  SendMessageW(host.hwnd, WM_MOUSEMOVE, 0, testsupport::Point(200, 150));
  EXPECT_EQ(button.State(), kStateNormal);
  EXPECT_EQ(starts, 2) << "leaving animates";
  ASSERT_TRUE(PumpUntil([&] { return dones == 2; }, 2000));
}

TEST(UiTextButton, FocusRectangleOnlyWhenFocused) {
  KitHost host;
  ProbeButton button;
  button.noSkin = true;
  ASSERT_NE(button.Create(host.hwnd, 20, 20, 80, 28, ""), nullptr);
  EXPECT_EQ(Capture(button.Surface()).CountOpaque(), 0);
  host.window.SetFocusElement(&button, true);
  PumpFor(20);
  ASSERT_EQ(host.window.Focused(), &button);
  EXPECT_EQ(button.State(), kStateFocused);
  const Picture focused = Capture(button.Surface());
  // Dashed rectangle at (2, 2, 76, 25): top row y 2, left column x 2, right column x 2 + 75.
  int top = 0, left = 0, outside = 0;
  for (int x = 0; x < focused.width; ++x) top += Alpha(focused.at(x, 2)) > 0 ? 1 : 0;
  for (int y = 0; y < focused.height; ++y) left += Alpha(focused.at(2, y)) > 0 ? 1 : 0;
  for (int x = 0; x < focused.width; ++x) outside += Alpha(focused.at(x, 1)) > 0 ? 1 : 0;
  EXPECT_GT(top, 30);
  EXPECT_GT(left, 10);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(Alpha(focused.at(77, 10)) + Alpha(focused.at(77, 11)) + Alpha(focused.at(77, 12)), 0);
  EXPECT_EQ(Alpha(focused.at(78, 10)) + Alpha(focused.at(78, 11)), 0);
}

TEST(PaintPass, WithoutHostNothingIsPainted) {
  testsupport::EnsureKit();
  UiTextButton loose;  // never created: no host window, no host
  PaintContext context;
  EXPECT_FALSE(BeginPaintPass(&loose, context));
  EXPECT_FALSE(BeginPaintPass(nullptr, context));
  loose.Paint(kStateNormal);  // must not crash
}

TEST(PaintPass, ClearingPassRecomposesTheHostAtOnce) {
  KitHost host(200, 100, 0xFFFFFF);
  ProbeButton button;
  button.noSkin = true;
  ASSERT_NE(button.Create(host.hwnd, 20, 20, 40, 20, ""), nullptr);
  const std::uint32_t before = host.BackPixel(30, 27);
  button.Image(SolidPng(40, 20, kOpaqueRed));  // image layout 0 covers the middle
  // The repaint reached the back buffer synchronously through 0x2810.
  const std::uint32_t after =
      host.BackPixel(int(20 + button.imageRect.x + 2), int(20 + button.imageRect.y + 2));
  EXPECT_NE(before, after);
  EXPECT_EQ(Red(after), 255);
  EXPECT_EQ(after & 0xFFFF, 0u);
  // A pass without clearing leaves the old pixels under what it draws.
  button.Image({});
  button.Paint(std::nullopt, false);
  EXPECT_EQ(Capture(button.Surface()).CountOpaque(), 0) << "cleared by the previous pass";
}

TEST(PaintPass, AnimatedPassKeepsASnapshotAndStartsTheTimer) {
  KitHost host;
  ProbeButton button;
  ASSERT_NE(button.Create(host.hwnd, 20, 20, 40, 20, ""), nullptr);
  int starts = 0, dones = 0;
  button.AttachEvent(kEventAnimationStart, [&](const EventCall&) { ++starts; });
  button.AttachEvent(kEventAnimationDone, [&](const EventCall&) { ++dones; });
  button.AnimationFrames(3, 20);
  button.Paint(kStateHover);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(button.AnimationFrame(), 0);
  ASSERT_NE(button.Snapshot(), nullptr);
  // The snapshot is the picture before the pass: the normal state's bottom line.
  EXPECT_NEAR(Alpha(Pixel(button.Snapshot(), 20, 19)), 0x19, 2);
  EXPECT_TRUE(PumpUntil([&] { return dones == 1; }, 2000));
  EXPECT_EQ(button.Snapshot(), nullptr);
  // Hidden elements are painted but start nothing.
  button.Visible(false);
  button.Paint(kStateNormal);
  EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace uikit
