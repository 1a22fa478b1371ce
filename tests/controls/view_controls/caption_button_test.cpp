// UiCaptionButton on a real host window (pictures, clicks, hover), and the caption a host builds
// for itself when it is attached.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "resources/embedded.h"
#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "uikit/controls/ui_caption_button.h"
#include "uikit/controls/ui_image_box.h"
#include "uikit/controls/ui_label.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"

namespace {

using testsupport::Capture;
using testsupport::KitHost;
using testsupport::kSetupSkinColour;
using testsupport::Picture;
using testsupport::PumpFor;
using testsupport::PumpUntil;
using uikit::DispatchEvent;
using uikit::UiCaptionButton;
using uikit::UiElement;
using Kind = uikit::CaptionButtonKind;

// The strip as the program carries it, decoded on its own as a reference.
const Picture& Strip() {
  static const Picture strip = [] {
    testsupport::EnsureKit();
    auto bitmap = uikit::LoadImageFromMemory(uikit::embedded::CaptionGlyphStrip(), true);
    return bitmap ? Capture(bitmap.get()) : Picture{};
  }();
  return strip;
}

// Whether the button's surface shows the strip's picture for (kind, state, maximized): the 18 rows
// that lie inside the strip, each channel within 3 as they are composed.
bool ShowsPicture(UiCaptionButton& button, Kind kind, int state, bool maximized) {
  const Picture p = Capture(button.Surface());
  const uikit::RectF src = uikit::CaptionGlyphSource(kind, state, maximized);
  if (Strip().width == 0 || p.width != static_cast<int>(src.width)) return false;
  for (int y = 0; y < uikit::kCaptionGlyphStripHeight - uikit::kCaptionGlyphRowY; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t a = p.at(x, y);
      const std::uint32_t b = Strip().at(static_cast<int>(src.x) + x, static_cast<int>(src.y) + y);
      if (!testsupport::ComposeAlike(a, b, 3)) return false;
    }
  }
  return true;
}

// Maximized, a window takes the whole display under Wine without a window manager: over the root
// and the transparent margins of windows that other tests read from the screen. The host keeps its
// own size and place when maximized, behind the kit's answer to WM_GETMINMAXINFO.
WNDPROC g_hostProcedure = nullptr;
LRESULT CALLBACK MaximizeInPlace(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcW(g_hostProcedure, hwnd, message, wParam, lParam);
  if (message == WM_GETMINMAXINFO) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMaxPosition = {r.left, r.top};
    info->ptMaxSize = {r.right - r.left, r.bottom - r.top};
  }
  return result;
}
void KeepInPlaceWhenMaximized(HWND hwnd) {
  g_hostProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MaximizeInPlace)));
}

// Whether a message of that number (and, for WM_SYSCOMMAND, that command) waits in the queue.
bool Queued(HWND hwnd, UINT message, WPARAM command = 0) {
  MSG msg;
  if (!PeekMessageW(&msg, hwnd, message, message, PM_NOREMOVE)) return false;
  return message != WM_SYSCOMMAND || msg.wParam == command;
}
void DropQueued(HWND hwnd, UINT message) {
  MSG msg;
  while (PeekMessageW(&msg, hwnd, message, message, PM_REMOVE)) {
  }
}

std::unique_ptr<UiCaptionButton> MakeButton(KitHost& host, Kind kind) {
  auto button = std::make_unique<UiCaptionButton>();
  const int width = kind == Kind::Close ? 39 : 28;
  EXPECT_EQ(button->Create(host.hwnd, 100, 7, width, 19, kind), button.get());
  return button;
}

TEST(CaptionGlyphs, StripIsLoadedAtStartUp) {
  testsupport::EnsureKit();
  ASSERT_NE(uikit::CaptionGlyphs(), nullptr);
  EXPECT_EQ(uikit::ImageWidth(uikit::CaptionGlyphs()), 729);
  EXPECT_EQ(uikit::ImageHeight(uikit::CaptionGlyphs()), 20);
  ASSERT_EQ(Strip().width, 729);
  // Rows 0 and 1 above the pictures are clear; every picture has ink.
  for (int x = 0; x < Strip().width; ++x) {
    EXPECT_EQ(testsupport::Alpha(Strip().at(x, 0)), 0);
    EXPECT_EQ(testsupport::Alpha(Strip().at(x, 1)), 0);
  }
}

