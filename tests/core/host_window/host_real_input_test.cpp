// Real input on the harness's display: xdotool moves and clicks the X pointer over a host window
// and the host routes what the system delivers (hover, click, dragging the window by empty space).
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "host_test_support.h"
#include "tests/support/linux_program.h"

namespace hosttest {
namespace {

using testsupport::Xdotool;

// Polls `done` from a thread that does not pump (the test's other thread does) for at most 3 s.
bool WaitUntil(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 3000) return done();
    Sleep(5);
  }
  return true;
}

// The system's move loop hands each message it takes to the thread's message filter with the code
// MSGF_SIZE (4, which the headers here do not name): the last pointer position it took from a
// WM_MOUSEMOVE, as MAKELONG(x, y) in screen pixels.
constexpr int kMoveLoopFilterCode = 4;
std::atomic<LONG> loopPointer{-1};

LRESULT CALLBACK MoveLoopFilter(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == kMoveLoopFilterCode && msg->message == WM_MOUSEMOVE) {
    loopPointer = MAKELONG(msg->pt.x, msg->pt.y);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool PointerAt(int x, int y) {
  POINT p{};
  GetCursorPos(&p);
  return p.x == x && p.y == y;
}

TEST(RealInput, HoverClickAndDragWithTheXPointer) {
  uikit::AttachOptions options = PlainOptions(255);
  KitHost host(options, {400, 300}, {100, 120});
  ASSERT_TRUE(host.attached);
  host.window.OnPaintBackground(
      [](HWND, Gdiplus::GpGraphics* g, int, int) { gdip::GdipGraphicsClear(g, 0xFF3060A0); });
  host.window.SetSkin(std::nullopt, std::nullopt, 0, true);
  ProbeElement button(0xFFE0E0E0);
  ASSERT_TRUE(button.Create(host.hwnd, {50, 50, 120, 40}, 6));
  int clicks = 0;
  host.window.OnClick([&](HWND, UiElement* e, WPARAM, LPARAM, int kind) {
    if (e == &button && kind == 6) ++clicks;
  });
  host.window.Show(0);
  Pump();
  RECT r{};
  GetWindowRect(host.hwnd, &r);
  ASSERT_EQ(r.left, 100);

  // Hover.
  const int bx = r.left + 110, by = r.top + 70;
  ASSERT_TRUE(Xdotool("mousemove " + std::to_string(bx) + " " + std::to_string(by)));
  ASSERT_TRUE(PumpUntil([&] { return PointerAt(bx, by); }));
  ASSERT_TRUE(PumpUntil([&] { return host.window.Hot() == &button; }))
      << "hot " << host.window.Hot();
  EXPECT_GE(button.Count(uikit::kEventMouseEnter), 1);

  // Click.
  ASSERT_TRUE(Xdotool("click 1"));
  ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }));
  EXPECT_EQ(button.Count(uikit::kEventClick), 1);
  EXPECT_EQ(host.window.Focused(), &button);
  EXPECT_FALSE(host.window.Pressing());

  // Leaving for empty space.
  const int ex = r.left + 300, ey = r.top + 220;
  ASSERT_TRUE(Xdotool("mousemove " + std::to_string(ex) + " " + std::to_string(ey)));
  ASSERT_TRUE(PumpUntil([&] { return host.window.Hot() == nullptr && PointerAt(ex, ey); }));
  EXPECT_GE(button.Count(uikit::kEventMouseLeave), 1);

  // Dragging empty space moves the window.
  // The press starts the system's move loop on this thread, so the pointer is driven from
  // another one while this one keeps pumping. Each step waits on what it caused: the press on
  // the move loop's start (WM_ENTERSIZEMOVE), a move on the X pointer being there (xdotool's
  // --sync) and on the move loop having taken it, the release on the loop's end.
  std::atomic<bool> entered{false}, exited{false}, released{false};
  host.window.OnMessage([&](HWND, UINT m, WPARAM, LPARAM) {
    if (m == WM_ENTERSIZEMOVE) entered = true;
    if (m == WM_EXITSIZEMOVE) exited = true;
    return -1;
  });
  // Without full-window dragging (Wine's default) the window moves only at the release; with it,
  // each move is waited on in the window's position too.
  BOOL fullDrag = FALSE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
  HHOOK filter = SetWindowsHookExW(WH_MSGFILTER, &MoveLoopFilter, nullptr, GetCurrentThreadId());
  ASSERT_NE(filter, nullptr);
  auto windowAt = [&](int left, int top) {
    RECT now{};
    GetWindowRect(host.hwnd, &now);
    return now.left == left && now.top == top;
  };
  std::string failed;
  std::thread dragger([&] {
    auto step = [&](const std::string& args, const std::function<bool()>& done, const char* what) {
      if (!failed.empty()) return;
      if (!Xdotool(args) || !WaitUntil(done)) failed = what;
    };
    step(
        "mousedown 1", [&] { return entered.load(); }, "the move loop did not start");
    for (int i = 1; i <= 2; ++i) {
      const int dx = 30 * i, dy = 20 * i;
      step(
          "mousemove --sync " + std::to_string(ex + dx) + " " + std::to_string(ey + dy),
          [&] {
            return loopPointer.load() == MAKELONG(ex + dx, ey + dy) &&
                   (!fullDrag || windowAt(r.left + dx, r.top + dy));
          },
          "the window did not follow the pointer");
    }
    // Released also after a failed step, so the move loop ends.
    Xdotool("mouseup 1");
    if (!WaitUntil([&] { return exited.load(); }) && failed.empty()) {
      failed = "the move loop did not end";
    }
    released = true;
  });
  PumpUntil([&] { return released.load(); }, 15000);
  dragger.join();
  UnhookWindowsHookEx(filter);
  EXPECT_EQ(failed, "");
  bool moved = PumpUntil([&] { return windowAt(r.left + 60, r.top + 40); });
  RECT now{};
  GetWindowRect(host.hwnd, &now);
  EXPECT_TRUE(moved) << "window at " << now.left << "," << now.top << " full drag " << fullDrag;
  EXPECT_EQ(button.Count(uikit::kEventClick), 1);  // the drag clicked nothing
  Xdotool("mousemove 1279 799");
}

}  // namespace
}  // namespace hosttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new hosttest::KitEnvironment);
  return RUN_ALL_TESTS();
}
