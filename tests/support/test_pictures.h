// The kit tests' pictures (pictures/, made by make-pictures.sh), compiled in.
#pragma once

#include <cstdint>
#include <span>

namespace testsupport {

std::span<const std::uint8_t> Square20Png();
std::span<const std::uint8_t> StraightPng();
std::span<const std::uint8_t> Grid72Png();
std::span<const std::uint8_t> PhotoJpeg();
std::span<const std::uint8_t> AnimGif();

}  // namespace testsupport
