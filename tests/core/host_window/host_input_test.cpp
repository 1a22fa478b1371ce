// Host input routing under Wine with real windows and real messages sent as the system sends
// them: hover, press and capture, clicks, double clicks, drag and resize, Tab/Enter/Space, access
// keys, focus and the tooltip.
#include "host_test_support.h"
#include "uikit/core/portable/host_layout.h"

namespace hosttest {
namespace {

using uikit::kEventClick;
using uikit::kEventKillFocus;
using uikit::kEventMouseEnter;
using uikit::kEventMouseLeave;
using uikit::kEventSetFocus;

struct Callback {
  const char* name;
  UiElement* element;
  WPARAM wParam;
  LPARAM lParam;
  int kind;
};

// One host window for the whole suite: under Wine on a display without a window manager, hiding
// or destroying a window that was activated waits two seconds for a manager that never answers,
// and every press activates the window. Elements are made per test.
class Input : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    uikit::AttachOptions o = PlainOptions();
    o.resizable = true;
    host_ = new KitHost(o, {400, 300}, {40, 40});
  }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(host_ && host_->attached);
    hwnd = host_->hwnd;
    window = &host_->window;
    if (IsZoomed(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    window->Draggable(true);
    HookCallbacks();
    Pump();
    log.clear();
    systemMessages.clear();
  }

  void TearDown() override {
    for (ProbeElement* e : made) e->Destroy();
    made.clear();
    SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);  // back to no hot element
    window->OnMessage(nullptr);
    Pump();
  }

  ProbeElement& Make(const RectF& r, int kind = 2, bool tabStop = true,
                     UiElement* parent = nullptr) {
    auto& e = elements[made.size()];
    e.events.clear();
    e.captureAnswer = -1;
    e.keyAnswer = -1;
    e.onEvent = nullptr;
    bool ok = parent ? e.Create(parent, r, kind, true, tabStop) != nullptr
                     : e.Create(hwnd, r, kind, true, tabStop) != nullptr;
    EXPECT_TRUE(ok);
    made.push_back(&e);
    return e;
  }

  void HookCallbacks() {
    auto record = [this](const char* name) {
      return [this, name](HWND h, UiElement* e, WPARAM w, LPARAM l, int kind) {
        EXPECT_EQ(h, hwnd);
        log.push_back({name, e, w, l, kind});
      };
    };
    window->OnMouseDown(record("down"));
    window->OnMouseUp(record("up"));
    window->OnClick(record("click"));
    window->OnDoubleClick(record("double"));
    window->OnRightDown(record("rdown"));
    window->OnRightUp(record("rup"));
    window->OnMouseLeave(record("leave"));
    window->OnMouseEnter(record("enter"));
    window->OnFocus(record("focus"));
    window->OnBlur(record("blur"));
    // The window move and resize loops need a real button; the host's requests are recorded
    // instead. WM_MOUSELEAVE is held back while the test drives the mouse by messages: the real
    // pointer is parked outside, so the leave tracking would report it at once.
    window->OnMessage([this](HWND, UINT m, WPARAM w, LPARAM) {
      if (m == WM_NCLBUTTONDOWN || (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_SIZE) ||
          (m == WM_SYSCOMMAND && ((w & 0xFFF0) == SC_MAXIMIZE || (w & 0xFFF0) == SC_RESTORE))) {
        systemMessages.push_back({m, w});
        return 0;
      }
      if (m == WM_MOUSELEAVE && !allowLeave) return 0;
      return -1;
    });
  }

  std::vector<const char*> Names() const {
    std::vector<const char*> n;
    for (const auto& c : log) n.push_back(c.name);
    return n;
  }
  const Callback* Find(const char* name) const {
    for (const auto& c : log) {
      if (std::string(c.name) == name) return &c;
    }
    return nullptr;
  }
  LRESULT Send(UINT m, WPARAM w, int x, int y) { return SendMessageW(hwnd, m, w, Point(x, y)); }
  int Tooltips() const {
    return static_cast<int>(SendMessageW(window->TooltipHwnd(), TTM_GETTOOLCOUNT, 0, 0));
  }

