/*
 * Derives a skinned window's clip regions, frame lines, shadow, picture placement and edge fades
 * from its size and corner mode. Two bases are used: regions are inset from the window's edges,
 * while lines and shadow rings grow or shrink the content rect. PlacePicture decides where a
 * picture goes and which edges fade; its blendRect and edges have the form EdgeBlendBands takes to
 * build the gradient bands. The functions share no state, so they may be called in any order.
 */
#include "uikit/core/portable/skin_geometry.h"

namespace uikit {

namespace {

RectF MakeRect(int x, int y, int width, int height) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
          static_cast<float>(height)};
}

// Moves each side by the given amount, so the size changes by twice that; a negative value shrinks
// the rect.
RectF Grown(const RectF& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

int CornerOr(int cornerMode, int ellipse) {
  return cornerMode == kCornerSquare ? 0 : ellipse;
}

// Keeps the exclusive right and bottom of InsetRegionBounds: width 100 with inset 6 runs from 6 to
// 95, so the last column inside is 94.
RoundRegion Inset(int width, int height, int inset, int ellipse) {
  const RegionBounds b = InsetRegionBounds(width, height, inset);
  return {b.left, b.top, b.right, b.bottom, ellipse};
}

}  // namespace

RectF SkinContentRect(int width, int height) {
  return MakeRect(kContentInset, kContentInset, width - 2 * kContentInset,
                  height - 2 * kContentInset);
}

RoundRegion SkinPaintClip(int width, int height, int cornerMode) {
  return Inset(width, height, kSkinClipInset, CornerOr(cornerMode, kSkinClipEllipse));
}

RoundRegion FrameClipRegion(int width, int height, int cornerMode) {
  return Inset(width, height, kFrameClipInset, CornerOr(cornerMode, kFrameClipEllipse));
}

RoundRegion SkinWindowRegion(int width, int height, int cornerMode, bool maximized) {
  const int c = maximized ? kWindowRegionInsetMaximized : kWindowRegionInset;
  return Inset(width, height, c, CornerOr(cornerMode, kWindowRegionEllipse));
}

// Takes no corner mode: this region is rounded even when the other regions are square.
RoundRegion BlurRegion(int width, int height) {
  return Inset(width, height, kBlurRegionInset, kBlurRegionEllipse);
}

std::array<FrameLine, 2> FrameLines(int width, int height, int cornerMode) {
  const RectF content = SkinContentRect(width, height);
  const bool square = cornerMode == kCornerSquare;
  return {{
      {Grown(content, -1), square ? 0 : kFrameLineGreyCorner, kFrameLineGreyRgb,
       kFrameLineGreyAlpha},
      {Grown(content, -2), square ? 0 : kFrameLineWhiteCorner, kFrameLineWhiteRgb,
       kFrameLineWhiteAlpha},
  }};
}

std::array<ShadowBorder, kShadowRingCount> ShadowBorders(int width, int height, int cornerMode) {
  const RectF content = SkinContentRect(width, height);
  const bool square = cornerMode == kCornerSquare;
  std::array<ShadowBorder, kShadowRingCount> borders;
  for (int i = 0; i < kShadowRingCount; ++i) {
    // Square mode picks the ring's own square size rather than 0, so the outer rings still have a
    // corner. In a window 100 wide the outermost ring starts at 2 and is 96 wide.
    const ShadowRing& ring = kShadowRings[i];
    borders[i] = {Grown(content, static_cast<float>(ring.grow)),
                  square ? ring.squareCorner : ring.roundedCorner, ring.alpha};
  }
  return borders;
}

std::uint32_t ShadowRgb(int shadowColour) {
  // kShadowColourBlack is a marker that stands for 0; any other value passes through with its bits
  // unchanged.
  return shadowColour == kShadowColourBlack ? 0u : static_cast<std::uint32_t>(shadowColour);
}

