// Reading pixels back from GDI+ bitmaps, and small pictures and helpers for the Windows tests.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <functional>
#include <vector>

#include "uikit/platform/gdiplus_ptr.h"

namespace testsupport {

// A transparent 32bpp ARGB bitmap with a graphics on it, to draw into and read back.
struct Surface {
  uikit::GdipBitmapPtr bitmap;
  uikit::GraphicsPtr graphics;
  Surface(int width, int height);
  std::uint32_t Pixel(int x, int y) const;  // 0xDEADBEEF where GDI+ reads nothing
  // Pixels whose alpha is not 0.
  int CountInked() const;
  int width, height;
};

// Pixel (x, y) of the screen as the display shows it.
COLORREF ScreenPixel(int x, int y);

// Pixel (x, y) of a GDI+ bitmap as ARGB.
std::uint32_t Pixel(Gdiplus::GpBitmap* bitmap, int x, int y);

// All pixels of a bitmap, read at once.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // row by row
  std::uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
  int CountOpaque(std::uint8_t minAlpha = 1) const;
};
Picture Capture(Gdiplus::GpBitmap* bitmap);
// The most opaque pixel of a picture (the first of them); 0 for an empty picture.
std::uint32_t StrongestPixel(const Picture& picture);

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

// Whether two straight ARGB pixels are composed alike: their premultiplied channels (what a
// composition draws) differ by at most `tolerance`. Element surfaces are premultiplied, so a faint
// pixel keeps only as much colour as its alpha leaves room for; compare what reaches the screen.
bool ComposeAlike(std::uint32_t a, std::uint32_t b, int tolerance);

// PNG bytes of a picture filled by `colour(x, y)` (GDI+ PNG encoder).
std::vector<std::uint8_t> MakePng(int width, int height,
                                  const std::function<std::uint32_t(int, int)>& colour);
inline std::vector<std::uint8_t> SolidPng(int width, int height, std::uint32_t argb) {
  return MakePng(width, height, [argb](int, int) { return argb; });
}

}  // namespace testsupport
