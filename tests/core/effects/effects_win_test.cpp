// Window effects under Wine: every frame a show or close effect pushes is recorded by patching
// the program's import of UpdateLayeredWindow (the kit is linked in, so its calls go through that
// import) and read back from the pushed buffer: the extent it covers, its alphas and, through a
// frame clock of the test's own, the pause after it. One shown window serves the suite (hiding a
// shown window costs about 2 s under Wine); the tests that must hide or destroy one do it once.
#include <map>
#include <set>

#include "../host_window/host_test_support.h"
#include "tests/support/frame_clock.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"
#include "uikit/core/ui_window_effects.h"

namespace hosttest {
namespace {

using testsupport::ScreenPixel;

constexpr std::uint32_t kSkin = 0xFF3060C0;  // opaque: a pushed pixel's alpha is the blend's
constexpr SIZE kSize = {200, 150};
// Top right of the display, where the other tests' windows do not go (the setup window, centred,
// ends at x 1006): the screen checks must see these windows' own pixels.
constexpr POINT kShownAt = {1060, 0};
constexpr POINT kPlainAt = {1060, 160};

// What one push showed.
struct Push {
  HWND hwnd;
  double at;    // test clock
  RECT extent;  // pixels whose alpha is not 0 (empty: none)
  std::set<int> alphas;
  std::vector<int> rowAlpha, columnAlpha;  // highest alpha of each row and column
  bool busy;
  bool layeredStyle;
  HDC source;
  std::vector<std::uint32_t> pixels;  // kept only when asked
};

struct Recorder {
  testsupport::InstantFrameClock clock;  // virtual time
  std::vector<Push> pushes;
  UiWindow* host = nullptr;
  bool keepPixels = false;
};
Recorder& Rec() {
  static Recorder r;
  return r;
}

decltype(&::UpdateLayeredWindow) g_realUlw = nullptr;

BOOL WINAPI RecordingUlw(HWND hwnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* pt,
                         COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
  Push push{hwnd, Rec().clock.now, {0, 0, 0, 0}, {}, {}, {}, false, false, src, {}};
  push.busy = Rec().host && Rec().host->Busy();
  push.layeredStyle = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  DIBSECTION dib{};
  HGDIOBJ bitmap = GetCurrentObject(src, OBJ_BITMAP);
  if (GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits) {
    GdiFlush();
    const int w = dib.dsBm.bmWidth, h = dib.dsBm.bmHeight;
    push.rowAlpha.assign(h, 0);
    push.columnAlpha.assign(w, 0);
    RECT e{w, h, 0, 0};
    const auto* bits = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = bits[(h - 1 - y) * w + x];  // bottom-up
        if (Rec().keepPixels) push.pixels.push_back(p);
        const int a = static_cast<int>(p >> 24);
        if (!a) continue;
        push.alphas.insert(a);
        push.rowAlpha[y] = std::max(push.rowAlpha[y], a);
        push.columnAlpha[x] = std::max(push.columnAlpha[x], a);
        e = {std::min<LONG>(e.left, x), std::min<LONG>(e.top, y), std::max<LONG>(e.right, x + 1),
             std::max<LONG>(e.bottom, y + 1)};
      }
    }
    if (e.right > e.left) push.extent = e;
  }
  Rec().pushes.push_back(std::move(push));
  return g_realUlw(hwnd, dst, pos, size, src, pt, key, blend, flags);
}

class EffectsEnvironment : public KitEnvironment {
 public:
  void SetUp() override {
    KitEnvironment::SetUp();
    g_realUlw = reinterpret_cast<decltype(&::UpdateLayeredWindow)>(detail::PatchImport(
        "user32.dll", "UpdateLayeredWindow", reinterpret_cast<void*>(&RecordingUlw)));
    ASSERT_NE(g_realUlw, nullptr);
    uikit::SetFrameClock(&Rec().clock);
  }
};

void PaintSkin(UiWindow& window, std::uint32_t argb) {
  window.OnPaintBackground(
      [argb](HWND, Gdiplus::GpGraphics* g, int, int) { gdip::GdipGraphicsClear(g, argb); });
  window.SetSkin(std::nullopt, std::nullopt, -1, true);
}

