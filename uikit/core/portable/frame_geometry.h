// Where a host window puts its frame and its caption, for a window of width w and height h. The
// frame lies around the content rect; the shadow rings outside it, so even a maximized window
// keeps them off the work area. Regions are CreateRoundRectRgn bounds (right and bottom
// exclusive).
#pragma once

#include <array>

namespace uikit {

// The content rect: (kContentInset, kContentInset, w - 2 * kContentInset, h - 2 * kContentInset).
inline constexpr int kContentInset = 5;

// Bounds of a round-rect region `inset` pixels in from every edge of the window.
struct RegionBounds {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const RegionBounds&, const RegionBounds&) = default;
};
constexpr RegionBounds InsetRegionBounds(int width, int height, int inset) {
  return {inset, inset, width - inset + 1, height - inset + 1};
}

// Clip while the skin is painted, with its corner ellipse (0 for square corners).
inline constexpr int kSkinClipInset = 6;
inline constexpr int kSkinClipEllipse = 4;

// Frame lines on the content rect shrunk by 1 (grey) and by 2 (white); corner sizes when rounded.
inline constexpr int kFrameLineGreyCorner = 7;
inline constexpr int kFrameLineWhiteCorner = 6;

// Frame clip kept for composition: elements never draw over the frame lines.
inline constexpr int kFrameClipInset = 7;
inline constexpr int kFrameClipEllipse = 3;

// Window region of a window that is not layered; maximized, the frame is one pixel thinner.
inline constexpr int kWindowRegionInset = 6;
inline constexpr int kWindowRegionInsetMaximized = 5;
inline constexpr int kWindowRegionEllipse = 5;

// Region of the compositor's blur behind.
inline constexpr int kBlurRegionInset = 6;
inline constexpr int kBlurRegionEllipse = 6;

// The shadow of a layered framed window: one-pixel rounded borders, ring i on the content rect
// grown by `grow` pixels, fading outwards.
struct ShadowRing {
  int grow;
  int alpha;
  int roundedCorner;  // corner size with rounded corners
  int squareCorner;   // corner size with square corners
};
inline constexpr std::array<ShadowRing, 4> kShadowRings = {{
    {0, 45, 10, 1},
    {1, 25, 12, 4},
    {2, 10, 15, 7},
    {3, 5, 18, 11},
}};

// A maximized window reaches this far past the work area on every side: the shadow and the frame
// lines lie outside the screen.
inline constexpr int kMaximizedOverhang = 7;

// Caption: the icon box, the title label and the row of caption buttons at the top right.
inline constexpr int kCaptionIconX = 11;
inline constexpr int kCaptionIconY = 11;
inline constexpr int kCaptionIconSize = 16;
inline constexpr int kTitleXAfterIcon = 28;
inline constexpr int kTitleXWithoutIcon = 11;
inline constexpr float kTitleY = 10;
inline constexpr float kTitleHeight = 20;
inline constexpr float kCloseButtonWidth = 39;
inline constexpr float kCaptionButtonWidth = 28;
inline constexpr float kCaptionButtonHeight = 19;
inline constexpr float kCaptionButtonY = 7;
// Buttons are created leftwards from w - kCaptionCreateRightInset, then laid out leftwards from
// w - kCaptionRightInset, the close button kCloseButtonGap further in, kCaptionButtonStep apart.
inline constexpr int kCaptionCreateRightInset = 12;
inline constexpr int kCaptionRightInset = 5;
inline constexpr int kCloseButtonGap = 12;
inline constexpr int kCaptionButtonStep = 28;

// Smallest size a user can drag the window to: without caption elements, and with them (the
// buttons, the close button's extra room and the icon and margins).
inline constexpr int kMinTrackWidthPlain = 21;
inline constexpr int kMinTrackHeightPlain = 20;
inline constexpr int kMinTrackCloseExtra = 11;
inline constexpr int kMinTrackMargins = 36;
inline constexpr int kMinTrackHeight = 38;

}  // namespace uikit
