/*
 * Gives control tests a hidden native window with the kit's window attached, and ways to read what
 * was drawn. The host replaces the window procedure to record access key messages and passes
 * everything on to the kit's own. Pixels come from the back buffer's memory or from GDI+ bitmaps,
 * in both cases as 32-bit ARGB values. Creating a host or a PNG starts the kit first; the bitmap
 * readers expect it to be running already.
 */
#include "tests/text_controls/test_support.h"
#include "tests/support/message_pump.h"

#include "uikit/core/ui_kit.h"
#include "uikit/kit/ui_kit_start.h"
#include "uikit/platform/gdiplus_api.h"

namespace controls_test {

namespace {
constexpr wchar_t kSpyProperty[] = L"text_controls_test_host";
// CLSID of the GDI+ PNG encoder.
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}  // namespace

// The flag is a plain bool without a lock, so the first calls must not come from two threads at
// once.
void EnsureKit() {
  static bool started = false;
  if (!started) {
    uikit::StartUiKit();
    started = true;
  }
}

TestHost::TestHost(int width, int height, std::uint32_t skinColour) {
  EnsureKit();
  // Not shown: hiding or destroying a shown top-level window costs about 2 s under Wine on a
  // display without a window manager (it waits for the X window to be withdrawn). The host
  // composes, routes messages and reads its back buffer the same way while hidden.
  hwnd_ = uikit::CreateHostWindow(nullptr, L"文字控件测试", 40, 40, SIZE{width, height},
                                  std::nullopt, std::nullopt, 0, false);
  uikit::AttachOptions options;
  options.skinColour = skinColour;
  options.captionFlags = 0;
  window_.Attach(hwnd_, options);
  // Must come before the procedure is replaced: Spy fetches this pointer for each message and uses
  // it without a null test.
  SetPropW(hwnd_, kSpyProperty, this);
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestHost::Spy)));
  Pump(20);
}

TestHost::~TestHost() {
  // A test may have destroyed the window already. Destroying it here, while the members still
  // exist, lets Spy handle the last messages with a live object.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  Pump(5);
}

LRESULT CALLBACK TestHost::Spy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TestHost*>(GetPropW(hwnd, kSpyProperty));
  if (message == uikit::kHostAccessKey) self->accessKeys_.emplace_back(wParam, lParam);
  // WM_NCDESTROY is the last message a window gets, so the property can go; self was read above
  // and still serves the call below.
  if (message == WM_NCDESTROY) RemovePropW(hwnd, kSpyProperty);
  return CallWindowProcW(self->previous_, hwnd, message, wParam, lParam);
}

std::uint32_t TestHost::BackPixel(int x, int y) const {
  DIBSECTION dib{};
  // GetObject fills the whole structure only for a DIB section. Any other bitmap gives a different
  // size, and the answer is 0.
  if (GetObjectW(window_.BackBitmap(), sizeof dib, &dib) != sizeof dib) return 0;
  const int height = dib.dsBm.bmHeight;
  const bool bottomUp = dib.dsBmih.biHeight > 0;
  // Bottom-up bitmaps store the lowest row first: with height 200, y = 0 is row 199.
  const int row = bottomUp ? height - 1 - y : y;
  const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
  std::uint32_t value;
  memcpy(&value, bits + row * dib.dsBm.bmWidthBytes + x * 4, 4);
  return value;
}

void Pump(int ms) {
  testsupport::PumpFor(ms);
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
  return testsupport::PumpUntil(done, ms);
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
  // If locking fails, the picture keeps its size with all pixels 0, so reading it stays within
  // bounds.
  if (gdip::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                               &data) != Gdiplus::Ok)
    return p;
  // Copied row by row because the stride can differ from width * 4.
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
  // TRUE makes the stream own its memory block and free it on Release, so the bytes are copied out
  // before that.
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) == S_OK) {
    if (gdip::GdipSaveImageToStream(bitmap, stream, &kPngEncoder, nullptr) == Gdiplus::Ok) {
      HGLOBAL block = nullptr;
      GetHGlobalFromStream(stream, &block);
      // The size comes from the stream, as the memory block may be larger than what was written.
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

// x goes in the low word and y in the high one: (3, 5) gives 0x00050003.
LPARAM Point(int x, int y) {
  return MAKELPARAM(x, y);
}

}  // namespace controls_test
