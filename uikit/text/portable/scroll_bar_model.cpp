/*
 * Converts between a scroll range and pixels along one axis. OnResized has to run first, because
 * ThumbOffset, PositionFromOffset and HitTest all build on the track, and the thumb length comes
 * from it. Press stores the part and grab point that RepeatStep and DragTo use later. Nothing here
 * repaints or notifies: callers act on the return values and read the position back.
 */
#include "uikit/text/portable/scroll_bar_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "uikit/core/portable/element_tree.h"

namespace uikit {

namespace {

// Truncation that stays defined for any double: NaN gives 0, values beyond int saturate.
int TruncateSaturating(double v) {
  // NaN goes first: it fails both comparisons below and would reach the conversion to int.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return Truncate(v);
}

// Arrow triangles relative to their box (x0, y0): tip, then the two base corners.
constexpr float kArrowTipInset = 2.0f, kArrowBaseInset = 5.0f, kArrowMiddle = 4.5f;
constexpr float kArrow2TipInset = 6.0f, kArrow2BaseInset = 3.0f;
constexpr float kArrowBaseNear = 1.0f, kArrowBaseFar = 8.0f;

}  // namespace

// The bias is the negated minimum; -INT_MIN does not fit an int, so that case takes INT_MAX. The
// thumb length stays 0 until the first OnResized.
ScrollBarModel::ScrollBarModel(const ScrollBarSettings& s)
    : minimum_(s.minimum),
      maximum_(s.maximum),
      pageSize_(s.pageSize),
      step_(s.step),
      trackWhileDragging_(s.trackWhileDragging),
      orientation_(s.orientation),
      autoHide_(s.autoHide),
      position_(s.minimum),
      positionBias_(s.minimum == INT_MIN ? INT_MAX : -s.minimum) {}

void ScrollBarModel::OnResized(float w, float h) {
  if (Horizontal()) {
    arrow1Rect_ = {0, 0, kArrowLength, kScrollBarThickness};
    arrow2Rect_ = {w - kArrowLength, 0, kArrowLength, kScrollBarThickness};
    // For w = 200 the arrows cover 0 to 9 and 191 to 200, the track 10 to 190.
    trackRect_ = {kTrackStart, kTrackInset, w - kTrackShortening,
                  kScrollBarThickness - 2 * kTrackInset};
  } else {
    arrow1Rect_ = {0, 0, kScrollBarThickness, kArrowLength};
    arrow2Rect_ = {0, h - kArrowLength, kScrollBarThickness, kArrowLength};
    trackRect_ = {kTrackInset, kTrackStart, kScrollBarThickness - 2 * kTrackInset,
                  h - kTrackShortening};
  }
  thumbLength_ = ThumbLengthFor();
}

int ScrollBarModel::ThumbLengthFor() const {
  const double t = TrackLength();
  // Track 180 and maximum 100 give 180 * 180 / 280 = 115.7, so 115. Maximum 2000 gives 14, which
  // the minimum raises to 30.
  const double denominator = t + maximum_;
  // A denominator of 0 or less has no length of its own: the minimum stands.
  const int length = denominator > 0 ? TruncateSaturating(t * t / denominator) : 0;
  return std::max(length, kMinimumThumbLength);
}

int ScrollBarModel::UpdateThumbLength() {
  thumbLength_ = maximum_ <= 0 ? 0 : ThumbLengthFor();
  return thumbLength_;
}

int ScrollBarModel::ThumbOffset() const {
  const double s = TrackStart();
  // No division for a bar without a range either.
  if (position_ == 0 || maximum_ == minimum_) return TruncateSaturating(s);
  // The leading edge can move only over the track less the thumb. Track 180, thumb 115, range 0 to
  // 100, position 50: 10 + 50 * 65 / 100 = 42.5, so 42. Doubles keep maximum minus minimum from
  // overflowing an int.
  const double travel = static_cast<double>(TrackLength()) - thumbLength_;
  return TruncateSaturating(s + (static_cast<double>(position_) - minimum_) * travel /
                                    (static_cast<double>(maximum_) - minimum_));
}

int ScrollBarModel::PositionFromOffset(float a) const {
  const double s = TrackStart(), t = TrackLength(), l = thumbLength_;
  if (!Greater(a, s)) return minimum_;
  // Also catches a thumb as long as the track or longer, so the division below does not see a t -
  // l of 0 or less.
  if (a - (s + t - l) >= -kEpsilon) return maximum_;
  return TruncateSaturating(minimum_ +
                            (a - s) * (static_cast<double>(maximum_) - minimum_) / (t - l));
}

RectF ScrollBarModel::ThumbRect() const {
  RectF r = trackRect_;
  if (Horizontal()) {
    r.x = static_cast<float>(ThumbOffset());
    r.width = static_cast<float>(thumbLength_);
  } else {
    r.y = static_cast<float>(ThumbOffset());
    r.height = static_cast<float>(thumbLength_);
  }
  return r;
}

int ScrollBarModel::HitTest(float x, float y) const {
  if (RectContainsPoint(arrow1Rect_, x, y)) return kPartArrow1;
  if (RectContainsPoint(arrow2Rect_, x, y)) return kPartArrow2;
  // The thumb lies on the track, so it has to be tested before it.
  if (RectContainsPoint(ThumbRect(), x, y)) return kPartThumb;
  if (RectContainsPoint(trackRect_, x, y)) return kPartTrack;
  return kPartNone;
}

ArrowTriangle ScrollBarModel::Arrow(int part) const {
  const bool first = part == kPartArrow1;
  const RectF& box = first ? arrow1Rect_ : arrow2Rect_;
  const float tip = first ? kArrowTipInset : kArrow2TipInset;
  const float base = first ? kArrowBaseInset : kArrow2BaseInset;
  if (Horizontal())
    return {{{box.x + tip, kArrowMiddle},
             {box.x + base, kArrowBaseNear},
             {box.x + base, kArrowBaseFar}}};
  return {
      {{kArrowMiddle, box.y + tip}, {kArrowBaseNear, box.y + base}, {kArrowBaseFar, box.y + base}}};
}

bool ScrollBarModel::SetPosition(int value) {
  const int clamped = std::max(0, std::min(value, maximum_));
  if (clamped == position_) return false;
  position_ = clamped;
  return true;
}

void ScrollBarModel::SetMinimum(int value) {
  minimum_ = value;
  position_ = std::max(position_, minimum_);
}

void ScrollBarModel::SetMaximum(int value) {
  maximum_ = value;
  // The minimum is applied last and wins when the maximum lies below it.
  position_ = std::max(std::min(position_, maximum_), minimum_);
  UpdateThumbLength();
}

void ScrollBarModel::Press(int part, float x, float y) {
  pressedPart_ = part;
  if (part == kPartThumb) {
    const RectF thumb = ThumbRect();
    grabOffset_ = Truncate(Horizontal() ? x - thumb.x : y - thumb.y);
  }
}

bool ScrollBarModel::DragTo(float x, float y) {
  // Subtracting the grab offset keeps the grabbed spot under the pointer: a thumb at 42 pressed at
  // 50 stores 8, and a drag to 60 asks for the position at 52.
  const int p = PositionFromOffset((Horizontal() ? x : y) - static_cast<float>(grabOffset_));
  if (p == position_) return false;
  position_ = p;
  return true;
}

bool ScrollBarModel::RepeatStep() {
  // 64-bit steps: a large step near the ends must not overflow.
  if (pressedPart_ == kPartArrow1) {
    const std::int64_t next = static_cast<std::int64_t>(position_) - step_;
    // Landing exactly on the end stops the repeat too, so the position may have changed although
    // the answer is false.
    if (minimum_ >= next) {
      position_ = minimum_;
      return false;
    }
    position_ = static_cast<int>(next);
    return true;
  }
  if (pressedPart_ == kPartArrow2) {
    const std::int64_t next = static_cast<std::int64_t>(position_) + step_;
    if (next >= maximum_) {
      position_ = maximum_;
      return false;
    }
    position_ = static_cast<int>(next);
    return true;
  }
  return false;
}

// The rectangles, the step and the pressed part keep their values.
void ScrollBarModel::Reset() {
  thumbLength_ = 0;
  position_ = 0;
  maximum_ = 0;
  minimum_ = 0;
}

}  // namespace uikit
