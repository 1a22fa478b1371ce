/*
 * Creates GDI+ bitmaps to draw into, reads them back as straight ARGB values and encodes generated
 * pictures as PNG bytes. Surface and MakePng call EnsureKit before their first GDI+ call, while
 * the free Pixel and Capture work on a bitmap the caller already has. Capture copies the pixels
 * into a Picture, which the counting and searching helpers then examine without touching GDI+.
 */
#include "tests/support/pixels.h"

#include "tests/support/kit_host.h"
#include "uikit/core/straight_pixels.h"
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
  // Stride 0 with no pixel pointer makes GDI+ allocate the pixels itself. On failure b stays null,
  // and both members stay empty.
  gdip::GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &b);
  bitmap.reset(b);
  Gdiplus::GpGraphics* g = nullptr;
  if (b) gdip::GdipGetImageGraphicsContext(b, &g);
  graphics.reset(g);
}

std::uint32_t Surface::Pixel(int x, int y) const {
  // The view covers just this pixel, so its own coordinates are (0, 0).
  uikit::StraightPixels view(bitmap.get(), x, y, 1, 1);
  return view.Valid() ? view.At(0, 0) : 0xDEADBEEF;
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
  return uikit::StraightPixel(bitmap, x, y);
}

Picture Capture(Gdiplus::GpBitmap* bitmap) {
  Picture p;
  const uikit::StraightPixels view(bitmap);
  p.width = view.Width();
  p.height = view.Height();
  p.argb.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  // Row by row, as Picture::at expects: with a width of 10, pixel (3, 2) lands at index 23.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.argb[static_cast<size_t>(y * p.width + x)] = view.At(x, y);
  return p;
}

std::uint32_t StrongestPixel(const Picture& picture) {
  std::uint32_t strongest = 0;
  // The strict comparison keeps the first of equally opaque pixels. It also means a wholly
  // transparent picture gives 0, whatever colour bits its pixels carry.
  for (std::uint32_t v : picture.argb)
    if (Alpha(v) > Alpha(strongest)) strongest = v;
  return strongest;
}

int Picture::CountOpaque(std::uint8_t minAlpha) const {
  int n = 0;
  for (auto v : argb) n += Alpha(v) >= minAlpha ? 1 : 0;
  return n;
}

bool ComposeAlike(std::uint32_t a, std::uint32_t b, int tolerance) {
  // Straight 0x01FFFFFF and 0x01000000 differ by 255 in each colour channel, but premultiplied by
  // at most 1, so a tolerance of 1 accepts them. The loop compares alpha as well.
  const std::uint32_t pa = uikit::Premultiply(a), pb = uikit::Premultiply(b);
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = static_cast<int>((pa >> shift) & 0xFF) - static_cast<int>((pb >> shift) & 0xFF);
    if (d > tolerance || -d > tolerance) return false;
  }
  return true;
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
  // TRUE ties the memory block to the stream: Release frees it, so the bytes are copied out before
  // that and the block is not freed here.
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK) {
    if (gdip::GdipSaveImageToStream(bitmap, stream, &kPngEncoder, nullptr) == Gdiplus::Ok) {
      HGLOBAL block = nullptr;
      GetHGlobalFromStream(stream, &block);
      // The stream's own size is used because the memory block can be larger than what was written
      // to it.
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
