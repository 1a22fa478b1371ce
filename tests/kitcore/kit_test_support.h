// Shared pieces of the kit core tests under Wine: one kit start-up per program, and 32-bit ARGB
// surfaces to draw into and read back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace kitcore_test {

// Runs StartKit once for the whole program.
void EnsureKit();

// A transparent 32bpp ARGB bitmap with a graphics on it.
struct Surface {
  uikit::GdipBitmapPtr bitmap;
  uikit::GraphicsPtr graphics;
  Surface(int width, int height);
  std::uint32_t Pixel(int x, int y) const;
  // Pixels whose alpha is not 0.
  int CountInked() const;
  int width, height;
};

// The test pictures (tests/kitcore/pictures).
std::span<const std::uint8_t> Square20Png();
std::span<const std::uint8_t> StraightPng();
std::span<const std::uint8_t> Grid72Png();
std::span<const std::uint8_t> PhotoJpeg();
std::span<const std::uint8_t> AnimGif();

}  // namespace kitcore_test
