// UiEdit on a real (hidden) host window: text area and row, scroll bars and the corner, the caret
// and its blink through a test clock, selection, password display, scrolling, colours, text
// events and the events it leaves to the host. Checked on the pixels of its surface and of the
// host's back buffer.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "tests/text/test_timers.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/text/ui_edit.h"

namespace uikit {
namespace {

using testsupport::Alpha;
using testsupport::Blue;
using testsupport::Capture;
using testsupport::Green;
using testsupport::Picture;
using testsupport::Red;

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
const std::string kZhong = "\xD6\xD0";  // 中 in code page 936

bool Dark(std::uint32_t argb) {
  return Alpha(argb) > 128 && Red(argb) < 100 && Green(argb) < 100 && Blue(argb) < 100;
}
bool White(std::uint32_t argb) {
  return Red(argb) > 245 && Green(argb) > 245 && Blue(argb) > 245;
}
// Pixels of a rectangle of the picture that satisfy `test`.
int Count(const Picture& p, int x0, int y0, int x1, int y1,
          const std::function<bool(std::uint32_t)>& test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(p.at(x, y))) ++n;
  return n;
}
// Drawn, and not the white background (the fill leaves the last row and column transparent).
bool Ink(std::uint32_t argb) {
  return Alpha(argb) > 0 && !White(argb);
}

class EditTest : public ::testing::Test {
 protected:
  static EditOptions Opaque(EditOptions o = {}) {
    o.backColour = kOpaqueWhite;
    o.borderColour = 0;
    return o;
  }
  std::uint32_t Back(int x, int y) const { return host.BackPixel(x, y); }

  texttest::TestTimers timers;
  testsupport::KitHost host{640, 400};
};

TEST_F(EditTest, SingleLineRowOfAFifteenPixelFontInATwentyFourPixelBox) {
  EditOptions o = Opaque();
  o.fontSize = 13;  // WenQuanYi Micro Hei at 13 px is 15.2 high
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 360, 24, o));
  ASSERT_GE(edit.FontHeight(), 15.0f);
  ASSERT_LT(edit.FontHeight(), 16.0f);
  // Keyboard focus draws the dashed focus frame around the text row: rows 3 to 20 (18 high).
  host.window.SetFocusElement(&edit, true);
  const Picture p = Capture(edit.Surface());
  EXPECT_EQ(Count(p, 0, 2, 360, 3, Ink), 0);
  EXPECT_GT(Count(p, 2, 3, 358, 4, Ink), 100);
  EXPECT_GT(Count(p, 2, 20, 358, 21, Ink), 100);
  EXPECT_EQ(Count(p, 0, 21, 360, 24, Ink), 0);
  EXPECT_EQ(Count(p, 3, 4, 357, 20, Ink), 0);  // nothing inside: no text
  EXPECT_EQ(edit.TextRect(), (RectF{2, 4, 356, 18}));
}

// The caret column on the back buffer: from row y0 for `height` rows at column x.
void ExpectCaret(const testsupport::KitHost& host, int x, int y0, int height) {
  for (int y = y0; y < y0 + height; ++y) EXPECT_TRUE(Dark(host.BackPixel(x, y))) << "row " << y;
  EXPECT_FALSE(Dark(host.BackPixel(x, y0 - 1)));
  EXPECT_FALSE(Dark(host.BackPixel(x, y0 + height)));
  for (int y = y0; y < y0 + height; ++y) {
    EXPECT_TRUE(White(host.BackPixel(x - 1, y))) << "left of row " << y;
    EXPECT_TRUE(White(host.BackPixel(x + 1, y))) << "right of row " << y;
  }
}

