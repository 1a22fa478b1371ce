// Codes and constants shared by the painted controls.
#pragma once

#include <cstdint>

namespace uikit {

// Painted states of text buttons.
enum ButtonState : int {
  kStateDisabledImage = -1,  // UiButton only: its disabled image is chosen
  kStateNormal = 0,
  kStateHover = 1,
  kStatePressed = 2,
  kStateFocused = 3,
};

// String format flags used by the text controls.
inline constexpr int kFormatNoWrap = 0x1000;  // StringFormatFlagsNoWrap
inline constexpr int kFormatWordWrapFlags =
    0x6C00;  // NoFontFallback | MeasureTrailingSpaces | LineLimit | NoClip
inline constexpr int kHotkeyPrefixNone = 0;
inline constexpr int kHotkeyPrefixShow = 1;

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

// Label vertical alignment of single-line text.
enum VerticalAlign : int {
  kAlignTop = 0,
  kAlignCentre = 1,
  kAlignBottom = 2,
};

// Check box glyph strip: four 17 x 17 pictures side by side.
inline constexpr int kCheckGlyphSize = 17;
inline constexpr int kCheckGlyphStripWidth = 68;
enum CheckGlyph : int {
  kGlyphUnchecked = 0,
  kGlyphUncheckedHover = 17,
  kGlyphChecked = 34,
  kGlyphCheckedHover = 51,
};

// Default text colour of text controls: black at alpha 210 (ArgbFromRgb(0, 210)).
inline constexpr std::uint32_t kDefaultTextColour = 0xD2000000u;

}  // namespace uikit