PicturePlacement PlacePicture(int placement, int windowWidth, int windowHeight, int pictureWidth,
                              int pictureHeight, bool edgeBlend) {
  PicturePlacement p;
  const RectF content = SkinContentRect(windowWidth, windowHeight);
  // Stretching returns before edgeBlend is looked at, so blendRect and edges keep their defaults.
  if (placement == kPlacementStretch) {
    p.drawRect = content;
    return p;
  }
  if (placement == kPlacementCentre) {
    // Centred in the whole window, floored like every centred picture.
    const int x = Floor((windowWidth - pictureWidth) / 2.0);
    // A picture larger than the window gets a negative origin, and floor rounds it outwards: 131
    // in 100 gives -15.5, hence -16, where truncation would give -15.
    const int y = Floor((windowHeight - pictureHeight) / 2.0);
    p.drawRect = MakeRect(x, y, pictureWidth, pictureHeight);
    // All four edges of the picture's rect, one pixel more at the left and top.
    p.blendRect = MakeRect(x - 1, y - 1, pictureWidth + 1, pictureHeight + 1);
    p.edges = edgeBlend ? kEdgesAll : 0;
    return p;
  }
  // Any placement value other than stretch and centre ends up here, at the content rect's top-left
  // and in natural size.
  p.drawRect = MakeRect(Truncate(content.x), Truncate(content.y), pictureWidth, pictureHeight);
  // Only the bottom and right edges fade, over the picture's size taken from the window origin.
  p.blendRect = MakeRect(0, 0, pictureWidth, pictureHeight);
  p.edges = edgeBlend ? (kEdgeBottom | kEdgeRight) : 0;
  return p;
}

std::vector<GradientBand> EdgeBlendBands(const RectF& rect, int edges) {
  const int w = Truncate(rect.width), h = Truncate(rect.height);
  // A side no longer than kEdgeBlendMaxBand gives each band half of it, rounded down, so opposite
  // bands share a small picture; longer sides use the full band.
  const float bw = static_cast<float>(w <= kEdgeBlendMaxBand ? w / 2 : kEdgeBlendMaxBand);
  const float bh = static_cast<float>(h <= kEdgeBlendMaxBand ? h / 2 : kEdgeBlendMaxBand);
  const float x = rect.x, y = rect.y, lead = kEdgeBlendLeadIn;
  constexpr int kOpaque = 255, kClear = 0;
  std::vector<GradientBand> bands;
  if (edges & kEdgeTop)
    bands.push_back({{x - lead, y - lead, rect.width, bh}, kOpaque, kClear, true});
  if (edges & kEdgeLeft) {
    bands.push_back({{x - lead, y - lead, bw, rect.height}, kOpaque, kClear, false});
  }
  if (edges & kEdgeBottom) {
    // The alphas are swapped against top and left so that the opaque end again lies at the outer
    // edge. The extra pixel carries the band one past the rect's bottom; the right band does the
    // same sideways.
    bands.push_back({{x, y + rect.height - bh, rect.width, bh + 1}, kClear, kOpaque, true});
  }
  if (edges & kEdgeRight) {
    bands.push_back({{x + rect.width - bw, y, bw + 1, rect.height}, kClear, kOpaque, false});
  }
  return bands;
}

NineGridCentre NineGridFromRect(int left, int top, int right, int bottom) {
  // Right and bottom are exclusive, so equal coordinates mean an empty centre and return the
  // default result. (10, 10, 18, 20) gives a centre 8 wide and 10 high.
  if (right <= left || bottom <= top) return {};
  return {true, MakeRect(left, top, right - left, bottom - top)};
}

std::uint32_t MeanColour(const std::uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return 0;
  // 64-bit sums are needed because a channel at 255 would overflow 32 bits after about 16.8
  // million pixels.
  std::uint64_t red = 0, green = 0, blue = 0;
  const std::uint64_t count =
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  // Reads the pixels as one unbroken run, so rows must follow each other without padding. Alpha is
  // ignored and does not weight the colours.
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    red += (p >> 16) & 0xFF;
    green += (p >> 8) & 0xFF;
    blue += p & 0xFF;
  }
  // Swaps the channel order: red is read from bits 16-23 but returned in the low byte. Means round
  // down, so blue values 255 and 254 alone give 0x00FE0000.
  return static_cast<std::uint32_t>(red / count) | static_cast<std::uint32_t>(green / count) << 8 |
         static_cast<std::uint32_t>(blue / count) << 16;
}

bool BlurBehindApplies(bool blurBehind, bool layered, int cornerMode, int osMajorVersion) {
  // The version has to match exactly; a later major version turns the blur off just as an earlier
  // one does.
  return blurBehind && layered && IsFramed(cornerMode) && osMajorVersion == kBlurOsMajorVersion;
}

}  // namespace uikit
