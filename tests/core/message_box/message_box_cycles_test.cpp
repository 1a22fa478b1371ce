// Many showings of a skinned box leave nothing behind: private memory stays within a small bound,
// and no window or timer of a box outlives it (its glow buttons' light runs on a window timer).
#include <windows.h>

#include <cstdio>

#include "message_box_fixture.h"
#include "tests/support/kit_host.h"
#include "tests/support/process_counters.h"

namespace boxtest {
namespace {

constexpr int kWarmUpCycles = 20;
constexpr int kCycles = 500;
// A box's buffers and surfaces are hundreds of kilobytes: a leak of any of them per showing grows
// the process by many megabytes over the cycles.
constexpr SIZE_T kAllowedGrowth = 1024 * 1024;

// One showing over the owner's skin, ended by Escape as soon as it is shown, its focused
// glow button's light timer running.
void Cycle(HWND owner, int i) {
  MessageBoxOptions options;
  options.owner = owner;
  options.text = "第 " + std::to_string(i) + " 次";
  options.buttonSet = 3;
  options.glowButtons = true;
  options.icon = uikit::kMessageBoxIconQuestion;
  options.beep = false;
  Steps steps;
  steps.Then(
      "the box shown", [] { return OpenBox() != nullptr; },
      [] { PostMessageW(OpenBox(), WM_KEYDOWN, VK_ESCAPE, 1); });
  ASSERT_EQ(steps.Run(options), uikit::kResultCancel) << "cycle " << i;
  ASSERT_EQ(steps.Failure(), "") << "cycle " << i;
}

TEST(MessageBoxCycles, FiveHundredShowingsLeaveNothingBehind) {
  uikit::AttachOptions attach;
  attach.skinColour = testsupport::kSetupSkinColour;
  attach.windowAlpha = 255;
  attach.cornerMode = 1;
  attach.captionFlags = 0;
  testsupport::KitHost owner(attach, SIZE{300, 200}, POINT{900, 40});
  ASSERT_TRUE(owner.attached);

  const testsupport::CycleFigures f = testsupport::MeasureCycles(
      kWarmUpCycles, kCycles, [&](int i) { Cycle(owner.hwnd, i); }, 350,
      [] { return HasFatalFailure(); });
  EXPECT_LT(f.after, f.before + kAllowedGrowth)
      << "private bytes " << f.before << " -> " << f.after << " over " << kCycles << " showings";
  EXPECT_EQ(f.windowsAfter, f.windowsBefore);  // boxes and their tooltip windows are gone
  // No light timer (100 ms) ticks afterwards.
  EXPECT_EQ(f.timerTicks, 0);
  std::printf("%d showings in %lu ms, private bytes %lu -> %lu\n", kCycles, f.elapsedMs,
              static_cast<unsigned long>(f.before), static_cast<unsigned long>(f.after));
}

}  // namespace
}  // namespace boxtest
