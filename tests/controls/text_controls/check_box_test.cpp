// UiCheckBox and its glyph strip on a real host window under Wine.
#include <gtest/gtest.h>

#include "resources/embedded.h"
#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "uikit/controls/ui_check_box.h"
#include "uikit/core/images.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {
namespace {

using testsupport::Alpha;
using testsupport::Capture;
using testsupport::ComposeAlike;
using testsupport::KitHost;
using testsupport::Picture;
using testsupport::PumpFor;
using testsupport::PumpUntil;

// Counts background paints and passes them on unchanged, which lets a test tell a real repaint
// from a setter that did nothing.
class ProbeCheckBox : public UiCheckBox {
 public:
  int PaintBackground(PaintContext& context, int state) override {
    ++paints;
    return UiCheckBox::PaintBackground(context, state);
  }
  int paints = 0;
};

TEST(CheckGlyphStrip, IsAPngWithoutSignatureOf68By17) {
  testsupport::EnsureKit();
  const auto bytes = embedded::CheckGlyphs();
  // The comparison below reads 16 bytes from the start of the data, so a shorter resource has to
  // stop the test here.
  ASSERT_GT(bytes.size(), 16u);
  // Starts with the IHDR chunk: length 13, "IHDR", width 68, height 17.
  const std::uint8_t head[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 68, 0, 0, 0, 17};
  EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes.begin()));
  EXPECT_EQ(LoadImageFromMemory(bytes, false), nullptr) << "decodes only with the signature";
  GdipBitmapPtr strip = LoadImageFromMemory(bytes, true);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(ImageWidth(strip.get()), 68);
  EXPECT_EQ(ImageHeight(strip.get()), 17);
  // Four different pictures; each has an opaque box and transparent corners.
  const Picture p = Capture(strip.get());
  // The strip is four 17-pixel glyphs side by side, at columns 0, 17, 34 and 51. Corners may hold
  // faint edge pixels, hence a bound of 64 instead of 0.
  for (int column = 0; column < 68; column += 17) {
    EXPECT_EQ(Alpha(p.at(column + 8, 8)), 255) << column;
    EXPECT_LT(Alpha(p.at(column, 0)), 64) << column;
  }
  // The pairs compared are unchecked normal with hover, checked normal with hover, and unchecked
  // with checked, each at a point where the two glyphs differ.
  EXPECT_NE(p.at(8, 8), p.at(17 + 8, 8));
  EXPECT_NE(p.at(34 + 8, 3), p.at(51 + 8, 3));
  EXPECT_NE(p.at(4, 8), p.at(34 + 4, 8));
}

TEST(UiCheckBox, IsKind10WithTheSharedStripAndAGlyphAtFiveFour) {
  KitHost host;
  ProbeCheckBox box;
  ASSERT_NE(box.Create(host.hwnd, 10, 10, 130, 26, "添加桌面快捷方式"), nullptr);
  EXPECT_EQ(box.Kind(), kKindCheckBox);
  // The strip is reached through the class, not the box, and is asked for only after Create
  // because the first check box decodes it.
  ASSERT_NE(UiCheckBox::GlyphStrip(), nullptr);
  EXPECT_FALSE(box.Checked());
  const Picture strip = Capture(UiCheckBox::GlyphStrip());
  // The column is 34 when checked plus 17 for hover or pressed. Focused uses the normal glyph:
  // checked and focused gives 34 + 0.
  struct Case {
    bool checked;
    int state;
    int column;
  } cases[] = {{false, kStateNormal, 0},
               {false, kStateHover, 17},
               {true, kStateNormal, 34},
               {true, kStateFocused, 34},
               {true, kStatePressed, 51}};
  for (const auto& c : cases) {
    box.Checked(c.checked);
    box.Paint(c.state);
    const Picture p = Capture(box.Surface());
    int mismatches = 0;
    // The glyph's top-left pixel is at (5, 4) of the box, so it ends at column 21.
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 17; ++x)
        mismatches += ComposeAlike(p.at(5 + x, 4 + y), strip.at(c.column + x, y), 2) ? 0 : 1;
    EXPECT_EQ(mismatches, 0) << "column " << c.column;
    // Transparent background; the caption begins at x 24, right after the glyph box.
    EXPECT_EQ(Alpha(p.at(1, 1)), 0);
    // Columns 22 and 23 separate glyph and caption. Alpha is never negative, so a sum of 0 means
    // that both are fully transparent in every row.
    int gap = 0, caption = 0;
    for (int y = 0; y < p.height; ++y) {
      gap += Alpha(p.at(22, y)) + Alpha(p.at(23, y));
      for (int x = 24; x < p.width; ++x) caption += Alpha(p.at(x, y)) > 0 ? 1 : 0;
    }
    EXPECT_EQ(gap, 0);
    EXPECT_GT(caption, 40);
  }
}

