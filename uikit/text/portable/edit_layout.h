// The edit box's arithmetic, free of platform headers: its text area inside the border, the
// places of its scroll bars, which lines are visible, the selected part of a line, and scrolling
// a caret into view. UiEdit measures and draws on top of it.
#pragma once

#include <optional>

#include "uikit/core/portable/kit_math.h"
#include "uikit/text/portable/ui_text_buffer.h"

namespace uikit {

// Inset of the text area from the box's edges, and what a single-line row adds to the font height.
inline constexpr float kEditInset = 2.0f;
inline constexpr float kEditRowExtra = 3.0f;
// The text starts this far below the top of the text area.
inline constexpr float kEditTextTop = 1.0f;
// The caret's rectangle lies this far above the measured character.
inline constexpr float kCaretRaise = 2.0f;
inline constexpr float kCaretWidth = 1.0f;
// A caret that moves left of the area lands this fraction of the width inside it.
inline constexpr float kCaretLeftMarginDivisor = 5.0f;

struct EditTextArea {
  RectF inset;     // the box inset by 2 (for a single-line box, its text row): the focus frame
  RectF textRect;  // where the text is laid out
};
// From the surface rectangle: T = R inset by 2; a single-line box centres a row of
// trunc(fontHeight + 3) in it; the text starts 1 lower (and a multi-line box ends 1 higher).
EditTextArea EditTextAreaFor(const RectF& surface, bool multiLine, float fontHeight);

struct ScrollBarPlaces {
  RectF clip;                       // the text area without the bars' strips
  std::optional<RectF> vertical;    // host-window rectangle of the vertical bar
  std::optional<RectF> horizontal;  // of the horizontal bar
};
// The bars take 10 pixels at the right (vertical) and at the bottom (horizontal); with both, the
// vertical bar stops 10 above the bottom, leaving the corner empty. `element` is the box's rect.
ScrollBarPlaces PlaceScrollBars(const RectF& element, const RectF& clip, int scrollBarFlags);

// The line whose rectangle holds text-coordinate y, searched one line at a time from `hint` (line
// 1 when it is not a line). None holds it: the last line when y > 0, else 0. `examined` counts the
// rectangles looked at.
int LineFromY(const UiTextBuffer& buffer, float y, int hint, int* examined = nullptr);

struct VisibleLines {
  int first = 1, last = 1;
};
// Lines drawn for a vertical offset: from the one at -scrollY (found from `hint`) through the
// first line that reaches below the visible height.
VisibleLines VisibleLinesFor(const UiTextBuffer& buffer, int scrollY, float clipHeight, int hint,
                             int* examined = nullptr);

// A caret position: 1-based line, column in characters.
struct TextPosition {
  int line = 1, column = 0;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};
struct CharacterRange {
  int first = 0, count = 0;
  friend bool operator==(const CharacterRange&, const CharacterRange&) = default;
};
// The selected characters of `line` between anchor and caret; none when the selection is empty,
// does not touch the line or covers nothing of it.
std::optional<CharacterRange> SelectedRangeOnLine(int line, int lineLength, TextPosition anchor,
                                                  TextPosition caret);

// (x + dx, y + dy, width - dx, height - dy): a rectangle moved by the scroll offsets keeps its far
// edges.
RectF MoveByScroll(const RectF& r, float dx, float dy);

// One box of a selection's region grown to cover the whole row: 3 more when taller than a line
// (+ 3), else 4; raised by 2 (multi-line) or 3 (single-line).
RectF SelectionBox(const RectF& scan, int lineHeight, bool multiLine);

struct ScrollOffsets {
  int x = 0, y = 0;  // both <= 0
  friend bool operator==(const ScrollOffsets&, const ScrollOffsets&) = default;
};
// With `scroll`, moves the offsets so that the caret rectangle `caret` comes into the clip area
// (`extra` more downwards); always keeps the offsets within the text's size and never positive.
ScrollOffsets ScrollForCaret(ScrollOffsets offsets, const RectF& caret, const RectF& clip,
                             bool scroll, float extra, int totalHeight, int maxWidth);

}  // namespace uikit
