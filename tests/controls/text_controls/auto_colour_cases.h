// The backgrounds the text controls' automatic text colour is tried on.
#pragma once

#include <cstdint>

namespace uikit {

struct AutoColourCase {
  std::uint32_t skin;   // RGB of the host under the control
  int expectedChannel;  // red and blue of the text: 255 white on dark, 0 black on light
};
inline constexpr AutoColourCase kAutoColourCases[] = {{0x202020, 255}, {0xF8F8F8, 0}};

}  // namespace uikit
