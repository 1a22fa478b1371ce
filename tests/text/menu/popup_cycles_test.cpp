// Many showings of a menu leave nothing behind: private memory stays flat, and no window or
// timer of a popup outlives it.
#include <windows.h>

#include <gtest/gtest.h>

#include "popup_fixture.h"
#include "tests/support/process_counters.h"

namespace menutest {
namespace {

constexpr int kWarmUpCycles = 20;
constexpr int kCycles = 300;
// A popup's buffers and surfaces are tens of kilobytes: a leak of any of them per showing grows
// the process by megabytes over the cycles.
constexpr SIZE_T kAllowedGrowth = 512 * 1024;

// One showing, ended one of three ways: a keyboard choice, Escape after the mouse started an
// item's hover timer, or (every tenth) through an open sub-menu.
void Cycle(UiMenu& menu, int i) {
  Script script;
  if (i % 10 == 9) {
    script
        .Then("shown", TopPopupShown,
              [] {
                PostKey(TopPopup(), VK_DOWN);
                PostKey(TopPopup(), VK_RIGHT);
              })
        .Then(
            "sub-menu", [] { return SubPopup(TopPopup()) != nullptr; },
            [] {
              PostKey(SubPopup(TopPopup()), VK_ESCAPE);
              PostKey(TopPopup(), VK_ESCAPE);
            });
  } else if (i % 2 == 0) {
    script.Then("shown", TopPopupShown, [] {
      PostKey(TopPopup(), VK_UP);
      PostKey(TopPopup(), VK_RETURN);
    });
  } else {
    script.Then("shown", TopPopupShown, [] {
      HWND top = TopPopup();
      // Onto the second item: its hover timer starts.
      PostMessageW(top, WM_MOUSEMOVE, 0, MAKELPARAM(40, 8 + 22 + 11));
      PostKey(top, VK_ESCAPE);
    });
  }
  script.Start();
  menu.Popup(TheOpener().hwnd(), 300, 200);
  ASSERT_EQ(script.Failure(), "") << "cycle " << i;
}

TEST(MenuCycles, ThreeHundredShowingsLeaveNothingBehind) {
  const POINT target = TheOpener().TargetPoint();
  ASSERT_TRUE(MoveCursor(target.x, target.y));
  UiMenu sub;
  sub.AddItem("子项", {}, uikit::kMenuItemNormal, uikit::kMenuItemCommand,
              uikit::kMenuCommandMessage, 9);
  UiMenu menu;
  menu.AddSubMenu("更多", &sub);
  menu.AddItem("已选中", {}, uikit::kMenuItemChecked, uikit::kMenuItemCommand,
               uikit::kMenuCommandMessage, 1);
  menu.AddItem("", {}, uikit::kMenuItemNormal, uikit::kMenuItemSeparator);
  menu.AddItem("选择", {}, uikit::kMenuItemNormal, uikit::kMenuItemCommand,
               uikit::kMenuCommandMessage, 2);

  const testsupport::CycleFigures f = testsupport::MeasureCycles(
      kWarmUpCycles, kCycles, [&](int i) { Cycle(menu, i); }, 700);
  EXPECT_LT(f.after, f.before + kAllowedGrowth)
      << "private bytes " << f.before << " -> " << f.after << " over " << kCycles << " showings";
  EXPECT_EQ(f.windowsAfter, f.windowsBefore);  // popups and their tooltip windows are gone
  // No hover or switch timer fires afterwards (they are longer than 500 ms).
  EXPECT_EQ(f.timerTicks, 0);
  // Every even showing chose an item.
  EXPECT_EQ(TheOpener().target.commands.size(),
            static_cast<std::size_t>(kWarmUpCycles / 2 + kCycles / 2));
  TheOpener().target.commands.clear();
  std::printf("%d showings in %lu ms, private bytes %lu -> %lu\n", kCycles, f.elapsedMs,
              static_cast<unsigned long>(f.before), static_cast<unsigned long>(f.after));
}

}  // namespace
}  // namespace menutest