TEST_F(EditTest, CaretAtColumnZeroIsOnePixelRightOfTheTextOriginAndALineHigh) {
  UiEdit single, multi;
  ASSERT_TRUE(single.CreateEdit(host.hwnd, 20, 30, 200, 24, Opaque()));
  EditOptions mo = Opaque();
  mo.multiLine = true;
  ASSERT_TRUE(multi.CreateEdit(host.hwnd, 20, 80, 200, 100, mo));
  const int h = single.Buffer().LineHeight();
  ASSERT_GT(h, 10);
  host.window.SetFocusElement(&single, false);
  // Text origin x 2: the caret at x 3; its line runs from one below its top (2 above the text
  // rect) to one above its bottom.
  const RectF tr = single.TextRect();
  ExpectCaret(host, 20 + 3, 30 + static_cast<int>(tr.y) - 2 + 1, h - 1);
  host.window.SetFocusElement(&multi, false);
  ExpectCaret(host, 20 + 3, 80 + 3 - 2 + 1, h);  // a multi-line caret is one taller
}

TEST_F(EditTest, CaretBlinksOnlyWhileFocusedAndRestoresThePixelsUnderIt) {
  UiEdit edit, other;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 200, 24, Opaque()));
  ASSERT_TRUE(other.CreateEdit(host.hwnd, 20, 80, 200, 24, Opaque()));
  EXPECT_FALSE(timers.Running(&edit));
  const int x = 23, y = 30 + static_cast<int>(edit.CaretRect().y) + 2;
  const std::uint32_t before = Back(x, y);
  host.window.SetFocusElement(&edit, false);
  ASSERT_TRUE(timers.Running(&edit));
  EXPECT_EQ(timers.Interval(&edit), 500u);
  EXPECT_TRUE(Dark(Back(x, y)));  // shown at once
  ASSERT_TRUE(timers.Fire(&edit));
  EXPECT_EQ(Back(x, y), before);  // hidden: the saved pixels are back
  ASSERT_TRUE(timers.Fire(&edit));
  EXPECT_TRUE(Dark(Back(x, y)));
  ASSERT_TRUE(timers.Fire(&edit));
  EXPECT_EQ(Back(x, y), before);
  ASSERT_TRUE(timers.Fire(&edit));
  host.window.SetFocusElement(&other, false);  // losing the focus hides it and stops the blink
  EXPECT_FALSE(timers.Running(&edit));
  EXPECT_EQ(Back(x, y), before);
}

TEST_F(EditTest, BothScrollBarsTakeTenPixelsAndLeaveTheCornerEmpty) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += (i ? "\r\n" : "") + std::string(60, 'W');
  EditOptions o = Opaque();
  o.multiLine = true;
  o.text = text;
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 200, 120, o));
  // Text area (2, 3, 196, 115) less the strips.
  EXPECT_EQ(edit.ClipRect(), (RectF{2, 3, 186, 105}));
  ASSERT_TRUE(edit.VScrollBar() && edit.HScrollBar());
  EXPECT_EQ(edit.VScrollBar()->Rect(), (RectF{208, 33, 10, 105}));  // ends 10 above the bottom
  EXPECT_EQ(edit.HScrollBar()->Rect(), (RectF{22, 138, 186, 10}));
  // Back-buffer pixels: text up to x 208 in the first row, none in the vertical strip beside it
  // (the idle bar shows only its thumb, which starts 10 lower), none in the corner and none in the
  // horizontal strip left of its thumb.
  auto countBack = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Ink(Back(x, y))) ++n;
    return n;
  };
  EXPECT_GT(countBack(150, 34, 208, 46), 30);
  EXPECT_EQ(countBack(208, 33, 218, 42), 0);
  EXPECT_EQ(countBack(208, 138, 218, 148), 0);
  EXPECT_EQ(countBack(22, 138, 31, 148), 0);
  EXPECT_GT(countBack(22, 120, 100, 137), 30);  // lines go on right above the strip
  // The bars' thumbs: vertical from 10 below its top, horizontal from 10 right of its left.
  EXPECT_GT(countBack(209, 44, 217, 70), 20);
  EXPECT_GT(countBack(34, 139, 60, 147), 20);
}

