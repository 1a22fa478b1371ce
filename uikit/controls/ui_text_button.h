// UiTextButton: the kit's push button with a caption, a font, a text colour and effect, an
// optional image beside the caption and a default skin drawn in code that follows the button's
// state. Derived classes (UiButton, UiCheckBox, UiGlowButton) replace parts of its painting
// through PaintBackground, AdjustLayout and PreMessage.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uikit/controls/control_codes.h"
#include "uikit/controls/paint_pass.h"
#include "uikit/controls/ui_text_style.h"
#include "uikit/core/ui_element.h"

namespace uikit {

// Optional settings of UiTextButton::Create; a missing value takes the documented default.
struct TextButtonOptions {
  std::optional<std::uint32_t> textColour;    // ARGB; default kDefaultTextColour
  std::optional<std::wstring> fontFamily;     // any of family, size, style given: own font
  std::optional<int> fontSize;                // pixels, default kDefaultFontPixels
  std::optional<int> fontStyle;               // GDI+ FontStyle bits, default regular
  std::optional<int> effect;                  // TextEffect, default none
  std::optional<std::uint32_t> effectColour;  // ARGB, 0 = automatic
  std::optional<bool> rounded;                // default: the host's rounded-corner setting
  bool visible = true;
};

class UiTextButton : public UiElement {
 public:
  UiTextButton();
  ~UiTextButton() override;

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Returns this, or nullptr when the element could not be created.
  UiTextButton* Create(UiParent parent, int x, int y, int width, int height,
                       const std::string& text, const TextButtonOptions& options = {});

  // Caption as 8-bit (code page) text; an ampersand marks the access key.
  std::string Text() const;
  std::string Text(const std::string& text);
  // The caption as UTF-16; setting it does what Text does.
  std::wstring TextBytes() const { return text_; }
  std::wstring TextBytes(const std::wstring& text);

  std::uint32_t TextColour() const { return textColour_; }
  std::uint32_t TextColour(std::uint32_t argb);
  int Effect() const { return effect_; }
  int Effect(int effect);
  // Font and string format: the text style's, each setter repainting.
  std::wstring FontFamily() const { return style_.FontFamily(); }
  std::wstring FontFamily(const std::wstring& family);
  int FontStyle() const { return style_.FontStyle(); }
  int FontStyle(int style);
  int FontSize() const { return style_.FontSize(); }  // truncated pixels
  int FontSize(int pixels);
  Gdiplus::GpFont* Font() const { return style_.Font(); }
  Gdiplus::GpFont* Font(Gdiplus::GpFont* font);  // takes ownership
  Gdiplus::GpStringFormat* StringFormat() const { return style_.StringFormat(); }
  Gdiplus::GpStringFormat* StringFormat(Gdiplus::GpStringFormat* format);  // takes ownership
  std::uint32_t EffectColour() const { return effectColour_; }
  std::uint32_t EffectColour(std::uint32_t argb);
  bool Rounded() const { return rounded_; }
  bool Rounded(bool value);
  bool AutoTextColour() const { return autoTextColour_; }
  bool AutoTextColour(bool value);
  std::vector<std::uint8_t> Image() const { return image_; }
  std::vector<std::uint8_t> Image(const std::vector<std::uint8_t>& bytes);
  int ImageLayout() const { return imageLayout_; }
  int ImageLayout(int layout);
  int ImageOffsetX() const { return imageOffsetX_; }
  int ImageOffsetX(int value);
  int ImageOffsetY() const { return imageOffsetY_; }
  int ImageOffsetY(int value);
  int ImageGap() const { return imageGap_; }
  int ImageGap(int value);
  void ReleaseFont() { style_.ReleaseFont(); }  // deletes the font unless it is DefaultFont

  // Repaints in the given state (stored), or the stored state.
  void Paint(std::optional<int> state = std::nullopt, bool clear = true);
  // The state last painted (ButtonState).
  int State() const { return state_; }

  // Hooks. PaintBackground answers nonzero when it painted the background itself; AdjustLayout
  // may move the rects and answers nonzero to suppress the default focus rectangle; PreMessage
  // answers -1 to let ElementProc go on, anything else is returned at once.
  virtual int PaintBackground(PaintContext& context, int state);
  virtual int AdjustLayout(PaintContext& context, int state, RectF& textRect, RectF& imageRect);
  virtual int PreMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // The caption colour: textColour, or white/black by the background with autoTextColour.
  std::uint32_t CaptionColour() const;
  void RegisterAccessKey();
  void DrawDefaultSkin(PaintContext& context, int state);

  int state_ = kStateNormal;
  std::wstring text_;
  UiTextStyle style_;  // font and string format
  int effect_ = 0;
  std::uint32_t textColour_ = kDefaultTextColour;
  bool rounded_ = false;
  std::uint32_t effectColour_ = 0;
  bool autoTextColour_ = false;
  std::vector<std::uint8_t> image_;
  int imageLayout_ = 0;
  int imageOffsetX_ = 0;
  int imageOffsetY_ = 0;
  int imageGap_ = 0;
};

}  // namespace uikit
