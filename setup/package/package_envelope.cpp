// Layers 1 and 2: the magic, the RC4 layer and the five blanked carrier ranges.
#include <cstring>
#include <iterator>
#include <random>

#include "setup/package/package_format.h"

namespace setup {
namespace {

// The bytes each range holds in a PNG written with the layout the carrier relies on.
constexpr std::uint8_t kRestored[5][12] = {
    {0x89, 0x50, 0x4E, 0x47},
    {0x0D, 0x0A, 0x1A, 0x0A},
    {'I', 'H', 'D', 'R'},
    {'s', 'R', 'G', 'B'},
    {0x00, 0x00, 0x00, 0x00, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82},
};

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr std::size_t kIhdrDataSize = 13;
constexpr std::size_t kAfterIhdr = kSignatureSize + kChunkOverhead + kIhdrDataSize;  // 33

// An sRGB chunk with rendering intent 0 (perceptual) and its CRC.
constexpr std::uint8_t kSrgbChunk[] = {0, 0, 0, 1, 's', 'R', 'G', 'B', 0, 0xAE, 0xCE, 0x1C, 0xE9};

std::uint32_t ReadBe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool HasType(const std::uint8_t* chunk, const char (&type)[5]) {
  return std::memcmp(chunk + 4, type, 4) == 0;
}

// Start of a range inside a carrier of `size` bytes, or nullopt when it does not fit.
std::optional<std::size_t> RangeStart(const CarrierRange& range, std::size_t size) {
  if (range.length > size || range.offset > size) return std::nullopt;
  std::size_t start = range.fromEnd ? size - range.offset : range.offset;
  if (start > size - range.length) return std::nullopt;
  return start;
}

}  // namespace

void RestoreCarrier(std::span<std::uint8_t> carrier) {
  for (std::size_t r = 0; r < std::size(kCarrierRanges); ++r) {
    auto start = RangeStart(kCarrierRanges[r], carrier.size());
    if (!start) continue;
    std::memcpy(carrier.data() + *start, kRestored[r], kCarrierRanges[r].length);
  }
}

std::optional<Bytes> ArrangeCarrierChunks(ByteView png) {
  if (png.size() < kAfterIhdr + kChunkOverhead || std::memcmp(png.data(), kRestored[0], 4) != 0 ||
      std::memcmp(png.data() + 4, kRestored[1], 4) != 0) {
    return std::nullopt;
  }
  // Every chunk inside the file, IHDR first, nothing after IEND.
  std::optional<std::size_t> srgbAt;
  std::size_t srgbSize = 0;
  bool ended = false;
  for (std::size_t pos = kSignatureSize; pos < png.size();) {
    if (ended || png.size() - pos < kChunkOverhead) return std::nullopt;
    const std::uint32_t length = ReadBe32(png.data() + pos);
    if (length > png.size() - pos - kChunkOverhead) return std::nullopt;
    const std::uint8_t* chunk = png.data() + pos;
    if (pos == kSignatureSize && (!HasType(chunk, "IHDR") || length != kIhdrDataSize)) {
      return std::nullopt;
    }
    if (HasType(chunk, "IEND")) {
      ended = true;
    } else if (HasType(chunk, "sRGB") && !srgbAt) {
      srgbAt = pos;
      srgbSize = kChunkOverhead + length;
    }
    pos += kChunkOverhead + length;
  }
  const std::size_t iendAt = png.size() - kChunkOverhead;
  if (!ended || std::memcmp(png.data() + iendAt, kRestored[4], kChunkOverhead) != 0) {
    return std::nullopt;
  }
  if (srgbAt == kAfterIhdr) return Bytes(png.begin(), png.end());

  // sRGB right after IHDR: the encoder's own chunk moved up, or a new one.
  Bytes out;
  out.reserve(png.size() + sizeof kSrgbChunk);
  out.insert(out.end(), png.begin(), png.begin() + kAfterIhdr);
  if (srgbAt) {
    out.insert(out.end(), png.begin() + *srgbAt, png.begin() + *srgbAt + srgbSize);
    out.insert(out.end(), png.begin() + kAfterIhdr, png.begin() + *srgbAt);
    out.insert(out.end(), png.begin() + *srgbAt + srgbSize, png.end());
  } else {
    out.insert(out.end(), std::begin(kSrgbChunk), std::end(kSrgbChunk));
    out.insert(out.end(), png.begin() + kAfterIhdr, png.end());
  }
  return out;
}

void FillRandom(std::span<std::uint8_t> out) {
  static thread_local std::random_device device;
  std::uniform_int_distribution<int> byte(0, 255);
  for (auto& b : out) b = static_cast<std::uint8_t>(byte(device));
}

void BlankCarrier(std::span<std::uint8_t> carrier, const RandomFill& random) {
  for (std::size_t r = 0; r < std::size(kCarrierRanges); ++r) {
    auto start = RangeStart(kCarrierRanges[r], carrier.size());
    if (!start) continue;
    auto range = carrier.subspan(*start, kCarrierRanges[r].length);
    if (r == 0) {
      WriteU32(range.data(), kPackageConstant);
    } else {
      random(range);
    }
  }
}

std::optional<Bytes> OpenPackageEnvelope(ByteView package, ByteView key) {
  if (package.size() < 4 || ReadU32(package.data()) != kPackageMagic) return std::nullopt;
  Bytes carrier = Rc4Transform(ChoosePackageKey(key), package.subspan(4));
  if (carrier.size() < kMinCarrierSize) return std::nullopt;
  RestoreCarrier(carrier);
  return carrier;
}

Bytes SealPackageEnvelope(Bytes carrier, ByteView key, const RandomFill& random) {
  BlankCarrier(carrier, random);
  Bytes cipher = Rc4Transform(ChoosePackageKey(key), carrier);
  Bytes package(cipher.size() + 4);
  WriteU32(package.data(), kPackageMagic);
  if (!cipher.empty()) std::memcpy(package.data() + 4, cipher.data(), cipher.size());
  return package;
}

}  // namespace setup
