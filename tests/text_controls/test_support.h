// A real host window for control tests, pixel readback and small helpers.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "uikit/core/ui_window.h"

namespace controls_test {

// An attached, shown host window without caption (flags 0), not layered.
class TestHost {
 public:
  explicit TestHost(int width = 320, int height = 200, std::uint32_t skinColour = 0xF0E0D0);
  ~TestHost();
  HWND hwnd() const { return hwnd_; }
  uikit::UiWindow& window() { return window_; }
  // 0x280B messages the host received: {element, code}.
  const std::vector<std::pair<WPARAM, LPARAM>>& accessKeys() const { return accessKeys_; }
  // Pixel of the host's back buffer (ARGB).
  std::uint32_t BackPixel(int x, int y) const;

 private:
  static LRESULT CALLBACK Spy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  uikit::UiWindow window_;
  WNDPROC previous_ = nullptr;
  std::vector<std::pair<WPARAM, LPARAM>> accessKeys_;
};

// Starts the kit once per process.
void EnsureKit();
// Runs the message loop for about `ms` milliseconds (timers, posted messages).
void Pump(int ms);
// Runs the message loop until `done` answers true or `ms` pass; returns done().
bool PumpUntil(const std::function<bool()>& done, int ms);

std::uint32_t Pixel(Gdiplus::GpBitmap* bitmap, int x, int y);
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // row by row
  std::uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
  int CountOpaque(std::uint8_t minAlpha = 1) const;
};
Picture Capture(Gdiplus::GpBitmap* bitmap);

inline int Alpha(std::uint32_t argb) {
  return static_cast<int>(argb >> 24);
}
inline int Red(std::uint32_t argb) {
  return static_cast<int>((argb >> 16) & 0xFF);
}
inline int Green(std::uint32_t argb) {
  return static_cast<int>((argb >> 8) & 0xFF);
}
inline int Blue(std::uint32_t argb) {
  return static_cast<int>(argb & 0xFF);
}

// PNG bytes of a picture filled by `colour(x, y)` (GDI+ PNG encoder).
std::vector<std::uint8_t> MakePng(int width, int height,
                                  const std::function<std::uint32_t(int, int)>& colour);
inline std::vector<std::uint8_t> SolidPng(int width, int height, std::uint32_t argb) {
  return MakePng(width, height, [argb](int, int) { return argb; });
}

// Client point of the host for an element-relative point, as mouse lParam.
LPARAM Point(int x, int y);

}  // namespace controls_test