TEST_F(EditTest, PasswordShowsOneMaskPerCharacter) {
  EditOptions po = Opaque(), no = Opaque();
  po.style = kEditPassword;
  po.text = "a" + kZhong + "b";
  no.text = "***";
  UiEdit password, plain;
  ASSERT_TRUE(password.CreateEdit(host.hwnd, 20, 30, 120, 24, po));
  ASSERT_TRUE(plain.CreateEdit(host.hwnd, 20, 60, 120, 24, no));
  const Picture a = Capture(password.Surface()), b = Capture(plain.Surface());
  EXPECT_GT(Count(a, 0, 0, a.width, a.height, Ink), 20);
  EXPECT_EQ(a.argb, b.argb);
  EXPECT_EQ(password.Text(), "a" + kZhong + "b");  // the raw text stays
}

TEST_F(EditTest, SelectionIsWhiteTextOnBlue) {
  EditOptions o = Opaque();
  o.text = "WWWWWW";
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 200, 24, o));
  const Picture plain = Capture(edit.Surface());
  auto blue = [](std::uint32_t c) { return Red(c) < 80 && Green(c) > 120 && Blue(c) > 220; };
  EXPECT_EQ(Count(plain, 0, 0, 200, 24, blue), 0);
  edit.Select({1, 1}, {1, 4});
  const Picture selected = Capture(edit.Surface());
  const int blues = Count(selected, 0, 0, 200, 24, blue);
  EXPECT_GT(blues, 100);
  // Selected text is white: inside the blue span there are white pixels, and the unselected
  // first character keeps its dark ink left of the span.
  int left = 200, right = -1;
  for (int x = 0; x < 200; ++x)
    if (blue(selected.at(x, 12))) left = std::min(left, x), right = std::max(right, x);
  ASSERT_LT(left, right);
  EXPECT_GT(Count(selected, left, 4, right, 20, White), 20);
  EXPECT_GT(Count(selected, 0, 4, left, 20, Dark), 5);
  EXPECT_EQ(edit.SelectedText(), "WWW");
}

TEST_F(EditTest, HitTestingAgreesWithTheCaret) {
  EditOptions o = Opaque();
  o.text = "AbCdWx" + kZhong + "yZ";
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 300, 24, o));
  const float y = 30 + edit.TextRect().y + 6;
  int line = 0;
  EXPECT_EQ(edit.PositionFromPoint(20 + 1, y, line), 0);  // left of the text
  EXPECT_EQ(line, 1);
  EXPECT_EQ(edit.PositionFromPoint(20 + 290, y, line), 9);  // right of it: the end
  // Either side of the caret's place in front of column k hits column k: the right half of the
  // character before it, or the left half of the one after it.
  for (int k = 1; k < 9; ++k) {
    edit.Select({1, k}, {1, k});
    const float caret = 20 + edit.CaretRect().x;
    EXPECT_EQ(edit.PositionFromPoint(caret - 1.5f, y, line), k) << k;
    EXPECT_EQ(edit.PositionFromPoint(caret + 1.5f, y, line), k) << k;
  }
}

TEST_F(EditTest, CaretToTheEndScrollsALongLineAndBackToTheStart) {
  std::string text = "START";
  for (int i = 0; i < 60; ++i) text += "-";
  text += "END";
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 150, 24, Opaque()));
  const Picture none = Capture(edit.Surface());
  edit.Text(text, true);
  EXPECT_LT(edit.ScrollX(), -100);
  EXPECT_EQ(edit.Caret(), (TextPosition{1, static_cast<int>(text.size())}));
  const Picture end = Capture(edit.Surface());
  // The end of the text is in view: ink near the right edge, and the caret inside the area.
  EXPECT_GT(Count(end, 110, 4, 146, 20, Ink), 20);
  EXPECT_LE(edit.CaretRect().x, edit.ClipRect().x + edit.ClipRect().width);
  edit.Select({1, 0}, {1, 0});
  EXPECT_EQ(edit.ScrollX(), 0);
  EXPECT_EQ(Count(none, 0, 0, 150, 24, Ink), 0);
}

