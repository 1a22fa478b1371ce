// Recomposing the whole 732 x 502 setup-sized window (background cache plus seven elements)
// against one full-window BitBlt of the back buffer, and one layered presentation; then the skin
// of a window that size drawn whole with a picture, and the cost of each effect frame (its
// composition into the temporary buffer and its push, without the pause).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "tests/support/frame_clock.h"
#include "tests/support/pixels.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/core/ui_window_effects.h"
#include "uikit/kit/ui_kit_start.h"
#include "uikit/platform/gdiplus_api.h"

namespace {

using uikit::RectF;

// An element painted once: a translucent fill with an opaque band, like a skinned button.
class Panel : public uikit::UiElement {
 public:
  explicit Panel(std::uint32_t argb) : argb_(argb) {}
  // The result is -1 whether or not the element painted; the Graphics() test skips painting while
  // there is no surface to draw on.
  int ElementProc(UINT message, WPARAM, LPARAM) override {
    if (message == uikit::kEventPaint && Graphics()) {
      // Clear replaces the pixels instead of blending, so the alpha of argb_ reaches the surface
      // unchanged; the band has to come after it.
      gdip::GdipGraphicsClear(Graphics(), argb_);
      Gdiplus::GpSolidFill* brush = nullptr;
      gdip::GdipCreateSolidFill(0xFFFFFFFF, &brush);
      // The band starts 2 pixels in and is 4 narrower than the element, leaving 2 free at each
      // side: a width of 520 gives 516.
      gdip::GdipFillRectangle(Graphics(), brush, 2, 2, static_cast<float>(Width() - 4), 3);
      gdip::GdipDeleteBrush(brush);
    }
    return -1;
  }

 private:
  std::uint32_t argb_;
};

// The counts are subtracted as 64-bit integers before the conversion, so large absolute counter
// values cost no precision.
double Seconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f) {
  return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

// Microseconds per run: the median of several batches, so a busy machine's bursts do not count.
double TimeEach(int runs, const std::function<void()>& work) {
  // Odd, so the median is a real batch: index 9 / 2 = 4 has four batches before it and four after
  // it once sorted.
  constexpr int kBatches = 9;
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  work();  // warm up
  std::vector<double> batches;
  for (int batch = 0; batch < kBatches; ++batch) {
    QueryPerformanceCounter(&a);
    // The runs are shared out by integer division: 270 gives 30 per batch and 18 gives 2. The
    // caller must pass at least 9, as the same quotient divides the batch time.
    for (int i = 0; i < runs / kBatches; ++i) work();
    QueryPerformanceCounter(&b);
    batches.push_back(Seconds(a, b, f) / (runs / kBatches) * 1e6);
  }
  std::sort(batches.begin(), batches.end());
  return batches[kBatches / 2];
}

void BenchSkinAndEffects(int runs) {
  constexpr int kEffectRuns = 18;  // two whole effects per batch
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"bench skin", 10, 10, SIZE{732, 502});
  uikit::UiWindow window;
  uikit::AttachOptions options;  // framed, layered, shadow, a centred picture with blended edges
  options.windowAlpha = 255;
  options.imagePlacement = 2;
  options.captionFlags = 0;
  window.Attach(hwnd, options);
  // The pixel value holds x in bits 16 to 23 and y in bits 8 to 15, both modulo 256, so x = 300
  // gives 44; the top byte stays 0xFF.
  const std::vector<std::uint8_t> picture = testsupport::MakePng(600, 400, [](int x, int y) {
    return 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | 0x60;
  });
  const double skin = TimeEach(runs, [&] { window.SetSkin(picture, std::nullopt, -1, false); });
  // Runs after the timing that set the picture and passes none itself, so it has nothing to
  // decode. Swapped, the two would time a window that has had no picture yet.
  const double skinNoDecode =
      TimeEach(runs, [&] { window.SetSkin(std::nullopt, std::nullopt, -1, false); });
  // Shown without taking the focus; the queue is then drained so that pending messages are not
  // left for the timed effects.
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

  // Effect pauses pass at once: only the frames' own work is timed.
  testsupport::InstantFrameClock clock;
  // Stays in force to the end of the function, so the skin fade at the end runs under it too.
  const testsupport::FrameClockScope instant(clock);
  std::printf("\nskin of a 732 x 502 framed layered window with shadow, %d runs each\n", runs);
  std::printf("SetSkin with a 600 x 400 picture : %9.1f us\n", skin);
  std::printf("  of which without decoding       : %9.1f us\n", skinNoDecode);
  struct Effect {
    const char* name;
    bool show;
    // Its meaning depends on show: 2 is a wipe from the bottom when showing and the swell when
    // closing.
    int code;
    int frames;  // pushed frames
  };
  // The frame counts are entered by hand and serve only as divisors and in the output. If an
  // effect comes to push another number of frames, its entry must change too, or the time per
  // frame is wrong.
  const Effect effects[] = {{"show fade", true, 1, 12},      {"show zoom", true, 7, 12},
                            {"show wipe left", true, 3, 12}, {"show wipe bottom", true, 2, 12},
                            {"close fade", false, 1, 17},    {"close swell", false, 2, 22},
                            {"close zoom", false, 7, 17},    {"close wipe top", false, 6, 17}};
  std::printf("effect frame (composition and push, no pause):\n");
  for (const Effect& e : effects) {
    // One run plays one whole effect, so this is the time per effect: 1200 us with 12 frames is
    // printed as 100 us per frame.
    const double each = TimeEach(kEffectRuns, [&] {
      if (e.show) {
        uikit::PlayShowEffect(hwnd, window.BackDc(), 255, e.code, false, 7, 200);
      } else {
        uikit::PlayCloseEffect(hwnd, window.BackDc(), 255, e.code, false, 7);
      }
    });
    std::printf("  %-18s : %9.1f us per frame (%d frames)\n", e.name, each / e.frames, e.frames);
  }
  // SetSkin runs once for every five ticks and its cost is spread over them: 1000 us per run is
  // printed as 200 us per tick.
  const double fade = TimeEach(kEffectRuns, [&] {
    window.SetSkin(std::nullopt, std::nullopt, 1, true);
    for (int i = 0; i < 5; ++i) window.SkinFadeTick();
  });
  std::printf("  %-18s : %9.1f us per tick (SetSkin included, 5 ticks)\n", "skin fade", fade / 5);
  DestroyWindow(hwnd);
}

}  // namespace

