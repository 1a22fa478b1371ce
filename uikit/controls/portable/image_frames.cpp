/*
 * Turns the raw delay data of a multi-frame picture into a playback schedule, and places a picture
 * at its natural size. Delays are copied out of a property item, can have their zeros replaced,
 * and are then read by AdvanceFrame, which wraps the frame through NormalizeFrame. Frames count
 * from 1 while the delay list counts from 0, and no state is kept between calls.
 */
#include "uikit/controls/portable/image_frames.h"

#include <cstring>

namespace uikit {

std::vector<int> FrameDelaysFromItem(bool hasItem, std::uint16_t type, std::uint32_t length,
                                     const void* value) {
  bool usable = hasItem && value != nullptr &&
                ((type == kPropertyTypeLong && length != 0) || type == kPropertyTypeSLong);
  if (!usable || length / 4 == 0) return {kDefaultFrameDelay};
  // Only whole 4-byte values count: a length of 10 gives two delays, and the copy reads 8 bytes.
  std::vector<int> delays(length / 4);
  std::memcpy(delays.data(), value, delays.size() * sizeof(int));
  return delays;
}

void FixZeroDelays(std::vector<int>& delays) {
  for (int& d : delays) {
    if (d == 0) d = kDefaultFrameDelay;
  }
}

int EffectiveFrameCount(bool hasImage, unsigned count) {
  if (!hasImage) return 0;
  return count == 0 ? 1 : static_cast<int>(count);
}

// Frame 0 passes through unchanged, whether the box is playing or not.
int NormalizeFrame(int currentFrame, int frameCount, bool playing) {
  if (currentFrame != 0 && (currentFrame > frameCount || !playing)) return 1;
  return currentFrame;
}

FrameAdvance AdvanceFrame(int currentFrame, int frameCount, bool playing,
                          std::span<const int> delays) {
  FrameAdvance a;
  a.nextFrame = currentFrame + 1;
  if (frameCount < 2) return a;
  // While playing 3 frames, frame 3 moves to 4 and wraps to 1; if delays[0] is 5, the period is 50
  // ms.
  a.nextFrame = NormalizeFrame(a.nextFrame, frameCount, playing);
  int index = a.nextFrame - 1;
  int delay = index >= 0 && static_cast<std::size_t>(index) < delays.size() ? delays[index]
                                                                            : kDefaultFrameDelay;
  a.timer = true;
  // A negative delay becomes a period of 0.
  a.periodMs = kMsPerDelayUnit * (delay < 0 ? 0 : delay);
  return a;
}

RectF CentredImageRect(const RectF& area, float imageWidth, float imageHeight) {
  return {area.x - RoundHalfUp((imageWidth - area.width) / 2.0),
          area.y - RoundHalfUp((imageHeight - area.height) / 2.0), imageWidth, imageHeight};
}

}  // namespace uikit