TEST_F(EditTest, DraggingTheVerticalBarToItsEndLeavesEmptySpaceUntilTheCaretMoves) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += (i ? "\r\nline " : "line ") + std::to_string(i);
  EditOptions o = Opaque();
  o.multiLine = true;
  o.text = text;
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 200, 120, o));
  UiScrollBar* bar = edit.VScrollBar();
  ASSERT_TRUE(bar);
  const RectF b = bar->Rect();
  // Press the thumb, drag it far below the bar, release: the bar reports its maximum.
  const int x = static_cast<int>(b.x) + 5, y = static_cast<int>(b.y) + 20;
  SendMessageW(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(host.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 400));
  SendMessageW(host.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y + 400));
  EXPECT_EQ(bar->Position(), edit.Buffer().TotalHeight());
  EXPECT_EQ(edit.ScrollY(), -edit.Buffer().TotalHeight());
  const Picture empty = Capture(edit.Surface());
  EXPECT_EQ(Count(empty, 2, 3, 186, 108, Ink), 0);
  // A caret update brings the text back within its limits.
  edit.Select({40, 0}, {40, 0});
  EXPECT_GT(edit.ScrollY(), -edit.Buffer().TotalHeight());
  const Picture back = Capture(edit.Surface());
  EXPECT_GT(Count(back, 2, 3, 186, 108, Ink), 50);
}

TEST_F(EditTest, PaintsOnlyTheVisibleLinesFromTheRememberedFirstLine) {
  std::string text;
  for (int i = 1; i <= 1000; ++i) text += (i > 1 ? "\r\n" : "") + std::to_string(i);
  EditOptions o = Opaque();
  o.multiLine = true;
  o.text = text;
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 200, 120, o));
  const int h = edit.Buffer().LineHeight();
  EXPECT_EQ(edit.FirstVisibleLine(), 1);
  EXPECT_EQ(edit.LastVisibleLine(), 105 / h + 1);
  edit.OnVScroll(499 * h + 1);  // line 500 at the top, one pixel of it above the area
  EXPECT_EQ(edit.FirstVisibleLine(), 500);
  // Down to the first line that reaches below the area's bottom at 499 h + 106.
  const int last = edit.LastVisibleLine();
  EXPECT_GT(last * h, 499 * h + 106);
  EXPECT_LE((last - 1) * h, 499 * h + 106);
  EXPECT_GT(Count(Capture(edit.Surface()), 2, 3, 186, 108, Ink), 50);
}

TEST_F(EditTest, BorderAndColours) {
  EditOptions o;
  o.text = "WWW";
  o.backColour = kOpaqueWhite;
  o.borderColour = 0xFF0000FF;  // opaque blue
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 100, 24, o));
  Picture p = Capture(edit.Surface());
  EXPECT_EQ(p.at(0, 12), 0xFF0000FFu);
  EXPECT_EQ(p.at(50, 0), 0xFF0000FFu);
  edit.SetTextColour(0xFFFF0000);
  auto red = [](std::uint32_t c) { return Red(c) > 200 && Green(c) < 120 && Blue(c) < 120; };
  EXPECT_GT(Count(Capture(edit.Surface()), 2, 4, 60, 20, red), 10);
  edit.BackColour(0xFF00FF00);
  EXPECT_EQ(Capture(edit.Surface()).at(80, 12), 0xFF00FF00u);
  // Without a border colour the edge is background.
  EditOptions plain = Opaque();
  UiEdit noBorder;
  ASSERT_TRUE(noBorder.CreateEdit(host.hwnd, 20, 70, 100, 24, plain));
  EXPECT_EQ(Capture(noBorder.Surface()).at(0, 12), kOpaqueWhite);
}