// What a cell of the strip should hold: the bounding boxes of its glyph's strokes (centre lines,
// cell pixels as the artwork draws them) and, for outlined windows, the hollow inside them.
struct GlyphShape {
  float x0, y0, x1, y1;
  bool hollow = false;
  float hollowTop = 0;  // a window's thick top bar: the hollow starts below it
};
struct CellCase {
  const char* name;
  Kind kind;
  bool maximized;
  std::vector<GlyphShape> shapes;
};

// The glyph's own ink: white, nearly opaque (the plates and the shade are not).
bool GlyphInk(std::uint32_t argb) {
  return testsupport::Alpha(argb) >= 160 && testsupport::Red(argb) >= 170 &&
         testsupport::Green(argb) >= 170 && testsupport::Blue(argb) >= 170;
}

TEST(CaptionGlyphs, EveryCellHoldsItsGlyphAndNothingElse) {
  ASSERT_EQ(Strip().width, 729);
  // Strokes are at most 1.5 wide with round caps: ink lies within 1.5 of a shape's box.
  constexpr float kReach = 1.5f;
  // The hollow of a window: clear of its outline by more than half a stroke and the blur.
  constexpr float kClear = 1.2f;
  const std::vector<CellCase> cells = {
      {"close", Kind::Close, false, {{15.1f, 4.6f, 23.9f, 13.4f}}},
      {"maximize", Kind::Maximize, false, {{9.6f, 4.6f, 18.4f, 13.4f, true, 5.1f}}},
      {"restore",
       Kind::Maximize,
       true,
       {{11.6f, 3.6f, 19.4f, 11.4f}, {8.6f, 6.6f, 16.4f, 14.4f, true, 7.1f}}},
      {"minimize", Kind::Minimize, false, {{9.4f, 12.6f, 18.6f, 12.6f}}},
      {"menu", Kind::Extra1, false, {{9.5f, 5.5f, 18.5f, 12.5f}}},
      {"chevron", Kind::Extra2, false, {{9.5f, 7, 18.5f, 11.5f}}},
      {"settings", Kind::Extra3, false, {{8.4f, 3.4f, 19.6f, 14.6f}}},
      {"help", Kind::Extra4, false, {{9, 2, 19, 16}}},
  };
  const int rows = uikit::kCaptionGlyphStripHeight - uikit::kCaptionGlyphRowY;
  for (const CellCase& cell : cells) {
    for (int state = 0; state < 3; ++state) {
      const uikit::RectF src = uikit::CaptionGlyphSource(cell.kind, state, cell.maximized);
      std::vector<int> inkPerShape(cell.shapes.size(), 0);
      int stray = 0, inHollow = 0;
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < static_cast<int>(src.width); ++x) {
          const std::uint32_t p =
              Strip().at(static_cast<int>(src.x) + x, static_cast<int>(src.y) + y);
          if (!GlyphInk(p)) continue;
          const float cx = x + 0.5f, cy = y + 0.5f;
          bool inside = false;
          for (std::size_t i = 0; i < cell.shapes.size(); ++i) {
            const GlyphShape& s = cell.shapes[i];
            if (cx >= s.x0 - kReach && cx <= s.x1 + kReach && cy >= s.y0 - kReach &&
                cy <= s.y1 + kReach) {
              inside = true;
              ++inkPerShape[i];
            }
            if (s.hollow && cx > s.x0 + kClear && cx < s.x1 - kClear && cy > s.hollowTop + kClear &&
                cy < s.y1 - kClear)
              ++inHollow;
          }
          if (!inside) ++stray;
        }
      }
      const std::string where = std::string(cell.name) + " state " + std::to_string(state);
      EXPECT_EQ(stray, 0) << "ink outside the glyph: " << where;
      EXPECT_EQ(inHollow, 0) << "ink inside a window's outline: " << where;
      for (std::size_t i = 0; i < inkPerShape.size(); ++i)
        EXPECT_GT(inkPerShape[i], 6) << "shape " << i << " missing: " << where;
    }
  }
}

