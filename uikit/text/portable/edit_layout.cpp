/*
 * Computes edit box geometry from the rectangles, line metrics and offsets passed in, and keeps no
 * state between calls. Scroll offsets are zero or negative, so the visible-line search negates the
 * vertical one to get a text coordinate, finds the line there and walks down from it. The caret
 * scroll produces offsets in that same range, limiting them after any move it makes.
 */
#include "uikit/text/portable/edit_layout.h"

#include <algorithm>
#include <cstdlib>

#include "uikit/text/portable/scroll_bar_model.h"
#include "uikit/text/portable/text_codes.h"

namespace uikit {

namespace {

// Tallness of a selection box that counts as more than one row.
constexpr float kSelectionRowSlack = 3.0f;
constexpr float kSelectionGrowTall = 3.0f, kSelectionGrowRow = 4.0f;
constexpr float kSelectionRaiseMulti = 2.0f, kSelectionRaiseSingle = 3.0f;

bool HoldsY(const RectF& r, float y) {
  // Both edges count, within kEpsilon, so a y on the border of two touching lines fits both and
  // LineFromY returns whichever it examines first.
  return r.y - y <= kEpsilon && r.y + r.height - y >= -kEpsilon;
}

}  // namespace

EditTextArea EditTextAreaFor(const RectF& surface, bool multiLine, float fontHeight) {
  RectF t{surface.x + kEditInset, surface.y + kEditInset, surface.width - 2 * kEditInset,
          surface.height - 2 * kEditInset};
  if (!multiLine) {
    const int row = Truncate(fontHeight + kEditRowExtra);
    // Whole pixels only: a surface 30 high leaves 26, and a font height of 14.5 gives a row of 17,
    // so the row moves down by 4, not 4.5.
    t.y += static_cast<float>(Truncate((t.height - static_cast<float>(row)) / 2.0));
    t.height = static_cast<float>(row);
  }
  RectF text = t;
  text.y += kEditTextTop;
  if (multiLine) text.height -= kEditTextTop;
  return {t, text};
}

ScrollBarPlaces PlaceScrollBars(const RectF& e, const RectF& clip, int flags) {
  ScrollBarPlaces out{clip, std::nullopt, std::nullopt};
  RectF& c = out.clip;
  if (flags & kScrollBarVertical) {
    // The clip is narrowed before either bar is placed: the vertical bar starts at the new right
    // edge, and the horizontal bar takes the reduced width.
    c.width -= kScrollBarThickness;
    const float corner = (flags & kScrollBarHorizontal) ? kScrollBarThickness : 0.0f;
    out.vertical = RectF{e.x + c.x + c.width, e.y + c.y, kScrollBarThickness, c.height - corner};
  }
  if (flags & kScrollBarHorizontal) {
    c.height -= kScrollBarThickness;
    out.horizontal = RectF{e.x + c.x, e.y + c.y + c.height, c.width, kScrollBarThickness};
  }
  return out;
}

int LineFromY(const UiTextBuffer& buffer, float y, int hint, int* examined) {
  int looked = 0;
  auto holds = [&](int line) {
    ++looked;
    return HoldsY(buffer.LineRect(line), y);
  };
  if (!buffer.IsValidLine(hint)) hint = 1;
  int found = 0;
  if (holds(hint)) {
    found = hint;
  } else if (!Less(y, buffer.LineRect(hint).y)) {
    // Searching in one direction only relies on the line rectangles running from top to bottom in
    // line order.
    for (int line = hint + 1; line <= buffer.LineCount() && !found; ++line)
      if (holds(line)) found = line;
  } else {
    for (int line = hint - 1; line >= 1 && !found; --line)
      if (holds(line)) found = line;
  }
  if (!found) found = y > 0 ? buffer.LineCount() : 0;
  if (examined) *examined = looked;
  return found;
}

VisibleLines VisibleLinesFor(const UiTextBuffer& buffer, int scrollY, float clipHeight, int hint,
                             int* examined) {
  VisibleLines v;
  // No line at the offset (0) draws from the first line.
  v.first = std::max(1, LineFromY(buffer, static_cast<float>(-scrollY), hint, examined));
  v.last = v.first;
  // The lower edge in text coordinates: a clip height of 100 with an offset of -40 gives 140.
  const double bottom = static_cast<double>(clipHeight) - scrollY;
  for (int line = v.first; line <= buffer.LineCount(); ++line) {
    v.last = line;
    const RectF r = buffer.LineRect(line);
    if (Greater(static_cast<double>(r.y) + r.height, bottom)) break;
  }
  return v;
}

std::optional<CharacterRange> SelectedRangeOnLine(int line, int length, TextPosition anchor,
                                                  TextPosition caret) {
  if (anchor == caret) return std::nullopt;
  const int top = std::min(anchor.line, caret.line), bottom = std::max(anchor.line, caret.line);
  if (line < top || line > bottom) return std::nullopt;
  CharacterRange r;
  if (anchor.line == caret.line) {
    r = {std::min(anchor.column, caret.column), std::abs(anchor.column - caret.column)};
  } else if (line == top || line == bottom) {
    // The end of the selection that lies on this line, and whether the selection goes on below.
    const TextPosition& here = line == anchor.line ? anchor : caret;
    if (line == top)
      r = {here.column, length - here.column};  // from the column to the end of the line
    else
      r = {0, here.column};
  } else {
    r = {0, length};
  }
  // Reached, for example, when the selection ends at column 0 of its bottom line, or when a line
  // inside it is empty.
  if (r.count <= 0) return std::nullopt;
  return r;
}

RectF MoveByScroll(const RectF& r, float dx, float dy) {
  return {r.x + dx, r.y + dy, r.width - dx, r.height - dy};
}

RectF SelectionBox(const RectF& scan, int lineHeight, bool multiLine) {
  RectF box = scan;
  box.height += Greater(scan.height, lineHeight + kSelectionRowSlack) ? kSelectionGrowTall
                                                                      : kSelectionGrowRow;
  box.y -= multiLine ? kSelectionRaiseMulti : kSelectionRaiseSingle;
  return box;
}

ScrollOffsets ScrollForCaret(ScrollOffsets o, const RectF& r, const RectF& c, bool scroll,
                             float extra, int totalHeight, int maxWidth) {
  if (scroll) {
    if (Less(r.y, c.y - kCaretRaise))
      o.y = Truncate(static_cast<float>(o.y) - r.y + r.height);  // above the area
    else if (Greater(r.y + r.height, c.y + c.height - kCaretRaise))
      o.y = Truncate(static_cast<float>(o.y) - r.height - extra);  // below it
    // With a clip at x 0 and 100 wide, a caret at 130 and offset -20 gives -50, which puts the
    // caret on the right edge. A caret at -10 raises the offset by 30, leaving it 20 inside.
    if (Greater(r.x, c.x + c.width))
      o.x = Truncate(static_cast<float>(o.x) - r.x + c.width);  // right of it
    else if (r.x < c.x)
      o.x = Truncate(static_cast<float>(o.x) + c.x - r.x + c.width / kCaretLeftMarginDivisor);
  }
  // A text 200 high in a clip of 80 can scroll to -120 at most.
  if (Greater(-static_cast<double>(o.y), totalHeight - static_cast<double>(c.height)))
    o.y = -Truncate(static_cast<float>(totalHeight) - c.height);
  if (Greater(-static_cast<double>(o.x), maxWidth - static_cast<double>(c.width)))
    o.x = -Truncate(static_cast<float>(maxWidth) - c.width);
  // This has to follow the limits above: a text 50 high in a clip of 80 comes out of them at +30,
  // and is brought back to 0 here.
  o.x = std::min(o.x, 0);
  o.y = std::min(o.y, 0);
  return o;
}

}  // namespace uikit