TEST_F(EditTest, TextEventsAndTheChangeHandler) {
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 200, 24, Opaque()));
  std::vector<std::pair<UiElement*, UiEdit*>> changes;
  edit.SetChangeHandler([&](UiElement* parent, UiEdit* box) { changes.emplace_back(parent, box); });
  // A single-line box keeps the first line.
  edit.Text("C:\\a\r\nD:\\b");
  EXPECT_EQ(edit.Text(), "C:\\a");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, nullptr);
  EXPECT_EQ(changes[0].second, &edit);
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 0}));
  edit.Text("abc", true);
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 3}));
  // A read-only box takes no insertion and raises nothing.
  edit.Style(kEditReadOnly);
  edit.InsertText("x");
  EXPECT_EQ(edit.Text(), "abc");
  EXPECT_EQ(changes.size(), 2u);
  edit.Style(kEditNormal);
  edit.InsertText("d\r\ne");  // single-line: the first line goes in
  EXPECT_EQ(edit.Text(), "abcd");
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 4}));
  EXPECT_EQ(changes.size(), 3u);
  edit.Select({1, 1}, {1, 3});
  EXPECT_EQ(edit.DeleteSelection(false), 1);
  EXPECT_EQ(edit.Text(), "ad");
  EXPECT_EQ(edit.DeleteSelection(false), 0);  // nothing selected
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(EditTest, MultiLineInsertionsMoveTheCaretAndKeepTheLines) {
  EditOptions o = Opaque();
  o.multiLine = true;
  o.text = "ab\r\ncd";
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 200, 120, o));
  edit.Select({1, 1}, {1, 1});
  edit.InsertText("X\r\nY" + kZhong);  // a line break inside: the caret after the last line's text
  EXPECT_EQ(edit.Text(), "aX\r\nY" + kZhong + "b\r\ncd");
  EXPECT_EQ(edit.Caret(), (TextPosition{2, 2}));
  EXPECT_EQ(edit.Anchor(), edit.Caret());
  edit.InsertText("\r\n");
  EXPECT_EQ(edit.Caret(), (TextPosition{3, 0}));
  EXPECT_EQ(edit.Buffer().LineCount(), 4);
  EXPECT_EQ(edit.Buffer().LineText(3), "b");
  // Deleting across the break joins the lines again.
  edit.Select({2, 2}, {3, 0});
  EXPECT_EQ(edit.SelectedText(), "\r\n");
  EXPECT_EQ(edit.DeleteSelection(false), 1);
  EXPECT_EQ(edit.Text(), "aX\r\nY" + kZhong + "b\r\ncd");
  EXPECT_EQ(edit.Caret(), (TextPosition{2, 2}));
}

TEST_F(EditTest, EventsThatDoNotApplyAreLeftToTheHost) {
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, 200, 24, Opaque()));
  UiEdit next;
  ASSERT_TRUE(next.CreateEdit(host.hwnd, 20, 60, 200, 24, Opaque()));
  for (UINT message : {static_cast<UINT>(WM_KEYDOWN), static_cast<UINT>(WM_CHAR),
                       static_cast<UINT>(WM_IME_COMPOSITION), static_cast<UINT>(WM_COMMAND),
                       static_cast<UINT>(WM_MOUSEMOVE), static_cast<UINT>(WM_RBUTTONUP),
                       static_cast<UINT>(WM_MOUSEWHEEL), static_cast<UINT>(kEventClick),
                       static_cast<UINT>(kEventQueryFocus), static_cast<UINT>(kEventQueryCapture)})
    EXPECT_EQ(DispatchEvent(&edit, message, 'A', 0), kNotHandled) << message;
  // So Tab, unhandled by the box, moves the focus on.
  host.window.SetFocusElement(&edit, true);
  SendMessageW(host.hwnd, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(host.window.Focused(), &next);
}

}  // namespace
}  // namespace uikit
