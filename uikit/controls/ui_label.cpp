#include "uikit/controls/ui_label.h"

#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/portable/text_control_layout.h"
#include "uikit/controls/text_support.h"
#include "uikit/controls/ui_string_format.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace uikit {

UiLabel::UiLabel() = default;

UiLabel::~UiLabel() {
  Destroy();
  DeleteStringFormat(stringFormat_);
  ReleaseFont();
}

UiLabel* UiLabel::Create(UiParent parent, int x, int y, int width, int height,
                         const std::string& text, const LabelOptions& options) {
  if (IsCreated()) return this;
  font_ = MakeControlFont(options.fontFamily, options.fontSize, options.fontStyle);

  UiStringFormat format;
  format.Create(kFormatNoWrap, 0, false);
  format.Align(options.align);
  format.Trimming(options.trimming);
  format.HotkeyPrefix(kHotkeyPrefixNone);
  if (options.wordWrap) format.Flags(kFormatWordWrapFlags);
  stringFormat_ = format.Handle();

  verticalAlign_ = kAlignCentre;
  text_ = WideFromAnsi(text);
  textColour_ = options.textColour.value_or(kDefaultTextColour);
  gradientMode_ = options.gradientMode;
  gradientFrom_ = options.gradientFrom;
  gradientTo_ = options.gradientTo;
  wordWrap_ = options.wordWrap;
  autoTextColour_ = options.autoTextColour;
  effect_ = options.effect;
  effectColour_ = options.effectColour;
  border_ = options.border;

  const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
  if (UiElement::Create(parent, rect, kKindLabel, options.visible, false, {}, 0, 0) == nullptr) {
    DeleteStringFormat(stringFormat_);
    ReleaseFont();
    text_.clear();
    return nullptr;
  }
  return this;
}

int UiLabel::ElementProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int pre = PreMessage(message, wParam, lParam);
  if (pre != kNotHandled) return pre;
  switch (message) {
    case kEventCreate:
      Measure();
      Created();
      break;
    case kEventDestroy:
      text_.clear();
      effectColour_ = 0;
      ReleaseFont();
      DeleteStringFormat(stringFormat_);
      break;
    case kEventPaint:
      Paint();
      break;
    case kEventSetFocus:
    case kEventKillFocus:
      if (TabStop()) Paint();
      break;
    case kEventResized:
      Measure();
      break;
    case kEventBackgroundChanged:
      if (autoTextColour_) Paint();
      break;
    case kEventAnimationDone:
      animateText_ = false;
      textAnimationInterval_ = 0;
      textAnimationFrames_ = 0;
      UiElement::AnimationFrames(0, 0);
      break;
    default:
      break;
  }
  return kNotHandled;
}

void UiLabel::Measure() {
  Gdiplus::GpGraphics* g = Graphics();
  if (g == nullptr || font_ == nullptr) return;
  Gdiplus::RectF layout{0, 0, 0, 0};  // empty = unbounded
  if (!wordWrap_) {
    float fontHeight = 0;
    gdip::GdipGetFontHeight(font_, g, &fontHeight);
    const RectF r = Rect();
    layout = {r.x, r.y, r.width, fontHeight};
  }
  Gdiplus::RectF bounds{0, 0, 0, 0};
  gdip::GdipMeasureString(g, text_.c_str(), -1, font_, &layout, stringFormat_, &bounds, nullptr,
                          nullptr);
  textWidth_ = RoundHalfUp(bounds.Width);
  textHeight_ = RoundHalfUp(bounds.Height);
}

std::string UiLabel::Text() const {
  return AnsiFromWide(text_);
}

std::string UiLabel::Text(const std::string& text, std::optional<TextAnimation> animation) {
  TextBytes(WideFromAnsi(text), animation);
  return Text();
}

std::wstring UiLabel::TextBytes(const std::wstring& text, std::optional<TextAnimation> animation) {
  if (animation) {
    // An animated change repaints even when the text stays the same.
    animateText_ = true;
    UiElement::TransitionStyle(animation->transitionStyle);
    textAnimationFrames_ = animation->frames.value_or(kLabelTextFrames);
    textAnimationInterval_ = animation->interval.value_or(kLabelTextInterval);
  } else {
    animateText_ = false;
    if (text == text_) return text_;
  }
  text_ = text;
  Measure();
  Redraw();
  return text_;
}

std::uint32_t UiLabel::TextColour(std::uint32_t argb) {
  textColour_ = argb;
  Redraw();
  return textColour_;
}

std::uint32_t UiLabel::EffectColour(std::uint32_t argb) {
  effectColour_ = argb;
  Redraw();
  return effectColour_;
}

std::uint32_t UiLabel::GradientFrom(std::uint32_t argb) {
  gradientFrom_ = argb;
  Redraw();
  return gradientFrom_;
}

std::uint32_t UiLabel::GradientTo(std::uint32_t argb) {
  gradientTo_ = argb;
  Redraw();
  return gradientTo_;
}

int UiLabel::GradientMode(int mode) {
  gradientMode_ = mode;
  Redraw();
  return gradientMode_;
}

std::wstring UiLabel::FontFamily() const {
  return GetFontFamilyName(font_);
}