  static KitHost* host_;
  HWND hwnd = nullptr;
  UiWindow* window = nullptr;
  ProbeElement elements[8];
  std::vector<ProbeElement*> made;
  std::vector<Callback> log;
  std::vector<std::pair<UINT, WPARAM>> systemMessages;
  bool allowLeave = false;
};

KitHost* Input::host_ = nullptr;

using SystemRequests = std::vector<std::pair<UINT, WPARAM>>;

// The move, size and maximize requests of another test window are recorded and not carried out.
void HoldSystemRequests(UiWindow& window, SystemRequests& seen) {
  window.OnMessage([&seen](HWND, UINT m, WPARAM w, LPARAM) {
    if (m == WM_NCLBUTTONDOWN || m == WM_SYSCOMMAND) {
      seen.push_back({m, w});
      return 0;
    }
    return -1;
  });
}

// ---------------------------------------------------------------------------------------------
// Mouse

TEST_F(Input, HoverEntersAndLeavesWithTheOtherElement) {
  ProbeElement& a = Make({10, 10, 50, 50});
  ProbeElement& b = Make({100, 10, 50, 50});
  Send(WM_MOUSEMOVE, 0, 20, 20);
  EXPECT_EQ(window->Hot(), &a);
  ASSERT_EQ(a.Count(kEventMouseEnter), 1);
  EXPECT_EQ(a.Last(kEventMouseEnter)->lParam, 0);  // came from nothing
  EXPECT_EQ(a.Count(WM_MOUSEMOVE), 1);
  Send(WM_MOUSEMOVE, 0, 110, 20);
  ASSERT_EQ(a.Count(kEventMouseLeave), 1);
  EXPECT_EQ(a.Last(kEventMouseLeave)->lParam, reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(b.Last(kEventMouseEnter)->lParam, reinterpret_cast<LPARAM>(&a));
  EXPECT_EQ(window->Hot(), &b);
  Send(WM_MOUSEMOVE, 0, 115, 25);  // staying: no new enter
  EXPECT_EQ(b.Count(kEventMouseEnter), 1);
  EXPECT_EQ(b.Count(WM_MOUSEMOVE), 2);
  EXPECT_EQ(Names(), (std::vector<const char*>{"enter", "leave", "enter"}));
}

TEST_F(Input, PressedElementGetsEveryMessageAndNoHoverChanges) {
  ProbeElement& a = Make({10, 10, 50, 50});
  ProbeElement& b = Make({100, 10, 50, 50});
  Send(WM_MOUSEMOVE, 0, 20, 20);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  ASSERT_TRUE(window->Pressing());
  EXPECT_EQ(window->Pressed(), &a);
  EXPECT_EQ(GetCapture(), hwnd);
  EXPECT_EQ(window->Focused(), &a);  // tab stop: takes the focus
  a.events.clear();
  b.events.clear();
  Send(WM_MOUSEMOVE, MK_LBUTTON, 110, 20);  // over b
  Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 120, 30);
  EXPECT_TRUE(b.events.empty());
  EXPECT_EQ(window->Hot(), &a);
  auto got = a.Only({WM_MOUSEMOVE, WM_RBUTTONDOWN});
  ASSERT_EQ(got.size(), 2u);
  for (const Event& e : got) EXPECT_EQ(e.wParam, reinterpret_cast<WPARAM>(&a));
  EXPECT_EQ(got[0].lParam, Point(110, 20));
  EXPECT_EQ(a.Count(kEventMouseLeave), 0);
  EXPECT_EQ(Find("rdown"), nullptr);  // a press in progress ends there
}

TEST_F(Input, ReleaseOnThePressedElementClicks) {
  ProbeElement& a = Make({10, 10, 50, 50}, 6);
  Send(WM_MOUSEMOVE, 0, 20, 20);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  Send(WM_LBUTTONUP, 0, 30, 30);
  ASSERT_EQ(a.Count(kEventClick), 1);
  EXPECT_EQ(a.Last(kEventClick)->wParam, reinterpret_cast<WPARAM>(&a));
  EXPECT_EQ(a.Last(kEventClick)->lParam, Point(30, 30));
  EXPECT_EQ(a.Last(WM_LBUTTONUP)->wParam, reinterpret_cast<WPARAM>(&a));
  EXPECT_FALSE(window->Pressing());
  EXPECT_EQ(window->Pressed(), nullptr);
  EXPECT_NE(GetCapture(), hwnd);
  EXPECT_EQ(Names(), (std::vector<const char*>{"enter", "down", "focus", "up", "click"}));
  const Callback* up = Find("up");
  EXPECT_EQ(up->element, nullptr);
  EXPECT_EQ(up->kind, 0);
  const Callback* click = Find("click");
  EXPECT_EQ(click->element, &a);
  EXPECT_EQ(click->kind, 6);
  EXPECT_TRUE(systemMessages.empty());  // a taken press does not move the window
}

