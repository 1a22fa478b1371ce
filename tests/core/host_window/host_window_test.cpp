// Host window under Wine: creation, attach, the window procedure's answers, composition and
// presentation, the redraw queue, the busy flag and the host messages (also from a second thread).
#include <atomic>
#include <thread>

#include "host_test_support.h"
#include "uikit/core/portable/host_layout.h"

namespace hosttest {
namespace {

using uikit::AttachOptions;

constexpr std::uint32_t kBackground = 0xFF204060;  // opaque, drawn by OnPaintBackground
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

void PaintFlat(UiWindow& window, std::uint32_t argb) {
  window.OnPaintBackground(
      [argb](HWND, Gdiplus::GpGraphics* g, int, int) { gdip::GdipGraphicsClear(g, argb); });
  window.SetSkin(std::nullopt, std::nullopt, -1, true);
}

RECT WorkArea() {
  RECT r{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// ---------------------------------------------------------------------------------------------
// CreateHostWindow

TEST(CreateHostWindow, DefaultSizeCentredOnTheWorkArea) {
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"默认");
  ASSERT_NE(hwnd, nullptr);
  RECT r{};
  GetWindowRect(hwnd, &r);
  RECT work = WorkArea();
  EXPECT_EQ(r.right - r.left, 380);
  EXPECT_EQ(r.bottom - r.top, 250);
  EXPECT_EQ(r.left, work.left + (work.right - work.left - 380) / 2);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 250) / 2);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  EXPECT_STREQ(cls, L"Re_ZuraduZU");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & 0x820B0000u, 0x820B0000u);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  wchar_t title[16] = {};
  GetWindowTextW(hwnd, title, 16);
  EXPECT_STREQ(title, L"默认");
  DestroyWindow(hwnd);
}

TEST(CreateHostWindow, GivenPositionAndSizeOneMissingCoordinateCentres) {
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"x", 33, std::nullopt, SIZE{732, 502}, std::nullopt,
                                      std::nullopt, 0, true);
  ASSERT_NE(hwnd, nullptr);
  RECT r{};
  GetWindowRect(hwnd, &r);
  RECT work = WorkArea();
  EXPECT_EQ(r.left, 33);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 502) / 2);
  EXPECT_EQ(r.right - r.left, 732);
  EXPECT_EQ(r.bottom - r.top, 502);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  DestroyWindow(hwnd);
}

// ---------------------------------------------------------------------------------------------
// Attach

TEST(Attach, DefaultCaptionFlagsFollowTheStyleAndAlwaysShadow) {
  struct Case {
    DWORD style;
    int flags;
  };
  const Case cases[] = {
      {WS_POPUP | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, 1 | 2 | 4 | 8 | 16 | 512},
      {WS_POPUP | WS_MAXIMIZEBOX, 1 | 2 | 4 | 8 | 512},
      {WS_POPUP | WS_MINIMIZEBOX, 1 | 2 | 4 | 16 | 512},
      {WS_POPUP, 1 | 2 | 4 | 512},
  };
  for (const Case& c : cases) {
    KitHost host(uikit::AttachOptions{}, {300, 200}, {10, 10}, c.style);
    ASSERT_TRUE(host.attached);
    EXPECT_EQ(host.window.CaptionFlags(), c.flags) << std::hex << c.style;
    LONG style = GetWindowLongW(host.hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_EQ((style & WS_MAXIMIZEBOX) != 0, (c.flags & 8) != 0);
    EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, (c.flags & 16) != 0);
  }
}

TEST(Attach, GivenFlagsStripTheBoxesTheyLackAndTheFrame) {
  AttachOptions o;
  o.captionFlags = 4;  // close only
  KitHost host(o, {300, 200}, {10, 10}, WS_POPUP | WS_CAPTION | WS_MAXIMIZEBOX | WS_MINIMIZEBOX);
  ASSERT_TRUE(host.attached);
  EXPECT_EQ(host.window.CaptionFlags(), 4 | 512);
  LONG style = GetWindowLongW(host.hwnd, GWL_STYLE);
  EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_DLGFRAME | WS_BORDER | WS_THICKFRAME));

  AttachOptions zero;
  zero.captionFlags = 0;
  KitHost plain(zero, {300, 200}, {10, 10}, WS_POPUP);
  ASSERT_TRUE(plain.attached);
  EXPECT_EQ(plain.window.CaptionFlags(), 512);
  EXPECT_FALSE(GetWindowLongW(plain.hwnd, GWL_STYLE) & WS_SYSMENU);
}

