// UiScrollBar: a thin, semi-transparent scroll bar element (kind 19) with two triangle arrows, a
// rounded track and a rounded thumb drawn in translucent black. Idle it shows only a faint thumb;
// hovering or pressing reveals the arrows and the track. Holding an arrow steps the position every
// 100 ms; the thumb can be dragged; positions reach the owner through a callback. The numbers and
// geometry are ScrollBarModel's.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <functional>
#include <optional>

#include "uikit/core/ui_element.h"
#include "uikit/text/portable/scroll_bar_model.h"

namespace uikit {

// Receives positions: (the bar's parent element, position); parent is nullptr for a bar without
// one.
using ScrollCallback = std::function<void(UiElement* parent, int position)>;

// How PaintAndTrack was reached.
enum TrackMode : int {
  kTrackIdle = 0,   // a plain repaint, the mouse left
  kTrackHover = 1,  // mouse move, hover, arrow repeat
  kTrackPress = 2,  // button down
};

inline constexpr UINT kArrowRepeatMs = 100;
inline constexpr int kScrollBarAnimationInterval = 60;
inline constexpr int kScrollBarHoverFrames = 5;

// Optional settings of CreateScrollBar; a missing value takes the bar's default.
struct ScrollBarOptions {
  int minimum = 0;  // the position starts here
  std::optional<int> maximum;
  std::optional<int> pageSize;
  std::optional<int> step;
  std::optional<int> trackWhileDragging;
  std::optional<int> orientation;
  std::optional<int> autoHide;
  bool visible = true;
};

class UiScrollBar : public UiElement {
 public:
  UiScrollBar();
  ~UiScrollBar() override;

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Dragging, hit testing and drawing for a point (host coordinates in lParam); wParam is the
  // element that holds the press (a drag moves the thumb only when it is this bar).
  void PaintAndTrack(int mode, WPARAM wParam, LPARAM lParam);
  int PositionFromOffset(float offset) const { return model_.PositionFromOffset(offset); }
  int ThumbOffset() const { return model_.ThumbOffset(); }
  int UpdateThumbLength() { return model_.UpdateThumbLength(); }
  // Reports the position to the callback, unless there is no thumb.
  void NotifyPosition();
  void OnResized(float width, float height) { model_.OnResized(width, height); }
  // Returns this, or nullptr when the element could not be created.
  UiScrollBar* CreateScrollBar(UiParent parent, int x, int y, int width, int height,
                               const ScrollBarOptions& options = {});

  int Position() const { return model_.Position(); }
  // Stores the value clamped into [0, maximum]; repaints when it changed.
  int Position(int value);
  int Minimum() const { return model_.Minimum(); }
  int Minimum(int value);  // raises the position to it, repaints
  int Maximum() const { return model_.Maximum(); }
  // Clamps the position and recomputes the thumb; repaints when any of them changed.
  int Maximum(int value);
  int PageSize() const { return model_.PageSize(); }
  int PageSize(int value);
  int Step() const { return model_.Step(); }
  int Step(int value);
  int TrackWhileDragging() const { return model_.TrackWhileDragging(); }
  int TrackWhileDragging(int value);
  int AutoHide() const { return model_.AutoHide(); }
  int AutoHide(int value);
  void SetCallback(ScrollCallback callback) { callback_ = std::move(callback); }

  const ScrollBarModel& Model() const { return model_; }
  int PressedPart() const { return model_.PressedPart(); }
  int LastPart() const { return lastPart_; }
  const RectF& ThumbRect() const { return thumbRect_; }
  // Paint passes this bar ran; a test tells a repaint from none with it.
  int PaintCount() const { return paintCount_; }

 private:
  void OnArrowRepeat();
  void Draw(bool fullLook, int part);
  LPARAM CursorPoint() const;  // the mouse position in host coordinates, as a mouse lParam

  ScrollBarModel model_;
  RectF thumbRect_;
  ScrollCallback callback_;
  int lastPart_ = kPartNone;
  bool positionMoved_ = false;  // the arrow repeat moved the position before this PaintAndTrack
  int paintCount_ = 0;
};

}  // namespace uikit
