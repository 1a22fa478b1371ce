// Windows tests: PNG bytes as GDI+'s own PNG encoder writes them.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <gtest/gtest.h>

#include <memory>

#include "setup/package/package_format.h"
#include "uikit/platform/gdiplus_api.h"

namespace setup::test {

// Encodes a GDI+ bitmap into a growing memory stream and copies the PNG out. GDI+ must be started
// first. Stat supplies the size, and the stream must be rewound before Read because encoding moves
// its position. Releasing the stream on return also frees its memory, as TRUE requests.
inline Bytes SaveWithPngEncoder(Gdiplus::GpBitmap* bitmap) {
  constexpr CLSID kPngEncoder = {
      0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  IStream* raw = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &raw), S_OK);
  std::unique_ptr<IStream, decltype([](IStream* s) { s->Release(); })> stream(raw);
  EXPECT_EQ(gdip::GdipSaveImageToStream(bitmap, stream.get(), &kPngEncoder, nullptr), Gdiplus::Ok);
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  Bytes png(static_cast<std::size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG got = 0;
  stream->Read(png.data(), static_cast<ULONG>(png.size()), &got);
  return png;
}

}  // namespace setup::test