TEST_F(Input, ReleaseOutsideGivesLeaveAndEnterButNoClick) {
  ProbeElement& a = Make({10, 10, 50, 50});
  ProbeElement& b = Make({100, 10, 50, 50});
  Send(WM_MOUSEMOVE, 0, 20, 20);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  Send(WM_MOUSEMOVE, MK_LBUTTON, 110, 20);
  Send(WM_LBUTTONUP, 0, 110, 20);
  EXPECT_EQ(a.Count(kEventClick), 0);
  EXPECT_EQ(b.Count(kEventClick), 0);
  ASSERT_EQ(a.Count(kEventMouseLeave), 1);
  EXPECT_EQ(a.Last(kEventMouseLeave)->lParam, reinterpret_cast<LPARAM>(&b));
  ASSERT_EQ(b.Count(kEventMouseEnter), 1);
  EXPECT_EQ(b.Last(kEventMouseEnter)->lParam, reinterpret_cast<LPARAM>(&a));
  EXPECT_EQ(window->Hot(), &b);
  EXPECT_EQ(Find("click"), nullptr);
  EXPECT_NE(Find("leave"), nullptr);
}

TEST_F(Input, DoubleClickArrivesAsMarkedPressAfterTheOrdinaryOne) {
  ProbeElement& a = Make({10, 10, 50, 50});
  bool handlerRan = false;
  a.AttachEvent(WM_LBUTTONDBLCLK, [&](const uikit::EventCall&) { handlerRan = true; });
  Send(WM_MOUSEMOVE, 0, 20, 20);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  Send(WM_LBUTTONUP, 0, 20, 20);
  EXPECT_FALSE(handlerRan);
  EXPECT_EQ(Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 20, 20), 0);
  Send(WM_LBUTTONUP, 0, 20, 20);
  auto downs = a.Only({WM_LBUTTONDOWN});
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(downs[1].wParam, static_cast<WPARAM>(uikit::kDoubleClickMark));
  EXPECT_TRUE(handlerRan);
  ASSERT_NE(Find("double"), nullptr);
  EXPECT_EQ(Find("double")->element, &a);
  EXPECT_EQ(a.Count(kEventClick), 2);
}

TEST_F(Input, PressNotTakenDragsADraggableWindow) {
  ProbeElement& plain = Make({10, 10, 50, 50}, 3, false);  // no tab stop, no 0x280A answer
  ProbeElement& grabby = Make({100, 10, 50, 50}, 3, false);
  grabby.captureAnswer = 1;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  ASSERT_EQ(systemMessages.size(), 1u);
  EXPECT_EQ(systemMessages[0], (std::pair<UINT, WPARAM>{WM_NCLBUTTONDOWN, HTCAPTION}));
  EXPECT_FALSE(window->Pressing());
  EXPECT_EQ(plain.Count(uikit::kEventQueryCapture), 1);
  EXPECT_EQ(plain.Count(WM_LBUTTONDOWN), 1);  // it still sees the press
  EXPECT_EQ(window->Focused(), nullptr);      // no tab stop: no focus
  Send(WM_LBUTTONUP, 0, 20, 20);
  // An element answering 0x280A takes the press without tab stop (and without the focus).
  systemMessages.clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 110, 20);
  EXPECT_TRUE(systemMessages.empty());
  EXPECT_EQ(window->Pressed(), &grabby);
  EXPECT_EQ(window->Focused(), nullptr);
  Send(WM_LBUTTONUP, 0, 110, 20);
  EXPECT_EQ(grabby.Count(kEventClick), 1);
  // Empty space drags too; not when the window is not draggable.
  systemMessages.clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 300, 200);
  EXPECT_EQ(systemMessages.size(), 1u);
  window->Draggable(false);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 300, 200);
  EXPECT_EQ(systemMessages.size(), 1u);
}

