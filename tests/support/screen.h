// What a shown window looks like on the display: screen pixels read back through GDI, and saving
// a picture as a PNG file (test artefacts in the build tree).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/pixels.h"

namespace uikit {
class UiWindow;
}

namespace testsupport {

// The screen pixels of `area` (screen coordinates), opaque.
Picture CaptureScreen(const RECT& area);
// The screen pixels of a window's rect.
Picture CaptureWindow(HWND hwnd);

// Puts a topmost window above every other window on the display again. Without a window manager
// Wine leaves a window that another program maps later above it on the X server, topmost or not;
// setting the topmost state anew restacks it there.
void RaiseOnDisplay(HWND hwnd);

// How long a test waits for a frame to reach the screen: on a busy machine the X server shows a
// presented frame late.
inline constexpr int kScreenWaitMs = 5000;

// A capture taken once the screen showed what a test waited for, or the last one tried.
struct ScreenCapture {
  Picture picture;
  bool seen = false;
};

// Captures `area` until `shows` holds for the capture or `timeoutMs` pass, dispatching this
// thread's messages between tries.
ScreenCapture CaptureWhen(const RECT& area, const std::function<bool(const Picture&)>& shows,
                          int timeoutMs = kScreenWaitMs);
// The same over a topmost window's rect, raised on the display before each try.
ScreenCapture CaptureWindowWhen(HWND hwnd, const std::function<bool(const Picture&)>& shows,
                                int timeoutMs = kScreenWaitMs);

// Whether a capture of a plain (not layered) host window's rect shows the host's back buffer over
// `clientArea` (client coordinates), colour for colour: the host's last frame has reached the
// screen there.
bool ShowsBackBuffer(const Picture& windowShot, const uikit::UiWindow& window,
                     const RECT& clientArea);
// Waits until the host has composed everything pending, then captures its window's rect until
// the screen shows its back buffer over each of `clientAreas`.
ScreenCapture CapturePresented(const uikit::UiWindow& window, const std::vector<RECT>& clientAreas,
                               int timeoutMs = kScreenWaitMs);

// Writes the picture as a PNG file; false when GDI+ could not.
bool SavePng(const Picture& picture, const std::wstring& path);

// Luminance of a pixel (BT.601), 0 black to 255 white; alpha is ignored.
int Luminance(std::uint32_t argb);

// Extent of the pixels darker than `threshold` inside `area` of a picture (picture
// coordinates); empty (right < left) when there are none.
struct InkExtent {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
};
InkExtent DarkExtent(const Picture& picture, const RECT& area, int threshold = 128);

}  // namespace testsupport
