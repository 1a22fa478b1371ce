/*
 * A view holds one GDI+ lock for its whole life: the constructors take it through Lock, At and Set
 * work on the locked memory, and the destructor gives it back. The bitmap must therefore outlive
 * the view. When no lock is held, Width and Height are 0, so the bounds checks in At and Set also
 * keep them off a null Scan0.
 */
#include "uikit/core/straight_pixels.h"

#include "uikit/platform/gdiplus_api.h"

namespace uikit {

StraightPixels::StraightPixels(Gdiplus::GpBitmap* bitmap, Access access)
    : bitmap_(bitmap), access_(access) {
  UINT width = 0, height = 0;
  if (!bitmap_ || gdip::GdipGetImageWidth(bitmap_, &width) != Gdiplus::Ok ||
      gdip::GdipGetImageHeight(bitmap_, &height) != Gdiplus::Ok)
    return;
  Lock(0, 0, static_cast<int>(width), static_cast<int>(height));
}

StraightPixels::StraightPixels(Gdiplus::GpBitmap* bitmap, int x, int y, int width, int height,
                               Access access)
    : bitmap_(bitmap), access_(access) {
  if (bitmap_) Lock(x, y, width, height);
}

StraightPixels::~StraightPixels() {
  if (locked_) gdip::GdipBitmapUnlockBits(bitmap_, &data_);
}

void StraightPixels::Lock(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  Gdiplus::PixelFormat format = 0;
  gdip::GdipGetImagePixelFormat(bitmap_, &format);
  premultiplied_ = format == PixelFormat32bppPARGB;
  const Gdiplus::GpRect area{x, y, width, height};
  const UINT mode = access_ == Access::ReadWrite
                        ? Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite
                        : Gdiplus::ImageLockModeRead;
  locked_ = gdip::GdipBitmapLockBits(bitmap_, &area, mode,
                                     premultiplied_ ? PixelFormat32bppPARGB : PixelFormat32bppARGB,
                                     &data_) == Gdiplus::Ok;
}

// Does no bounds check, so callers test y first. Stride counts bytes, hence the byte pointer: with
// a stride of 400, row 3 starts 1200 bytes after Scan0.
std::uint32_t* StraightPixels::Row(int y) const {
  return reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data_.Scan0) +
                                          static_cast<std::ptrdiff_t>(y) * data_.Stride);
}

std::uint32_t StraightPixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  const std::uint32_t value = Row(y)[x];
  return premultiplied_ ? Unpremultiply(value) : value;
}

void StraightPixels::Set(int x, int y, std::uint32_t argb) {
  if (access_ != Access::ReadWrite || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  Row(y)[x] = premultiplied_ ? Premultiply(argb) : argb;
}

std::uint32_t StraightPixel(Gdiplus::GpBitmap* bitmap, int x, int y) {
  // The view's origin is the wanted pixel, so it is read at (0, 0). The temporary unlocks the
  // bitmap before the function returns.
  return StraightPixels(bitmap, x, y, 1, 1).At(0, 0);
}

}  // namespace uikit
