/*
 * Keeps a string with its font, format and colours, and paints it as a UI element. Measure stores
 * the text's size, which Paint needs to place the text vertically, so a change of text or font
 * measures first and repaints after. ElementProc offers each message to the PreMessage hook before
 * acting on it. An animated text change is only noted by TextBytes; Paint passes its frames and
 * interval to the element, and the animation-done event clears them.
 */
#include "uikit/controls/ui_label.h"

#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/portable/text_control_layout.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace uikit {

UiLabel::UiLabel() = default;

UiLabel::~UiLabel() {
  // Overrides of derived classes are already out of reach here, so a derived class that handles
  // the destroy event itself has to call Destroy in its own destructor.
  Destroy();
}

UiLabel* UiLabel::Create(UiParent parent, int x, int y, int width, int height,
                         const std::string& text, const LabelOptions& options) {
  // A second call on a live label changes nothing and ignores its arguments.
  if (IsCreated()) return this;
  // The font and format come before the element, because the create event measures with them and
  // Measure gives up without a font.
  style_.UseCreateFont(options.fontFamily, options.fontSize, options.fontStyle);
  style_.CreateFormat(kFormatNoWrap, options.align, options.trimming, Gdiplus::HotkeyPrefixNone);
  // Replaces the no-wrap flags just given to CreateFormat.
  if (options.wordWrap) style_.Format().Flags(kFormatWordWrapFlags);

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
    // Gives back what was set up above, since the label has no element to go with it.
    style_.ReleaseStringFormat();
    style_.ReleaseFont();
    text_.clear();
    return nullptr;
  }
  return this;
}

int UiLabel::ElementProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int pre = PreMessage(message, wParam, lParam);
  // A handled message stops here. An override that claims kEventDestroy would also skip the
  // release of the font and format below, so it should return kNotHandled for it.
  if (pre != kNotHandled) return pre;
  switch (message) {
    case kEventCreate:
      // Measured first, so that a Created override can already read TextWidth and TextHeight.
      Measure();
      Created();
      break;
    case kEventDestroy:
      text_.clear();
      effectColour_ = 0;
      style_.ReleaseFont();
      style_.ReleaseStringFormat();
      break;
    case kEventPaint:
      Paint();
      break;
    case kEventSetFocus:
    case kEventKillFocus:
      // Focus shows only as a dashed border, so a label outside the tab order has nothing to
      // repaint.
      if (TabStop()) Paint();
      break;
    case kEventResized:
      // A single line is measured against the label's width, so a new size makes the stored
      // measurements stale.
      Measure();
      break;
    case kEventBackgroundChanged:
      // Only an automatic text colour depends on what lies behind the label.
      if (autoTextColour_) Paint();
      break;
    case kEventAnimationDone:
      // While this flag is set each Paint asks for the transition again, so it is cleared once the
      // animation has run.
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
  // Without a graphics or a font the previous measurements stay as they are.
  if (g == nullptr || Font() == nullptr) return;
  // A 0 extent is unbounded. One line is measured as wide as the label but without a height
  // bound: a bound of the font's height can be shorter than the line GDI+ lays out (the height
  // is rounded up), and then nothing fits and the text measures 0 high.
  RectF layout{0, 0, 0, 0};
  if (!wordWrap_) {
    const RectF r = Rect();
    layout = {r.x, r.y, r.width, 0};
  }
  const RectF box = MeasureTextBox(g, text_, Font(), StringFormat(), layout);
  // Half a pixel goes up: 12.5 becomes 13, while 12.4 becomes 12.
  textWidth_ = RoundHalfUp(box.width);
  textHeight_ = RoundHalfUp(box.height);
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
    // An unchanged text without animation costs neither a measurement nor a repaint.
    if (text == text_) return text_;
  }
  text_ = text;
  // Has to come before Redraw, as Paint aligns the text by the height stored here.
  Measure();
  Redraw();
  return text_;
}

// Colours do not affect the text's size, so this and the other colour setters repaint without
// measuring. They repaint even when the value is the same as before.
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