TEST_F(Input, DoubleClickNearTheTopOfEmptySpaceTogglesMaximize) {
  int flags = window->CaptionFlags();
  ASSERT_FALSE(flags & uikit::kCaptionMaximize);  // this window has no maximize bit
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 200, 20);
  EXPECT_TRUE(systemMessages.empty());
  // With the bit (a window attached with the maximize button).
  uikit::AttachOptions o = PlainOptions();
  o.captionFlags = uikit::kCaptionMaximize;
  KitHost maximizable(o, {300, 200}, {500, 40});
  ASSERT_TRUE(maximizable.attached);
  SystemRequests seen;
  HoldSystemRequests(maximizable.window, seen);
  SendMessageW(maximizable.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(150, 40));  // y >= 30
  EXPECT_TRUE(seen.empty());
  SendMessageW(maximizable.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(150, 29));
  Pump();  // the SC_MAXIMIZE is posted
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<UINT, WPARAM>{WM_NCLBUTTONDOWN, HTCAPTION}));
  EXPECT_EQ(seen[1], (std::pair<UINT, WPARAM>{WM_SYSCOMMAND, SC_MAXIMIZE}));
  maximizable.window.OnMessage(nullptr);
  ShowWindow(maximizable.hwnd, SW_HIDE);
}

// A double click on the title label of a window with the title and the maximize button maximizes
// it, and the next one restores it, as the window rect shows: maximized it covers the work area and
// the 7 pixels around it that the host's WM_GETMINMAXINFO gives. Under Wine, restoring delivers
// WM_SIZE while IsZoomed still answers true, so the test waits on the rect, and only then on
// IsZoomed. The host's double click on the title also asks the system twice to move the window
// (the maximize toggle and the press that no element took); each move loop of a window that is
// not maximized runs until a left release, so two releases are posted ahead of the double click.
TEST_F(Input, DoubleClickOnTheTitleMaximizesAndRestores) {
  uikit::AttachOptions o = PlainOptions();
  o.captionFlags = uikit::kCaptionTitle | uikit::kCaptionMaximize;
  KitHost titled(o, {300, 200}, {500, 40});
  ASSERT_TRUE(titled.attached);
  titled.window.Show(0);
  RECT normal{};
  GetWindowRect(titled.hwnd, &normal);
  ASSERT_EQ(normal.left, 500);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const RECT maximized{work.left - 7, work.top - 7, work.right + 7, work.bottom + 7};
  auto at = [&](const RECT& expected) {
    return PumpUntil([&] {
      RECT r{};
      GetWindowRect(titled.hwnd, &r);
      return EqualRect(&r, &expected) != FALSE;
    });
  };
  auto doubleClickTitle = [&] {
    for (int i = 0; i < 2; ++i) PostMessageW(titled.hwnd, WM_LBUTTONUP, 0, Point(20, 15));
    SendMessageW(titled.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(20, 15));
  };
  // Below the title, on empty space, a double click changes nothing (y >= 30).
  PostMessageW(titled.hwnd, WM_LBUTTONUP, 0, Point(20, 60));
  SendMessageW(titled.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(20, 60));
  Pump();
  EXPECT_FALSE(IsZoomed(titled.hwnd));
  doubleClickTitle();
  EXPECT_TRUE(at(maximized)) << "not maximized by the title";
  EXPECT_TRUE(IsZoomed(titled.hwnd));
  doubleClickTitle();
  EXPECT_TRUE(at(normal)) << "not restored by the title";
  EXPECT_TRUE(PumpUntil([&] { return !IsZoomed(titled.hwnd); }));
}

TEST_F(Input, RightButtonsReportTheElementOrNothing) {
  ProbeElement& a = Make({10, 10, 50, 50}, 4);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 300, 200);
  Send(WM_RBUTTONUP, 0, 300, 200);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 20, 20);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_STREQ(log[0].name, "rdown");
  EXPECT_EQ(log[0].element, nullptr);
  EXPECT_EQ(log[0].kind, 0);
  EXPECT_STREQ(log[1].name, "rup");
  EXPECT_EQ(log[1].element, nullptr);
  EXPECT_STREQ(log[2].name, "rdown");
  EXPECT_EQ(log[2].element, &a);
  EXPECT_EQ(log[2].kind, 4);
  EXPECT_EQ(a.Count(WM_RBUTTONDOWN), 1);
}

