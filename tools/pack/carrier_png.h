// The carrier image on the host: a PNG writer with exactly the layout the setup's restoration
// assumes (signature, IHDR, sRGB, IDAT..., IEND; 8-bit RGBA, not interlaced), and a reader for
// carriers written by it or by GDI+.
#pragma once

#include <string>

#include "setup/package/package_format.h"
#include "tools/pack/deflate.h"

namespace pack {

using setup::ImageSize;

enum class RowFilters {
  kNone,      // filter type 0 on every row
  kAdaptive,  // per row, the type with the smallest sum of absolute values
  kBest,      // the smallest zlib -9 result among all-one-type and adaptive choices
};

struct PngOptions {
  DeflateOptions deflate;
  RowFilters filters = RowFilters::kBest;
};

// PNG bytes for a pixel stream in memory order (B, G, R, A per pixel); pixels.size() must be
// size.ByteCount().
Bytes WriteCarrierPng(ByteView pixels, ImageSize size, const PngOptions& options = {});

struct DecodedImage {
  ImageSize size;
  Bytes pixels;  // B, G, R, A per pixel, rows top to bottom
};

// Decodes an 8-bit RGBA, non-interlaced PNG. Critical chunks must pass their CRC; ancillary
// chunks with a bad CRC are skipped as decoders do. `error` says what failed.
std::optional<DecodedImage> ReadCarrierPng(ByteView png, std::string* error = nullptr);

}  // namespace pack
