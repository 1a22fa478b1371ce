// UiGlowButton: the skinned button of the kit's message box. A text button whose background is a
// nine-grid picture chosen by state from the shared glow strip, and which, while it has the
// keyboard focus, shows a small light running clockwise round its border instead of a focus
// rectangle.
#pragma once

#include <windows.h>

#include "uikit/controls/portable/glow_path.h"
#include "uikit/controls/ui_text_button.h"

namespace uikit {

class UiGlowButton : public UiTextButton {
 public:
  UiGlowButton();
  ~UiGlowButton() override;

  int PaintBackground(PaintContext& context, int state) override;
  int AdjustLayout(PaintContext& context, int state, RectF& textRect, RectF& imageRect) override;
  int PreMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Moves the light one step along the border.
  virtual void GlowStep();

  bool Glowing() const { return glowing_; }
  int GlowPhase() const { return light_.phase; }
  // The light's centre in element coordinates.
  float GlowX() const { return light_.x; }
  float GlowY() const { return light_.y; }

 private:
  void StartLightTimer();
  void StopLightTimer();
  void DrawLight(Gdiplus::GpGraphics* graphics);

  bool glowing_ = false;
  GlowLight light_;
};

}  // namespace uikit