TEST(Attach, StoresSettingsPropertyAndProcedure) {
  AttachOptions o = PlainOptions(200);
  o.resizable = true;
  o.draggable = false;
  o.furtherSetting = 5;
  KitHost host(o);
  ASSERT_TRUE(host.attached);
  EXPECT_EQ(GetPropW(host.hwnd, L"Ex_Wnd_Control"), &host.window);
  EXPECT_EQ(uikit::ElementOfWindow(host.hwnd), &host.window);
  EXPECT_TRUE(GetWindowLongW(host.hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(GetWindowLongW(host.hwnd, GWL_STYLE) & WS_THICKFRAME);  // back after attach
  EXPECT_TRUE(host.window.Resizable());
  EXPECT_FALSE(host.window.Draggable());
  EXPECT_EQ(host.window.FurtherSetting(), 5);
  EXPECT_EQ(host.window.WindowAlpha(), 200);
  EXPECT_EQ(host.window.Size().cx, 400);
  EXPECT_EQ(host.window.DefaultCursor(), uikit::DefaultCursor());
  EXPECT_NE(host.window.TooltipHwnd(), nullptr);
  EXPECT_NE(GetWindowLongPtrW(host.hwnd, GWLP_WNDPROC), 0);
  EXPECT_GE(uikit::KitScratchBuffer().Width(), 400);
  EXPECT_GE(uikit::KitScratchBuffer().Height(), 300);
}

TEST(Attach, FailsOnNullDeadAndSecondAttach) {
  UiWindow window;
  EXPECT_FALSE(window.Attach(nullptr));
  HWND dead = uikit::CreateHostWindow(nullptr, L"dead");
  DestroyWindow(dead);
  EXPECT_FALSE(window.Attach(dead));
  EXPECT_FALSE(window.IsAttached());

  KitHost host(PlainOptions());
  ASSERT_TRUE(host.attached);
  EXPECT_FALSE(host.window.Attach(host.hwnd));  // the same window again
  UiWindow other;
  EXPECT_FALSE(other.Attach(host.hwnd));  // a window that already has a host
  HWND second = uikit::CreateHostWindow(nullptr, L"second");
  EXPECT_FALSE(host.window.Attach(second));  // one window per object
  EXPECT_EQ(host.window.Hwnd(), host.hwnd);
  DestroyWindow(second);
}

// ---------------------------------------------------------------------------------------------
// Window procedure answers

TEST(WindowProc, MinMaxInfoFromCaptionFlags) {
  struct Case {
    std::optional<int> flags;
    int minWidth, minHeight;
  };
  const Case cases[] = {
      {4 | 8 | 16, 131, 38},
      {4, 28 + 11 + 36, 38},
      {8 | 32 | 64, 3 * 28 + 36, 38},
      {0, 21, 20},
  };
  RECT work = WorkArea();
  for (const Case& c : cases) {
    AttachOptions o;
    o.captionFlags = c.flags;
    KitHost host(o, {300, 200}, {10, 10});
    ASSERT_TRUE(host.attached);
    MINMAXINFO info{};
    EXPECT_EQ(SendMessageW(host.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.ptMinTrackSize.x, c.minWidth) << c.flags.value_or(-1);
    EXPECT_EQ(info.ptMinTrackSize.y, c.minHeight);
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left + 14);
    EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top + 14);
    EXPECT_EQ(info.ptMaxPosition.x, work.left - 7);
    EXPECT_EQ(info.ptMaxPosition.y, work.top - 7);
  }
}

TEST(WindowProc, FixedAnswersAndStyleRepair) {
  KitHost host(PlainOptions());
  ASSERT_TRUE(host.attached);
  EXPECT_EQ(SendMessageW(host.hwnd, WM_NCACTIVATE, 0, 0), 1);
  RECT proposed[3] = {{10, 10, 200, 100}, {}, {}};
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = proposed[0];
  EXPECT_EQ(SendMessageW(host.hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params)), 1);
  EXPECT_EQ(params.rgrc[0].left, 10);
  EXPECT_EQ(params.rgrc[0].bottom, 100);
  EXPECT_EQ(SendMessageW(host.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(host.hwnd), 0), 1);
  EXPECT_EQ(GetCursor(), uikit::DefaultCursor());
  SetWindowLongW(host.hwnd, GWL_STYLE, GetWindowLongW(host.hwnd, GWL_STYLE) | WS_CAPTION);
  EXPECT_FALSE(GetWindowLongW(host.hwnd, GWL_STYLE) & (WS_DLGFRAME | WS_BORDER));
}

TEST(WindowProc, OnMessageComesFirstAndCanAnswer) {
  KitHost host(PlainOptions());
  ASSERT_TRUE(host.attached);
  std::vector<UINT> seen;
  host.window.OnMessage([&](HWND hwnd, UINT m, WPARAM, LPARAM) {
    EXPECT_EQ(hwnd, host.hwnd);
    seen.push_back(m);
    return m == WM_NCACTIVATE ? 77 : -1;
  });
  EXPECT_EQ(SendMessageW(host.hwnd, WM_NCACTIVATE, 0, 0), 77);
  EXPECT_EQ(SendMessageW(host.hwnd, WM_USER + 99, 0, 0), 0);  // passed on to DefWindowProc
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCACTIVATE, WM_USER + 99}));
}

TEST(WindowProc, TimerGoesToTheElementWhoseHandleIsTheId) {
  KitHost host(PlainOptions());
  ProbeElement e;
  ASSERT_TRUE(e.Create(host.hwnd, {0, 0, 10, 10}, 3));
  SendMessageW(host.hwnd, WM_TIMER, e.TimerId(), 1234);
  ASSERT_EQ(e.Count(uikit::kEventTimer), 1);
  EXPECT_EQ(e.Last(uikit::kEventTimer)->lParam, 1234);
  // An id that names no element of this host reaches nobody (and does not crash).
  SendMessageW(host.hwnd, WM_TIMER, 1, 0);
  SendMessageW(host.hwnd, WM_TIMER, e.TimerId() + 1, 0);
  EXPECT_EQ(e.Count(uikit::kEventTimer), 1);
}