// Above the windows of the other tests on the display, whose pixels the screen checks must not
// see.
void Topmost(HWND hwnd) {
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The suite's one shown window: frameless, layered, an opaque skin.
KitHost& Shown() {
  static KitHost* host = [] {
    auto* h = new KitHost(PlainOptions(255), kSize, kShownAt, WS_POPUP);
    Topmost(h->hwnd);
    PaintSkin(h->window, kSkin);
    h->window.Show(0);
    Pump();
    return h;
  }();
  return *host;
}

std::vector<Push> Record(const std::function<void()>& run, UiWindow* host) {
  Rec().pushes.clear();
  Rec().host = host;
  run();
  Rec().host = nullptr;
  return std::move(Rec().pushes);
}

std::vector<double> PausesOf(const std::vector<Push>& pushes) {
  std::vector<double> p;
  for (std::size_t i = 1; i < pushes.size(); ++i) p.push_back(pushes[i].at - pushes[i - 1].at);
  return p;
}

// ---------------------------------------------------------------------------------------------
// The table: what every frame of each effect shows, on a 200 x 150 window.

struct FrameCheck {
  int frame;
  RECT extent;   // {0,0,0,0}: nothing visible
  int alpha;     // the frame's highest alpha
  bool uniform;  // every visible pixel has that alpha
};

struct EffectCase {
  const char* name;
  bool show;
  int effect;
  int durationMs;
  int pushes;
  std::vector<int> pauses;  // after each push but the last
  std::vector<FrameCheck> frames;
};

const std::vector<int> kTwenties = {0, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
const std::vector<int> kTens = {0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
const std::vector<int> kEights = {0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};

const EffectCase kCases[] = {
    {"show fade",
     true,
     1,
     200,
     12,
     kTwenties,
     {{0, {}, 0, true},
      {1, {}, 0, true},
      {2, {0, 0, 200, 150}, 25, true},
      {6, {0, 0, 200, 150}, 125, true},
      {10, {0, 0, 200, 150}, 225, true},
      {11, {0, 0, 200, 150}, 255, true}}},
    {"show fade, 95 ms", true, 1, 95, 12, {0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {}},
    {"show zoom ignores the duration",
     true,
     7,
     500,
     12,
     {0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
     // sx = 2, sy = 1: frame j is inset by 10 - j steps.
     {{2, {16, 8, 184, 142}, 25, true}, {9, {2, 1, 198, 149}, 200, true}}},
    {"show wipe from the left",
     true,
     3,
     200,
     12,
     kTwenties,
     // b = 20 x 4 = 80, a = 100: the revealed columns and the soft edge of 100 lines beyond.
     {{5, {0, 0, 180, 150}, 100, false}}},
    {"show wipe from the top",
     true,
     5,
     200,
     12,
     kTwenties,
     // b = 15 x 4 = 60; lines 60 .. 149 (the rest lies outside).
     {{5, {0, 0, 200, 150}, 100, false}}},
    {"show effect 2 is a bottom wipe",
     true,
     2,
     200,
     12,
     kTwenties,
     // b = 60, rows 90 .. 149 revealed; the soft edge runs up from row 89 to row 0 at alpha 11.
     // At j = 2 (b = 15, a = 25) the last visible line is i = 97, row 38.
     {{5, {0, 0, 200, 150}, 100, false}, {2, {0, 38, 200, 150}, 25, false}}},
    {"close fade",
     false,
     1,
     0,
     17,
     kTens,
     {{0, {0, 0, 200, 150}, 255, true},
      {1, {0, 0, 200, 150}, 238, true},
      {14, {0, 0, 200, 150}, 17, true},
      {15, {}, 0, true},
      {16, {}, 0, true}}},
    {"close swell and shrink",
     false,
     2,
     0,
     22,
     {0, 15, 14, 13, 12, 11, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
     // The swollen frames cover the whole window; at j = 20, s = 34: (12, 12, w - 24, h - 24).
     {{1, {0, 0, 200, 150}, 243, true}, {20, {12, 12, 188, 138}, 15, true}}},
    {"close zoom",
     false,
     7,
     0,
     17,
     {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1},
     // sx = 1, sy = 1: frame j is inset by j - 1.
     {{1, {0, 0, 200, 150}, 238, true}, {5, {4, 4, 196, 146}, 170, true}}},
    {"close wipe keeping the right part",
     false,
     3,
     0,
     17,
     kEights,
     // r = 200 - 2 x 13 = 174: columns 199 down to 26 (the last one faded to 0).
     {{2, {27, 0, 200, 150}, 221, false}}},
    {"close wipe keeping the left part",
     false,
     4,
     0,
     17,
     kEights,
     {{2, {0, 0, 173, 150}, 221, false}}},
    {"close wipe keeping the bottom part",
     false,
     5,
     0,
     17,
     kEights,
     // r = 150 - 2 x 10 = 130: rows 149 down to 21.
     {{2, {0, 21, 200, 150}, 221, false}}},
    {"close effect 6 keeps the top part",
     false,
     6,
     0,
     17,
     kEights,
     {{2, {0, 0, 200, 129}, 221, false}}},
};

TEST(Effects, EveryFrameOfEveryEffect) {
  KitHost& host = Shown();
  for (const EffectCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<Push> pushes = Record(
        [&] {
          if (c.show) {
            uikit::PlayShowEffect(host.hwnd, host.window.BackDc(), 255, c.effect, false, 1,
                                  c.durationMs);
          } else {
            uikit::PlayCloseEffect(host.hwnd, host.window.BackDc(), 255, c.effect, false, 1);
          }
        },
        &host.window);
    ASSERT_EQ(static_cast<int>(pushes.size()), c.pushes);
    std::vector<int> pauses;
    for (double p : PausesOf(pushes)) pauses.push_back(static_cast<int>(p));
    EXPECT_EQ(pauses, c.pauses);
    for (const FrameCheck& f : c.frames) {
      SCOPED_TRACE(f.frame);
      const Push& p = pushes[f.frame];
      EXPECT_EQ(p.extent.left, f.extent.left);
      EXPECT_EQ(p.extent.top, f.extent.top);
      EXPECT_EQ(p.extent.right, f.extent.right);
      EXPECT_EQ(p.extent.bottom, f.extent.bottom);
      EXPECT_EQ(p.alphas.empty() ? 0 : *p.alphas.rbegin(), f.alpha);
      if (f.uniform) {
        EXPECT_LE(p.alphas.size(), 1u);
      }
    }
    // Busy through every frame, and no longer afterwards.
    for (const Push& p : pushes) EXPECT_TRUE(p.busy);
    EXPECT_FALSE(host.window.Busy());
    // The temporary buffer is gone.
    EXPECT_EQ(GetObjectType(pushes.front().source), 0u);
  }
}

TEST(Effects, WipeSoftEdgesFadeOverAHundredLines) {
  KitHost& host = Shown();
  // Show from the left, frame 5 (b = 80, a = 100): columns 0 .. 79 at 100, then line i at column
  // 79 + i at trunc(100 / 100 x (101 - i)).
  auto show =
      Record([&] { uikit::PlayShowEffect(host.hwnd, host.window.BackDc(), 255, 3, false, 1, 200); },
             &host.window);
  ASSERT_EQ(show.size(), 12u);
  const std::vector<int>& columns = show[5].columnAlpha;
  EXPECT_EQ(columns[0], 100);
  EXPECT_EQ(columns[79], 100);
  EXPECT_EQ(columns[80], 100);
  EXPECT_EQ(columns[81], 99);
  EXPECT_EQ(columns[130], 50);
  EXPECT_EQ(columns[179], 1);
  EXPECT_EQ(columns[180], 0);
  // Close keeping the top part, frame 2 (r = 130, L = 221): line i at row i - 1, rows 0 .. 28
  // at 221, then fading.
  auto close =
      Record([&] { uikit::PlayCloseEffect(host.hwnd, host.window.BackDc(), 255, 6, false, 1); },
             &host.window);
  ASSERT_EQ(close.size(), 17u);
  const std::vector<int>& rows = close[2].rowAlpha;
  EXPECT_EQ(rows[0], 221);  // the window's own top row stays
  EXPECT_EQ(rows[28], 221);
  EXPECT_EQ(rows[29], 221);  // i = 30 = r - 100: trunc(2.21 x 100)
  EXPECT_EQ(rows[30], 218);  // trunc(2.21 x 99)
  EXPECT_EQ(rows[128], 2);
  EXPECT_EQ(rows[129], 0);
}

TEST(Effects, MessagesArePumpedBetweenFrames) {
  KitHost& host = Shown();
  std::vector<std::size_t> seenAt;
  host.window.OnMessage([&](HWND, UINT m, WPARAM, LPARAM) {
    if (m == WM_USER + 40) seenAt.push_back(Rec().pushes.size());
    return -1;
  });
  auto pushes = Record(
      [&] {
        PostMessageW(host.hwnd, WM_USER + 40, 0, 0);
        uikit::PlayCloseEffect(host.hwnd, host.window.BackDc(), 255, 1, false, 1);
      },
      &host.window);
  host.window.OnMessage(nullptr);
  ASSERT_EQ(seenAt.size(), 1u);
  EXPECT_EQ(seenAt[0], 2u);  // in the pause after the first fading frame
  EXPECT_EQ(pushes.size(), 17u);
}

TEST(Effects, ShowPlaysThenPresentsTheBackBuffer) {
  KitHost& host = Shown();
  auto pushes = Record([&] { host.window.Show(1); }, &host.window);
  // The twelve frames, then PresentAll of the back buffer itself.
  ASSERT_EQ(pushes.size(), 13u);
  EXPECT_EQ(pushes.back().source, host.window.BackDc());
  EXPECT_EQ(pushes[11].alphas, (std::set<int>{255}));
  EXPECT_EQ(PausesOf(pushes)[5], 20.0);  // the default duration: 200 ms over ten frames
  EXPECT_TRUE(IsWindowVisible(host.hwnd));
  EXPECT_FALSE(host.window.Busy());
}

TEST(Effects, AShowEffectEndsASkinFadeThatRuns) {
  KitHost& host = Shown();
  auto pushes = Record(
      [&] {
        host.window.SetSkin(std::nullopt, std::nullopt, 1, true);
        host.window.Show(1);
        // Nothing of the fade comes after the effect either.
        testsupport::PumpFor(300);
      },
      &host.window);
  // The fade's end (the back buffer), the twelve frames, the back buffer again.
  ASSERT_EQ(pushes.size(), 14u);
  EXPECT_EQ(pushes.front().source, host.window.BackDc());
  EXPECT_EQ(pushes.back().source, host.window.BackDc());
  EXPECT_FALSE(host.window.Busy());
  EXPECT_FALSE(KillTimer(host.hwnd, reinterpret_cast<UINT_PTR>(&host.window)));
}

TEST(Effects, AfterTheShowEffectTheHoverFollowsThePointer) {
  KitHost& host = Shown();
  ProbeElement element(0xFF808080);
  ASSERT_TRUE(element.Create(host.hwnd, {50, 50, 60, 40}, 3));
  Pump();
  // The pointer is on the element before the effect: the moves it makes meanwhile are not seen.
  SetCursorPos(kShownAt.x + 70, kShownAt.y + 60);
  ASSERT_TRUE(PumpUntil([] {
    POINT p{};
    GetCursorPos(&p);
    return p.x == kShownAt.x + 70 && p.y == kShownAt.y + 60;
  }));
  host.window.SetBusy(true);
  Pump();
  host.window.SetBusy(false);
  EXPECT_EQ(host.window.Hot(), nullptr);
  host.window.Show(1);
  EXPECT_EQ(host.window.Hot(), &element);
  EXPECT_GE(element.Count(uikit::kEventMouseEnter), 1);
  SetCursorPos(1279, 799);
  Pump();
  element.Destroy();
}

// ---------------------------------------------------------------------------------------------
// Skin fade

TEST(SkinFade, FiveTicksFromTheOldPictureToTheNewBackBuffer) {
  KitHost& host = Shown();
  Rec().keepPixels = true;
  const std::uint32_t newSkin = 0xFFE0A020;
  host.window.OnPaintBackground(
      [&](HWND, Gdiplus::GpGraphics* g, int, int) { gdip::GdipGraphicsClear(g, newSkin); });
  auto pushes = Record(
      [&] {
        host.window.SetSkin(std::nullopt, std::nullopt, 1, true);
        EXPECT_TRUE(host.window.Busy());
        EXPECT_TRUE(PumpUntil([&] { return !host.window.Busy(); }, 5000));
      },
      &host.window);
  Rec().keepPixels = false;
  // Five ticks push the fade buffer (the old picture, then four blends), then the back buffer.
  ASSERT_EQ(pushes.size(), 6u);
  const int centre = (kSize.cy / 2) * kSize.cx + kSize.cx / 2;
  EXPECT_EQ(pushes[0].pixels[centre], kSkin);
  std::uint32_t previous = kSkin;
  for (int i = 1; i <= 4; ++i) {
    const std::uint32_t p = pushes[i].pixels[centre];
    // Each blend moves the red channel from 0x30 towards 0xE0.
    EXPECT_GT(testsupport::Red(p), testsupport::Red(previous)) << i;
    EXPECT_LT(testsupport::Red(p), 0xE0) << i;
    previous = p;
  }
  EXPECT_EQ(pushes[5].source, host.window.BackDc());
  EXPECT_EQ(pushes[5].pixels[centre], newSkin);
  for (const Push& p : pushes) EXPECT_TRUE(p.busy);
  // The timer named by the window's own handle is gone.
  EXPECT_FALSE(KillTimer(host.hwnd, reinterpret_cast<UINT_PTR>(&host.window)));
  // On screen: the new skin exactly.
  RECT r{};
  GetWindowRect(host.hwnd, &r);
  EXPECT_TRUE(PumpUntil(
      [&] {
        return ScreenPixel(r.left + kSize.cx / 2, r.top + kSize.cy / 2) == RGB(0xE0, 0xA0, 0x20);
      },
      testsupport::kScreenWaitMs))
      << std::hex << ScreenPixel(r.left + kSize.cx / 2, r.top + kSize.cy / 2);
  PaintSkin(host.window, kSkin);
  host.window.PresentAll();
}

// ---------------------------------------------------------------------------------------------
// Windows that are not layered, WM_CLOSE

// A window class whose procedure keeps the window on WM_CLOSE.
LRESULT CALLBACK KeepOnClose(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* KeepClass() {
  static const wchar_t* name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &KeepOnClose;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinTestKeepOnClose";
    RegisterClassW(&wc);
    return L"SkinTestKeepOnClose";
  }();
  return name;
}

TEST(NotLayered, ShowsAndClosesWithEffectsAndReturnsToItsStyle) {
  uikit::AttachOptions options;
  options.captionFlags = 0;
  options.skinColour = 0x00C000;
  UiWindow window;
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"plain", kPlainAt.x, kPlainAt.y, kSize,
                                      std::wstring(KeepClass()), WS_POPUP);
  ASSERT_TRUE(window.Attach(hwnd, options));
  Topmost(hwnd);
  ASSERT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  window.SetCloseEffect(1);
  auto shown = Record([&] { window.Show(3, 100); }, &window);
  ASSERT_EQ(shown.size(), 12u);
  for (const Push& p : shown) {
    EXPECT_TRUE(p.layeredStyle);
    EXPECT_TRUE(p.busy);
  }
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_FALSE(window.Busy());
  // The framed window keeps its round-rect region.
  RECT box{};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(hwnd, region), ERROR);
  GetRgnBox(region, &box);
  DeleteObject(region);
  EXPECT_EQ(box.left, 6);
  EXPECT_EQ(box.top, 6);
  // Not layered again, the window shows the back buffer through the window DC.
  const std::uint32_t back = BackPixel(window, 100, 75);
  const COLORREF expected =
      RGB(testsupport::Red(back), testsupport::Green(back), testsupport::Blue(back));
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(kPlainAt.x + 100, kPlainAt.y + 75) == expected; },
                        testsupport::kScreenWaitMs))
      << std::hex << ScreenPixel(kPlainAt.x + 100, kPlainAt.y + 75) << " " << back;

  // WM_CLOSE: the fade out on the window made layered, hidden, kept by its class, then its
  // former style again.
  auto closed = Record([&] { SendMessageW(hwnd, WM_CLOSE, 0, 0); }, &window);
  ASSERT_EQ(closed.size(), 17u);
  for (const Push& p : closed) EXPECT_TRUE(p.layeredStyle);
  EXPECT_TRUE(closed.back().alphas.empty());
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  DestroyWindow(hwnd);
}

TEST(Close, EffectZeroHidesAtOnceAndTheWindowIsDestroyed) {
  KitHost host(PlainOptions(255), kSize, {60, 260}, WS_POPUP);
  PaintSkin(host.window, kSkin);
  host.window.Show(0);
  Pump();
  auto pushes = Record([&] { SendMessageW(host.hwnd, WM_CLOSE, 0, 0); }, &host.window);
  EXPECT_TRUE(pushes.empty());
  EXPECT_FALSE(IsWindow(host.hwnd));
  EXPECT_FALSE(host.window.IsAttached());
}

}  // namespace
}  // namespace hosttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new hosttest::EffectsEnvironment);
  return RUN_ALL_TESTS();
}
