/*
 * Does the host window's caption, border and focus arithmetic in free functions that keep no state
 * between calls. The flags chosen at attach drive the caption part: creation rectangles, button
 * count and minimum size all go through CaptionButtonBitsOf, so they agree on the set and its
 * order. LayoutCaptionPositions takes the number of existing buttons instead and gives the title
 * the space they leave. Resize zones, centring and the Tab walk do not use the flags.
 */
#include "uikit/core/portable/host_layout.h"

namespace uikit {

int AttachCaptionFlags(std::optional<int> given, bool hasMaximizeBox, bool hasMinimizeBox) {
  int flags = given.value_or(0);
  // An explicit 0 skips this branch and ends up with the shadow bit alone, while
  // kCaptionDefaultSet adds the defaults to whatever other bits were given.
  if (!given.has_value() || (flags & kCaptionDefaultSet) != 0) {
    flags |= kCaptionIcon | kCaptionTitle | kCaptionClose;
    if (hasMaximizeBox) flags |= kCaptionMaximize;
    if (hasMinimizeBox) flags |= kCaptionMinimize;
  }
  return flags | kCaptionShadow;
}

bool AttachAddsSysMenu(std::optional<int> given) {
  return !(given.has_value() && *given == 0);
}

std::vector<int> CaptionButtonBitsOf(int flags) {
  std::vector<int> bits;
  for (int bit : kCaptionButtonBits) {
    if (flags & bit) bits.push_back(bit);
  }
  return bits;
}

int CaptionButtonCount(int flags) {
  return static_cast<int>(CaptionButtonBitsOf(flags).size());
}

std::vector<RectF> CaptionButtonCreateRects(float windowWidth, int flags) {
  std::vector<RectF> rects;
  float right = windowWidth - kCaptionCreateRightInset;
  for (int bit : CaptionButtonBitsOf(flags)) {
    float width = bit == kCaptionClose ? kCloseButtonWidth : kCaptionButtonWidth;
    right -= width;
    rects.push_back({right, kCaptionButtonY, width, kCaptionButtonHeight});
  }
  return rects;
}

CaptionLayoutResult LayoutCaptionPositions(float windowWidth, int flags, std::size_t buttonCount) {
  CaptionLayoutResult result;
  if ((flags & kCaptionElementMask) == 0) return result;
  int r = Truncate(windowWidth - kCaptionRightInset);
  // The gap comes off before the loop, so it shifts every button and the title's right end. Width
  // 400 with icon, title, close and three buttons: r starts at 383, the buttons land at 355, 327
  // and 299, and the title gets x 28 and width 271.
  if (flags & kCaptionClose) r -= kCloseButtonGap;
  for (std::size_t i = 0; i < buttonCount; ++i) {
    result.buttonX.push_back(static_cast<float>(r - kCaptionButtonStep));
    r -= kCaptionButtonStep;
  }
  if (flags & kCaptionTitle) {
    int t = (flags & kCaptionIcon) ? kTitleXAfterIcon : kTitleXWithoutIcon;
    result.hasTitle = true;
    result.title = {static_cast<float>(t), kTitleY, static_cast<float>(r - t), kTitleHeight};
  }
  return result;
}

SizeI MinTrackSize(int flags) {
  if ((flags & kCaptionElementMask) == 0) return {kMinTrackWidthPlain, kMinTrackHeightPlain};
  int width = CaptionButtonCount(flags) * kCaptionButtonStep +
              ((flags & kCaptionClose) ? kMinTrackCloseExtra : 0) + kMinTrackMargins;
  return {width, kMinTrackHeight};
}

ResizeZone ResizeZoneAt(int x, int y, int w, int h) {
  // Corners are decided before plain edges, and the left side before the right, which settles
  // points that match both in a tiny window.
  if (y > 7) {
    if (h - y >= 10) {
      if (x <= 7) return kZoneLeft;
      if (w - x < 10) return kZoneRight;
      return kZoneNone;
    }
    if (x < 10) return kZoneBottomLeft;
    if (w - x >= 10) return kZoneBottom;
    return kZoneBottomRight;
  }
  if (x <= 9) return kZoneTopLeft;
  if (w - x >= 10) return kZoneTop;
  return kZoneTopRight;
}

int CentredCoordinate(int workOrigin, int workExtent, int extent) {
  return workOrigin + Truncate((workExtent - extent) / 2.0);
}

std::optional<std::size_t> NextTabIndex(const std::vector<bool>& eligible,
                                        std::optional<std::size_t> start) {
  const std::size_t n = eligible.size();
  if (n == 0) return std::nullopt;
  std::size_t from = start.value_or(0) % n;
  // Running to n inclusive tests the start itself last, so a sole eligible element keeps the
  // focus. With three elements and no start the order is 1, 2, 0.
  for (std::size_t step = 1; step <= n; ++step) {
    std::size_t i = (from + step) % n;
    if (eligible[i]) return i;
  }
  return std::nullopt;
}

}  // namespace uikit
