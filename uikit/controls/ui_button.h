// UiButton: the kit's image button. A UiTextButton whose background is one of four images chosen
// by state (normal, hover, pressed, disabled) instead of the drawn skin; the caption and its image
// are drawn over it. It never draws a focus rectangle, and focus changes do not repaint it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "uikit/controls/portable/text_control_layout.h"
#include "uikit/controls/ui_text_button.h"

namespace uikit {

class UiButton : public UiTextButton {
 public:
  using Bytes = std::vector<std::uint8_t>;

  UiButton();
  ~UiButton() override;

  int PaintBackground(PaintContext& context, int state) override;
  int AdjustLayout(PaintContext& context, int state, RectF& textRect, RectF& imageRect) override;
  int PreMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Stores each given value and repaints once. The grid is given as (left, top, right, bottom).
  void SetImages(std::optional<Bytes> normal, std::optional<Bytes> hover = std::nullopt,
                 std::optional<Bytes> pressed = std::nullopt,
                 std::optional<Bytes> disabled = std::nullopt,
                 std::optional<int> drawMode = std::nullopt,
                 std::optional<GridRect> gridRect = std::nullopt);
  Bytes NormalImage() const { return normalImage_; }
  Bytes NormalImage(const Bytes& bytes);
  Bytes HoverImage() const { return hoverImage_; }
  Bytes HoverImage(const Bytes& bytes);
  Bytes PressedImage() const { return pressedImage_; }
  Bytes PressedImage(const Bytes& bytes);
  Bytes DisabledImage() const { return disabledImage_; }
  Bytes DisabledImage(const Bytes& bytes);
  // ButtonDrawMode; any other value draws no state image.
  int DrawMode() const { return drawMode_; }
  int DrawMode(int mode);
  // Repaints only when the draw mode is nine-grid.
  uikit::GridRect GridRect() const { return LtrbFromGridRect(gridRect_); }
  uikit::GridRect GridRect(const uikit::GridRect& ltrb);

  // Hook for classes derived from the button, asked before the button's own handling.
  virtual int ButtonPreMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  Bytes normalImage_, hoverImage_, pressedImage_, disabledImage_;
  int drawMode_ = kDrawNatural;
  RectF gridRect_;  // (x, y, width, height) as the nine-grid drawing takes it
};

}  // namespace uikit
