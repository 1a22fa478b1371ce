/*
 * Starts the kit once and pairs a GDI+ bitmap with the graphics that draws into it, so tests can
 * draw off screen and read pixels back. The Surface constructor starts the kit before its first
 * GDI+ call. The picture functions pass on embedded test data.
 */
#include "tests/kitcore/kit_test_support.h"

#include <mutex>

#include "resources/embedded.h"
#include "uikit/core/ui_kit.h"
#include "uikit/kit/ui_kit_start.h"

namespace uikit::embedded {
std::span<const std::uint8_t> KitcoreSquare20Png();
std::span<const std::uint8_t> KitcoreStraightPng();
std::span<const std::uint8_t> KitcoreGrid72Png();
std::span<const std::uint8_t> KitcorePhotoJpeg();
std::span<const std::uint8_t> KitcoreAnimGif();
}  // namespace uikit::embedded

namespace kitcore_test {

void EnsureKit() {
  static std::once_flag once;
  std::call_once(once, [] { uikit::StartUiKit(); });
}

Surface::Surface(int w, int h) : width(w), height(h) {
  EnsureKit();
  Gdiplus::GpBitmap* b = nullptr;
  // Stride 0 with a null buffer makes GDI+ allocate and own the pixel memory.
  gdip::GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &b);
  bitmap.reset(b);
  Gdiplus::GpGraphics* g = nullptr;
  if (b) gdip::GdipGetImageGraphicsContext(b, &g);
  graphics.reset(g);
}

std::uint32_t Surface::Pixel(int x, int y) const {
  // A failed read that writes nothing returns this preset, whose alpha 0xDE CountInked counts as
  // inked.
  Gdiplus::ARGB argb = 0xDEADBEEF;
  gdip::GdipBitmapGetPixel(bitmap.get(), x, y, &argb);
  return argb;
}

int Surface::CountInked() const {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Pixel(x, y) >> 24) ++n;
  return n;
}

std::span<const std::uint8_t> Square20Png() {
  return uikit::embedded::KitcoreSquare20Png();
}
std::span<const std::uint8_t> StraightPng() {
  return uikit::embedded::KitcoreStraightPng();
}
std::span<const std::uint8_t> Grid72Png() {
  return uikit::embedded::KitcoreGrid72Png();
}
std::span<const std::uint8_t> PhotoJpeg() {
  return uikit::embedded::KitcorePhotoJpeg();
}
std::span<const std::uint8_t> AnimGif() {
  return uikit::embedded::KitcoreAnimGif();
}

}  // namespace kitcore_test
