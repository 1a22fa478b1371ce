// Straight (not premultiplied) ARGB access to the pixels of a GDI+ bitmap. The kit keeps element
// surfaces premultiplied (PixelFormat32bppPARGB), the format GDI+ composes fastest; code that reads
// or writes their pixels as 0xAARRGGBB goes through here. A premultiplied bitmap is locked as it is
// and every pixel converted here with rounding, so a colour reads back as it was written wherever
// its alpha leaves room for it (every colour at alpha 255, every channel of 0 or 255 at any alpha).
// Any other bitmap is locked as straight ARGB and GDI+ converts.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

class StraightPixels {
 public:
  enum class Access { Read, ReadWrite };

  // Locks the whole bitmap; a ReadWrite view writes its changes back when it goes.
  explicit StraightPixels(Gdiplus::GpBitmap* bitmap, Access access = Access::Read);
  // Locks only the part of the bitmap inside (x, y, width, height), addressed from its own (0, 0).
  StraightPixels(Gdiplus::GpBitmap* bitmap, int x, int y, int width, int height,
                 Access access = Access::Read);
  ~StraightPixels();
  StraightPixels(const StraightPixels&) = delete;
  StraightPixels& operator=(const StraightPixels&) = delete;

  // False when there is no bitmap or GDI+ refused the lock; the view is then empty.
  bool Valid() const { return locked_; }
  int Width() const { return locked_ ? static_cast<int>(data_.Width) : 0; }
  int Height() const { return locked_ ? static_cast<int>(data_.Height) : 0; }
  // 0 outside the view.
  std::uint32_t At(int x, int y) const;
  // Ignored outside the view and on a read-only view.
  void Set(int x, int y, std::uint32_t argb);

 private:
  void Lock(int x, int y, int width, int height);
  std::uint32_t* Row(int y) const;

  Gdiplus::GpBitmap* bitmap_;
  Access access_;
  bool premultiplied_ = false;  // locked in the bitmap's own premultiplied format
  Gdiplus::BitmapData data_{};
  bool locked_ = false;
};

// One pixel as straight ARGB; 0 when there is no bitmap or the point lies outside it.
std::uint32_t StraightPixel(Gdiplus::GpBitmap* bitmap, int x, int y);

}  // namespace uikit
