/*
 * Create makes the DC, then the DIB section, then selects one into the other; Release undoes
 * whatever part of that exists, so Create's failure path and the destructor share it.
 */
#include "uikit/core/surface_dib.h"

namespace uikit {

SurfaceDib::~SurfaceDib() {
  Release();
}

bool SurfaceDib::Create(int width, int height) {
  // Frees the old pixels even if the new size is refused, so nothing may still use the earlier
  // Bits().
  Release();
  if (width <= 0 || height <= 0) return false;
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: rows in the order GDI+ addresses them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_ || !bits) {
    Release();
    return false;
  }
  oldBitmap_ = SelectObject(dc_, bitmap_);
  bits_ = static_cast<BYTE*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

void SurfaceDib::Release() {
  if (dc_) {
    // GDI does not delete a bitmap that is still selected into a DC.
    if (oldBitmap_) SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  oldBitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

}  // namespace uikit
