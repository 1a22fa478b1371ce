// UiCaptionButton: the kit's replacement for the system caption buttons of a borderless host
// window: close, maximize/restore, minimize and four further kinds without a built-in action.
// Each draws its pictures from the kit's caption glyph strip and turns a click into the matching
// window command. Never takes the focus.
#pragma once

#include <windows.h>

#include "uikit/controls/portable/caption_glyph_layout.h"
#include "uikit/core/ui_element.h"

namespace uikit {

// Transitions of the hover picture: 60 ms frames, 3 frames in, 4 frames out.
inline constexpr int kCaptionButtonInterval = 60;
inline constexpr int kCaptionHoverFrames = 3;
inline constexpr int kCaptionLeaveFrames = 4;

class UiCaptionButton : public UiElement {
 public:
  UiCaptionButton();
  ~UiCaptionButton() override;

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Repaints only when the state differs from the last one painted, or when forced; `frames` is
  // the element transition's frame count for this change.
  void Paint(int state, bool force, int frames);
  // Returns this, or nullptr (and nothing kept) when the element could not be created.
  UiCaptionButton* Create(UiParent parent, int x, int y, int width, int height,
                          CaptionButtonKind kind, bool visible = true);
  // The button's kind: close, maximize, minimize or extra (UiElement::Kind() is the element kind).
  CaptionButtonKind CaptionKind() const { return captionKind_; }
  int LastState() const { return lastState_; }

 private:
  void OnClick();

  CaptionButtonKind captionKind_ = CaptionButtonKind::None;
  int lastState_ = kCaptionStateNormal;
};

}  // namespace uikit
