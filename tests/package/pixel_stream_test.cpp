// The image size rule and the pixel stream.
#include <gtest/gtest.h>

#include "setup/package/package_format.h"

namespace setup {
namespace {

// The rule as written: W = integer part of sqrt(M / 4), then rows are added one by one.
ImageSize SlowImageSize(std::uint64_t len) {
  std::uint64_t m = len + (len % 4 ? 4 - len % 4 : 0) + 4;
  std::uint64_t w = 0;
  while ((w + 1) * (w + 1) <= m / 4) ++w;
  std::uint64_t h = w;
  while (w * h * 4 < m) ++h;
  return {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)};
}

TEST(PackageImageSize, FollowsTheRuleForEveryLengthUpTo5000) {
  for (std::uint64_t len = 0; len <= 5000; ++len) {
    auto size = PackageImageSize(len);
    ASSERT_TRUE(size);
    ImageSize slow = SlowImageSize(len);
    ASSERT_EQ(size->width, slow.width) << len;
    ASSERT_EQ(size->height, slow.height) << len;
  }
}

TEST(PackageImageSize, EdgeCases) {
  EXPECT_EQ(PackageImageSize(0)->width, 1u);  // empty payload: 1 x 1
  EXPECT_EQ(PackageImageSize(0)->height, 1u);
  EXPECT_EQ(PackageImageSize(5)->width, 1u);  // M = 12: W = 1, H grows to 3
  EXPECT_EQ(PackageImageSize(5)->height, 3u);
  // Large sizes in 64-bit arithmetic: W x H x 4 must stay within a signed 32-bit size.
  auto big = PackageImageSize(2'000'000'000);
  ASSERT_TRUE(big);
  EXPECT_GE(big->ByteCount(), 2'000'000'004u);
  EXPECT_LE(big->ByteCount(), kMaxImageBytes);
  EXPECT_FALSE(PackageImageSize(kMaxPayloadSize));  // rounds up past 2^31 - 1 bytes of image
  EXPECT_FALSE(PackageImageSize(kMaxPayloadSize + 1));
  EXPECT_FALSE(PackageImageSize(0xFFFFFFFFull));
  EXPECT_FALSE(PackageImageSize(~0ull));
}

TEST(PixelStream, HoldsLengthPayloadAndZeroFiller) {
  Bytes payload = {1, 2, 3, 4, 5};
  auto size = *PackageImageSize(payload.size());
  auto pixels = BuildPixelStream(payload, size);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(*pixels, (Bytes{5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}));
  auto back = ReadPixelStream(*pixels);
  ASSERT_TRUE(back);
  EXPECT_EQ(Bytes(back->begin(), back->end()), payload);
  EXPECT_FALSE(BuildPixelStream(payload, ImageSize{1, 2}));  // 9 bytes do not fit in 8
}

TEST(PixelStream, RejectsLengthsOutsideTheStream) {
  struct Case {
    std::uint32_t length;
    bool ok;
  } cases[] = {{0, true},           {8, true},           {9, false},
               {0x7FFFFFFF, false}, {0x80000000, false}, {0xFFFFFFFF, false}};
  for (const auto& c : cases) {
    Bytes pixels(12, 0xAB);
    WriteU32(pixels.data(), c.length);
    EXPECT_EQ(ReadPixelStream(pixels).has_value(), c.ok) << c.length;
  }
  EXPECT_FALSE(ReadPixelStream(Bytes{0, 0, 0}));
  EXPECT_EQ(ReadPixelStream(Bytes{0, 0, 0, 0})->size(), 0u);
}

}  // namespace
}  // namespace setup
