// Deterministic pseudo-random bytes for tests: the same `stream` number always gives the same
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace setup::test {

inline std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t stream) {
  std::mt19937 rng(stream);
  std::vector<std::uint8_t> out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}

// Random pixels whose alpha bytes run through every value 0-255.
inline std::vector<std::uint8_t> PixelsWithEveryAlpha(std::size_t pixels, std::uint32_t stream) {
  std::vector<std::uint8_t> out = RandomBytes(pixels * 4, stream);
  for (std::size_t i = 0; i < pixels; ++i) out[i * 4 + 3] = static_cast<std::uint8_t>(i);
  return out;
}

}  // namespace setup::test