// A procedure put in before Attach, so the host passes messages on to it. It notes every message
// that reaches it for a window that no longer exists, and answers the messages of `marked` with
// kPassedOn, which neither the host nor DefWindowProc gives.
struct PreviousProcedure {
  static constexpr LRESULT kPassedOn = 0x5EED;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwnd)) {
      afterDestroy.push_back(message);
      return 0;
    }
    if (watch) watch(hwnd, message);
    if (std::find(marked.begin(), marked.end(), message) != marked.end()) return kPassedOn;
    return CallWindowProcW(next, hwnd, message, wParam, lParam);
  }
  // A host window of its own whose previous procedure this is.
  static HWND Install(HWND hwnd) {
    afterDestroy.clear();
    marked.clear();
    watch = nullptr;
    next = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    return hwnd;
  }
  static inline WNDPROC next = nullptr;
  static inline std::vector<UINT> afterDestroy;
  static inline std::vector<UINT> marked;
  // Called for every message of a live window before it is answered.
  static inline std::function<void(HWND, UINT)> watch;
};

// What the host answers itself never reaches the previous procedure; what it passes on does, and
// the previous procedure's answer comes back.
TEST(WindowProc, OwnAnswersAreNotPassedOnAndPassedOnAnswersComeBack) {
  HWND hwnd =
      PreviousProcedure::Install(uikit::CreateHostWindow(nullptr, L"p", 40, 40, SIZE{200, 100}));
  UiWindow window;
  ASSERT_TRUE(window.Attach(hwnd, PlainOptions()));
  PreviousProcedure::marked = {WM_NCACTIVATE, uikit::kHostInvalidate, WM_KEYDOWN, WM_USER + 7};
  EXPECT_EQ(SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0), 1);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0), 1);
  RectF r{0, 0, 10, 10};
  const auto invalidate = [&](uikit::RedrawMode mode) {
    return SendMessageW(hwnd, uikit::kHostInvalidate, static_cast<WPARAM>(mode),
                        reinterpret_cast<LPARAM>(&r));
  };
  EXPECT_EQ(invalidate(uikit::RedrawMode::Now), 0);
  EXPECT_EQ(invalidate(uikit::RedrawMode::Append), PreviousProcedure::kPassedOn);
  EXPECT_EQ(invalidate(uikit::RedrawMode::First), PreviousProcedure::kPassedOn);
  EXPECT_EQ(SendMessageW(hwnd, WM_KEYDOWN, VK_TAB, 0), PreviousProcedure::kPassedOn);
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 7, 0, 0), PreviousProcedure::kPassedOn);
  DestroyWindow(hwnd);
}

// A handler that destroys the window while the host handles a message: what the host would pass
// on afterwards is not given to the previous procedure of a window that is gone.
TEST(WindowProc, NothingIsPassedOnForAWindowDestroyedWhileHandling) {
  enum class Way { OnClickByMouse, OnClickByKey, OnMessageLettingGo };
  for (Way way : {Way::OnClickByMouse, Way::OnClickByKey, Way::OnMessageLettingGo}) {
    HWND hwnd =
        PreviousProcedure::Install(uikit::CreateHostWindow(nullptr, L"p", 40, 40, SIZE{200, 100}));
    ASSERT_NE(hwnd, nullptr);
    UiWindow window;
    ASSERT_TRUE(window.Attach(hwnd, PlainOptions()));
    ProbeElement button;
    ASSERT_TRUE(button.Create(hwnd, {0, 0, 50, 50}, 6));
    window.OnClick([&](HWND h, UiElement*, WPARAM, LPARAM, int) { DestroyWindow(h); });
    window.OnMessage([&](HWND h, UINT m, WPARAM, LPARAM) {
      if (m == WM_USER + 5) DestroyWindow(h);
      return -1;  // the host goes on with the message
    });
    switch (way) {
      case Way::OnClickByMouse:
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10));
        SendMessageW(hwnd, WM_LBUTTONUP, 0, Point(10, 10));
        break;
      case Way::OnClickByKey:
        window.SetFocusElement(&button, true);
        SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
        break;
      case Way::OnMessageLettingGo:
        SendMessageW(hwnd, WM_USER + 5, 0, 0);
        break;
    }
    EXPECT_FALSE(IsWindow(hwnd)) << static_cast<int>(way);
    EXPECT_FALSE(window.IsAttached()) << static_cast<int>(way);
    EXPECT_EQ(PreviousProcedure::afterDestroy, std::vector<UINT>{}) << static_cast<int>(way);
  }
}

// Once the host let go of a live window (its object went away), the window answers activation and
// the kit's own messages as a window of the class that was never attached does.
TEST(WindowProc, AWindowNoLongerAttachedAnswersAsNeverAttached) {
  HWND plain = uikit::CreateHostWindow(nullptr, L"n", 40, 40, SIZE{200, 100});
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"n", 40, 40, SIZE{200, 100});
  ASSERT_TRUE(plain && hwnd);
  ProbeElement element;
  {
    UiWindow window;
    ASSERT_TRUE(window.Attach(hwnd, PlainOptions()));
    ASSERT_TRUE(element.Create(hwnd, {0, 0, 50, 50}, 6));
    window.SetFocusElement(&element, false);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10));
    ASSERT_TRUE(window.Pressing());
  }
  EXPECT_EQ(uikit::ElementOfWindow(hwnd), nullptr);
  EXPECT_FALSE(element.IsCreated());
  EXPECT_NE(GetCapture(), hwnd);
  element.events.clear();
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Message messages[] = {
      {WM_NCACTIVATE, FALSE, 0},
      {WM_ACTIVATE, WA_ACTIVE, 0},
      {WM_ACTIVATE, WA_INACTIVE, 0},
      {uikit::kHostFocusRequest, 0, reinterpret_cast<LPARAM>(&element)},
      {uikit::kHostAccessKey, reinterpret_cast<WPARAM>(&element), 'A'},
      {uikit::kHostUpdateElement, reinterpret_cast<WPARAM>(&element), 1},
      {WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), HTCLIENT},
      {WM_NCCALCSIZE, FALSE, 0},
  };
  for (const Message& m : messages) {
    const WPARAM plainWParam =
        m.message == WM_SETCURSOR ? reinterpret_cast<WPARAM>(plain) : m.wParam;
    EXPECT_EQ(SendMessageW(hwnd, m.message, m.wParam, m.lParam),
              SendMessageW(plain, m.message, plainWParam, m.lParam))
        << std::hex << m.message;
  }
  EXPECT_TRUE(element.events.empty());
  DestroyWindow(hwnd);
  DestroyWindow(plain);
}

