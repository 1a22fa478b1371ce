#include "uikit/controls/portable/caption_glyph_layout.h"

namespace uikit {

namespace {

// The strip holds three pictures (normal, hover, pressed) per button, each one pixel apart: the
// close button's first, then the 28-wide buttons in the order of kSmallButtons.
constexpr int kCloseCellStep = kCloseGlyphWidth + 1;
constexpr int kSmallCellStep = kCaptionGlyphWidth + 1;
constexpr int kFirstSmallColumn = 3 * kCloseCellStep;
constexpr int kStatesPerButton = 3;

// Position of a 28-wide button's pictures in the strip; -1 for a kind without pictures.
int SmallButtonIndex(CaptionButtonKind kind, bool maximized) {
  switch (kind) {
    case CaptionButtonKind::Maximize:
      return maximized ? 1 : 0;  // restore follows maximize
    case CaptionButtonKind::Minimize:
      return 2;
    case CaptionButtonKind::Extra1:
      return 3;
    case CaptionButtonKind::Extra2:
      return 4;
    case CaptionButtonKind::Extra3:
      return 5;
    case CaptionButtonKind::Extra4:
      return 6;
    default:
      return -1;
  }
}

int StateIndex(int state) {
  return state == kCaptionStateHover ? 1 : state == kCaptionStatePressed ? 2 : 0;
}

}  // namespace

RectF CaptionGlyphSource(CaptionButtonKind kind, int state, bool maximized) {
  int column = 0;
  int width = kCaptionGlyphWidth;
  if (kind == CaptionButtonKind::Close) {
    column = StateIndex(state) * kCloseCellStep;
    width = kCloseGlyphWidth;
  } else {
    const int index = SmallButtonIndex(kind, maximized);
    if (index < 0) return {};
    column = kFirstSmallColumn + (index * kStatesPerButton + StateIndex(state)) * kSmallCellStep;
  }
  return {static_cast<float>(column), static_cast<float>(kCaptionGlyphRowY),
          static_cast<float>(width), static_cast<float>(kCaptionGlyphHeight)};
}

}  // namespace uikit
