// The memory of an element surface: a top-down 32-bit DIB section selected into a memory DC of its
// own. The surface's GDI+ bitmap is made over these bits, so what the element paints with GDI+ can
// be blended into the back buffer with GDI at its own size, without GDI+ copying the pixels first.
#pragma once

#include <windows.h>

namespace uikit {

class SurfaceDib {
 public:
  SurfaceDib() = default;
  ~SurfaceDib();
  SurfaceDib(const SurfaceDib&) = delete;
  SurfaceDib& operator=(const SurfaceDib&) = delete;

  // Zero-filled (transparent) pixels; false, and nothing held, when the system refuses.
  bool Create(int width, int height);
  void Release();

  HDC Dc() const { return dc_; }
  BYTE* Bits() const { return bits_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return width_ * 4; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  BYTE* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace uikit