TEST_F(Input, EmptySpaceEntersNothingAndRemovesTheTooltip) {
  ProbeElement& a = Make({10, 10, 50, 50});
  ProbeElement& quiet = Make({100, 10, 50, 50});
  a.TipText("提示文字");
  Send(WM_MOUSEMOVE, 0, 20, 20);
  EXPECT_EQ(Tooltips(), 1);
  char text[64] = {};
  TOOLINFOA info{};
  info.cbSize = 44;
  info.hwnd = hwnd;
  info.lpszText = text;
  SendMessageA(window->TooltipHwnd(), TTM_GETTEXTA, 64, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(text, "提示文字");
  Send(WM_MOUSEMOVE, 0, 110, 20);  // an element without a tip: no tool
  EXPECT_EQ(Tooltips(), 0);
  Send(WM_MOUSEMOVE, 0, 20, 20);
  EXPECT_EQ(Tooltips(), 1);
  log.clear();
  Send(WM_MOUSEMOVE, 0, 300, 200);
  EXPECT_EQ(Tooltips(), 0);
  EXPECT_EQ(window->Hot(), nullptr);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_STREQ(log[0].name, "leave");
  EXPECT_STREQ(log[1].name, "enter");
  EXPECT_EQ(log[1].element, nullptr);
  (void)quiet;
}

TEST_F(Input, MouseLeaveClearsTheHotElement) {
  ProbeElement& a = Make({10, 10, 50, 50});
  Send(WM_MOUSEMOVE, 0, 20, 20);
  ASSERT_EQ(window->Hot(), &a);
  allowLeave = true;
  SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(window->Hot(), nullptr);
  EXPECT_EQ(a.Count(kEventMouseLeave), 1);
  EXPECT_FALSE(window->TrackingLeave());
  ASSERT_NE(Find("leave"), nullptr);
  EXPECT_EQ(Find("leave")->element, &a);
}

TEST_F(Input, DeactivationEndsAPress) {
  ProbeElement& a = Make({10, 10, 50, 50});
  Send(WM_MOUSEMOVE, 0, 20, 20);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  ASSERT_TRUE(window->Pressing());
  SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(window->Pressing());
  EXPECT_EQ(a.Count(kEventMouseLeave), 1);
  EXPECT_EQ(a.Count(kEventKillFocus), 1);
  EXPECT_NE(GetCapture(), hwnd);
  SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(a.Count(kEventSetFocus), 2);  // once for the press, once on activation
}

// ---------------------------------------------------------------------------------------------
// Resize border

TEST_F(Input, ResizeZonesFollowTheBorderTable) {
  struct Case {
    int x, y, zone;
  };
  const Case cases[] = {
      {0, 0, 4},    {9, 7, 4},     {10, 7, 3},    {390, 0, 3},   {391, 7, 5},
      {7, 150, 1},  {8, 150, 0},   {391, 150, 2}, {390, 150, 0}, {9, 291, 7},
      {10, 291, 6}, {390, 299, 6}, {391, 291, 8}, {200, 8, 0},   {200, 290, 0},
  };
  ProbeElement& a = Make({0, 0, 400, 300});  // covers everything: zones win over elements
  // A press in a zone asks the system to size from it and the element sees nothing; off the
  // zones the element takes the press.
  for (const Case& c : cases) {
    systemMessages.clear();
    a.events.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, c.x, c.y);
    if (c.zone) {
      ASSERT_EQ(systemMessages.size(), 1u) << c.x << "," << c.y;
      EXPECT_EQ(systemMessages[0],
                (std::pair<UINT, WPARAM>{WM_SYSCOMMAND, static_cast<WPARAM>(SC_SIZE | c.zone)}))
          << c.x << "," << c.y;
      EXPECT_EQ(a.Count(WM_LBUTTONDOWN), 0) << c.x << "," << c.y;
    } else {
      EXPECT_TRUE(systemMessages.empty()) << c.x << "," << c.y;
      EXPECT_EQ(a.Count(WM_LBUTTONDOWN), 1) << c.x << "," << c.y;
      Send(WM_LBUTTONUP, 0, c.x, c.y);
    }
  }
  // Only moves and left presses meet the zones: a right press reaches the element.
  a.events.clear();
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 0, 0);
  EXPECT_EQ(a.Count(WM_RBUTTONDOWN), 1);
  systemMessages.clear();
  // A zone takes the mouse from the hot element; a press there asks the system to size.
  Send(WM_MOUSEMOVE, 0, 200, 150);
  ASSERT_EQ(window->Hot(), &a);
  Send(WM_MOUSEMOVE, 0, 2, 150);
  EXPECT_EQ(window->Hot(), nullptr);
  EXPECT_EQ(a.Count(kEventMouseLeave), 1);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32644)));  // IDC_SIZEWE
  a.events.clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 395, 295);
  ASSERT_EQ(systemMessages.size(), 1u);
  EXPECT_EQ(systemMessages[0], (std::pair<UINT, WPARAM>{WM_SYSCOMMAND, SC_SIZE | 8}));
  EXPECT_TRUE(a.events.empty());
  EXPECT_FALSE(window->Pressing());
}

