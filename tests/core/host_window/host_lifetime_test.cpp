// OnDestroy releases everything: a thousand create/attach/destroy cycles of a 732 x 502 layered
// host with elements leave the private memory of the process where it was after the first hundred,
// and the count of live GDI+ objects (every creation and release through the kit's GDI+ table)
// where it was. A GDI+ object is too small for the memory bound to see (a brush is a few dozen
// bytes); the count sees one left behind per cycle. GetGuiResources answers 0 under Wine whatever
// the process holds, so only memory and the GDI+ count can show a leak there; on Windows the GDI
// and USER object counts are checked too.
// Skins with pictures and show and close effects leave neither memory, GDI+ objects nor GDI
// objects behind (the GDI objects counted slot by slot under Wine).
// A block that PostEvent sends with its message is freed also when no host takes it.
#include <windows.h>

#include <psapi.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "host_test_support.h"
#include "tests/support/frame_clock.h"
#include "tests/support/gdiplus_watch.h"
#include "tests/support/pixels.h"
#include "uikit/core/ui_window_effects.h"

// The program's allocations carry their size in front, so the live blocks of one size can be
// counted: every operator new and delete of the program (the kit's too, linked in) comes here.
namespace hosttest::allocations {
constexpr std::size_t kHeader = 16;  // keeps the alignment malloc gives
std::atomic<long> liveEventBlocks{0};

void* Allocate(std::size_t size) {
  if (size > PTRDIFF_MAX - kHeader) return nullptr;
  auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!raw) return nullptr;
  *reinterpret_cast<std::size_t*>(raw) = size;
  if (size == sizeof(uikit::HostEventBlock)) ++liveEventBlocks;
  return raw + kHeader;
}

void Free(void* p) {
  if (!p) return;
  unsigned char* raw = static_cast<unsigned char*>(p) - kHeader;
  if (*reinterpret_cast<std::size_t*>(raw) == sizeof(uikit::HostEventBlock)) --liveEventBlocks;
  std::free(raw);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace hosttest::allocations

void* operator new(std::size_t size) {
  return hosttest::allocations::AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return hosttest::allocations::AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return hosttest::allocations::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return hosttest::allocations::Allocate(size);
}
void operator delete(void* p) noexcept {
  hosttest::allocations::Free(p);
}
void operator delete[](void* p) noexcept {
  hosttest::allocations::Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  hosttest::allocations::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  hosttest::allocations::Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  hosttest::allocations::Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  hosttest::allocations::Free(p);
}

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
  window.QueueRedraw({0, 0, 732, 502}, uikit::RedrawMode::Append);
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

// Posted events whose messages no host takes: the window's host object went away before they
// arrive, the window was destroyed with them still queued, or OnMessage answered them itself. The
// live blocks of the event block's size are counted before and after each way; a block left
// behind per posted event would add 500 per round.
TEST(Lifetime, PostedEventBlocksAreFreedWhenNoHostTakesThem) {
  enum class Way { HostObjectGone, WindowDestroyed, AnsweredByOnMessage };
  constexpr int kPosts = 500;
  HWND kept = uikit::CreateHostWindow(nullptr, L"p", 20, 20, SIZE{200, 100});
  ASSERT_NE(kept, nullptr);
  auto round = [&](Way way) {
    HWND hwnd = way == Way::HostObjectGone
                    ? kept
                    : uikit::CreateHostWindow(nullptr, L"p", 20, 20, SIZE{200, 100});
    ProbeElement element;
    {
      UiWindow window;
      ASSERT_TRUE(window.Attach(hwnd, PlainOptions()));
      ASSERT_TRUE(element.Create(hwnd, {0, 0, 50, 50}, 6));
      if (way == Way::AnsweredByOnMessage) {
        window.OnMessage(
            [](HWND, UINT m, WPARAM, LPARAM) { return m == uikit::kHostDispatchEvent ? 0 : -1; });
      }
      for (int i = 0; i < kPosts; ++i) element.PostEvent(WM_USER + 3, i, 0);
      if (way == Way::WindowDestroyed) DestroyWindow(hwnd);
      if (way == Way::AnsweredByOnMessage) {
        Pump();
        DestroyWindow(hwnd);
      }
    }
    Pump();
    EXPECT_EQ(element.Count(WM_USER + 3), 0);  // none of them reached the element
    MSG left{};
    EXPECT_FALSE(PeekMessageW(&left, kept, uikit::kHostDispatchEvent, uikit::kHostDispatchEvent,
                              PM_NOREMOVE));
  };
  for (Way way : {Way::HostObjectGone, Way::WindowDestroyed, Way::AnsweredByOnMessage}) {
    ASSERT_NO_FATAL_FAILURE(round(way));  // the first round makes what lives on
    const long before = allocations::liveEventBlocks.load();
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(round(way));
    const long after = allocations::liveEventBlocks.load();
    printf("live event blocks after four rounds of way %d: %ld -> %ld\n", static_cast<int>(way),
           before, after);
    EXPECT_LE(after, before) << static_cast<int>(way);
  }
  DestroyWindow(kept);
}

// Live GDI objects of the process. GetGuiResources answers 0 under Wine, and Wine keeps a DIB
// section's pixels where the private bytes do not show them; but Wine resolves a GDI handle whose
// high word is 0 to whatever object lives in that slot of its handle table, so the slots are
// counted one by one there. (On Windows GetGuiResources answers.)
int LiveGdiObjects() {
  const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (counted) return static_cast<int>(counted);
  int live = 0;
  for (std::uintptr_t slot = 1; slot <= 0xFFFF; ++slot) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++live;
  }
  return live;
}

