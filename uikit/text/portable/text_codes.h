// Codes shared by the edit box, its text buffer and its scroll bars.
#pragma once

namespace uikit {

// Input styles of an edit box.
enum EditStyle : int {
  kEditNormal = 0,
  kEditReadOnly = 1,
  kEditPassword = 2,
  kEditInteger = 3,
  kEditDecimal = 4,
};

// Which scroll bars a multi-line edit box has (bits).
enum ScrollBarFlag : int {
  kScrollBarHorizontal = 1,
  kScrollBarVertical = 2,
  kScrollBarBoth = 3,
};

// Orientation of a scroll bar; any value other than horizontal is vertical.
enum ScrollBarOrientation : int {
  kOrientationHorizontal = 1,
  kOrientationVertical = 2,
};

// Parts of a scroll bar, as hit and as pressed.
enum ScrollBarPart : int {
  kPartNone = 0,
  kPartArrow1 = 1,  // left or up
  kPartArrow2 = 2,  // right or down
  kPartThumb = 3,
  kPartTrack = 4,
};

}  // namespace uikit
