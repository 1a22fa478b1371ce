// Real input on the harness's display: xdotool moves and clicks the X pointer over a host window
// and the host routes what the system delivers (hover, click, dragging the window by empty space).
#include <atomic>
#include <string>
#include <thread>

#include "host_test_support.h"
#include "tests/support/linux_program.h"

namespace hosttest {
namespace {

using testsupport::Xdotool;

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
  // another one while this one keeps pumping.
  std::atomic<bool> released{false};
  std::thread dragger([&] {
    Xdotool("mousedown 1");
    Sleep(150);
    Xdotool("mousemove " + std::to_string(ex + 30) + " " + std::to_string(ey + 20));
    Sleep(100);
    Xdotool("mousemove " + std::to_string(ex + 60) + " " + std::to_string(ey + 40));
    Sleep(150);
    Xdotool("mouseup 1");
    released = true;
  });
  PumpUntil([&] { return released.load(); }, 8000);
  dragger.join();
  bool moved = PumpUntil([&] {
    RECT now{};
    GetWindowRect(host.hwnd, &now);
    return now.left == r.left + 60 && now.top == r.top + 40;
  });
  RECT now{};
  GetWindowRect(host.hwnd, &now);
  EXPECT_TRUE(moved) << "window at " << now.left << "," << now.top;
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
