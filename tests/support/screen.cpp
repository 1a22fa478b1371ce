#include "tests/support/screen.h"

#include <cstring>

#include "tests/support/kit_host.h"
#include "uikit/platform/gdi_ptr.h"
#include "uikit/platform/gdiplus_api.h"

namespace testsupport {

namespace {
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}  // namespace

Picture CaptureScreen(const RECT& area) {
  Picture p;
  p.width = area.right - area.left;
  p.height = area.bottom - area.top;
  if (p.width <= 0 || p.height <= 0) return p;
  p.argb.assign(static_cast<std::size_t>(p.width) * p.height, 0);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = p.width;
  info.bmiHeader.biHeight = -p.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  uikit::BitmapHandle dib(CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (dib && bits) {
    HGDIOBJ old = SelectObject(memory, dib.get());
    BitBlt(memory, 0, 0, p.width, p.height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    std::memcpy(p.argb.data(), bits, p.argb.size() * sizeof(std::uint32_t));
    SelectObject(memory, old);
    for (auto& v : p.argb) v |= 0xFF000000u;
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return p;
}

Picture CaptureWindow(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return CaptureScreen(r);
}

bool SavePng(const Picture& picture, const std::wstring& path) {
  EnsureKit();
  if (picture.width <= 0 || picture.height <= 0) return false;
  Gdiplus::GpBitmap* raw = nullptr;
  std::vector<std::uint32_t> pixels = picture.argb;
  if (gdip::GdipCreateBitmapFromScan0(picture.width, picture.height, picture.width * 4,
                                      PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels.data()),
                                      &raw) != Gdiplus::Ok)
    return false;
  uikit::GdipBitmapPtr bitmap(raw);
  return gdip::GdipSaveImageToFile(bitmap.get(), path.c_str(), &kPngEncoder, nullptr) ==
         Gdiplus::Ok;
}

int Luminance(std::uint32_t argb) {
  return (299 * Red(argb) + 587 * Green(argb) + 114 * Blue(argb)) / 1000;
}

InkExtent DarkExtent(const Picture& picture, const RECT& area, int threshold) {
  InkExtent e{area.right, area.bottom, -1, -1};
  for (int y = area.top; y < area.bottom && y < picture.height; ++y)
    for (int x = area.left; x < area.right && x < picture.width; ++x) {
      if (x < 0 || y < 0 || Luminance(picture.at(x, y)) >= threshold) continue;
      if (x < e.left) e.left = x;
      if (x > e.right) e.right = x;
      if (y < e.top) e.top = y;
      if (y > e.bottom) e.bottom = y;
    }
  if (e.right < 0) return {};
  return e;
}

}  // namespace testsupport
