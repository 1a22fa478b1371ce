// Shared test data: deterministic pseudo-random bytes.
#pragma once

#include <random>

#include "setup/package/package_format.h"

namespace setup::test {

// The same `stream` number always gives the same bytes.
inline Bytes RandomBytes(std::size_t size, std::uint32_t stream) {
  std::mt19937 rng(stream);
  Bytes out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}

// Random pixels whose alpha bytes run through every value 0-255.
inline Bytes PixelsWithEveryAlpha(std::size_t pixels, std::uint32_t stream) {
  Bytes out = RandomBytes(pixels * 4, stream);
  for (std::size_t i = 0; i < pixels; ++i) out[i * 4 + 3] = static_cast<std::uint8_t>(i);
  return out;
}

}  // namespace setup::test
