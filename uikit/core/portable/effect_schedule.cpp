#include "uikit/core/portable/effect_schedule.h"

#include <algorithm>

namespace uikit {

namespace {

constexpr int kOpaque = 255;
constexpr int kShowAlphaStep = kOpaque / kShowFrames;    // 25
constexpr int kCloseAlphaStep = kOpaque / kCloseFrames;  // 17
constexpr int kSwellAlphaStep = 12;
// Zoom shrinks the picture by a tenth of the window over the frames.
constexpr int kZoomTenths = 10;
constexpr int kSwellGrowFrames = 3;  // frames while j x 1.5 <= 5
constexpr int kSwellShrinkMargin = 5;
constexpr int kSwellMinPauseMs = 10;
constexpr int kSwellPauseBase = 16;
constexpr int kShowZoomPauseBase = 11;
constexpr int kCloseZoomPauseBase = 13;
constexpr int kCloseFadePauseMs = 10;
constexpr int kCloseWipePauseMs = 8;
constexpr int kMinPauseMs = 1;

bool IsHorizontalWipe(int effect) {
  return effect == kEffectWipeLeft || effect == kEffectWipeRight;
}

class FrameBuilder {
 public:
  FrameBuilder(int width, int height) : w_(width), h_(height) {}

  // A blend of the whole back buffer into `destination`.
  void Whole(EffectFrame& frame, PixelRect destination, int alpha) const {
    Add(frame, destination, {0, 0, w_, h_}, alpha);
  }
  // A blend of one place of the back buffer onto the same place.
  void Same(EffectFrame& frame, PixelRect place, int alpha) const {
    Add(frame, place, place, alpha);
  }

