// Codes and constants shared by the painted controls.
#pragma once

#include <cstdint>

#include "uikit/controls/portable/text_control_layout.h"
#include "uikit/core/portable/kit_math.h"

namespace uikit {

// ButtonState and VerticalAlign live in portable/text_control_layout.h.

// Animation of text button state changes caused by the mouse or by focus loss.
inline constexpr int kTextButtonInterval = 60;
inline constexpr int kTextButtonFrames = 4;
// Defaults of an animated label text change.
inline constexpr int kLabelTextFrames = 5;
inline constexpr int kLabelTextInterval = 60;

// Button draw modes for the state images.
enum ButtonDrawMode : int {
  kDrawNatural = 0,
  kDrawStretched = 1,
  kDrawNineGrid = 3,
};

// Default text colour of text controls: black, slightly translucent.
inline constexpr std::uint32_t kDefaultTextColour = ArgbFromRgb(0x000000, 210);

}  // namespace uikit