TEST(CaptionButton, CreateAndPictures) {
  KitHost host(320, 200, kSetupSkinColour);
  const Kind kinds[] = {Kind::Close,  Kind::Maximize, Kind::Minimize, Kind::Extra1,
                        Kind::Extra2, Kind::Extra3,   Kind::Extra4};
  for (Kind kind : kinds) {
    auto button = MakeButton(host, kind);
    EXPECT_EQ(button->Kind(), uikit::kKindCaptionButton);
    EXPECT_EQ(button->CaptionKind(), kind);
    EXPECT_FALSE(button->TabStop());
    EXPECT_EQ(button->AnimationInterval(), 60);
    EXPECT_EQ(DispatchEvent(button.get(), uikit::kEventQueryCapture, 0, 0), 0);
    EXPECT_TRUE(ShowsPicture(*button, kind, 0, false)) << static_cast<int>(kind);
    DispatchEvent(button.get(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(button->LastState(), 2);
    EXPECT_TRUE(ShowsPicture(*button, kind, 2, false)) << static_cast<int>(kind);
    DispatchEvent(button.get(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(button->LastState(), 1);
    EXPECT_TRUE(ShowsPicture(*button, kind, 1, false)) << static_cast<int>(kind);
  }
}

TEST(CaptionButton, DisabledCloseIgnoresClicks) {
  KitHost host(320, 200, kSetupSkinColour);
  auto close = MakeButton(host, Kind::Close);
  PumpFor(5);
  close->Disabled(true);
  DispatchEvent(close.get(), uikit::kEventClick, 0, 0);
  EXPECT_FALSE(Queued(host.hwnd, WM_CLOSE));
  close->Disabled(false);
  DispatchEvent(close.get(), uikit::kEventClick, 0, 0);
  EXPECT_TRUE(Queued(host.hwnd, WM_CLOSE));
  DropQueued(host.hwnd, WM_CLOSE);
}

TEST(CaptionButton, MinimizeOnAMinimizedWindowDoesNothing) {
  KitHost host(320, 200, kSetupSkinColour);
  auto minimize = MakeButton(host, Kind::Minimize);
  DispatchEvent(minimize.get(), uikit::kEventClick, 0, 0);
  EXPECT_TRUE(Queued(host.hwnd, WM_SYSCOMMAND, SC_MINIMIZE));
  DropQueued(host.hwnd, WM_SYSCOMMAND);
  ShowWindow(host.hwnd, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(host.hwnd));
  DispatchEvent(minimize.get(), uikit::kEventClick, 0, 0);
  EXPECT_FALSE(Queued(host.hwnd, WM_SYSCOMMAND));
  ShowWindow(host.hwnd, SW_RESTORE);
}

TEST(CaptionButton, MaximizeThenRestorePicture) {
  KitHost host(320, 200, kSetupSkinColour);
  auto maximize = MakeButton(host, Kind::Maximize);
  DispatchEvent(maximize.get(), uikit::kEventClick, 0, 0);
  EXPECT_TRUE(Queued(host.hwnd, WM_SYSCOMMAND, SC_MAXIMIZE));
  DropQueued(host.hwnd, WM_SYSCOMMAND);

  KeepInPlaceWhenMaximized(host.hwnd);
  ShowWindow(host.hwnd, SW_MAXIMIZE);
  ASSERT_TRUE(IsZoomed(host.hwnd));
  // Nothing has told the button yet: it still shows the maximize picture.
  EXPECT_TRUE(ShowsPicture(*maximize, Kind::Maximize, 0, false));
  SendMessageW(host.hwnd, uikit::kHostUpdateElement, reinterpret_cast<WPARAM>(maximize.get()), 0);
  EXPECT_TRUE(ShowsPicture(*maximize, Kind::Maximize, 0, true));
  DispatchEvent(maximize.get(), uikit::kEventClick, 0, 0);
  EXPECT_TRUE(Queued(host.hwnd, WM_SYSCOMMAND, SC_RESTORE));
  DropQueued(host.hwnd, WM_SYSCOMMAND);

  // Other kinds do not follow 0x2811.
  ShowWindow(host.hwnd, SW_RESTORE);
  auto extra = MakeButton(host, Kind::Extra1);
  extra->Disabled(false);
  gdip::GdipGraphicsClear(extra->Graphics(), 0xFF123456);
  SendMessageW(host.hwnd, uikit::kHostUpdateElement, reinterpret_cast<WPARAM>(extra.get()), 0);
  EXPECT_EQ(testsupport::Pixel(extra->Surface(), 3, 3), 0xFF123456u);
  DispatchEvent(extra.get(), uikit::kEventClick, 0, 0);
  EXPECT_FALSE(Queued(host.hwnd, WM_SYSCOMMAND));
  EXPECT_FALSE(Queued(host.hwnd, WM_CLOSE));
}

TEST(CaptionButton, RepeatedMouseEnterDrawsNothing) {
  KitHost host(320, 200, kSetupSkinColour);
  auto button = MakeButton(host, Kind::Minimize);
  DispatchEvent(button.get(), uikit::kEventMouseEnter, 0, 0);
  EXPECT_EQ(button->LastState(), 1);
  EXPECT_EQ(button->AnimationFrames(), 3);  // the hover picture fades in over 3 frames
  EXPECT_TRUE(ShowsPicture(*button, Kind::Minimize, 1, false));
  ASSERT_TRUE(PumpUntil([&] { return button->Snapshot() == nullptr; }, 2000));
  // Mark the surface: a second MouseEnter in state 1 must leave it alone.
  gdip::GdipGraphicsClear(button->Graphics(), 0xFF123456);
  DispatchEvent(button.get(), uikit::kEventMouseEnter, 0, 0);
  EXPECT_EQ(testsupport::Pixel(button->Surface(), 3, 3), 0xFF123456u);
  // Leaving repaints the normal picture, fading over 4 frames.
  DispatchEvent(button.get(), uikit::kEventMouseLeave, 0, 0);
  EXPECT_EQ(button->LastState(), 0);
  EXPECT_EQ(button->AnimationFrames(), 4);
  EXPECT_TRUE(ShowsPicture(*button, Kind::Minimize, 0, false));
}

TEST(CaptionButton, AFailedCreateKeepsNoKind) {
  KitHost host(320, 200, kSetupSkinColour);
  UiCaptionButton button;
  EXPECT_EQ(button.Create(nullptr, 0, 0, 39, 19, Kind::Close), nullptr);  // no kit window
  EXPECT_EQ(button.CaptionKind(), Kind::None);
  EXPECT_EQ(button.Create(host.hwnd, 0, 0, 28, 19, Kind::Minimize), &button);
  EXPECT_EQ(button.CaptionKind(), Kind::Minimize);
}

// After the hover transition has ended the button keeps its frame count (the other controls reset
// theirs on AnimationDone) and its frame counter is back at 0: a later composition must still draw
// it, exactly as a button without a transition is drawn.
TEST(CaptionButton, AFinishedHoverTransitionIsComposedPlainly) {
  KitHost host(320, 200, kSetupSkinColour);
  auto button = MakeButton(host, Kind::Close);
  PumpFor(20);
  DispatchEvent(button.get(), uikit::kEventMouseEnter, 0, 0);
  ASSERT_EQ(button->AnimationFrames(), uikit::kCaptionHoverFrames);
  ASSERT_TRUE(PumpUntil([&] { return button->Snapshot() == nullptr; }, 2000));
  const uikit::RectF r = button->Rect();
  auto capture = [&] {
    uikit::RecomposeArea(host.hwnd, r, &host.window, host.window.BackGraphics(), false);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < static_cast<int>(r.height); ++y)
      for (int x = 0; x < static_cast<int>(r.width); ++x)
        pixels.push_back(host.BackPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y));
    return pixels;
  };
  const std::vector<std::uint32_t> ended = capture();
  button->AnimationFrames(0);  // no transition at all
  const std::vector<std::uint32_t> plain = capture();
  EXPECT_EQ(ended, plain);
  // And the picture is there: the hover picture has ink the skin alone does not show.
  button->Visible(false);
  const std::vector<std::uint32_t> skin = capture();
  int inked = 0;
  for (size_t i = 0; i < skin.size(); ++i) inked += plain[i] != skin[i] ? 1 : 0;
  EXPECT_GT(inked, 50);
}

TEST(CaptionButton, DestroyClearsKindAndState) {
  KitHost host(320, 200, kSetupSkinColour);
  auto button = MakeButton(host, Kind::Minimize);
  DispatchEvent(button.get(), uikit::kEventMouseEnter, 0, 0);
  button->Destroy();
  EXPECT_EQ(button->CaptionKind(), Kind::None);
  EXPECT_EQ(button->LastState(), 0);
}

// ---- The host's own caption --------------------------------------------------------------

struct HostCaption {
  std::vector<UiCaptionButton*> buttons;
  uikit::UiImageBox* icon = nullptr;
  uikit::UiLabel* title = nullptr;
};
HostCaption FindCaption(uikit::UiWindow& window) {
  HostCaption c;
  for (UiElement* e = window.FirstChild(); e; e = e->NextSibling()) {
    if (e->Kind() == uikit::kKindCaptionButton)
      c.buttons.push_back(static_cast<UiCaptionButton*>(e));
    if (e->Kind() == uikit::kKindImageBox) c.icon = static_cast<uikit::UiImageBox*>(e);
    if (e->Kind() == uikit::kKindLabel) c.title = static_cast<uikit::UiLabel*>(e);
  }
  return c;
}

TEST(HostCaption, ButtonsAreLaidOutFromTheRight) {
  for (int width : {380, 401, 732}) {
    KitHost host(width, 200, kSetupSkinColour, std::nullopt);
    ASSERT_TRUE(host.attached);
    HostCaption c = FindCaption(host.window);
    ASSERT_EQ(c.buttons.size(), 3u) << width;
    const float closeX = static_cast<float>((width - 5) - 40);
    const Kind kinds[] = {Kind::Close, Kind::Maximize, Kind::Minimize};
    const float widths[] = {39, 28, 28};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(c.buttons[i]->CaptionKind(), kinds[i]);
      EXPECT_EQ(c.buttons[i]->Rect(), (uikit::RectF{closeX - 28.0f * i, 7, widths[i], 19}))
          << width << " button " << i;
    }
    ASSERT_NE(c.icon, nullptr);
    EXPECT_EQ(c.icon->Rect(), (uikit::RectF{11, 11, 16, 16}));
    EXPECT_FALSE(c.icon->TabStop());
    ASSERT_NE(c.title, nullptr);
    EXPECT_EQ(c.title->Rect(), (uikit::RectF{28, 10, closeX - 56 - 28, 20}));
    EXPECT_EQ(c.title->TextBytes(), L"控件测试窗口");
    EXPECT_EQ(c.title->TextColour(), uikit::ArgbFromRgb(0xFFFFFF, 250));
  }
}

TEST(HostCaption, OnlyTheButtonsTheFlagsAskFor) {
  // Close and two extra buttons, no icon or title.
  KitHost host(400, 200, kSetupSkinColour,
               uikit::kCaptionClose | uikit::kCaptionExtra1 | uikit::kCaptionExtra4);
  ASSERT_TRUE(host.attached);
  HostCaption c = FindCaption(host.window);
  EXPECT_EQ(c.icon, nullptr);
  EXPECT_EQ(c.title, nullptr);
  ASSERT_EQ(c.buttons.size(), 3u);
  EXPECT_EQ(c.buttons[0]->CaptionKind(), Kind::Close);
  EXPECT_EQ(c.buttons[1]->CaptionKind(), Kind::Extra1);
  EXPECT_EQ(c.buttons[2]->CaptionKind(), Kind::Extra4);
  EXPECT_EQ(c.buttons[2]->Rect().x, 395 - 40 - 56);
  // A window without maximize/minimize boxes gets no such buttons by default.
  KitHost plain(300, 200, kSetupSkinColour, std::nullopt, WS_POPUP | WS_SYSMENU);
  EXPECT_EQ(FindCaption(plain.window).buttons.size(), 1u);
}

TEST(HostCaption, TitleFollowsTheWindowText) {
  KitHost host(380, 200, kSetupSkinColour, std::nullopt);
  ASSERT_TRUE(host.attached);
  SetWindowTextW(host.hwnd, L"安装完成");
  HostCaption c = FindCaption(host.window);
  ASSERT_NE(c.title, nullptr);
  EXPECT_EQ(c.title->TextBytes(), L"安装完成");
}

TEST(HostCaption, MaximizeButtonFollowsTheWindow) {
  KitHost host(380, 200, kSetupSkinColour, std::nullopt);
  ASSERT_TRUE(host.attached);
  UiCaptionButton* maximize = FindCaption(host.window).buttons.at(1);
  ASSERT_EQ(maximize->CaptionKind(), Kind::Maximize);
  EXPECT_TRUE(ShowsPicture(*maximize, Kind::Maximize, 0, false));
  DispatchEvent(maximize, uikit::kEventClick, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(host.hwnd) != FALSE; }, 2000));
  PumpFor(20);
  // The new size moved the caption; the move's 0x2811 turned the picture into restore.
  EXPECT_TRUE(ShowsPicture(*maximize, Kind::Maximize, 0, true));
  DispatchEvent(maximize, uikit::kEventClick, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(host.hwnd) == FALSE; }, 2000));
  PumpFor(20);
  // Wine still answers IsZoomed true while it delivers the restored size (WM_SIZE), so the
  // caption's move repaints the restore picture once more; Windows has cleared the maximized
  // state by then. The next 0x2811 (any later move) shows the maximize picture.
  SendMessageW(host.hwnd, uikit::kHostUpdateElement, reinterpret_cast<WPARAM>(maximize), 0);
  EXPECT_TRUE(ShowsPicture(*maximize, Kind::Maximize, 0, false));
}

TEST(HostCaption, CloseButtonClosesTheWindow) {
  KitHost host(380, 200, kSetupSkinColour, std::nullopt);
  ASSERT_TRUE(host.attached);
  UiCaptionButton* close = FindCaption(host.window).buttons.at(0);
  DispatchEvent(close, uikit::kEventClick, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(host.hwnd); }, 3000));
}

}  // namespace