std::wstring UiLabel::FontFamily(const std::wstring& family) {
  Font(CreateFontByName(family, FontPixels(font_), FontStyleOf(font_)));
  return FontFamily();
}

int UiLabel::FontStyle() const {
  return FontStyleOf(font_);
}

int UiLabel::FontStyle(int style) {
  Font(CreateFontByName(FontFamily(), FontPixels(font_), style));
  return FontStyle();
}

int UiLabel::FontSize() const {
  return Truncate(FontPixels(font_));
}

int UiLabel::FontSize(int pixels) {
  Font(CreateFontByName(FontFamily(), static_cast<float>(pixels), FontStyleOf(font_)));
  return FontSize();
}

Gdiplus::StringTrimming UiLabel::Trimming() const {
  Gdiplus::StringTrimming value = Gdiplus::StringTrimmingNone;
  if (stringFormat_ != nullptr) gdip::GdipGetStringFormatTrimming(stringFormat_, &value);
  return value;
}

Gdiplus::StringTrimming UiLabel::Trimming(Gdiplus::StringTrimming trimming) {
  if (stringFormat_ != nullptr) gdip::GdipSetStringFormatTrimming(stringFormat_, trimming);
  Redraw();
  return Trimming();
}

int UiLabel::FormatFlags() const {
  INT value = 0;
  if (stringFormat_ != nullptr) gdip::GdipGetStringFormatFlags(stringFormat_, &value);
  return value;
}

int UiLabel::FormatFlags(int flags) {
  if (stringFormat_ != nullptr) gdip::GdipSetStringFormatFlags(stringFormat_, flags);
  Redraw();
  return FormatFlags();
}

Gdiplus::GpFont* UiLabel::Font(Gdiplus::GpFont* font) {
  if (font != font_) {
    ReleaseFont();
    font_ = font;
  }
  Measure();
  Redraw();
  return font_;
}

Gdiplus::GpStringFormat* UiLabel::StringFormat(Gdiplus::GpStringFormat* format) {
  if (format != stringFormat_) {
    DeleteStringFormat(stringFormat_);
    stringFormat_ = format;
  }
  Measure();
  Redraw();
  return stringFormat_;
}

Gdiplus::StringAlignment UiLabel::Align() const {
  Gdiplus::StringAlignment value = Gdiplus::StringAlignmentNear;
  if (stringFormat_ != nullptr) gdip::GdipGetStringFormatAlign(stringFormat_, &value);
  return value;
}

Gdiplus::StringAlignment UiLabel::Align(Gdiplus::StringAlignment align) {
  if (stringFormat_ != nullptr) gdip::GdipSetStringFormatAlign(stringFormat_, align);
  Redraw();
  return Align();
}

bool UiLabel::WordWrap(bool value) {
  wordWrap_ = value;
  if (stringFormat_ != nullptr)
    gdip::GdipSetStringFormatFlags(stringFormat_, value ? kFormatWordWrapFlags : kFormatNoWrap);
  Redraw();
  return wordWrap_;
}

int UiLabel::VerticalAlign(int value) {
  verticalAlign_ = value;
  Redraw();
  return verticalAlign_;
}

int UiLabel::Effect(int effect) {
  effect_ = effect;
  Redraw();
  return effect_;
}

int UiLabel::Border(int border) {
  border_ = border;
  Redraw();
  return border_;
}

bool UiLabel::AutoTextColour(bool value) {
  autoTextColour_ = value;
  Redraw();
  return autoTextColour_;
}

void UiLabel::ReleaseFont() {
  ReleaseControlFont(font_);
  font_ = nullptr;
}

void UiLabel::AdjustTextRect(RectF&) {}

int UiLabel::PreMessage(UINT, WPARAM, LPARAM) {
  return kNotHandled;
}

void UiLabel::Created() {}

void UiLabel::Paint() {
  if (animateText_) UiElement::AnimationFrames(textAnimationFrames_, textAnimationInterval_);
  PaintPass pass(this);
  if (!pass) return;
  PaintContext& context = pass.Context();
  Gdiplus::GpGraphics* g = context.graphics;
  const RectF paint = context.rect;

  if (border_ != 0) DrawBorder(g, paint, border_);
  if (gradientMode_ != -1) {
    FillGradientRect(g, paint, gradientFrom_, gradientTo_,
                     static_cast<Gdiplus::LinearGradientMode>(gradientMode_));
  }
  if (text_.empty()) return;

  const RectF inset{paint.x + 2, paint.y + 2, paint.width - 4, paint.height - 4};
  SetClipRect(g, inset, Gdiplus::CombineModeReplace);
  const std::uint32_t colour = TextColourFor(autoTextColour_, textColour_, GetHostHwnd(), Rect());
  float fontHeight = 0;
  gdip::GdipGetFontHeight(font_, g, &fontHeight);
  RectF textRect = LabelTextRect(paint, wordWrap_, verticalAlign_, textHeight_, fontHeight);
  AdjustTextRect(textRect);
  DrawTextWithEffect(g, textRect, text_, font_, colour, stringFormat_, effect_, effectColour_);
  gdip::GdipResetClip(g);
  if (context.host->Focused() == this) DrawBorder(g, paint, 4);
}

}  // namespace uikit