TEST(WindowProc, KeyboardMessagesGoToTheFocusedElement) {
  KitHost host(PlainOptions());
  ProbeElement e;
  ASSERT_TRUE(e.Create(host.hwnd, {0, 0, 10, 10}, 9));
  host.window.SetFocusElement(&e, false);
  for (UINT m : {WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_IME_COMPOSITION, WM_COMMAND,
                 WM_MOUSEWHEEL}) {
    SendMessageW(host.hwnd, m, 65, 66);
    ASSERT_EQ(e.Count(m), 1) << m;
    EXPECT_EQ(e.Last(m)->wParam, 65u);
    EXPECT_EQ(e.Last(m)->lParam, 66);
  }
}

// ---------------------------------------------------------------------------------------------
// Composition and presentation

struct Composition : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(InstallCallHooks());
    ASSERT_TRUE(host.attached);
    PaintFlat(host.window, kBackground);
    ASSERT_TRUE(a.Create(host.hwnd, {10, 10, 50, 50}, 3));
    ASSERT_TRUE(b.Create(host.hwnd, {40, 40, 50, 50}, 3));
    ASSERT_TRUE(c.Create(host.hwnd, {200, 200, 20, 20}, 3));
    Pump();
    RecomposeAll();
  }
  void RecomposeAll() {
    uikit::RecomposeArea(host.hwnd, {0, 0, 400, 300}, &host.window, host.window.BackGraphics(),
                         false);
  }
  KitHost host{PlainOptions()};
  ProbeElement a{kRed}, b{kGreen}, c{kBlue};
};

TEST_F(Composition, ElementsOverTheBackgroundInTreeOrder) {
  EXPECT_EQ(BackPixel(host.window, 5, 5), kBackground);
  EXPECT_EQ(BackPixel(host.window, 20, 20), kRed);
  EXPECT_EQ(BackPixel(host.window, 45, 45), kGreen);  // b is later: on top
  EXPECT_EQ(BackPixel(host.window, 85, 85), kGreen);
  EXPECT_EQ(BackPixel(host.window, 95, 95), kBackground);
  EXPECT_EQ(BackPixel(host.window, 210, 210), kBlue);
  b.SetZOrder(uikit::ZOrder::First);  // to the front of the list: painted first, under a
  RecomposeAll();
  EXPECT_EQ(BackPixel(host.window, 45, 45), kRed);
}

TEST_F(Composition, ARectIsRecomposedFromTheCacheAndOverlappingElementsOnly) {
  FillBack(host.window, {0, 0, 400, 300}, 0xFF777777);  // scribble over everything
  a.Recolour(0xFFFFFF00);
  uikit::RecomposeArea(host.hwnd, {0, 0, 30, 30}, &host.window, host.window.BackGraphics(), false);
  EXPECT_EQ(BackPixel(host.window, 5, 5), kBackground);    // from the background cache
  EXPECT_EQ(BackPixel(host.window, 20, 20), 0xFFFFFF00u);  // a's new surface
  EXPECT_EQ(BackPixel(host.window, 29, 29), 0xFFFFFF00u);
  EXPECT_EQ(BackPixel(host.window, 30, 30), 0xFF777777u);  // outside the rect: untouched
  EXPECT_EQ(BackPixel(host.window, 45, 45), 0xFF777777u);
  EXPECT_EQ(BackPixel(host.window, 210, 210), 0xFF777777u);
  // The background came by one copy from the cache, not by redrawing the skin.
  bool painted = false;
  host.window.OnPaintBackground([&](HWND, Gdiplus::GpGraphics*, int, int) { painted = true; });
  Calls().Reset();
  uikit::RecomposeArea(host.hwnd, {40, 40, 10, 10}, &host.window, host.window.BackGraphics(),
                       false);
  EXPECT_FALSE(painted);
  auto copies = Calls().BlitsTo(host.window.BackDc());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].source, host.window.BackgroundDc());
  EXPECT_EQ(copies[0].x, 40);
  EXPECT_EQ(copies[0].w, 10);
}

TEST_F(Composition, HiddenElementsAreNotComposed) {
  b.Visible(false);
  Pump();
  RecomposeAll();
  EXPECT_EQ(BackPixel(host.window, 45, 45), kRed);
  EXPECT_EQ(BackPixel(host.window, 85, 85), kBackground);
}

