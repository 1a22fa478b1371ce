/*
 * Turns rects, sizes and colours into the numbers the painting code needs. The functions keep no
 * state and depend only on their arguments. Image, text, sample and halo positions or sizes are
 * worked out in floating point and cut to whole pixels by Truncate, while arc corners and grid
 * rects stay floats. IsColourDark supplies the threshold for AutomaticEffectColour, and
 * DarkByMajority judges a count of dark samples.
 */
#include "uikit/controls/portable/draw_geometry.h"

namespace uikit {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kEffectAlphaOnDark = 85;
constexpr int kEffectAlphaOnLight = 75;
constexpr double kDarkLuminance = 192.0;
constexpr int kMostSamplesLight = 4;  // of 9

}  // namespace

bool IsColourDark(std::uint32_t argb) {
  const Argb c = SplitArgb(argb);
  // The weights add up to 1, so a grey keeps its own value: 0x808080 gives 128 and is dark. Yellow
  // 0xFFFF00 gives about 226 and is light.
  const double luminance = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
  return Less(luminance, kDarkLuminance);
}

std::uint32_t AutomaticEffectColour(std::uint32_t textArgb) {
  return IsColourDark(textArgb) ? ArgbFromRgb(kWhite, kEffectAlphaOnDark)
                                : ArgbFromRgb(kBlack, kEffectAlphaOnLight);
}

bool PlaceImageAndText(int layout, const RectF& rect, int tw, int th, int iw, int ih, int ox,
                       int oy, int g, ImageTextPlacement& out) {
  const double x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  // The text box is 2 pixels larger each way than the measured text, but centring below uses the
  // bare tw and th.
  IntRect text{0, 0, tw + 2, th + 2};
  IntRect image{0, 0, iw, ih};
  const int textTopCentred = Truncate(y + oy + (h - th) / 2);
  const int imageTopCentred = Truncate(y + oy + (h - ih) / 2);
  switch (layout) {
    case kImageLeftOfText:
      // Image, gap and text are centred as one block. With x and ox 0, w 100, iw 16, g 4 and tw
      // 40, the image starts at 20 and the text at 40.
      image.x = Truncate(x + ox + (w - (iw + g + tw)) / 2);
      image.y = imageTopCentred;
      text.x = image.x + iw + g;
      text.y = textTopCentred;
      break;
    case kImageRightOfText:
      text.x = Truncate(x + ox + (w - (iw + g + tw)) / 2);
      text.y = textTopCentred;
      // Measured from tw, not text.width, so the 2 spare pixels of the text box reach into the
      // gap.
      image.x = text.x + tw + g;
      image.y = imageTopCentred;
      break;
    case kImageAboveText:
      image.x = Truncate(x + ox + (w - iw) / 2);
      image.y = Truncate(y + oy + (h - ih - g - th) / 2);
      text.x = Truncate(x + ox + (w - tw) / 2);
      text.y = image.y + ih + g;
      break;
    case kImageAndTextCentred:
      image.x = Truncate(x + ox + (w - iw) / 2);
      image.y = imageTopCentred;
      text.x = Truncate(x + ox + (w - tw) / 2);
      text.y = textTopCentred;
      break;
    case kImageAtLeftEdge:
      image.x = Truncate(x + ox);
      image.y = imageTopCentred;
      text.x = image.x + iw + g;
      text.y = textTopCentred;
      // The text takes the width that is left. With x 0, w 100, iw 16, g 4 and ox 5 it starts at
      // 25, is 75 wide and ends at 100, the right edge.
      text.width = Truncate(w - iw - g - ox);
      break;
    case kTextAtLeftEdge:
      text.x = Truncate(x + ox);
      text.y = textTopCentred;
      text.width = Truncate(w - iw - g - ox);
      // With the same numbers the text runs from 5 to 80 and the image from 84 to 100.
      image.x = text.x + text.width + g;
      image.y = imageTopCentred;
      break;
    case kImageAtTopEdge:
      image.x = Truncate(x + ox + (w - iw) / 2);
      image.y = Truncate(y + oy);
      text.x = Truncate(x + ox + (w - tw) / 2);
      text.y = image.y + ih + g;
      text.width = tw + 5;
      break;
    default:
      // Returns before out is written, so an unknown code leaves the caller's placement as it was.
      return false;
  }
  out.text = text;
  out.image = image;
  return true;
}

bool IsGridEmpty(const GridRect& grid) {
  return grid.right <= grid.left || grid.bottom <= grid.top;
}

RectF GridAsRect(const GridRect& grid) {
  return {static_cast<float>(grid.left), static_cast<float>(grid.top),
          static_cast<float>(grid.right - grid.left), static_cast<float>(grid.bottom - grid.top)};
}

std::array<ArcCorner, 4> RoundRectArcs(const RectF& rect, int d) {
  // The - 1 keeps the outline inside the last pixel column and row.
  const float right = rect.x + rect.width - static_cast<float>(d) - 1;
  // With y 0, height 20 and d 6 the corner lies at 13, so the arc reaches down to 19.
  const float bottom = rect.y + rect.height - static_cast<float>(d) - 1;
  return {{{rect.x, rect.y, 180}, {right, rect.y, 270}, {right, bottom, 0}, {rect.x, bottom, 90}}};
}

std::array<SamplePoint, 9> BackgroundSamplePoints(const RectF& rect) {
  constexpr double kFractions[3] = {0.2, 0.5, 0.8};
  std::array<SamplePoint, 9> points{};
  int n = 0;
  // Goes row by row: a 100 x 50 rect at the origin gives (20, 10) first and (80, 40) last.
  for (double fy : kFractions)
    for (double fx : kFractions)
      points[n++] = {Truncate(rect.x + rect.width * fx), Truncate(rect.y + rect.height * fy)};
  return points;
}

bool DarkByMajority(int darkSamples) {
  return darkSamples > kMostSamplesLight;
}

HaloSize ShrunkHaloSize(int width, int height, float shrink) {
  // A width of 100 at shrink 3 gives 107 / 3, cut to 35; at shrink 1 it stays 107. The shrink must
  // not be 0.
  return {Truncate((width + kHaloGrow) / static_cast<double>(shrink)),
          Truncate((height + kHaloGrow) / static_cast<double>(shrink))};
}

}  // namespace uikit