int main() {
  uikit::StartUiKit();
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"bench", 10, 10, SIZE{732, 502});
  uikit::UiWindow window;
  uikit::AttachOptions options;  // the setup window's settings
  options.skinColour = 0xDC885E;
  options.windowAlpha = 255;
  options.cornerMode = 1;
  options.edgeBlend = false;
  options.captionFlags = 0;
  window.Attach(hwnd, options);
  window.OnPaintBackground([](HWND, Gdiplus::GpGraphics* g, int w, int h) {
    Gdiplus::GpLineGradient* brush = nullptr;
    // Both points have x = 0, so the colour changes only with y and reaches the second one at the
    // bottom edge.
    Gdiplus::PointF p1{0, 0}, p2{0, static_cast<float>(h)};
    // The first colour is skinColour with its three bytes reversed: 0x5E88DC here, 0xDC885E in the
    // options.
    gdip::GdipCreateLineBrush(&p1, &p2, 0xFF5E88DC, 0xFF203050, Gdiplus::WrapModeTile, &brush);
    gdip::GdipFillRectangle(g, brush, 0, 0, static_cast<float>(w), static_cast<float>(h));
    gdip::GdipDeleteBrush(brush);
  });
  window.SetSkin(std::nullopt, std::nullopt, -1, true);
  // Each entry is x, y, width, height. The rectangles lie inside the window and do not overlap, so
  // a pixel is covered by one element at most.
  const RectF rects[7] = {{40, 120, 520, 32}, {570, 120, 110, 32}, {250, 400, 230, 50},
                          {40, 170, 300, 20}, {40, 330, 650, 12},  {40, 350, 650, 20},
                          {600, 460, 100, 20}};
  // Four fills are translucent and three opaque, so the recomposition meets both kinds.
  Panel panels[7] = {Panel(0xE0FFFFFF), Panel(0xFF3070C0), Panel(0xFFF08020), Panel(0x80FFFFFF),
                     Panel(0xC0000000), Panel(0x60FFFFFF), Panel(0xFF808080)};
  for (int i = 0; i < 7; ++i) panels[i].Create(hwnd, rects[i], 2);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

  const RectF whole{0, 0, 732, 502};
  uikit::PixelBuffer copy;
  // The target of the BitBlt yardstick, as large as the window so that both figures cover the same
  // area.
  copy.Create(window.BackDc(), 732, 502, false);
  const int runs = 270;
  double recompose = TimeEach(
      runs, [&] { uikit::RecomposeArea(hwnd, whole, &window, window.BackGraphics(), false); });
  double background = 0;
  {
    // With the panels hidden the same call has only the background left to compose. The queue is
    // drained before the timing so that messages caused by hiding are not counted.
    for (auto& p : panels) p.Visible(false);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    background = TimeEach(
        runs, [&] { uikit::RecomposeArea(hwnd, whole, &window, window.BackGraphics(), false); });
    // Shown again so that the presentation is timed with the elements in place, as the
    // recomposition was.
    for (auto& p : panels) p.Visible(true);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  double blit = TimeEach(runs, [&] {
    BitBlt(copy.Dc(), 0, 0, 732, 502, window.BackDc(), 0, 0, SRCCOPY);
    // GDI may batch calls; the flush makes the copy finish inside the timed run instead of merely
    // being queued.
    GdiFlush();
  });
  double present = TimeEach(runs, [&] { window.PresentAll(); });
  std::printf(
      "window 732 x 502, background cache + 7 elements, %d runs each (median of 9 batches)\n",
      runs);
  std::printf("recompose whole window : %9.1f us\n", recompose);
  std::printf("  of which cache copy   : %9.1f us (no element visible)\n", background);
  std::printf("full-window BitBlt     : %9.1f us\n", blit);
  std::printf("layered presentation   : %9.1f us\n", present);
  // The goal is only printed: a higher ratio does not change the exit code. 500 us against 100 us
  // gives 5.00.
  std::printf("recompose / BitBlt     : %9.2f x (goal <= 10)\n", recompose / blit);
  std::printf("present / BitBlt       : %9.2f x\n", present / blit);
  DestroyWindow(hwnd);
  // The first window is destroyed by now, so the two host windows never exist together.
  BenchSkinAndEffects(50);
  return 0;
}
