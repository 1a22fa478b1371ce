// The arithmetic of the drawing helpers, free of any platform header: drawing codes, colour
// darkness, image/text layout, rounded-rectangle arcs, background sample points and halo sizes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

enum class BorderStyle : int {
  None = 0,
  Sunken = 1,
  Raised = 2,
  Solid = 3,
  Dashed = 4,  // also the focus rectangle
};

// An element's border setting: one of the styles, or a solid one-pixel border in a colour of its
// own (Colour).
struct BorderSetting {
  BorderSetting(BorderStyle s = BorderStyle::None) : style(s) {}  // NOLINT: a style is a setting
  static BorderSetting Colour(std::uint32_t argb) {
    BorderSetting border(BorderStyle::Solid);
    border.colour = argb;
    return border;
  }
  bool IsNone() const { return style == BorderStyle::None; }
  friend bool operator==(const BorderSetting&, const BorderSetting&) = default;

  BorderStyle style;
  std::optional<std::uint32_t> colour;  // ARGB
};

// TextEffect: every other value draws the text plainly.
enum TextEffect : int {
  kTextEffectGlow = 3,
  kTextEffectOutline = 4,
};

// ImageTextLayout codes.
enum ImageTextLayout : int {
  kImageLeftOfText = 0,
  kImageRightOfText = 1,
  kImageAboveText = 2,
  kImageAndTextCentred = 3,
  kImageAtLeftEdge = 4,
  kTextAtLeftEdge = 5,
  kImageAtTopEdge = 6,
};

inline constexpr float kHaloGlowShrink = 3.0f;
inline constexpr float kHaloOutlineShrink = 1.0f;
// The halo bitmap is this much larger than the text rect; the text sits at (kHaloInset,
// kHaloInset).
inline constexpr int kHaloGrow = 7;
inline constexpr int kHaloInset = 4;

struct Argb {
  std::uint8_t alpha, red, green, blue;
};
constexpr Argb SplitArgb(std::uint32_t argb) {
  return {static_cast<std::uint8_t>(argb >> 24 & 0xFF),
          static_cast<std::uint8_t>(argb >> 16 & 0xFF), static_cast<std::uint8_t>(argb >> 8 & 0xFF),
          static_cast<std::uint8_t>(argb & 0xFF)};
}

// BT.601 luminance below 192 (alpha ignored); exactly 192 is light.
bool IsColourDark(std::uint32_t argb);

// The automatic effect colour behind a text colour: white 85 behind dark text, else black 75.
std::uint32_t AutomaticEffectColour(std::uint32_t textArgb);

// A nine-grid centre as callers give it: (left, top, right, bottom). Empty when right <= left or
// bottom <= top.
struct GridRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const GridRect&, const GridRect&) = default;
};
bool IsGridEmpty(const GridRect& grid);
// The grid as the nine-grid drawing takes it: (left, top, right - left, bottom - top).
RectF GridAsRect(const GridRect& grid);

// Integer rects of LayoutImageAndText.
struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const IntRect&, const IntRect&) = default;
};
struct ImageTextPlacement {
  IntRect text;
  IntRect image;
};
// false for a code outside 0..6 (the caller leaves its rects untouched).
bool PlaceImageAndText(int layout, const RectF& rect, int textWidth, int textHeight, int imageWidth,
                       int imageHeight, int offsetX, int offsetY, int gap, ImageTextPlacement& out);

// Top-left corners of the four d x d arcs of a rounded rectangle, in drawing order (start angles
// 180, 270, 0, 90).
struct ArcCorner {
  float x, y, startAngle;
};
std::array<ArcCorner, 4> RoundRectArcs(const RectF& rect, int d);

// The nine sample points of IsBackgroundDark (f in 0.2, 0.5, 0.8 on both axes, truncated).
struct SamplePoint {
  int x, y;
};
std::array<SamplePoint, 9> BackgroundSamplePoints(const RectF& rect);
// More than 4 dark samples of 9 make a dark background.
bool DarkByMajority(int darkSamples);

// Size of the shrunk halo bitmap for a text rect of width x height.
struct HaloSize {
  int width, height;
};
HaloSize ShrunkHaloSize(int width, int height, float shrink);

}  // namespace uikit
