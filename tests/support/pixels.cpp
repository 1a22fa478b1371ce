#include "tests/support/pixels.h"

#include <cstring>

#include "tests/support/kit_host.h"
#include "uikit/platform/gdiplus_api.h"

namespace testsupport {

namespace {
// CLSID of the GDI+ PNG encoder.
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}  // namespace

Surface::Surface(int w, int h) : width(w), height(h) {
  EnsureKit();
  Gdiplus::GpBitmap* b = nullptr;
  gdip::GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &b);
  bitmap.reset(b);
  Gdiplus::GpGraphics* g = nullptr;
  if (b) gdip::GdipGetImageGraphicsContext(b, &g);
  graphics.reset(g);
}

std::uint32_t Surface::Pixel(int x, int y) const {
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

COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

std::uint32_t Pixel(Gdiplus::GpBitmap* bitmap, int x, int y) {
  Gdiplus::ARGB argb = 0;
  gdip::GdipBitmapGetPixel(bitmap, x, y, &argb);
  return argb;
}

Picture Capture(Gdiplus::GpBitmap* bitmap) {
  Picture p;
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(bitmap, &w);
  gdip::GdipGetImageHeight(bitmap, &h);
  p.width = static_cast<int>(w);
  p.height = static_cast<int>(h);
  p.argb.resize(static_cast<size_t>(w) * h);
  Gdiplus::BitmapData data{};
  Gdiplus::GpRect rect{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
  if (gdip::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                               &data) != Gdiplus::Ok)
    return p;
  for (UINT y = 0; y < h; ++y)
    memcpy(&p.argb[y * w], static_cast<const std::uint8_t*>(data.Scan0) + y * data.Stride, w * 4);
  gdip::GdipBitmapUnlockBits(bitmap, &data);
  return p;
}

int Picture::CountOpaque(std::uint8_t minAlpha) const {
  int n = 0;
  for (auto v : argb) n += Alpha(v) >= minAlpha ? 1 : 0;
  return n;
}

std::vector<std::uint8_t> MakePng(int width, int height,
                                  const std::function<std::uint32_t(int, int)>& colour) {
  EnsureKit();
  std::vector<std::uint8_t> bytes;
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gdip::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) !=
      Gdiplus::Ok)
    return bytes;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) gdip::GdipBitmapSetPixel(bitmap, x, y, colour(x, y));
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK) {
    if (gdip::GdipSaveImageToStream(bitmap, stream, &kPngEncoder, nullptr) == Gdiplus::Ok) {
      HGLOBAL block = nullptr;
      GetHGlobalFromStream(stream, &block);
      STATSTG stat{};
      stream->Stat(&stat, STATFLAG_NONAME);
      const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
      bytes.assign(data, data + stat.cbSize.LowPart);
      GlobalUnlock(block);
    }
    stream->Release();
  }
  gdip::GdipDisposeImage(bitmap);
  return bytes;
}

}  // namespace testsupport
