// The arithmetic of the drawing helpers, free of any platform header: drawing codes, colour
// darkness, image/text layout, rounded-rectangle arcs, background sample points and halo sizes.
#pragma once

#include <array>
#include <cstdint>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

// BorderStyle: any value not listed is itself the ARGB colour of a solid one-pixel border.
enum BorderStyle : int {
  kBorderNone = 0,
  kBorderSunken = 1,
  kBorderRaised = 2,
  kBorderSolid = 3,
  kBorderDashed = 4,  // also the focus rectangle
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
