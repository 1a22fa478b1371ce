// One typed character in a multi-line edit box of 1000 lines of mixed Chinese and ASCII text:
// the time from InsertText to the box repainted and the window presented, measuring only the
// changed lines (the default) and, for comparison, measuring every line on every change.
// Run under Wine: tools/wine/wine-run --state <tree>/wine <tree>/bin/edit_insert_bench.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "uikit/core/ui_window.h"
#include "uikit/kit/ui_kit_start.h"
#include "uikit/text/ui_edit.h"

namespace {

constexpr int kLines = 1000;
constexpr int kRuns = 60;

std::string MixedText() {
  // "网游加速器" in code page 936 between ASCII words.
  const std::string chinese = "\xCD\xF8\xD3\xCE\xBC\xD3\xCB\xD9\xC6\xF7";
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    if (i) text += "\r\n";
    text += "line " + std::to_string(i) + " " + chinese + " mixed text " + chinese + " end";
  }
  return text;
}

double Milliseconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f) {
  return static_cast<double>(b.QuadPart - a.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Median and worst time of one insertion, in milliseconds.
struct Figures {
  double median = 0, worst = 0;
};

Figures TimeInsertions(uikit::UiEdit& edit, bool everyLine) {
  edit.MutableBuffer().MeasureEveryLine(everyLine);
  edit.Text(MixedText());
  // The middle of the text in view, the caret on its top line.
  edit.OnVScroll((kLines / 2 - 1) * edit.Buffer().LineHeight());
  edit.Select({kLines / 2, 8}, {kLines / 2, 8});
  Pump();
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    edit.InsertText("x");  // repaints the box and presents the window before it returns
    QueryPerformanceCounter(&b);
    times.push_back(Milliseconds(a, b, f));
    Pump();
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

}  // namespace

int main() {
  uikit::StartUiKit();
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"edit bench", 10, 10, SIZE{420, 320});
  uikit::UiWindow window;
  uikit::AttachOptions options;  // layered, as the setup window
  options.skinColour = 0xDC885E;
  options.windowAlpha = 255;
  options.captionFlags = 0;
  window.Attach(hwnd, options);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  Pump();
  uikit::UiEdit edit;
  uikit::EditOptions eo;
  eo.multiLine = true;
  if (!edit.CreateEdit(hwnd, 20, 20, 380, 280, eo)) {
    std::printf("edit box not created\n");
    return 1;
  }
  window.SetFocusElement(&edit, false);
  const Figures changed = TimeInsertions(edit, false);
  const Figures every = TimeInsertions(edit, true);
  std::printf("one character into %d lines, repainted and presented (%d runs)\n", kLines, kRuns);
  std::printf("  measuring changed lines: median %.2f ms, worst %.2f ms\n", changed.median,
              changed.worst);
  std::printf("  measuring every line:    median %.2f ms, worst %.2f ms\n", every.median,
              every.worst);
  DestroyWindow(hwnd);
  return 0;
}
