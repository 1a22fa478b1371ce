// Arithmetic of the image box: frame delays of multi-frame pictures, the frame schedule of
// playback, and where a picture drawn at natural size lands.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

// Frame delays count hundredths of a second.
inline constexpr int kMsPerDelayUnit = 10;
// Delay used where a picture carries none, and for a 0 delay when the box is asked to fix zero
// delays.
inline constexpr int kDefaultFrameDelay = 10;

// Property item types of the frame delay item (PropertyTagTypeLong and PropertyTagTypeSLONG,
// which need the platform's headers).
inline constexpr std::uint16_t kPropertyTypeLong = 4;
inline constexpr std::uint16_t kPropertyTypeSLong = 9;

// Delays read from a frame delay property item: a LONG item with a length and a value, or an
// SLONG item, gives length / 4 values. Anything else (no item: pass hasItem false) gives {10}.
std::vector<int> FrameDelaysFromItem(bool hasItem, std::uint16_t type, std::uint32_t length,
                                     const void* value);
// Replaces every 0 delay by 10.
void FixZeroDelays(std::vector<int>& delays);

// Frame count of a picture: GDI+'s count in the time dimension, where an existing picture with a
// count of 0 counts as one frame.
int EffectiveFrameCount(bool hasImage, unsigned count);

// Before a paint: a frame past the end, or any frame of a box that is not playing, goes back to 1.
int NormalizeFrame(int currentFrame, int frameCount, bool playing);

struct FrameAdvance {
  int nextFrame = 0;   // the frame the next paint shows
  bool timer = false;  // whether the frame timer is (re)started
  int periodMs = 0;    // its period: the delay of nextFrame, in milliseconds
};
// What happens after a paint of `currentFrame`: with two frames or more the frame moves on
// (wrapping) and the timer is set to the delay of the frame that comes next; a delay list
// shorter than the frame count falls back to the default delay.
FrameAdvance AdvanceFrame(int currentFrame, int frameCount, bool playing,
                          std::span<const int> delays);

// Natural-size picture centred in `area`: left = x - round((imageWidth - width) / 2), rounded
// half up; top likewise.
RectF CentredImageRect(const RectF& area, float imageWidth, float imageHeight);

}  // namespace uikit
