// Layer 3: the image size rule and the length-prefixed pixel stream.
#include <algorithm>

#include "setup/package/package_format.h"

namespace setup {
namespace {

std::uint64_t IntegerSqrt(std::uint64_t v) {
  std::uint64_t lo = 0;
  std::uint64_t hi = std::min<std::uint64_t>(v, 0xFFFFFFFFull) + 1;  // answer < hi
  while (hi - lo > 1) {
    std::uint64_t mid = lo + (hi - lo) / 2;
    if (mid * mid <= v) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace

std::optional<ImageSize> PackageImageSize(std::uint64_t payloadSize) {
  if (payloadSize > kMaxPayloadSize) return std::nullopt;
  std::uint64_t filler = (4 - payloadSize % 4) % 4;
  std::uint64_t needed = payloadSize + filler + 4;  // M, a multiple of 4
  std::uint64_t pixels = needed / 4;
  std::uint64_t width = IntegerSqrt(pixels);
  // The smallest H >= W with W x H x 4 >= M, the same as adding rows one by one.
  std::uint64_t height = std::max(width, (pixels + width - 1) / width);
  if (width * height * 4 > kMaxImageBytes) return std::nullopt;
  return ImageSize{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

std::optional<Bytes> BuildPixelStream(ByteView payload, ImageSize size) {
  std::uint64_t total = size.ByteCount();
  if (payload.size() > kMaxPayloadSize || std::uint64_t{payload.size()} + 4 > total ||
      total > kMaxImageBytes) {
    return std::nullopt;
  }
  Bytes pixels(static_cast<std::size_t>(total), 0);
  WriteU32(pixels.data(), static_cast<std::uint32_t>(payload.size()));
  std::copy(payload.begin(), payload.end(), pixels.begin() + 4);
  return pixels;
}

std::optional<std::size_t> PixelStreamPayloadLength(std::uint32_t storedLength,
                                                    std::uint64_t streamBytes) {
  if (static_cast<std::int32_t>(storedLength) < 0 ||
      std::uint64_t{storedLength} + 4 > streamBytes) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(storedLength);
}

std::optional<ByteView> ReadPixelStream(ByteView pixels) {
  if (pixels.size() < 4) return std::nullopt;
  const auto length = PixelStreamPayloadLength(ReadU32(pixels.data()), pixels.size());
  if (!length) return std::nullopt;
  return pixels.subspan(4, *length);
}

}  // namespace setup