TEST(Lifetime, SkinsWithPicturesAndShowCloseCyclesLeaveNothingBehind) {
  // Frame pauses without waiting: memory and objects are what count here.
  testsupport::InstantFrameClock clock;
  const testsupport::FrameClockScope instant(clock);
  testsupport::GdiplusWatch::Install();
  // A layered framed window (placement 2: centred, edges blended, shadow) and a plain framed one
  // (window region), both shown, off the screen the other tests look at.
  uikit::AttachOptions layered;
  layered.captionFlags = 0;
  layered.windowAlpha = 255;
  layered.imagePlacement = 2;
  uikit::AttachOptions plain;
  plain.captionFlags = 0;
  KitHost a(layered, {732, 502}, {1400, 0}, WS_POPUP);
  KitHost b(plain, {732, 502}, {1400, 0}, WS_POPUP);
  ASSERT_TRUE(a.attached && b.attached);
  const std::vector<std::uint8_t> pictures[] = {
      testsupport::MakePng(732, 502, [](int x, int y) { return 0xFF000000u | (x << 8) | y; }),
      testsupport::SolidPng(300, 200, 0xFF2080C0),
  };
  auto skins = [&](int count) {
    for (int i = 0; i < count; ++i) {
      KitHost& host = i % 2 ? b : a;
      // Every twentieth fades, and the fade runs to its end.
      const int mode = i % 20 == 0 ? 1 : i % 3 == 0 ? 0 : -1;
      host.window.SetSkin(pictures[i % 2], std::nullopt, mode, i % 4 == 0);
      if (mode == 1) {
        ASSERT_TRUE(PumpUntil([&] { return !host.window.Busy(); }));
      }
    }
  };
  auto cycles = [&](int count) {
    for (int i = 0; i < count; ++i) {
      KitHost& host = i % 2 ? b : a;
      const int effect = 1 + i % 7;
      host.window.Show(effect);
      uikit::PlayCloseEffect(host.hwnd, host.window.BackDc(), host.window.WindowAlpha(), effect,
                             true, host.window.CornerMode());
      if (!host.window.Layered()) {
        SetWindowLongW(host.hwnd, GWL_EXSTYLE,
                       GetWindowLongW(host.hwnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
      }
      Pump(1);
    }
  };
  // A decoded picture is 1.4 MB, an effect's buffer 0.5 MB; allow 1 MB of allocator noise.
  const SIZE_T bound = 1024 * 1024;
  ASSERT_NO_FATAL_FAILURE(skins(20));
  const SIZE_T beforeSkins = PrivateBytes();
  const int gdiBeforeSkins = LiveGdiObjects();
  const long gdipBeforeSkins = testsupport::GdiplusWatch::Live();
  ASSERT_NO_FATAL_FAILURE(skins(200));
  const SIZE_T afterSkins = PrivateBytes();
  const int gdiAfterSkins = LiveGdiObjects();
  const long gdipAfterSkins = testsupport::GdiplusWatch::Live();
  // The cycles on smaller windows: each frame blends and pushes the whole window.
  for (KitHost* host : {&a, &b}) {
    SetWindowPos(host->hwnd, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ASSERT_NO_FATAL_FAILURE(cycles(14));
  const SIZE_T beforeCycles = PrivateBytes();
  const int gdiBefore = LiveGdiObjects();
  const long gdipBefore = testsupport::GdiplusWatch::Live();
  ASSERT_NO_FATAL_FAILURE(cycles(50));
  const SIZE_T afterCycles = PrivateBytes();
  const int gdiAfter = LiveGdiObjects();
  const long gdipAfter = testsupport::GdiplusWatch::Live();
  printf("live GDI objects: skins %d -> %d, cycles %d -> %d\n", gdiBeforeSkins, gdiAfterSkins,
         gdiBefore, gdiAfter);
  printf("private bytes: 200 skins %lu -> %lu, 50 show/close cycles %lu -> %lu\n",
         static_cast<unsigned long>(beforeSkins), static_cast<unsigned long>(afterSkins),
         static_cast<unsigned long>(beforeCycles), static_cast<unsigned long>(afterCycles));
  EXPECT_LE(afterSkins, beforeSkins + bound);
  EXPECT_LE(afterCycles, beforeCycles + bound);
  // One object left per call or cycle would add 50 or 200.
  EXPECT_LE(gdiAfterSkins, gdiBeforeSkins + 2);
  EXPECT_LE(gdiAfter, gdiBefore + 2);
  printf("live GDI+ objects: skins %ld -> %ld, cycles %ld -> %ld\n", gdipBeforeSkins,
         gdipAfterSkins, gdipBefore, gdipAfter);
  EXPECT_LE(gdipAfterSkins, gdipBeforeSkins);
  EXPECT_LE(gdipAfter, gdipBefore);
}

}  // namespace
}  // namespace hosttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new hosttest::KitEnvironment);
  return RUN_ALL_TESTS();
}