TEST_F(Composition, NotLayeredGetsTheRectCopiedToTheWindow) {
  Calls().Reset();
  uikit::RecomposeArea(host.hwnd, {12, 14, 30, 20}, &host.window, host.window.BackGraphics(), true);
  auto toWindow = Calls().BlitsTo(host.window.WindowDc());
  ASSERT_EQ(toWindow.size(), 1u);
  EXPECT_EQ(toWindow[0].source, host.window.BackDc());
  EXPECT_EQ(toWindow[0].x, 12);
  EXPECT_EQ(toWindow[0].y, 14);
  EXPECT_EQ(toWindow[0].w, 30);
  EXPECT_EQ(toWindow[0].h, 20);
  EXPECT_EQ(Calls().layeredUpdates, 0);
}

TEST(Presentation, LayeredIsUpdatedWholeOnce) {
  ASSERT_TRUE(InstallCallHooks());
  KitHost host(PlainOptions(255));
  ASSERT_TRUE(host.attached);
  PaintFlat(host.window, kBackground);
  ShowWindow(host.hwnd, SW_SHOWNOACTIVATE);
  Calls().Reset();
  uikit::RecomposeArea(host.hwnd, {0, 0, 10, 10}, &host.window, host.window.BackGraphics(), true);
  EXPECT_EQ(Calls().layeredUpdates, 1);
  EXPECT_TRUE(Calls().BlitsTo(host.window.WindowDc()).empty());
  uikit::PushLayered(host.hwnd, host.window.BackDc(), host.window.Size());
  SendMessageW(host.hwnd, uikit::kHostPresent, 0, 0);
  EXPECT_EQ(Calls().layeredUpdates, 3);
  EXPECT_EQ(Calls().layeredWindows.back(), host.hwnd);
}

TEST(Presentation, FramedSkinClipsCompositionToTheFrame) {
  AttachOptions o;
  o.captionFlags = 0;
  o.skinColour = 0x0000FF;  // red, as RGB
  KitHost host(o);
  ASSERT_TRUE(host.attached);
  ASSERT_NE(host.window.FrameClip(), nullptr);
  ProbeElement cover(kGreen);
  ASSERT_TRUE(cover.Create(host.hwnd, {0, 0, 400, 300}, 3));
  Pump();
  uikit::RecomposeArea(host.hwnd, {0, 0, 400, 300}, &host.window, host.window.BackGraphics(),
                       false);
  EXPECT_EQ(BackPixel(host.window, 200, 150), kGreen);
  EXPECT_EQ(BackPixel(host.window, 2, 2), 0u);  // outside the frame: the cleared skin
  EXPECT_EQ(BackPixel(host.window, 397, 150), 0u);
  // The skin colour fill (not layered: alpha 255 asked, 254 drawn) inside the frame.
  cover.Visible(false);
  Pump();
  uikit::RecomposeArea(host.hwnd, {0, 0, 400, 300}, &host.window, host.window.BackGraphics(),
                       false);
  std::uint32_t fill = BackPixel(host.window, 200, 150);
  EXPECT_EQ(fill & 0x00FFFFFF, 0x00FE0000u & 0x00FFFFFF) << std::hex << fill;
}

// ---------------------------------------------------------------------------------------------
// Redraw queue

// A disabled element asks 0x280E while being composed: a hook into the middle of a drain.
struct Draining : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(InstallCallHooks());
    ASSERT_TRUE(host.attached);
    PaintFlat(host.window, kBackground);
    ShowWindow(host.hwnd, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(probe.Create(host.hwnd, {0, 0, 20, 20}, 3));
    probe.Disabled(true);
    Pump();
    probe.onEvent = [this](UINT m, WPARAM, LPARAM) {
      if (m == uikit::kEventQueryDisabledLook && duringDrain) {
        auto work = std::move(duringDrain);
        duringDrain = nullptr;
        work();
      }
    };
  }
  // x of every copy from the background cache, in order: one per composed rectangle.
  std::vector<int> ComposedX() const {
    std::vector<int> xs;
    for (const auto& b : Calls().BlitsTo(host.window.BackDc())) {
      if (b.source == host.window.BackgroundDc()) xs.push_back(b.x);
    }
    return xs;
  }
  KitHost host{PlainOptions(255)};
  ProbeElement probe{kRed};
  std::function<void()> duringDrain;
};

TEST_F(Draining, ThreeAppendsWhileBusyComposeInOrderThenPresentOnce) {
  auto* queue = host.window.RedrawQueue();
  duringDrain = [&] {
    EXPECT_FALSE(queue->IsIdle());
    queue->Add({100, 0, 5, 5}, uikit::RedrawMode::Append);
    queue->Add({110, 0, 5, 5}, uikit::RedrawMode::Append);
    queue->Add({120, 0, 5, 5}, uikit::RedrawMode::Append);
    EXPECT_EQ(queue->Pending(), 3u);
    EXPECT_EQ(Calls().layeredUpdates, 0);
  };
  Calls().Reset();
  queue->Add({0, 0, 10, 10}, uikit::RedrawMode::Append);
  EXPECT_EQ(ComposedX(), (std::vector<int>{0, 100, 110, 120}));
  EXPECT_EQ(Calls().layeredUpdates, 1);
  EXPECT_TRUE(queue->IsIdle());
}