TEST_F(Input, NoResizeZonesWhenMaximizedOrPressingOrNotResizable) {
  auto sizeRequests = [](const std::vector<std::pair<UINT, WPARAM>>& seen) {
    return std::count_if(seen.begin(), seen.end(), [](const auto& m) {
      return m.first == WM_SYSCOMMAND && (m.second & 0xFFF0) == SC_SIZE;
    });
  };
  ProbeElement& corner = Make({0, 0, 20, 20});
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(IsZoomed(hwnd));
  Send(WM_MOUSEMOVE, 0, 0, 0);  // no zone: the element under the corner gets the move
  EXPECT_EQ(corner.Count(WM_MOUSEMOVE), 1);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 0, 0);
  Send(WM_LBUTTONUP, 0, 0, 0);
  EXPECT_EQ(sizeRequests(systemMessages), 0);
  ShowWindow(hwnd, SW_RESTORE);
  ProbeElement& a = Make({100, 100, 50, 50});
  Send(WM_MOUSEMOVE, 0, 110, 110);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 110, 110);
  a.events.clear();
  Send(WM_MOUSEMOVE, MK_LBUTTON, 0, 0);  // a press is in progress: the pressed element has it
  ASSERT_EQ(a.Count(WM_MOUSEMOVE), 1);
  EXPECT_EQ(a.Last(WM_MOUSEMOVE)->lParam, Point(0, 0));
  Send(WM_LBUTTONUP, 0, 110, 110);
  EXPECT_EQ(sizeRequests(systemMessages), 0);
  KitHost fixed(PlainOptions(), {200, 100}, {500, 300});
  SystemRequests seen;
  HoldSystemRequests(fixed.window, seen);
  SendMessageW(fixed.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, Point(0, 0));
  EXPECT_EQ(sizeRequests(seen), 0);
  ASSERT_EQ(seen.size(), 1u);  // the press on empty space moves the window instead
  EXPECT_EQ(seen[0], (std::pair<UINT, WPARAM>{WM_NCLBUTTONDOWN, HTCAPTION}));
  fixed.window.OnMessage(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Keyboard, access keys and focus

TEST_F(Input, TabWalksTopLevelElementsForwardSkippingTheIneligible) {
  ProbeElement& first = Make({0, 0, 10, 10});
  ProbeElement& hidden = Make({0, 0, 10, 10});
  ProbeElement& disabled = Make({0, 0, 10, 10});
  ProbeElement& noStop = Make({0, 0, 10, 10}, 3, false);
  ProbeElement& caption = Make({0, 0, 10, 10}, 1);
  ProbeElement& last = Make({0, 0, 10, 10});
  ProbeElement& child = Make({0, 0, 5, 5}, 2, true, &first);
  hidden.Visible(false);
  disabled.Disabled(true);
  Pump();
  auto tab = [&] { SendMessageW(hwnd, WM_KEYDOWN, VK_TAB, 0); };
  tab();  // nothing focused: the walk starts at the first element and takes its next
  EXPECT_EQ(window->Focused(), &last);
  EXPECT_EQ(window->FocusCue(), &last);
  tab();
  EXPECT_EQ(window->Focused(), &first);  // wraps
  ASSERT_EQ(last.Count(kEventKillFocus), 1);
  EXPECT_EQ(last.Last(kEventKillFocus)->lParam, reinterpret_cast<LPARAM>(&first));
  EXPECT_EQ(first.Last(kEventSetFocus)->lParam, reinterpret_cast<LPARAM>(&last));
  window->SetFocusElement(&child, false);
  EXPECT_EQ(window->FocusCue(), nullptr);
  tab();  // from a child: its top-level ancestor's next
  EXPECT_EQ(window->Focused(), &last);
  for (ProbeElement* e : {&hidden, &disabled, &noStop, &caption, &child}) {
    EXPECT_EQ(e->Count(kEventSetFocus), e == &child ? 1 : 0);
  }
  // The focused element answering the key stops the walk.
  last.keyAnswer = 0;
  tab();
  EXPECT_EQ(window->Focused(), &last);
  EXPECT_EQ(Names(), std::vector<const char*>{});  // keyboard focus calls no OnFocus/OnBlur
}

// The focused element is a child (or grandchild) of a top-level element in the middle of the
// order: the walk goes on after that ancestor, not from the start of the list.
TEST_F(Input, TabFromAChildGoesOnAfterItsTopLevelAncestor) {
  ProbeElement& before = Make({0, 0, 10, 10});
  ProbeElement& parent = Make({20, 0, 30, 30});
  ProbeElement& after = Make({60, 0, 10, 10});
  ProbeElement& child = Make({20, 0, 20, 20}, 2, true, &parent);
  ProbeElement& grandchild = Make({20, 0, 10, 10}, 2, true, &child);
  struct Case {
    ProbeElement* focused;
    bool afterEligible;
    ProbeElement* expected;
  };
  const Case cases[] = {
      {&child, true, &after},
      {&grandchild, true, &after},
      {&child, false, &before},  // wraps past the end to the first
  };
  for (const Case& c : cases) {
    after.Visible(c.afterEligible);
    Pump();
    window->SetFocusElement(c.focused, false);
    ASSERT_EQ(window->Focused(), c.focused);
    SendMessageW(hwnd, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(window->Focused(), c.expected) << (c.focused == &child ? "child" : "grandchild");
    EXPECT_EQ(window->FocusCue(), c.expected);
  }
}

TEST_F(Input, TabLeavesTheFocusWhenNothingQualifies) {
  ProbeElement& only = Make({0, 0, 10, 10});
  ProbeElement& hidden = Make({0, 0, 10, 10});
  window->SetFocusElement(&only, false);
  only.events.clear();
  hidden.Visible(false);
  SendMessageW(hwnd, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(window->Focused(), &only);  // the walk comes back to it: no change, no events
  EXPECT_EQ(only.Count(kEventKillFocus), 0);
  only.Visible(false);
  SendMessageW(hwnd, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(window->Focused(), &only);
}

TEST_F(Input, EnterAndSpaceClickTheFocusedElement) {
  ProbeElement& a = Make({0, 0, 10, 10}, 6);
  SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);  // nothing focused
  EXPECT_TRUE(log.empty());
  window->SetFocusElement(&a, true);
  SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageW(hwnd, WM_KEYDOWN, VK_SPACE, 0);
  ASSERT_EQ(a.Count(kEventClick), 2);
  EXPECT_EQ(a.Last(kEventClick)->wParam, 0u);
  EXPECT_EQ(a.Last(kEventClick)->lParam, 0);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].element, &a);
  EXPECT_EQ(log[0].kind, 6);
  EXPECT_EQ(a.Count(WM_KEYDOWN), 2);  // it saw the keys first
  a.Disabled(true);
  Pump();
  SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(a.Count(kEventClick), 2);
}

TEST_F(Input, AltLetterClicksTheFirstUsableRegisteredElement) {
  ProbeElement& hidden = Make({0, 0, 10, 10});
  ProbeElement& disabled = Make({0, 0, 10, 10});
  ProbeElement& first = Make({0, 0, 10, 10}, 6);
  ProbeElement& second = Make({0, 0, 10, 10});
  for (ProbeElement* e : {&hidden, &disabled, &first, &second}) {
    EXPECT_EQ(SendMessageW(hwnd, uikit::kHostAccessKey, reinterpret_cast<WPARAM>(e), 'S'), 1);
  }
  hidden.Visible(false);
  disabled.Disabled(true);
  Pump();
  EXPECT_EQ(SendMessageW(hwnd, WM_SYSCHAR, 's', 0x20000000), 0);  // handled
  EXPECT_EQ(first.Count(kEventClick), 1);
  EXPECT_EQ(second.Count(kEventClick), 0);
  EXPECT_EQ(hidden.Count(kEventClick) + disabled.Count(kEventClick), 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].element, &first);
  EXPECT_EQ(log[0].wParam, static_cast<WPARAM>('s'));
  EXPECT_EQ(log[0].kind, 6);
  SendMessageW(hwnd, WM_SYSCHAR, 'S', 0x20000000);
  EXPECT_EQ(first.Count(kEventClick), 2);
  window->RegisterAccessKey(&first, 0);  // removed: the next one wins
  SendMessageW(hwnd, WM_SYSCHAR, 's', 0x20000000);
  EXPECT_EQ(second.Count(kEventClick), 1);
  // No element has the key: the message is passed on (the default procedure asks for the
  // keyboard menu, which the test holds back) and nothing is clicked.
  bool passedOn = false;
  window->OnMessage([&](HWND, UINT m, WPARAM w, LPARAM) {
    if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_KEYMENU) {
      passedOn = true;
      return 0;
    }
    return -1;
  });
  log.clear();
  SendMessageW(hwnd, WM_SYSCHAR, 'q', 0x20000000);
  EXPECT_TRUE(passedOn);
  EXPECT_TRUE(log.empty());
  passedOn = false;
  SendMessageW(hwnd, WM_SYSCHAR, 's', 0x20000000);  // handled: not passed on
  EXPECT_FALSE(passedOn);
  EXPECT_EQ(second.Count(kEventClick), 2);
  HookCallbacks();
  // The focused element sees the character first.
  window->SetFocusElement(&second, false);
  SendMessageW(hwnd, WM_SYSCHAR, 'q', 0);
  EXPECT_EQ(second.Count(WM_SYSCHAR), 1);
}

