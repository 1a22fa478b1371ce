// RC4 and the package key.
#include <array>

#include "setup/package/package_format.h"

namespace setup {

Bytes DefaultPackageKey() {
  Bytes key(4);
  WriteU32(key.data(), kPackageConstant);
  return key;
}

Bytes ChoosePackageKey(ByteView key) {
  if (!key.empty()) return Bytes(key.begin(), key.end());
  return DefaultPackageKey();
}

Bytes Rc4Transform(ByteView key, ByteView input) {
  if (input.empty() || key.empty()) return {};
  std::array<std::uint8_t, 256> s;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < 256; ++i) {
    j = static_cast<std::uint8_t>(j + s[i] + key[i % key.size()]);
    std::swap(s[i], s[j]);
  }
  Bytes out(input.size());
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  for (std::size_t n = 0; n < input.size(); ++n) {
    a = static_cast<std::uint8_t>(a + 1);
    b = static_cast<std::uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    out[n] = input[n] ^ s[static_cast<std::uint8_t>(s[a] + s[b])];
  }
  return out;
}

}  // namespace setup