TEST_F(Draining, ModeTwoGoesFirst) {
  auto* queue = host.window.RedrawQueue();
  duringDrain = [&] {
    queue->Add({100, 0, 5, 5}, uikit::RedrawMode::Append);
    queue->Add({110, 0, 5, 5}, uikit::RedrawMode::Append);
    queue->Add({150, 0, 5, 5}, uikit::RedrawMode::First);
  };
  Calls().Reset();
  queue->Add({0, 0, 10, 10}, uikit::RedrawMode::Append);
  EXPECT_EQ(ComposedX(), (std::vector<int>{0, 150, 100, 110}));
  EXPECT_EQ(Calls().layeredUpdates, 1);
}

TEST_F(Draining, ModeOnePresentsAtOnceWhileOthersWait) {
  auto* queue = host.window.RedrawQueue();
  int updatesAfterModeOne = -1;
  duringDrain = [&] {
    queue->Add({100, 0, 5, 5}, uikit::RedrawMode::Append);
    queue->Add({170, 0, 5, 5}, uikit::RedrawMode::Now);
    updatesAfterModeOne = Calls().layeredUpdates;
  };
  Calls().Reset();
  queue->Add({0, 0, 10, 10}, uikit::RedrawMode::Append);
  EXPECT_EQ(updatesAfterModeOne, 1);  // presented before the drain ended
  EXPECT_EQ(ComposedX(), (std::vector<int>{0, 170, 100}));
  EXPECT_EQ(Calls().layeredUpdates, 2);
}

// A mode-1 rect composes at once, inside the outer composition, on the same graphics: afterwards
// the outer one goes on within its own rect. The probe (20 x 20) is being composed into a 10 x 10
// rect when it asks for the nested redraw; its pixels outside that rect were not restored from
// the cache and must stay as they were.
TEST_F(Draining, AModeOneRedrawInsideADrainLeavesTheOuterClipAsItWas) {
  auto* queue = host.window.RedrawQueue();
  FillBack(host.window, {0, 0, 40, 40}, 0xFF777777);
  bool nested = false;
  duringDrain = [&] {
    queue->Add({100, 0, 5, 5}, uikit::RedrawMode::Now);
    nested = true;
  };
  queue->Add({0, 0, 10, 10}, uikit::RedrawMode::Append);
  ASSERT_TRUE(nested);
  EXPECT_NE(BackPixel(host.window, 5, 5), 0xFF777777u);    // the drained rect: recomposed
  EXPECT_EQ(BackPixel(host.window, 15, 15), 0xFF777777u);  // outside it: untouched
  EXPECT_EQ(BackPixel(host.window, 5, 15), 0xFF777777u);
}

TEST_F(Draining, ClearThenAddWorks) {
  auto* queue = host.window.RedrawQueue();
  queue->Clear();
  Calls().Reset();
  queue->Drain();
  EXPECT_TRUE(ComposedX().empty());
  EXPECT_EQ(Calls().layeredUpdates, 0);
  queue->Add({30, 0, 10, 10}, uikit::RedrawMode::Append);
  EXPECT_EQ(ComposedX(), (std::vector<int>{30}));
  EXPECT_EQ(Calls().layeredUpdates, 1);
}

TEST_F(Draining, InvalidateMessageComposesAndPresentsAtOnce) {
  probe.Disabled(false);
  Pump();
  probe.Recolour(kGreen);
  Calls().Reset();
  probe.Invalidate();  // posts 0x2810 (1, its rect)
  Pump();
  EXPECT_EQ(BackPixel(host.window, 5, 5), kGreen);
  EXPECT_EQ(ComposedX(), (std::vector<int>{0}));
  EXPECT_EQ(Calls().layeredUpdates, 1);
  // Mode 0 and 2 through the message are passed on (DefWindowProc answers 0 too).
  RectF r{50, 50, 5, 5};
  EXPECT_EQ(SendMessageW(host.hwnd, uikit::kHostInvalidate, 1, reinterpret_cast<LPARAM>(&r)), 0);
  EXPECT_EQ(ComposedX().back(), 50);
}

// ---------------------------------------------------------------------------------------------
// Busy flag and host messages

TEST_F(Composition, BusySuspendsCompositionPresentationAndMouse) {
  host.window.SetBusy(true);
  FillBack(host.window, {0, 0, 100, 100}, 0xFF777777);
  Calls().Reset();
  uikit::RecomposeArea(host.hwnd, {0, 0, 100, 100}, &host.window, host.window.BackGraphics(), true);
  uikit::PresentArea(host.hwnd, &host.window, {0, 0, 100, 100});
  host.window.QueueRedraw({0, 0, 100, 100}, uikit::RedrawMode::Now);
  EXPECT_EQ(BackPixel(host.window, 20, 20), 0xFF777777u);
  EXPECT_TRUE(Calls().blits.empty());
  a.events.clear();
  SendMessageW(host.hwnd, WM_MOUSEMOVE, 0, Point(20, 20));
  SendMessageW(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(20, 20));
  EXPECT_TRUE(a.events.empty());
  EXPECT_EQ(host.window.Hot(), nullptr);
  EXPECT_FALSE(host.window.Pressing());
  // 0x2811 answers 0 while busy, then recomposes the previous and the current rect.
  EXPECT_EQ(SendMessageW(host.hwnd, uikit::kHostUpdateElement, reinterpret_cast<WPARAM>(&a), 1), 0);
  EXPECT_EQ(SendMessageW(host.hwnd, uikit::kHostUpdateElement, reinterpret_cast<WPARAM>(&a), 0), 1);
  host.window.SetBusy(false);
  EXPECT_EQ(SendMessageW(host.hwnd, uikit::kHostUpdateElement, reinterpret_cast<WPARAM>(&a), 1), 1);
  EXPECT_EQ(BackPixel(host.window, 20, 20), kRed);
  EXPECT_EQ(a.Count(uikit::kEventUpdate), 3);
}