 private:
  void Add(EffectFrame& frame, PixelRect destination, PixelRect source, int alpha) const {
    if (alpha <= 0 || destination.width <= 0 || destination.height <= 0) return;
    if (source.width <= 0 || source.height <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.width > w_ || source.y + source.height > h_)
      return;
    frame.blends.push_back({destination, source, std::min(alpha, kOpaque)});
  }
  int w_, h_;
};

// Row or column `at` of the window as a one-pixel rect.
PixelRect Line(bool column, int at, int width, int height) {
  return column ? PixelRect{at, 0, 1, height} : PixelRect{0, at, width, 1};
}

}  // namespace

std::vector<EffectFrame> ShowEffectFrames(int effect, int width, int height, int durationMs) {
  std::vector<EffectFrame> frames;
  if (effect == kEffectNone || width <= 0 || height <= 0) return frames;
  const FrameBuilder build(width, height);
  const int pause = std::max(durationMs, 0) / kShowFrames;
  frames.push_back({});  // transparent, pushed before the window is shown
  for (int j = 1; j <= kShowFrames; ++j) {
    EffectFrame frame;
    const int alpha = kShowAlphaStep * (j - 1);
    if (effect == kEffectFade) {
      build.Whole(frame, {0, 0, width, height}, alpha);
      frame.pauseMs = pause;
    } else if (effect == kEffectZoom) {
      const int sx = width / (kZoomTenths * kShowFrames);
      const int sy = height / (kZoomTenths * kShowFrames);
      const int k = kShowFrames - j;
      build.Whole(frame, {sx * k, sy * k, width - 2 * sx * k, height - 2 * sy * k}, alpha);
      frame.pauseMs = kShowZoomPauseBase - j;  // the duration is not used
    } else {
      frame.clearArgb = kClearTransparentBlack;
      const bool columns = IsHorizontalWipe(effect);
      const int extent = columns ? width : height;
      const int b = extent / kShowFrames * (j - 1);
      // The revealed part, then a soft edge of lines just beyond it.
      switch (effect) {
        case kEffectWipeLeft:
          build.Same(frame, {0, 0, b, height}, alpha);
          break;
        case kEffectWipeRight:
          build.Same(frame, {width - b, 0, b, height}, alpha);
          break;
        case kEffectWipeTop:
          build.Same(frame, {0, 0, width, b}, alpha);
          break;
        default:
          build.Same(frame, {0, height - b, width, b}, alpha);
          break;
      }
      // Line i lies b + i - 1 lines from the starting edge; from the right and bottom edges that
      // is w - 1 - (b + i - 1), the first line outside the revealed part.
      for (int i = 1; i <= kWipeSoftLines; ++i) {
        const int lineAlpha = alpha * (kWipeSoftLines + 1 - i) / kWipeSoftLines;
        const int offset = b + i - 1;
        int at = offset;
        if (effect == kEffectWipeRight) at = width - 1 - offset;
        if (effect != kEffectWipeLeft && effect != kEffectWipeRight && effect != kEffectWipeTop)
          at = height - 1 - offset;
        build.Same(frame, Line(columns, at, width, height), lineAlpha);
      }
      frame.pauseMs = pause;
    }
    frames.push_back(std::move(frame));
  }
  EffectFrame last;
  build.Whole(last, {0, 0, width, height}, kOpaque);
  frames.push_back(std::move(last));
  return frames;
}

std::vector<EffectFrame> CloseEffectFrames(int effect, int width, int height) {
  std::vector<EffectFrame> frames;
  if (effect == kEffectNone || width <= 0 || height <= 0) return frames;
  const FrameBuilder build(width, height);
  EffectFrame first;
  build.Whole(first, {0, 0, width, height}, kOpaque);
  frames.push_back(std::move(first));

  if (effect == kEffectSwell) {
    int s = 0;
    for (int j = 1; j <= kSwellFrames; ++j) {
      EffectFrame frame;
      const int alpha = kOpaque - kSwellAlphaStep * j;
      if (j <= kSwellGrowFrames) {
        // (-j x 0.75, -j x 0.75, w + 1.5 x j, h + 1.5 x j), each truncated.
        const int at = -(3 * j) / 4, grow = 3 * j / 2;
        build.Whole(frame, {at, at, width + grow, height + grow}, alpha);
      } else {
        s += 2;
        const int at = s / 2 - kSwellShrinkMargin;
        const int grow = 2 * kSwellShrinkMargin - s;
        build.Whole(frame, {at, at, width + grow, height + grow}, alpha);
      }
      frame.pauseMs = std::max(kSwellPauseBase - j, kSwellMinPauseMs);
      frames.push_back(std::move(frame));
    }
  } else {
    for (int j = 1; j <= kCloseFrames; ++j) {
      EffectFrame frame;
      const int alpha = kOpaque - kCloseAlphaStep * j;
      if (effect == kEffectFade) {
        build.Whole(frame, {0, 0, width, height}, alpha);
        frame.pauseMs = kCloseFadePauseMs;
      } else if (effect == kEffectZoom) {
        const int sx = width / (kZoomTenths * kCloseFrames);
        const int sy = height / (kZoomTenths * kCloseFrames);
        const int k = j - 1;
        build.Whole(frame, {sx * k, sy * k, width - 2 * sx * k, height - 2 * sy * k}, alpha);
        frame.pauseMs = std::max(kCloseZoomPauseBase - j, kMinPauseMs);
      } else {
        const bool columns = IsHorizontalWipe(effect);
        const int extent = columns ? width : height;
        const int r = extent - j * (extent / kCloseFrames);
        // r lines from the kept edge inwards, the edge's own line first; the last hundred fade.
        for (int i = 1; i <= r; ++i) {
          const int lineAlpha = i < r - kWipeSoftLines ? alpha : alpha * (r - i) / kWipeSoftLines;
          int at = i - 1;
          if (effect == kEffectWipeLeft) at = width - i;
          if (effect == kEffectWipeTop) at = height - i;
          build.Same(frame, Line(columns, at, width, height), lineAlpha);
        }
        frame.pauseMs = kCloseWipePauseMs;
      }
      frames.push_back(std::move(frame));
    }
  }
  frames.push_back({});  // transparent: the window is now invisible
  return frames;
}

int NextSkinFadeAlpha(int fadeAlpha) {
  return std::min(fadeAlpha + kSkinFadeStep, kSkinFadeEnd);
}

}  // namespace uikit
