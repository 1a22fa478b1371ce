// What the edit box's input tests share: a box's options on an opaque white ground, and the host
// point at a caret place.
#pragma once

#include <windows.h>

#include <string>

#include "uikit/text/ui_edit.h"

namespace texttest {

inline constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

// This far right of a caret place lies the left half of the character after it, this far left the
// right half of the one before it (for characters at least 5 pixels wide: capitals, say).
inline constexpr float kInside = 2.0f;

inline uikit::EditOptions PlainEdit(const std::string& text, bool multiLine = false,
                                    int style = uikit::kEditNormal) {
  uikit::EditOptions o;
  o.text = text;
  o.multiLine = multiLine;
  o.style = style;
  o.backColour = kOpaqueWhite;
  o.borderColour = 0;
  return o;
}

// The host point in front of (line, column), halfway down the line and `dx` to the right. The
// box's selection is put back afterwards.
inline POINT CaretPoint(uikit::UiEdit& edit, int line, int column, float dx = 0) {
  const uikit::TextPosition anchor = edit.Anchor(), caret = edit.Caret();
  edit.Select({line, column}, {line, column});
  const uikit::RectF c = edit.CaretRect();
  edit.Select(anchor, caret);
  return {uikit::RoundHalfUp(edit.Rect().x + c.x + dx),
          uikit::RoundHalfUp(edit.Rect().y + c.y + c.height / 2)};
}

}  // namespace texttest
