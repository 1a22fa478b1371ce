// Layers 1 and 2: the magic, the RC4 layer and the five blanked carrier ranges.
#include <cstring>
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
