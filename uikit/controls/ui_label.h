// UiLabel: the kit's static text. A string in a chosen font, colour and effect, on an optional
// gradient background inside an optional border; single-line with vertical alignment or
// multi-line with word wrap. A text change can be animated with the element transition.
// Labels take neither focus nor clicks.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <optional>
#include <string>

#include "uikit/controls/control_codes.h"
#include "uikit/controls/paint_pass.h"
#include "uikit/controls/portable/draw_geometry.h"
#include "uikit/controls/ui_text_style.h"
#include "uikit/core/ui_element.h"

namespace uikit {

// Gradient mode of a label without a background.
inline constexpr int kNoBackground = -1;

// Optional settings of UiLabel::Create; a missing value takes the documented default.
struct LabelOptions {
  std::optional<std::uint32_t> textColour;  // ARGB; default kDefaultTextColour
  int gradientMode = 0;                     // LinearGradientMode, or kNoBackground
  std::uint32_t gradientFrom = 0;           // ARGB, 0 = transparent
  std::uint32_t gradientTo = 0;
  bool wordWrap = false;
  bool autoTextColour = false;
  std::optional<std::wstring> fontFamily;  // any of family, size, style given: own font
  std::optional<int> fontSize;             // pixels, default kDefaultFontPixels
  std::optional<int> fontStyle;
  Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
  Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingNone;
  int effect = 0;                  // TextEffect
  std::uint32_t effectColour = 0;  // 0 = automatic
  BorderSetting border;
  bool visible = true;
};

// An animated text change: the element transition style, frames and interval.
struct TextAnimation {
  explicit TextAnimation(int style = 0, std::optional<int> frameCount = std::nullopt,
                         std::optional<int> intervalMs = std::nullopt)
      : transitionStyle(style), frames(frameCount), interval(intervalMs) {}
  int transitionStyle;
  std::optional<int> frames;    // default kLabelTextFrames
  std::optional<int> interval;  // ms, default kLabelTextInterval
};

class UiLabel : public UiElement {
 public:
  UiLabel();
  ~UiLabel() override;

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Measures the text into TextWidth/TextHeight (rounded half up): one line as wide as the label,
  // or the wrapped text unbounded.
  void Measure();
  UiLabel* Create(UiParent parent, int x, int y, int width, int height, const std::string& text,
                  const LabelOptions& options = {});

  std::string Text() const;
  std::string Text(const std::string& text, std::optional<TextAnimation> animation = std::nullopt);
  // The text as UTF-16; setting it does what Text does.
  std::wstring TextBytes() const { return text_; }
  std::wstring TextBytes(const std::wstring& text,
                         std::optional<TextAnimation> animation = std::nullopt);

  std::uint32_t TextColour() const { return textColour_; }
  std::uint32_t TextColour(std::uint32_t argb);
  std::uint32_t EffectColour() const { return effectColour_; }
  std::uint32_t EffectColour(std::uint32_t argb);
  std::uint32_t GradientFrom() const { return gradientFrom_; }
  std::uint32_t GradientFrom(std::uint32_t argb);
  std::uint32_t GradientTo() const { return gradientTo_; }
  std::uint32_t GradientTo(std::uint32_t argb);
  int GradientMode() const { return gradientMode_; }
  int GradientMode(int mode);
  // Font and string format: the text style's; each setter measures again and repaints.
  std::wstring FontFamily() const { return style_.FontFamily(); }
  std::wstring FontFamily(const std::wstring& family);
  int FontStyle() const { return style_.FontStyle(); }
  int FontStyle(int style);
  int FontSize() const { return style_.FontSize(); }  // truncated pixels
  int FontSize(int pixels);
  Gdiplus::StringTrimming Trimming() const;
  Gdiplus::StringTrimming Trimming(Gdiplus::StringTrimming trimming);
  int FormatFlags() const;
  int FormatFlags(int flags);
  Gdiplus::GpFont* Font() const { return style_.Font(); }
  Gdiplus::GpFont* Font(Gdiplus::GpFont* font);  // takes ownership
  Gdiplus::GpStringFormat* StringFormat() const { return style_.StringFormat(); }
  Gdiplus::GpStringFormat* StringFormat(Gdiplus::GpStringFormat* format);  // takes ownership
  Gdiplus::StringAlignment Align() const;
  Gdiplus::StringAlignment Align(Gdiplus::StringAlignment align);
  bool WordWrap() const { return wordWrap_; }
  bool WordWrap(bool value);
  int VerticalAlign() const { return verticalAlign_; }
  int VerticalAlign(int value);
  int Effect() const { return effect_; }
  int Effect(int effect);
  BorderSetting Border() const { return border_; }
  BorderSetting Border(const BorderSetting& border);
  bool AutoTextColour() const { return autoTextColour_; }
  bool AutoTextColour(bool value);
  void ReleaseFont() { style_.ReleaseFont(); }  // deletes the font unless it is DefaultFont

  void Paint();

  int TextWidth() const { return textWidth_; }
  int TextHeight() const { return textHeight_; }
  bool AnimatingText() const { return animateText_; }

  // Hooks: the final text rect before drawing; called once after the first Measure.
  virtual void AdjustTextRect(RectF& textRect);
  virtual int PreMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void Created();

 protected:
  UiTextStyle style_;  // font and string format
  std::wstring text_;
  std::uint32_t textColour_ = kDefaultTextColour;
  int gradientMode_ = 0;
  std::uint32_t gradientFrom_ = 0;
  std::uint32_t gradientTo_ = 0;
  bool wordWrap_ = false;
  int verticalAlign_ = kAlignCentre;
  int effect_ = 0;
  BorderSetting border_;
  bool autoTextColour_ = false;
  std::uint32_t effectColour_ = 0;
  int textWidth_ = 0;
  int textHeight_ = 0;
  bool animateText_ = false;
  int textAnimationInterval_ = 0;
  int textAnimationFrames_ = 0;
};

}  // namespace uikit
