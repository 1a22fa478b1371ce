// The numbers and geometry of a scroll bar, free of platform headers: the parts and their
// rectangles, the thumb's length (with its minimum) and offset, position <-> offset, clamping,
// the arrow repeat and dragging. UiScrollBar paints and routes input on top of it.
#pragma once

#include <array>

#include "uikit/core/portable/kit_math.h"
#include "uikit/text/portable/text_codes.h"

namespace uikit {

// Sizes of the bar's parts, in pixels.
inline constexpr float kScrollBarThickness = 10.0f;
inline constexpr float kArrowLength = 9.0f;
inline constexpr float kTrackInset = 1.0f;  // across the bar
inline constexpr float kTrackStart = 10.0f;
inline constexpr float kTrackShortening = 20.0f;
inline constexpr int kMinimumThumbLength = 30;

// Defaults of a new bar.
inline constexpr int kScrollBarDefaultMaximum = 100;
inline constexpr int kScrollBarDefaultPageSize = 10;
inline constexpr int kScrollBarDefaultStep = 1;
// trackWhileDragging bit: every thumb move during a drag is reported.
inline constexpr int kTrackWhileDraggingBit = 1;

struct TrianglePoint {
  float x = 0, y = 0;
  friend bool operator==(const TrianglePoint&, const TrianglePoint&) = default;
};
using ArrowTriangle = std::array<TrianglePoint, 3>;

struct ScrollBarSettings {
  int minimum = 0;
  int maximum = kScrollBarDefaultMaximum;
  int pageSize = kScrollBarDefaultPageSize;
  int step = kScrollBarDefaultStep;
  int trackWhileDragging = kTrackWhileDraggingBit;
  int orientation = kOrientationHorizontal;
  int autoHide = 1;
};

class ScrollBarModel {
 public:
  ScrollBarModel() = default;
  // The position starts at the minimum.
  explicit ScrollBarModel(const ScrollBarSettings& settings);

  // Rebuilds the part rectangles from the element's size, then the thumb length (a maximum of 0
  // or less keeps a thumb here; only UpdateThumbLength removes it).
  void OnResized(float width, float height);
  // Thumb length for the current track and maximum; 0 (no thumb) when maximum <= 0.
  int UpdateThumbLength();
  // Leading edge of the thumb for the current position.
  int ThumbOffset() const;
  // Position whose thumb starts at `offset` along the bar (element-local).
  int PositionFromOffset(float offset) const;
  // The track with its leading edge at ThumbOffset and its length thumbLength.
  RectF ThumbRect() const;
  // Part under an element-local point: arrows, thumb, track, none, in that order.
  int HitTest(float x, float y) const;
  ArrowTriangle Arrow(int part) const;

  // Stores the value clamped into [0, maximum]; true when the position changed.
  bool SetPosition(int value);
  // Raises the position to at least the minimum.
  void SetMinimum(int value);
  // Clamps the position into [minimum, maximum] and recomputes the thumb length.
  void SetMaximum(int value);

  // A press on `part` at an element-local point; a press on the thumb remembers where it was
  // grabbed.
  void Press(int part, float x, float y);
  void Release() { pressedPart_ = kPartNone; }
  // Drag of the pressed thumb to an element-local point; true when the position changed.
  bool DragTo(float x, float y);
  // One arrow repeat of the pressed arrow. Answers false when the repeat has to stop: an end was
  // reached (the position is then that end) or no arrow is pressed.
  bool RepeatStep();

  bool Horizontal() const { return orientation_ == kOrientationHorizontal; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Position() const { return position_; }
  int PageSize() const { return pageSize_; }
  void SetPageSize(int value) { pageSize_ = value; }
  int Step() const { return step_; }
  void SetStep(int value) { step_ = value; }
  int TrackWhileDragging() const { return trackWhileDragging_; }
  void SetTrackWhileDragging(int value) { trackWhileDragging_ = value; }
  bool Tracking() const { return (trackWhileDragging_ & kTrackWhileDraggingBit) != 0; }
  int AutoHide() const { return autoHide_; }
  void SetAutoHide(int value) { autoHide_ = value; }
  int Orientation() const { return orientation_; }
  int PressedPart() const { return pressedPart_; }
  int ThumbLength() const { return thumbLength_; }
  int GrabOffset() const { return grabOffset_; }
  int PositionBias() const { return positionBias_; }
  const RectF& TrackRect() const { return trackRect_; }
  const RectF& Arrow1Rect() const { return arrow1Rect_; }
  const RectF& Arrow2Rect() const { return arrow2Rect_; }
  // Destroy zeroes the numbers.
  void Reset();

 private:
  float TrackStart() const { return Horizontal() ? trackRect_.x : trackRect_.y; }
  float TrackLength() const { return Horizontal() ? trackRect_.width : trackRect_.height; }
  int ThumbLengthFor() const;  // the formula with its minimum

  int minimum_ = 0;
  int maximum_ = kScrollBarDefaultMaximum;
  int pageSize_ = kScrollBarDefaultPageSize;
  int step_ = kScrollBarDefaultStep;
  int trackWhileDragging_ = kTrackWhileDraggingBit;
  int orientation_ = kOrientationHorizontal;
  int pressedPart_ = kPartNone;
  int autoHide_ = 1;
  int position_ = 0;
  int thumbLength_ = 0;
  int grabOffset_ = 0;
  int positionBias_ = 0;
  RectF trackRect_;
  RectF arrow1Rect_;
  RectF arrow2Rect_;
};

}  // namespace uikit
