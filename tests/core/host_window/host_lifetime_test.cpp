// OnDestroy releases everything: a thousand create/attach/destroy cycles of a 732 x 502 layered
// host with elements leave the private memory of the process where it was after the first hundred,
// and the count of live GDI+ objects (every creation and release through the kit's GDI+ table)
// where it was. A GDI+ object is too small for the memory bound to see (a brush is a few dozen
// bytes); the count sees one left behind per cycle. GetGuiResources answers 0 under Wine whatever
// the process holds, so only memory and the GDI+ count can show a leak there; on Windows the GDI
// and USER object counts are checked too.
#include <windows.h>

#include <psapi.h>

#include "host_test_support.h"
#include "tests/support/gdiplus_watch.h"

namespace hosttest {
namespace {

SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

void OneCycle() {
  UiWindow window;
  ProbeElement elements[7];
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"宿主窗口", 20, 20, SIZE{732, 502});
  uikit::AttachOptions options;
  options.captionFlags = 0;
  options.windowAlpha = 255;
  options.cornerMode = 1;
  ASSERT_TRUE(window.Attach(hwnd, options));
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(elements[i].Create(hwnd, {10.0f + 90 * i, 100, 80, 40}, 2));
    elements[i].TipText("tip");
  }
  elements[5].Alpha(128);      // composed through image attributes
  elements[6].Disabled(true);  // likewise, at half its opacity
  window.RegisterAccessKey(&elements[0], 'A');
  window.SetFocusElement(&elements[1], true);
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, Point(20, 110));  // a hot element with a tool
  window.QueueRedraw({0, 0, 732, 502}, 0);
  Pump(1);
  DestroyWindow(hwnd);
  Pump(1);
  ASSERT_FALSE(window.IsAttached());
}

TEST(Lifetime, AThousandCyclesDoNotGrowPrivateMemory) {
  testsupport::GdiplusWatch::Install();
  for (int i = 0; i < 100; ++i) {
    ASSERT_NO_FATAL_FAILURE(OneCycle());
  }
  const SIZE_T baseline = PrivateBytes();
  const long objectsBefore = testsupport::GdiplusWatch::Live();
  const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  for (int i = 0; i < 900; ++i) {
    ASSERT_NO_FATAL_FAILURE(OneCycle());
  }
  const SIZE_T after = PrivateBytes();
  // One leaked back buffer alone is 1.4 MB per cycle; allow 2 MB of allocator noise in total.
  const SIZE_T bound = 2u * 1024 * 1024;
  EXPECT_LE(after, baseline + bound) << "baseline " << baseline << " after " << after;
  printf("private bytes after 100 cycles %lu, after 1000 %lu\n",
         static_cast<unsigned long>(baseline), static_cast<unsigned long>(after));
  // Every GDI+ object a cycle makes is released in that cycle.
  const long objectsAfter = testsupport::GdiplusWatch::Live();
  EXPECT_LE(objectsAfter, objectsBefore) << "GDI+ objects left behind by 900 cycles";
  printf("live GDI+ objects after 100 cycles %ld, after 1000 %ld\n", objectsBefore, objectsAfter);
  EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore + 4);
  EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore + 4);
}

}  // namespace
}  // namespace hosttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new hosttest::KitEnvironment);
  return RUN_ALL_TESTS();
}
