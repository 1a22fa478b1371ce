/*
 * Reads the display back into Pictures, polls until it shows what a test expects, and measures or
 * saves the result. CapturePresented first lets the host's redraw queue run dry, then goes through
 * CaptureWindowWhen and CaptureWhen to CaptureScreen, with ShowsBackBuffer as the condition. The
 * waiting functions dispatch the calling thread's messages, so that thread's windows can go on
 * painting between tries.
 */
#include "tests/support/screen.h"

#include <cstring>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "uikit/core/host_redraw_queue.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdi_ptr.h"
#include "uikit/platform/gdiplus_api.h"

namespace testsupport {

namespace {
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// Between two captures: reading the screen back costs the X server a round trip each time.
constexpr int kCapturePauseMs = 20;
}  // namespace

Picture CaptureScreen(const RECT& area) {
  Picture p;
  p.width = area.right - area.left;
  p.height = area.bottom - area.top;
  if (p.width <= 0 || p.height <= 0) return p;
  // If the DIB section cannot be created, the picture keeps its size with every pixel 0; a
  // successful capture is opaque throughout.
  p.argb.assign(static_cast<std::size_t>(p.width) * p.height, 0);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = p.width;
  info.bmiHeader.biHeight = -p.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  uikit::BitmapHandle dib(CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (dib && bits) {
    HGDIOBJ old = SelectObject(memory, dib.get());
    BitBlt(memory, 0, 0, p.width, p.height, screen, area.left, area.top, SRCCOPY);
    // GDI may batch the BitBlt, so it is flushed before the bits are read directly.
    GdiFlush();
    // Rows of 32-bit pixels have no padding and the DIB is top-down, so its layout equals
    // Picture's and one copy is enough.
    std::memcpy(p.argb.data(), bits, p.argb.size() * sizeof(std::uint32_t));
    SelectObject(memory, old);
    // A screen copy carries no meaningful alpha, so the top byte is set here.
    for (auto& v : p.argb) v |= 0xFF000000u;
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return p;
}

// The rect includes the window's frame, so client coordinates need an offset in this picture. If
// it cannot be read, r stays zero and the picture is empty.
Picture CaptureWindow(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return CaptureScreen(r);
}

ScreenCapture CaptureWhen(const RECT& area, const std::function<bool(const Picture&)>& shows,
                          int timeoutMs) {
  ScreenCapture capture;
  const DWORD start = GetTickCount();
  // The time is checked after the capture, so even a timeout of 0 gives one try. The unsigned tick
  // difference stays right when the tick count wraps.
  for (;;) {
    DispatchPending();
    capture.picture = CaptureScreen(area);
    capture.seen = shows(capture.picture);
    if (capture.seen || static_cast<int>(GetTickCount() - start) >= timeoutMs) return capture;
    PumpFor(kCapturePauseMs);
  }
}

void RaiseOnDisplay(HWND hwnd) {
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  // Leaving the topmost band first makes the second call a real change of state. The window ends
  // up topmost even if it was not before, and is not activated.
  SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, kFlags);
}

ScreenCapture CaptureWindowWhen(HWND hwnd, const std::function<bool(const Picture&)>& shows,
                                int timeoutMs) {
  RECT r{};
  // The rect is read once, so the window must stay where it is during the wait. The first try
  // takes the display as it stands; the window is raised after each miss.
  GetWindowRect(hwnd, &r);
  return CaptureWhen(
      r,
      [&](const Picture& shot) {
        if (shows(shot)) return true;
        RaiseOnDisplay(hwnd);  // for the next try
        return false;
      },
      timeoutMs);
}

bool ShowsBackBuffer(const Picture& windowShot, const uikit::UiWindow& window,
                     const RECT& clientArea) {
  RECT frame{};
  POINT client{0, 0};
  if (!GetWindowRect(window.Hwnd(), &frame) || !ClientToScreen(window.Hwnd(), &client))
    return false;
  // Offset from client to capture coordinates: with the frame at (100, 100) and the client origin
  // at (104, 130), client pixel (10, 10) is capture pixel (14, 40).
  const int dx = client.x - frame.left, dy = client.y - frame.top;
  // Picture::at does not check its indices, so an area reaching outside the capture is refused
  // here.
  if (clientArea.left + dx < 0 || clientArea.top + dy < 0 ||
      clientArea.right + dx > windowShot.width || clientArea.bottom + dy > windowShot.height)
    return false;
  DIBSECTION dib{};
  // GetObject fills a whole DIBSECTION only for a DIB section; another kind of bitmap returns a
  // smaller size and has no bits to read.
  if (!window.BackBitmap() || GetObjectW(window.BackBitmap(), sizeof dib, &dib) != sizeof dib)
    return false;
  if (clientArea.left < 0 || clientArea.top < 0 || clientArea.right > dib.dsBm.bmWidth ||
      clientArea.bottom > dib.dsBm.bmHeight)
    return false;
  GdiFlush();
  const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
  const bool bottomUp = dib.dsBmih.biHeight > 0;
  for (int y = clientArea.top; y < clientArea.bottom; ++y) {
    // A bottom-up DIB stores its last row first: with a height of 160, y = 0 is row 159.
    const int row = bottomUp ? dib.dsBm.bmHeight - 1 - y : y;
    const auto* line = bits + static_cast<std::size_t>(row) * dib.dsBm.bmWidthBytes;
    for (int x = clientArea.left; x < clientArea.right; ++x) {
      std::uint32_t back;
      std::memcpy(&back, line + x * 4, sizeof back);
      // The top byte is masked out because CaptureScreen forces it to 0xFF, whatever the back
      // buffer holds there.
      if (((windowShot.at(x + dx, y + dy) ^ back) & 0xFFFFFFu) != 0) return false;
    }
  }
  return true;
}

ScreenCapture CapturePresented(const uikit::UiWindow& window, const std::vector<RECT>& clientAreas,
                               int timeoutMs) {
  const DWORD start = GetTickCount();
  // A timeout here is not final: the capture below still gets one try.
  PumpUntil([&] { return window.RedrawQueue() && window.RedrawQueue()->IsIdle(); }, timeoutMs);
  // Both waits share one budget: if the queue took 1200 of 5000 ms, 3800 remain for the screen.
  const int left = timeoutMs - static_cast<int>(GetTickCount() - start);
  return CaptureWindowWhen(
      window.Hwnd(),
      [&](const Picture& shot) {
        for (const RECT& area : clientAreas)
          if (!ShowsBackBuffer(shot, window, area)) return false;
        return true;
      },
      left > 0 ? left : 0);
}

bool SavePng(const Picture& picture, const std::wstring& path) {
  EnsureKit();
  if (picture.width <= 0 || picture.height <= 0) return false;
  Gdiplus::GpBitmap* raw = nullptr;
  // GDI+ wants a writable pointer and uses this buffer without copying it, so the copy is declared
  // before the bitmap and outlives it.
  std::vector<std::uint32_t> pixels = picture.argb;
  if (gdip::GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4,
                                      PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.data()),
                                      &raw) != Gdiplus::Ok)
    return false;
  uikit::GdipBitmapPtr bitmap(raw);
  return gdip::GdipSaveImageToFile(bitmap.get(), path.c_str(), &kPngEncoder, nullptr) ==
         Gdiplus::Ok;
}

int Luminance(std::uint32_t argb) {
  // The weights add up to 1000, so white gives exactly 255; the division truncates, so pure red
  // gives 76.
  return (299 * Red(argb) + 587 * Green(argb) + 114 * Blue(argb)) / 1000;
}

InkExtent DarkExtent(const Picture& picture, const RECT& area, int threshold) {
  // Starts inside out, so the first dark pixel sets all four sides. They are inclusive: a single
  // dark pixel has width and height 1.
  InkExtent e{area.right, area.bottom, -1, -1};
  for (int y = area.top; y < area.bottom && y < picture.height; ++y)
    for (int x = area.left; x < area.right && x < picture.width; ++x) {
      if (x < 0 || y < 0 || Luminance(picture.at(x, y)) >= threshold) continue;
      if (x < e.left) e.left = x;
      if (x > e.right) e.right = x;
      if (y < e.top) e.top = y;
      if (y > e.bottom) e.bottom = y;
    }
  // No dark pixel was found, so the default, empty extent is returned rather than the starting
  // values.
  if (e.right < 0) return {};
  return e;
}

}  // namespace testsupport