// Like the style and size setters below, measures before repainting because the font decides the
// text's height. The return value is read back from the style, not echoed from the argument.
std::wstring UiLabel::FontFamily(const std::wstring& family) {
  style_.FontFamily(family);
  Measure();
  Redraw();
  return FontFamily();
}

int UiLabel::FontStyle(int style) {
  style_.FontStyle(style);
  Measure();
  Redraw();
  return FontStyle();
}

int UiLabel::FontSize(int pixels) {
  style_.FontSize(pixels);
  Measure();
  Redraw();
  return FontSize();
}

Gdiplus::StringTrimming UiLabel::Trimming() const {
  return style_.Format().Trimming();
}

Gdiplus::StringTrimming UiLabel::Trimming(Gdiplus::StringTrimming trimming) {
  style_.Format().Trimming(trimming);
  Redraw();
  return Trimming();
}

int UiLabel::FormatFlags() const {
  return style_.Format().Flags();
}

int UiLabel::FormatFlags(int flags) {
  style_.Format().Flags(flags);
  Redraw();
  return FormatFlags();
}

// The label owns the font from here on, so the caller must not delete it.
Gdiplus::GpFont* UiLabel::Font(Gdiplus::GpFont* font) {
  style_.Font(font);
  Measure();
  Redraw();
  return Font();
}

Gdiplus::GpStringFormat* UiLabel::StringFormat(Gdiplus::GpStringFormat* format) {
  style_.StringFormat(format);
  Measure();
  Redraw();
  return StringFormat();
}

Gdiplus::StringAlignment UiLabel::Align() const {
  return style_.Format().Align();
}

Gdiplus::StringAlignment UiLabel::Align(Gdiplus::StringAlignment align) {
  style_.Format().Align(align);
  Redraw();
  return Align();
}

bool UiLabel::WordWrap(bool value) {
  wordWrap_ = value;
  // Sets the flags as a whole, so any set earlier through FormatFlags are replaced.
  style_.Format().Flags(value ? kFormatWordWrapFlags : kFormatNoWrap);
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

BorderSetting UiLabel::Border(const BorderSetting& border) {
  border_ = border;
  Redraw();
  return border_;
}

bool UiLabel::AutoTextColour(bool value) {
  autoTextColour_ = value;
  Redraw();
  return autoTextColour_;
}

// Does nothing by default; an override can shift or shrink the rectangle in place after the
// alignment has been applied.
void UiLabel::AdjustTextRect(RectF&) {}

// The default claims no message, so ElementProc goes on to its own handling.
int UiLabel::PreMessage(UINT, WPARAM, LPARAM) {
  return kNotHandled;
}

void UiLabel::Created() {}

void UiLabel::Paint() {
  // Comes before the pass is opened, so that this paint is the one shown with the transition.
  if (animateText_) UiElement::AnimationFrames(textAnimationFrames_, textAnimationInterval_);
  PaintPass pass(this);
  if (!pass) return;
  PaintContext& context = pass.Context();
  Gdiplus::GpGraphics* g = context.graphics;
  const RectF paint = context.rect;

  DrawElementBorder(g, paint, border_);
  if (gradientMode_ != kNoBackground) {
    FillGradientRect(g, paint, gradientFrom_, gradientTo_,
                     static_cast<Gdiplus::LinearGradientMode>(gradientMode_));
  }
  if (text_.empty()) return;

  // Keeps long text and its effect inside the text area.
  SetClipRect(g, LabelTextArea(paint), Gdiplus::CombineModeReplace);
  const std::uint32_t colour = TextColourFor(autoTextColour_, textColour_, GetHostHwnd(), Rect());
  // Uses the height from the last Measure, not a fresh one, so whatever changes that height must
  // measure before it repaints.
  RectF textRect =
      LabelTextRect(paint, wordWrap_, verticalAlign_, textHeight_, style_.FontHeight(g));
  AdjustTextRect(textRect);
  DrawTextWithEffect(g, textRect, text_, Font(), colour, StringFormat(), effect_, effectColour_);
  // The focus border runs along the label's full rectangle, so the text clip has to be lifted
  // before it is drawn.
  gdip::GdipResetClip(g);
  if (context.host->Focused() == this) DrawBorder(g, paint, BorderStyle::Dashed);
}

}  // namespace uikit