TEST_F(Composition, MoveWaitsForBusyAndRecomposesBothRects) {
  host.window.SetBusy(true);
  std::atomic<bool> moved{false};
  std::thread mover([&] {
    c.Move(300, 250, std::nullopt, std::nullopt);
    moved = true;
  });
  // While busy the host answers 0 and Move keeps trying.
  PumpUntil([] { return false; }, 150);
  EXPECT_FALSE(moved.load());
  EXPECT_GE(c.Count(uikit::kEventUpdate), 2);
  host.window.SetBusy(false);
  EXPECT_TRUE(PumpUntil([&] { return moved.load(); }));
  mover.join();
  EXPECT_EQ(BackPixel(host.window, 210, 210), kBackground);  // the old place
  EXPECT_EQ(BackPixel(host.window, 310, 260), kBlue);        // the new one
}

TEST_F(Composition, EventsFromAnotherThreadRunOnTheHostThread) {
  const DWORD main = GetCurrentThreadId();
  a.events.clear();
  std::atomic<int> answer{0};
  std::atomic<bool> done{false};
  a.captureAnswer = 5;
  std::thread other([&] {
    answer = a.SendEvent(uikit::kEventQueryCapture, 11, 22);
    a.PostEvent(WM_USER + 5, 33, 44);
    a.Invalidate();
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load() && a.Count(WM_USER + 5) == 1; }));
  other.join();
  Pump();
  EXPECT_EQ(answer.load(), 5);
  ASSERT_EQ(a.Count(uikit::kEventQueryCapture), 1);
  const Event* q = a.Last(uikit::kEventQueryCapture);
  EXPECT_EQ(q->wParam, 11u);
  EXPECT_EQ(q->lParam, 22);
  EXPECT_EQ(q->thread, main);
  EXPECT_EQ(a.Last(WM_USER + 5)->thread, main);
  EXPECT_EQ(a.Last(WM_USER + 5)->lParam, 44);
}

TEST_F(Composition, FocusRequestAndAccessKeyMessages) {
  SendMessageW(host.hwnd, uikit::kHostFocusRequest, 0, reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(host.window.Focused(), &b);
  EXPECT_EQ(SendMessageW(host.hwnd, uikit::kHostAccessKey, reinterpret_cast<WPARAM>(&a), 'Q'), 1);
  ASSERT_EQ(host.window.AccessKeys().size(), 1u);
  EXPECT_EQ(host.window.AccessKeys()[0].first, &a);
  EXPECT_EQ(host.window.AccessKeys()[0].second, 'Q');
}

// ---------------------------------------------------------------------------------------------
// Size changes and destruction

TEST(OnSize, RebuildsBuffersAndCallsOnResize) {
  KitHost host(PlainOptions());
  ASSERT_TRUE(host.attached);
  PaintFlat(host.window, kBackground);
  std::vector<std::pair<int, int>> sizes;
  host.window.OnResize([&](HWND, int w, int h) { sizes.emplace_back(w, h); });
  SetWindowPos(host.hwnd, nullptr, 0, 0, 500, 320, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0], (std::pair<int, int>{500, 320}));
  EXPECT_EQ(host.window.Size().cx, 500);
  EXPECT_EQ(host.window.Size().cy, 320);
  BITMAP bm{};
  GetObjectW(host.window.BackBitmap(), sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 500);
  EXPECT_EQ(bm.bmHeight, 320);
  EXPECT_EQ(BackPixel(host.window, 490, 310), kBackground);  // the skin redrawn at the new size
  // The same size again changes nothing.
  SendMessageW(host.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 320));
  SendMessageW(host.hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(sizes.size(), 1u);
}

TEST(OnDestroy, ReleasesEverythingAndAllowsAttachingAgain) {
  UiWindow window;
  ProbeElement a, b, child;
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"d");
  WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  ASSERT_TRUE(window.Attach(hwnd, PlainOptions(255)));
  ASSERT_TRUE(a.Create(hwnd, {0, 0, 10, 10}, 3));
  ASSERT_TRUE(b.Create(hwnd, {0, 0, 10, 10}, 3));
  ASSERT_TRUE(child.Create(&a, {0, 0, 5, 5}, 3));
  window.SetFocusElement(&b, true);
  window.RegisterAccessKey(&a, 'A');
  HWND tooltip = window.TooltipHwnd();
  // The previous procedure is back before the rest of WM_DESTROY runs.
  WNDPROC procAtDestroy = nullptr;
  window.OnMessage([&](HWND h, UINT m, WPARAM, LPARAM) {
    if (m == WM_DESTROY)
      procAtDestroy = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
    return -1;
  });
  DestroyWindow(hwnd);
  EXPECT_NE(procAtDestroy, original);  // OnMessage runs before OnDestroy restores it
  EXPECT_FALSE(window.IsAttached());
  EXPECT_FALSE(a.IsCreated());
  EXPECT_FALSE(b.IsCreated());
  EXPECT_FALSE(child.IsCreated());
  EXPECT_EQ(a.Count(uikit::kEventDestroy), 1);
  EXPECT_EQ(child.Count(uikit::kEventDestroy), 1);
  EXPECT_EQ(window.FirstChild(), nullptr);
  EXPECT_EQ(window.Focused(), nullptr);
  EXPECT_EQ(window.FocusCue(), nullptr);
  EXPECT_EQ(window.CaptionFlags(), 0);
  EXPECT_EQ(window.BackDc(), nullptr);
  EXPECT_EQ(window.BackgroundDc(), nullptr);
  EXPECT_EQ(window.WindowDc(), nullptr);
  EXPECT_TRUE(window.AccessKeys().empty());
  EXPECT_FALSE(IsWindow(tooltip));
  EXPECT_TRUE(window.RedrawQueue()->IsIdle());
  EXPECT_FALSE(window.Busy());
  // The same record attaches to a new window.
  HWND again = uikit::CreateHostWindow(nullptr, L"again");
  EXPECT_TRUE(window.Attach(again, PlainOptions()));
  EXPECT_TRUE(a.Create(again, {0, 0, 10, 10}, 3));
  DestroyWindow(again);
  EXPECT_FALSE(a.IsCreated());
}