TEST_F(Input, SetFocusElementRefusesIneligibleElements) {
  ProbeElement& ok = Make({0, 0, 10, 10});
  ProbeElement& disabled = Make({0, 0, 10, 10});
  ProbeElement& hidden = Make({0, 0, 10, 10});
  ProbeElement& caption = Make({0, 0, 10, 10}, 1);
  ProbeElement& noStop = Make({0, 0, 10, 10}, 2, false);
  disabled.Disabled(true);
  hidden.Visible(false);
  Pump();
  window->SetFocusElement(&ok, true);
  ASSERT_EQ(window->Focused(), &ok);
  ok.events.clear();
  for (ProbeElement* e : {&disabled, &hidden, &caption, &noStop}) {
    window->SetFocusElement(e, false);
    EXPECT_EQ(window->Focused(), &ok);
    EXPECT_EQ(e->Count(kEventSetFocus), 0);
  }
  window->SetFocusElement(&ok, false);  // already focused: nothing
  EXPECT_TRUE(ok.events.empty());
  EXPECT_EQ(window->FocusCue(), &ok);
}

TEST_F(Input, PressFocusCallsOnBlurAndOnFocus) {
  ProbeElement& a = Make({10, 10, 50, 50}, 2);
  ProbeElement& b = Make({100, 10, 50, 50}, 9);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  Send(WM_LBUTTONUP, 0, 20, 20);
  log.clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 110, 20);
  Send(WM_LBUTTONUP, 0, 110, 20);
  EXPECT_EQ(window->Focused(), &b);
  ASSERT_NE(Find("blur"), nullptr);
  EXPECT_EQ(Find("blur")->element, &a);
  EXPECT_EQ(Find("focus")->element, &b);
  EXPECT_EQ(Find("focus")->kind, 9);
  EXPECT_EQ(a.Last(kEventKillFocus)->lParam, reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(b.Last(kEventSetFocus)->lParam, reinterpret_cast<LPARAM>(&a));
  EXPECT_EQ(GetFocus(), hwnd);  // the press takes the keyboard focus for the window
}

}  // namespace
}  // namespace hosttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new hosttest::KitEnvironment);
  return RUN_ALL_TESTS();
}
