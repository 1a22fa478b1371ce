// Geometry of the window skin, free of any platform header: the content rect, the clips and
// regions of framed skins, the frame lines, the shadow rings, where a skin picture goes and which
// of its edges fade into the skin colour, the edge-blend bands and the mean colour of a picture.
// The frame's own numbers are named in frame_geometry.h, the skin's other numbers here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "uikit/core/portable/frame_geometry.h"
#include "uikit/core/portable/kit_math.h"

namespace uikit {

// Corner modes: 1 frameless (the picture alone shapes the window), 0 square corners, any other
// value rounded corners.
inline constexpr int kCornerFrameless = 1;
inline constexpr int kCornerSquare = 0;
inline constexpr int kDefaultCornerMode = 7;

// Picture placements in a framed skin.
inline constexpr int kPlacementNatural = 0;  // natural size at the content origin
inline constexpr int kPlacementStretch = 1;  // stretched over the content rect
inline constexpr int kPlacementCentre = 2;   // natural size, centred in the window

// The frame's insets, corner ellipses, line corners and shadow rings are in frame_geometry.h; the
// colours of the frame lines here.
inline constexpr std::uint32_t kFrameLineGreyRgb = 0x606060;
inline constexpr int kFrameLineGreyAlpha = 204;
inline constexpr std::uint32_t kFrameLineWhiteRgb = 0xFFFFFF;
inline constexpr int kFrameLineWhiteAlpha = 102;

inline constexpr int kShadowRingCount = static_cast<int>(kShadowRings.size());
// Shadow colour setting that means black.
inline constexpr int kShadowColourBlack = -1;

// Edge blend: bands of at most 100 pixels; the top and left bands start 6 pixels before the rect.
inline constexpr int kEdgeBlendMaxBand = 100;
inline constexpr int kEdgeBlendLeadIn = 6;

// A GDI round-rect region: CreateRoundRectRgn(left, top, right, bottom, ellipse, ellipse).
struct RoundRegion {
  int left = 0, top = 0, right = 0, bottom = 0, ellipse = 0;
  friend bool operator==(const RoundRegion&, const RoundRegion&) = default;
};

inline bool IsFramed(int cornerMode) {
  return cornerMode != kCornerFrameless;
}

// (5, 5, w - 10, h - 10).
RectF SkinContentRect(int width, int height);
// The clip of a framed skin while it is painted (ellipse 0 for square corners).
RoundRegion SkinPaintClip(int width, int height, int cornerMode);
// The frame clip kept for composition (ellipse 0 for square corners).
RoundRegion FrameClipRegion(int width, int height, int cornerMode);
// The window region of a framed window that is not layered (ellipse 0 for square corners).
RoundRegion SkinWindowRegion(int width, int height, int cornerMode, bool maximized);
RoundRegion BlurRegion(int width, int height);

// One frame line: a rounded border of `corner` or, with square corners, a plain rectangle.
struct FrameLine {
  RectF rect;
  int corner = 0;  // 0: a plain rectangle
  std::uint32_t rgb = 0;
  int alpha = 0;
};
std::array<FrameLine, 2> FrameLines(int width, int height, int cornerMode);

// One shadow ring as drawn: a one-pixel rounded border.
struct ShadowBorder {
  RectF rect;
  int corner = 0;
  int alpha = 0;
};
std::array<ShadowBorder, kShadowRingCount> ShadowBorders(int width, int height, int cornerMode);
// RGB of the shadow: the setting, or black for -1.
std::uint32_t ShadowRgb(int shadowColour);

// Edges of a rect that fade into the skin colour.
enum EdgeMask : int {
  kEdgeTop = 1,
  kEdgeLeft = 2,
  kEdgeBottom = 4,
  kEdgeRight = 8,
  kEdgesAll = 15,
};

// Where a framed skin draws its picture, and which rect and edges then fade into the skin colour.
struct PicturePlacement {
  RectF drawRect;   // the picture is drawn scaled into this rect
  RectF blendRect;  // rect whose edges fade (when edges != 0)
  int edges = 0;    // EdgeMask bits; 0 = no blend
};
PicturePlacement PlacePicture(int placement, int windowWidth, int windowHeight, int pictureWidth,
                              int pictureHeight, bool edgeBlend);

// One band of the edge blend: a linear gradient of the skin colour from one alpha to another.
struct GradientBand {
  RectF rect;
  int fromAlpha = 0, toAlpha = 0;
  bool vertical = true;  // false: horizontal
  friend bool operator==(const GradientBand&, const GradientBand&) = default;
};
// The bands over rect for the edges asked, in the order top, left, bottom, right.
std::vector<GradientBand> EdgeBlendBands(const RectF& rect, int edges);

// The nine-grid source centre of a frameless skin picture from its RECT (left, top, right,
// bottom); `has` is false for an empty RECT (no nine-grid).
struct NineGridCentre {
  bool has = false;
  RectF centre;
};
NineGridCentre NineGridFromRect(int left, int top, int right, int bottom);

// Mean colour of width x height 32-bit pixels 0xAARRGGBB: each channel summed and divided by the
// pixel count (truncated); the result as RGB 0x00BBGGRR. No pixels give 0.
std::uint32_t MeanColour(const std::uint32_t* pixels, int width, int height);

// The desktop compositor blurs behind a window only where it is asked, the window is layered and
// framed, and the system's major version is 6.
inline constexpr int kBlurOsMajorVersion = 6;
bool BlurBehindApplies(bool blurBehind, bool layered, int cornerMode, int osMajorVersion);

}  // namespace uikit