// A program ends its loop by a quit posted in WM_DESTROY, before the host lets go of the window;
// the host's clean-up of what is still queued for the window leaves that quit where it was.
TEST(OnDestroy, AQuitPostedBeforeTheHostLetsGoStillReachesTheLoop) {
  UiWindow window;
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"quit");
  ASSERT_TRUE(window.Attach(hwnd, PlainOptions(255)));
  window.OnMessage([](HWND, UINT m, WPARAM, LPARAM) {
    if (m == WM_DESTROY) PostQuitMessage(7);
    return -1;
  });
  DestroyWindow(hwnd);
  EXPECT_FALSE(window.IsAttached());
  MSG msg;
  bool quit = false;
  WPARAM code = 0;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      code = msg.wParam;
      break;
    }
  }
  EXPECT_TRUE(quit);
  EXPECT_EQ(code, 7u);
}

// Once the host let go of the window, the procedure it had before Attach is its procedure again,
// and a message sent to the window reaches that procedure directly: inside WM_DESTROY (which the
// host passes on after its own handling) and WM_NCDESTROY while the window is destroyed, and on a
// live window whose host object went away. The messages sent are ones the host answers itself
// (WM_NCACTIVATE with 1, an immediate 0x2810 with 0), so the previous procedure's own answer
// shows that no host stood in between.
TEST(OnDestroy, TheProcedureFromBeforeAttachIsBackAndGetsWhatIsSent) {
  struct Seen {
    UINT during;
    LONG_PTR procedure;
    LRESULT activate;
    LRESULT invalidate;
  };
  RectF r{0, 0, 10, 10};
  auto probe = [&r](HWND hwnd, UINT during) {
    return Seen{
        during, GetWindowLongPtrW(hwnd, GWLP_WNDPROC), SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0),
        SendMessageW(hwnd, uikit::kHostInvalidate, static_cast<WPARAM>(uikit::RedrawMode::Now),
                     reinterpret_cast<LPARAM>(&r))};
  };
  const auto previous = reinterpret_cast<LONG_PTR>(&PreviousProcedure::Proc);
  for (bool destroyWindow : {true, false}) {
    HWND hwnd =
        PreviousProcedure::Install(uikit::CreateHostWindow(nullptr, L"p", 40, 40, SIZE{200, 100}));
    ASSERT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), previous);
    std::vector<Seen> seen;
    {
      UiWindow window;
      ASSERT_TRUE(window.Attach(hwnd, PlainOptions()));
      ASSERT_NE(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), previous);
      ASSERT_EQ(SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0), 1);  // the host answers
      PreviousProcedure::marked = {WM_NCACTIVATE, uikit::kHostInvalidate};
      PreviousProcedure::watch = [&](HWND h, UINT m) {
        if (m == WM_DESTROY || m == WM_NCDESTROY) seen.push_back(probe(h, m));
      };
      if (destroyWindow) DestroyWindow(hwnd);
    }
    PreviousProcedure::watch = nullptr;
    if (!destroyWindow) seen.push_back(probe(hwnd, 0));
    const std::vector<UINT> expected =
        destroyWindow ? std::vector<UINT>{WM_DESTROY, WM_NCDESTROY} : std::vector<UINT>{0};
    std::vector<UINT> during;
    for (const Seen& s : seen) during.push_back(s.during);
    EXPECT_EQ(during, expected);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].procedure, previous) << "during " << seen[i].during;
      EXPECT_EQ(seen[i].activate, PreviousProcedure::kPassedOn) << "during " << seen[i].during;
      EXPECT_EQ(seen[i].invalidate, PreviousProcedure::kPassedOn) << "during " << seen[i].during;
    }
    if (!destroyWindow) DestroyWindow(hwnd);
  }
}

TEST(Show, WithoutEffectShowsTheWindow) {
  KitHost host(PlainOptions());
  ASSERT_TRUE(host.attached);
  PostMessageW(host.hwnd, WM_USER + 7, 0, 0);
  int pumped = 0;
  host.window.OnMessage([&](HWND, UINT m, WPARAM, LPARAM) {
    if (m == WM_USER + 7) ++pumped;
    return -1;
  });
  host.window.Show(0);
  EXPECT_EQ(pumped, 1);  // pending messages first
  EXPECT_TRUE(IsWindowVisible(host.hwnd));
}

}  // namespace
}  // namespace hosttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new hosttest::KitEnvironment);
  return RUN_ALL_TESTS();
}
