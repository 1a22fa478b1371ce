// Frame schedules of the window effects, free of any platform header. A show or close effect is a
// list of frames; each frame clears a temporary buffer, blends parts of the composed back buffer
// into it with a constant alpha, is pushed to the screen and then pauses. The skin fade is a
// counter that grows every 50 ms tick.
#pragma once

#include <cstdint>
#include <vector>

namespace uikit {

// Effect codes, shared by show and close. Codes not listed are vertical wipes.
enum WindowEffect : int {
  kEffectNone = 0,
  kEffectFade = 1,
  kEffectSwell = 2,      // close only; shows as a bottom wipe
  kEffectWipeLeft = 3,   // show: reveals from the left; close: keeps the right part
  kEffectWipeRight = 4,  // show: reveals from the right; close: keeps the left part
  kEffectWipeTop = 5,    // show: reveals from the top; close: keeps the bottom part
  kEffectZoom = 7,
};

inline constexpr int kDefaultShowDurationMs = 200;
inline constexpr int kShowFrames = 10;
inline constexpr int kCloseFrames = 15;
inline constexpr int kSwellFrames = 20;
// Soft edge of a wipe, in one-pixel lines.
inline constexpr int kWipeSoftLines = 100;

// The temporary buffer is cleared to transparent white, the show wipes to transparent black.
inline constexpr std::uint32_t kClearTransparentWhite = 0x00FFFFFF;
inline constexpr std::uint32_t kClearTransparentBlack = 0;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Blend of `source` of the back buffer into `destination` of the temporary buffer (scaled when
// the sizes differ) with a constant alpha.
struct EffectBlend {
  PixelRect destination;
  PixelRect source;
  int alpha = 0;
  friend bool operator==(const EffectBlend&, const EffectBlend&) = default;
};

// One pushed frame: clear, blends in order, push, then a pause of pauseMs while messages are
// pumped. Blends that change nothing (alpha 0, empty, or reading outside the back buffer) are
// left out.
struct EffectFrame {
  std::uint32_t clearArgb = kClearTransparentWhite;
  std::vector<EffectBlend> blends;
  int pauseMs = 0;
};

// Show effect over a window of width x height: the first frame is the transparent one pushed
// before the window is shown, the last one the whole back buffer at alpha 255. Ten frames lie
// between; effect 0 has no frames.
std::vector<EffectFrame> ShowEffectFrames(int effect, int width, int height, int durationMs);

// Close effect: the first frame is the whole back buffer at alpha 255, the last one transparent.
// Fifteen frames lie between, twenty for effect 2; effect 0 has no frames.
std::vector<EffectFrame> CloseEffectFrames(int effect, int width, int height);

// Skin fade: the counter after one tick (steps of 51, at most 255).
inline constexpr int kSkinFadeStep = 51;
inline constexpr int kSkinFadeEnd = 255;
inline constexpr unsigned kSkinFadePeriodMs = 50;
int NextSkinFadeAlpha(int fadeAlpha);

}  // namespace uikit
