// Numeric rules shared by the whole kit: rectangles of floats, the 1e-7 comparison, truncation and
// rounding half up, and the kit's RGB/ARGB colour conversion. No platform headers.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace uikit {

// Rectangles are in host-window client pixels (absolute), except a control's own paint rect.
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

inline constexpr double kEpsilon = 1e-7;

// a > b in the kit's sense: a − b > 1e−7.
inline bool Greater(double a, double b) {
  return a - b > kEpsilon;
}
inline bool Less(double a, double b) {
  return a - b < -kEpsilon;
}
inline bool NearlyEqual(double a, double b) {
  return !Greater(a, b) && !Less(a, b);
}

// Float to integer: toward zero, unless a rule says rounding half up or floor.
inline int Truncate(double v) {
  return static_cast<int>(v);
}
inline int RoundHalfUp(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}
inline int Floor(double v) {
  return static_cast<int>(std::floor(v));
}

// Two rectangles overlap when they share more than 1e-7 on both axes.
inline bool Overlaps(const RectF& a, const RectF& b) {
  return Greater(std::fmin(a.x + a.width, b.x + b.width), std::fmax(a.x, b.x)) &&
         Greater(std::fmin(a.y + a.height, b.y + b.height), std::fmax(a.y, b.y));
}

// RGB values are 0x00BBGGRR (red in the low byte); ARGB values are 0xAARRGGBB.
// An alpha of 255, or none, becomes 254: a colour made this way is never fully opaque.
inline constexpr std::uint32_t ArgbFromRgb(std::uint32_t rgb,
                                           std::optional<int> alpha = std::nullopt) {
  std::uint32_t a =
      alpha.has_value() && *alpha != 255 ? static_cast<std::uint32_t>(*alpha) & 0xFF : 254;
  std::uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  return a << 24 | r << 16 | g << 8 | b;
}

// Premultiplied ARGB (each colour channel scaled by alpha / 255) and back, rounded to the nearest
// value. Alpha 0 keeps no colour; a channel of 0 or 255 survives the round trip at any alpha,
// every colour at alpha 255.
inline constexpr std::uint32_t Premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  std::uint32_t out = a << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= (((argb >> shift) & 0xFF) * a + 127) / 255 << shift;
  return out;
}

inline constexpr std::uint32_t Unpremultiply(std::uint32_t pargb) {
  const std::uint32_t a = pargb >> 24;
  if (a == 0) return 0;
  std::uint32_t out = a << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = (((pargb >> shift) & 0xFF) * 255 + a / 2) / a;
    out |= (c > 255 ? 255 : c) << shift;
  }
  return out;
}

}  // namespace uikit