TEST(UiCheckBox, LowBoxesCentreTheGlyphInTheirGlyphBoxAndClipIt) {
  KitHost host;
  // The glyph box is (4, 4, 20, height - 8); the 17-pixel glyph is centred in it, halves rounded
  // up, so it starts above the box and only its middle rows show.
  struct Case {
    int height;
    // Rows follow 4 - (17 - (height - 8)) / 2, with the half rounded up. Height 20 leaves a box of
    // 12: 5 / 2 = 2.5 becomes 3, so the glyph starts at row 1. Height 24 leaves 16: 0.5 becomes 1,
    // giving row 3.
    int glyphTop;
  } cases[] = {{20, 1}, {21, 2}, {22, 2}, {24, 3}};
  for (const auto& c : cases) {
    ProbeCheckBox box;
    // The caption is empty so that any ink found must belong to the glyph.
    ASSERT_NE(box.Create(host.hwnd, 10, 10, 130, c.height, ""), nullptr);
    ASSERT_NE(UiCheckBox::GlyphStrip(), nullptr);  // decoded by the first check box
    const Picture strip = Capture(UiCheckBox::GlyphStrip());
    box.Checked(true);
    const Picture p = Capture(box.Surface());
    const int boxBottom = c.height - 4;  // exclusive
    int mismatches = 0, outside = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < 24; ++x) {
        const bool inBox = x >= 4 && y >= 4 && y < boxBottom;
        // Position within the glyph. At height 20 the visible rows 4 to 15 show glyph rows 3 to
        // 14; the rest is clipped.
        const int gx = x - 5, gy = y - c.glyphTop;
        const bool onGlyph = gx >= 0 && gx < 17 && gy >= 0 && gy < 17;
        if (inBox && onGlyph) {
          mismatches += ComposeAlike(p.at(x, y), strip.at(34 + gx, gy), 2) ? 0 : 1;
        } else {
          // Also covers points inside the glyph box but off the glyph, such as column 4, which
          // must stay transparent as well.
          outside += Alpha(p.at(x, y)) > 0 ? 1 : 0;
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << "height " << c.height;
    EXPECT_EQ(outside, 0) << "glyph outside its box, height " << c.height;
  }
}

TEST(UiCheckBox, PressedLooksExactlyLikeHover) {
  KitHost host;
  ProbeCheckBox box;
  ASSERT_NE(box.Create(host.hwnd, 10, 10, 130, 26, "添加桌面快捷方式"), nullptr);
  for (bool checked : {false, true}) {
    box.Checked(checked);
    box.Paint(kStateHover);
    const Picture hover = Capture(box.Surface());
    box.Paint(kStatePressed);
    const Picture pressed = Capture(box.Surface());
    box.Paint(kStateNormal);
    const Picture normal = Capture(box.Surface());
    // Whole pictures are compared, so this also proves that the caption does not move when
    // pressed. The next check makes sure hover is a look of its own.
    EXPECT_EQ(pressed.argb, hover.argb) << "checked " << checked;
    EXPECT_NE(normal.argb, hover.argb) << "checked " << checked;
  }
}

TEST(UiCheckBox, SameValueDoesNotRepaint) {
  KitHost host;
  ProbeCheckBox box;
  ASSERT_NE(box.Create(host.hwnd, 10, 10, 130, 26, "x"), nullptr);
  int paints = box.paints;
  // The setter returns the value now held. A new box is unchecked, so false changes nothing.
  EXPECT_FALSE(box.Checked(false));
  EXPECT_EQ(box.paints, paints);
  EXPECT_TRUE(box.Checked(true));
  EXPECT_EQ(box.paints, paints + 1);
  EXPECT_TRUE(box.Checked(true));
  EXPECT_EQ(box.paints, paints + 1);
}

TEST(UiCheckBox, ClickTogglesAndASecondClickTogglesBack) {
  KitHost host;
  ProbeCheckBox box;
  ASSERT_NE(box.Create(host.hwnd, 10, 10, 130, 26, "添加桌面快捷方式"), nullptr);
  int clicks = 0;
  box.AttachEvent(kEventClick, [&](const EventCall&) { ++clicks; });
  for (int expected : {1, 0, 1}) {
    // The target is fixed before the messages go out, and the click is then awaited, since its
    // event may arrive only while messages are pumped.
    const int want = clicks + 1;
    SendMessageW(host.hwnd, WM_MOUSEMOVE, 0, testsupport::Point(30, 20));
    SendMessageW(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, testsupport::Point(30, 20));
    SendMessageW(host.hwnd, WM_LBUTTONUP, 0, testsupport::Point(30, 20));
    ASSERT_TRUE(PumpUntil([&] { return clicks == want; }, 1000));
    EXPECT_EQ(box.Checked(), expected != 0);
  }
  // Keyboard: Space on the focused box clicks it too.
  host.window.SetFocusElement(&box, true);
  // The third mouse click left the box checked, so one press of Space has to end in unchecked.
  const int want = clicks + 1;
  SendMessageW(host.hwnd, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageW(host.hwnd, WM_KEYUP, VK_SPACE, 0);
  PumpUntil([&] { return clicks == want; }, 1000);
  EXPECT_EQ(clicks, want);
  EXPECT_FALSE(box.Checked());
}

// Columns where the focused picture differs from the unfocused one: the focus rectangle.
std::pair<int, int> FocusColumns(ProbeCheckBox& box, KitHost& host) {
  // Focus is cleared and the normal state painted first, so both pictures share glyph and caption
  // and differ only by the focus rectangle. The result is {-1, -1} if nothing differs.
  host.window.SetFocusElement(nullptr, false);
  PumpFor(10);
  box.Paint(kStateNormal);
  const Picture plain = Capture(box.Surface());
  host.window.SetFocusElement(&box, true);
  PumpFor(10);
  EXPECT_EQ(box.State(), kStateFocused);
  const Picture focused = Capture(box.Surface());
  int first = -1, last = -1;
  // Walking column by column makes the first difference the leftmost one and the latest the
  // rightmost.
  for (int x = 0; x < plain.width; ++x)
    for (int y = 0; y < plain.height; ++y)
      if (plain.at(x, y) != focused.at(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}

TEST(UiCheckBox, FocusRectangleAroundTheCaptionStopsTwoPixelsBeforeTheEdge) {
  KitHost host;
  ProbeCheckBox shortBox, longBox;
  ASSERT_NE(shortBox.Create(host.hwnd, 10, 10, 130, 26, "ab"), nullptr);
  ASSERT_NE(longBox.Create(host.hwnd, 10, 50, 130, 26,
                           "添加桌面快捷方式添加桌面快捷方式添加桌面快捷方式"),
            nullptr);
  auto [shortFirst, shortLast] = FocusColumns(shortBox, host);
  EXPECT_EQ(shortFirst, 22) << "caption left 24 moved out by 2";
  // A short caption ends well before the edge, so its rectangle is not cut; the long one below
  // reaches the limit of 130 - 2 = 128, which is exclusive.
  EXPECT_LT(shortLast, 130 - 8);
  auto [longFirst, longLast] = FocusColumns(longBox, host);
  EXPECT_EQ(longFirst, 22);
  EXPECT_EQ(longLast, 130 - 3) << "rect ends at width - 2: last drawn column width - 3";
}

}  // namespace
}  // namespace uikit
