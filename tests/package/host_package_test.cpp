// Whole packages on the host: encode, decode, the edge cases of the format and each damage.
#include <gtest/gtest.h>

#include "tests/support/random_bytes.h"
#include "tools/pack/host_package.h"

namespace pack {
namespace {

using setup::test::PixelsWithEveryAlpha;
using setup::test::RandomBytes;

// Sends payloads through the whole host path and back: length and payload become pixels, the
// pixels a PNG carrier, and the carrier a sealed package. Encode runs that path, while
// CarrierImage undoes only the two outer layers so that a test can see the raw pixel stream.
// Damaged packages are built by entering the path at a lower layer, and each must fail at the
// layer where its fault lies. Entry tables are not checked by decoding but by the later walk.
const PngOptions kQuick{{DeflateMethod::kZlib9}, RowFilters::kNone};

// A failed encode is recorded and an empty package returned, so the calling test goes on without
// reading an empty optional.
Bytes Encode(ByteView payload, ByteView key = {}) {
  auto package = EncodePackageOnHost(payload, key, kQuick);
  EXPECT_TRUE(package);
  return package.value_or(Bytes{});
}

DecodedImage CarrierImage(ByteView package, ByteView key = {}) {
  auto carrier = setup::OpenPackageEnvelope(package, key);
  EXPECT_TRUE(carrier);
  auto image = ReadCarrierPng(carrier.value_or(Bytes{}));
  EXPECT_TRUE(image);
  return image.value_or(DecodedImage{});
}

TEST(HostPackage, RoundTripsRandomPayloadsWithEitherKey) {
  Bytes ownKey = {0x42};
  for (std::size_t size : {1u, 2u, 3u, 4u, 5u, 1000u, 65537u}) {
    // Rounds up to whole pixels and then cuts: 5 bytes need 2 pixels, which give 8 bytes, trimmed
    // to 5.
    Bytes payload = PixelsWithEveryAlpha((size + 3) / 4, static_cast<std::uint32_t>(size));
    payload.resize(size);
    for (ByteView key : {ByteView{}, ByteView(ownKey)}) {
      auto decoded = DecodePackageOnHost(Encode(payload, key), key);
      ASSERT_TRUE(decoded.payload) << size << " " << decoded.error;
      EXPECT_EQ(*decoded.payload, payload) << size;
    }
  }
}

TEST(HostPackage, EmptyPayloadIsOneByOneWithLengthZero) {
  Bytes package = Encode({});
  DecodedImage image = CarrierImage(package);
  EXPECT_EQ(image.size.width, 1u);
  EXPECT_EQ(image.size.height, 1u);
  // The length field alone takes 4 bytes, exactly one pixel.
  EXPECT_EQ(image.pixels, (Bytes{0, 0, 0, 0}));
  auto decoded = DecodePackageOnHost(package);
  ASSERT_TRUE(decoded.payload);
  EXPECT_TRUE(decoded.payload->empty());
  // Zero bytes are a valid payload but not a valid entry table, so the walk must refuse them
  // without a visit.
  EXPECT_FALSE(setup::ForEachEntry(*decoded.payload, [](auto&&...) { ADD_FAILURE(); }));
}

TEST(HostPackage, FiveBytesGiveAOneByThreeImage) {
  Bytes package = Encode(Bytes{9, 8, 7, 6, 5});
  DecodedImage image = CarrierImage(package);
  EXPECT_EQ(image.size.width, 1u);
  EXPECT_EQ(image.size.height, 3u);
  // 4 length bytes and 5 payload bytes make 9, rounded up to 3 pixels with three zero bytes as
  // padding.
  EXPECT_EQ(image.pixels, (Bytes{5, 0, 0, 0, 9, 8, 7, 6, 5, 0, 0, 0}));
}

TEST(HostPackage, BytesOverTheBlankedRangesDoNotMatter) {
  Bytes payload = RandomBytes(3000, 11);
  Bytes package = Encode(payload);
  std::vector<std::size_t> offsets;
  // Package offsets are carrier offsets plus 4 for the magic, so 4 to 11 cover carrier bytes 0 to
  // 7, 16 to 19 cover 12 to 15, and 41 to 44 cover 37 to 40.
  for (std::size_t i = 4; i < 12; ++i) offsets.push_back(i);
  for (std::size_t i = 16; i < 20; ++i) offsets.push_back(i);
  for (std::size_t i = 41; i < 45; ++i) offsets.push_back(i);
  for (std::size_t i = package.size() - 12; i < package.size(); ++i) offsets.push_back(i);
  Bytes changed = package;
  for (std::size_t at : offsets) changed[at] ^= 0x5A;
  auto decoded = DecodePackageOnHost(changed);
  ASSERT_TRUE(decoded.payload) << decoded.error;
  EXPECT_EQ(*decoded.payload, payload);
  // A byte just outside the ranges (IHDR data) does matter.
  Bytes outside = package;
  // Package byte 20 is carrier byte 16, the high byte of the width. RC4 only XORs, so the flipped
  // bits reach the width unchanged.
  outside[20] ^= 0x5A;
  EXPECT_FALSE(DecodePackageOnHost(outside).payload);
}

// A package whose pixel stream holds the length `length` whatever the payload is.
Bytes PackageWithLength(std::uint32_t length, ImageSize size) {
  Bytes pixels(static_cast<std::size_t>(size.ByteCount()), 0);
  // The length fills the first pixel, and size must hold at least that one.
  setup::WriteU32(pixels.data(), length);
  return setup::SealPackageEnvelope(WriteCarrierPng(pixels, size, kQuick));
}

TEST(HostPackage, EachDamageFailsAtItsLayer) {
  Bytes payload = *setup::BuildEntryTable({{setup::kEntryFile, "a.txt", {1, 2, 3}}});
  Bytes package = Encode(payload);
  Bytes badMagic = package;
  badMagic[3] = 0xA8;
  // The envelope has no check on the key: the magic still matches, and the fault shows only when
  // the decrypted carrier is not a PNG.
  Bytes wrongKey = Encode(payload, Bytes{1, 2, 3, 4});
  struct Case {
    const char* what;
    Bytes package;
    DecodeLayer layer;
  } cases[] = {
      {"bad magic", badMagic, DecodeLayer::kEnvelope},
      {"carrier of 40 bytes", setup::SealPackageEnvelope(Bytes(40, 0)), DecodeLayer::kEnvelope},
      {"wrong key", wrongKey, DecodeLayer::kCarrier},
      {"carrier not an image", setup::SealPackageEnvelope(RandomBytes(500, 1)),
       DecodeLayer::kCarrier},
      {"L < 0", PackageWithLength(0xFFFFFFFF, {2, 2}), DecodeLayer::kPixelStream},
      {"L + 4 > W x H x 4", PackageWithLength(13, {2, 2}), DecodeLayer::kPixelStream},
  };
  // 0xFFFFFFFF reads as -1, and 13 + 4 = 17 exceeds the 16 bytes of a 2 x 2 image.
  for (const auto& c : cases) {
    auto decoded = DecodePackageOnHost(c.package);
    EXPECT_FALSE(decoded.payload) << c.what;
    EXPECT_EQ(decoded.failedLayer, c.layer) << c.what;
    EXPECT_FALSE(decoded.error.empty()) << c.what;
  }
  EXPECT_TRUE(DecodePackageOnHost(PackageWithLength(12, {2, 2})).payload);  // L + 4 == 16 is fine
}

TEST(HostPackage, TablesDamagedInsideAGoodPackageVisitNothing) {
  std::vector<setup::TableEntry> entries = {{setup::kEntryFolder, "bin", {}},
                                            {setup::kEntryFile, "bin\\a.dll", {1, 2}}};
  Bytes good = *setup::BuildEntryTable(entries);
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes unsafe =
      setup::BuildEntryTableUnchecked({entries[0], {setup::kEntryFile, "..\\a.dll", {1}}});
  for (const Bytes& table : {*setup::BuildEntryTable(entries, 0),
                             *setup::BuildEntryTable(entries, -1), truncated, unsafe}) {
    auto decoded = DecodePackageOnHost(Encode(table));
    ASSERT_TRUE(decoded.payload);
    // The damaged table must come back unchanged, which shows that the refusal below is the
    // walk's.
    EXPECT_EQ(*decoded.payload, table);
    EXPECT_FALSE(setup::ForEachEntry(*decoded.payload, [](auto&&...) { ADD_FAILURE(); }));
  }
}

}  // namespace
}  // namespace pack
