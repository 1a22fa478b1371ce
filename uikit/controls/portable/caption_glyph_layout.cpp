#include "uikit/controls/portable/caption_glyph_layout.h"

#include "uikit/core/kit_messages.h"

namespace uikit {

namespace {
// Left edge of the normal picture of each button; hover and pressed follow at +width+1 steps.
int NormalColumn(int kind, bool maximized) {
  switch (kind) {
    case kCaptionClose:
      return 0;
    case kCaptionMaximize:
      return maximized ? 207 : 120;
    case kCaptionMinimize:
      return 294;
    case kCaptionExtra1:
      return 381;
    case kCaptionExtra2:
      return 468;
    case kCaptionExtra3:
      return 555;
    case kCaptionExtra4:
      return 642;
    default:
      return -1;
  }
}
}  // namespace

RectF CaptionGlyphSource(int kind, int state, bool maximized) {
  int column = NormalColumn(kind, maximized);
  if (column < 0) return {};
  int width = kind == kCaptionClose ? kCloseGlyphWidth : kCaptionGlyphWidth;
  int step = kind == kCaptionClose ? 40 : 29;
  int index = state == kCaptionStateHover ? 1 : state == kCaptionStatePressed ? 2 : 0;
  return {static_cast<float>(column + index * step), static_cast<float>(kCaptionGlyphRowY),
          static_cast<float>(width), static_cast<float>(kCaptionGlyphHeight)};
}

}  // namespace uikit
