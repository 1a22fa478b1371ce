// UiCheckBox: a UiTextButton with a transparent background, a 17 x 17 check glyph at its left
// and the caption after it; a click toggles it.
#pragma once

#include "uikit/controls/ui_text_button.h"

namespace uikit {

class UiCheckBox : public UiTextButton {
 public:
  UiCheckBox();
  ~UiCheckBox() override;

  int PaintBackground(PaintContext& context, int state) override;
  int AdjustLayout(PaintContext& context, int state, RectF& textRect, RectF& imageRect) override;
  int PreMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool Checked() const { return checked_; }
  bool Checked(bool value);  // repaints only on a change

  // The glyph strip shared by every check box, decoded at the first check box's
  // creation and kept for the rest of the process; nullptr before or if it does not decode.
  static Gdiplus::GpBitmap* GlyphStrip();

 protected:
  bool checked_ = false;
};

}  // namespace uikit
