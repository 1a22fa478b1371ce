// RC4 against the published keystream vectors (RFC 6229) and the package key.
#include <gtest/gtest.h>

#include "setup/package/package_format.h"

namespace setup {
namespace {

// Checks the RC4 transform against known keystreams and by applying it twice, then checks how the
// package key is chosen. FromHex turns the hex text of the vector table into bytes, two digits at
// a time, so its input must have an even number of digits.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// One 16-byte window of the keystream that `key` produces, starting `offset` bytes in.
struct KeystreamCase {
  const char* key;
  std::size_t offset;
  const char* keystream;  // 16 bytes at `offset`
};

// RFC 6229, section 2: keystream of an all-zero plaintext.
constexpr KeystreamCase kRfc6229[] = {
    {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
    {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
    {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
    {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
    {"0102030405", 1008, "45129048e6a0ed0b56b490338f078da5"},
    {"0102030405", 1024, "30abbcc7c20b01609f23ee2d5f6bb7df"},
    {"0102030405", 4080, "068326a2118416d21f9d04b2cd1ca050"},
    {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
    {"0102030405060708", 0, "97ab8a1bf0afb96132f2f67258da15a8"},
    {"0102030405060708", 16, "8263efdb45c4a18684ef87e6b19e5b09"},
    {"0102030405060708", 240, "9636ebc9841926f4f7d1f362bddf6e18"},
    {"0102030405060708", 256, "d0a990ff2c05fef5b90373c9ff4b870a"},
    {"0102030405060708", 1520, "1fe8986713f07c3d9ae1c163ff8cf9d3"},
    {"0102030405060708", 2048, "c2cdadc6402e8ee866e1f37bdb47e42c"},
    {"0102030405060708", 4096, "3fb46e2c8f0f068edce8cdcd7dfc5862"},
};

TEST(Rc4Transform, MatchesRfc6229Keystreams) {
  for (const auto& c : kRfc6229) {
    SCOPED_TRACE(std::string(c.key) + " @" + std::to_string(c.offset));
    // RC4 XORs its keystream with the input, so zeros come out as the keystream itself. It has to
    // run from the start to reach a later window: offset 4096 transforms 4112 bytes and compares
    // the last 16.
    Bytes zeros(c.offset + 16, 0);
    Bytes out = Rc4Transform(FromHex(c.key), zeros);
    ASSERT_EQ(out.size(), zeros.size());
    EXPECT_EQ(Bytes(out.begin() + c.offset, out.end()), FromHex(c.keystream));
  }
}

TEST(Rc4Transform, IsItsOwnInverseAndKeepsLength) {
  Bytes key = {1, 2, 3};
  Bytes text;
  // The cast keeps the low byte, so the values wrap: i = 37 gives 259, stored as 3.
  for (int i = 0; i < 1000; ++i) text.push_back(static_cast<std::uint8_t>(i * 7));
  Bytes cipher = Rc4Transform(key, text);
  EXPECT_EQ(cipher.size(), text.size());
  EXPECT_NE(cipher, text);
  EXPECT_EQ(Rc4Transform(key, cipher), text);
  EXPECT_TRUE(Rc4Transform(key, {}).empty());
}

TEST(PackageKey, DefaultIsTheConstantLittleEndianAndACallerKeyWins) {
  Bytes key = DefaultPackageKey();
  ASSERT_EQ(key.size(), 4u);
  EXPECT_EQ(ReadU32(key.data()), kPackageConstant);
  // An empty caller key means the default one.
  EXPECT_EQ(ChoosePackageKey({}), key);
  // Five bytes, one more than the default, so a key cut to four would show.
  Bytes own = {9, 8, 7, 6, 5};
  EXPECT_EQ(ChoosePackageKey(own), own);
}

}  // namespace
}  // namespace setup
