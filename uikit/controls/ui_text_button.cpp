/*
 * Runs a push button as a small state machine: ElementProc turns mouse, focus and lifetime events
 * into a stored state, and Paint draws that state. Painting goes from background to image, caption
 * and focus rectangle, with hooks able to replace the background or move the content. The text
 * style holds the font and string format, which are made before the element and released on its
 * destroy event. Most setters store a value, request a redraw and return the current value.
 */
#include "uikit/controls/ui_text_button.h"

#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/portable/text_control_layout.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace uikit {

namespace {

// The skin's fill and borders are rounded this much; the clip of a rounded button a little more,
// so the outline's anti-aliased corners stay whole.
constexpr int kSkinCorner = 3;
constexpr int kSkinClipCorner = 4;

UiWindow* HostOf(const UiParent& parent) {
  if (parent.element != nullptr) return parent.element->Host();
  return ElementOfWindow(parent.hwnd);
}

RectF Inset(const RectF& r, float by) {
  // Takes the margin off both sides: 100 x 30 inset by 1 becomes 98 x 28, moved by 1 each way.
  return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

}  // namespace

UiTextButton::UiTextButton() = default;

UiTextButton::~UiTextButton() {
  // Destroy while this class's handlers still run; the style releases what is left.
  Destroy();
}

UiTextButton* UiTextButton::Create(UiParent parent, int x, int y, int width, int height,
                                   const std::string& text, const TextButtonOptions& options) {
  if (IsCreated()) return this;

  // HotkeyPrefixShow makes GDI+ underline the letter after an ampersand instead of drawing the
  // ampersand, matching the access key registered from the same text.
  style_.CreateFormat(kFormatNoWrap, Gdiplus::StringAlignmentNear, Gdiplus::StringTrimmingNone,
                      Gdiplus::HotkeyPrefixShow);
  style_.UseCreateFont(options.fontFamily, options.fontSize, options.fontStyle);

  textColour_ = options.textColour.value_or(kDefaultTextColour);
  effect_ = options.effect.value_or(0);
  effectColour_ = options.effectColour.value_or(0);
  // A given false wins over the host's setting; only a missing value consults the host, and no
  // host means square.
  if (options.rounded) {
    rounded_ = *options.rounded;
  } else {
    UiWindow* host = HostOf(parent);
    rounded_ = host != nullptr && host->CornerMode() != 0;
  }
  // Set before the element is created, because the create event registers the access key from this
  // text.
  text_ = WideFromAnsi(text);

  const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
  if (UiElement::Create(parent, rect, kKindTextButton, options.visible, true, {},
                        kTextButtonInterval, 0) == nullptr) {
    // Not created: nothing will send destroy, so give back what was made for it.
    style_.ReleaseStringFormat();
    style_.ReleaseFont();
    text_.clear();
    return nullptr;
  }
  return this;
}

int UiTextButton::ElementProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int pre = PreMessage(message, wParam, lParam);
  // An answer other than kNotHandled ends the handling here, so an override that swallows the
  // destroy event also skips the release of font and format.
  if (pre != kNotHandled) return pre;
  switch (message) {
    case kEventCreate:
      RegisterAccessKey();
      break;
    case kEventDestroy:
      style_.ReleaseStringFormat();
      style_.ReleaseFont();
      break;
    case kEventPaint:
      Paint();
      break;
    case WM_LBUTTONDOWN:
      // Without a tab stop the button shows no pressed or hover change for clicks.
      if (TabStop()) Paint(kStatePressed);
      break;
    case WM_LBUTTONUP:
      if (TabStop()) Paint(kStateHover);
      break;
    case kEventSetFocus:
      Paint(kStateFocused);
      break;
    case kEventKillFocus:
    // Losing the pointer also returns a focused button to the normal state; its focus rectangle
    // remains, since Paint asks the host about focus rather than reading the state.
    case kEventMouseLeave:
      UiElement::AnimationFrames(kTextButtonFrames);
      Paint(kStateNormal);
      break;
    case kEventMouseEnter:
      UiElement::AnimationFrames(kTextButtonFrames);
      Paint(kStateHover);
      break;
    case kEventBackgroundChanged:
      // Derived controls with a different kind do not repaint here.
      if (Kind() == kKindTextButton) Paint();
      break;
    case kEventAnimationDone:
      // Clears the frame count set on entering or leaving, so later paints do not inherit it.
      UiElement::AnimationFrames(0);
      break;
    default:
      break;
  }
  return kNotHandled;
}

std::string UiTextButton::Text() const {
  return AnsiFromWide(text_);
}

std::string UiTextButton::Text(const std::string& text) {
  // The result is converted back from UTF-16, so characters outside the code page may not come
  // back as given.
  TextBytes(WideFromAnsi(text));
  return Text();
}

std::wstring UiTextButton::TextBytes(const std::wstring& text) {
  // Unchanged text costs neither a new key registration nor a redraw.
  if (text != text_) {
    text_ = text;
    RegisterAccessKey();
    Redraw();
  }
  return text_;
}

void UiTextButton::RegisterAccessKey() {
  // Before creation there is no host to tell; the create event registers the key later.
  if (GetHostHwnd() == nullptr) return;
  SendMessageW(GetHostHwnd(), kHostAccessKey, reinterpret_cast<WPARAM>(this),
               AccessKeyCode(AnsiFromWide(text_)));
}

std::uint32_t UiTextButton::TextColour(std::uint32_t argb) {
  textColour_ = argb;
  Redraw();
  return textColour_;
}

int UiTextButton::Effect(int effect) {
  effect_ = effect;
  Redraw();
  return effect_;
}

std::wstring UiTextButton::FontFamily(const std::wstring& family) {
  style_.FontFamily(family);
  Redraw();
  return FontFamily();
}

int UiTextButton::FontStyle(int style) {
  style_.FontStyle(style);
  Redraw();
  return FontStyle();
}

int UiTextButton::FontSize(int pixels) {
  style_.FontSize(pixels);
  // The result is read back from the style, so it is the size in effect rather than the argument.
  Redraw();
  return FontSize();
}

Gdiplus::GpFont* UiTextButton::Font(Gdiplus::GpFont* font) {
  style_.Font(font);
  Redraw();
  return Font();
}

Gdiplus::GpStringFormat* UiTextButton::StringFormat(Gdiplus::GpStringFormat* format) {
  style_.StringFormat(format);
  Redraw();
  return StringFormat();
}

std::uint32_t UiTextButton::EffectColour(std::uint32_t argb) {
  effectColour_ = argb;
  Redraw();
  return effectColour_;
}

bool UiTextButton::Rounded(bool value) {
  rounded_ = value;
  Redraw();
  return rounded_;
}

bool UiTextButton::AutoTextColour(bool value) {
  autoTextColour_ = value;
  Redraw();
  return autoTextColour_;
}

std::vector<std::uint8_t> UiTextButton::Image(const std::vector<std::uint8_t>& bytes) {
  // An empty vector removes the image: Paint then loads nothing and lays out the caption alone.
  image_ = bytes;
  Redraw();
  return image_;
}

int UiTextButton::ImageLayout(int layout) {
  imageLayout_ = layout;
  Redraw();
  return imageLayout_;
}

int UiTextButton::ImageOffsetX(int value) {
  imageOffsetX_ = value;
  Redraw();
  return imageOffsetX_;
}

int UiTextButton::ImageOffsetY(int value) {
  imageOffsetY_ = value;
  Redraw();
  return imageOffsetY_;
}

int UiTextButton::ImageGap(int value) {
  imageGap_ = value;
  Redraw();
  return imageGap_;
}

int UiTextButton::PaintBackground(PaintContext&, int) {
  return 0;
}

int UiTextButton::AdjustLayout(PaintContext&, int, RectF&, RectF&) {
  return 0;
}

int UiTextButton::PreMessage(UINT, WPARAM, LPARAM) {
  return kNotHandled;
}

std::uint32_t UiTextButton::CaptionColour() const {
  return TextColourFor(autoTextColour_, textColour_, GetHostHwnd(), Rect());
}

void UiTextButton::DrawDefaultSkin(PaintContext& context, int state) {
  Gdiplus::GpGraphics* g = context.graphics;
  const RectF& paint = context.rect;
  const SkinColours skin = DefaultSkinColours(state);
  const auto& a = skin.alpha;
  RectF d = paint;
  // Leaves the last pixel row for the bottom line: with y 10 and height 30 the body covers rows 10
  // to 38 and the line lies on 39.
  d.height -= 1;
  if (rounded_) {
    PathPtr clip = MakeRoundRectPath(paint, kSkinClipCorner);
    SetClipPath(g, clip.get(), Gdiplus::CombineModeReplace);
  }
  FillRoundRect(g, d, kSkinCorner, ArgbFromRgb(skin.fill, a[0]));
  const std::uint32_t windowColour = context.host->SkinColour();
  // Tints the fill with the window's skin colour, fading from one alpha at the top to another at
  // the bottom, so the skin follows the host.
  FillGradientRect(g, d, ArgbFromRgb(windowColour, a[1]), ArgbFromRgb(windowColour, a[2]),
                   Gdiplus::LinearGradientModeVertical);
  const std::uint32_t outer = ArgbFromRgb(skin.outer, a[3]);
  const std::uint32_t inner = ArgbFromRgb(skin.inner, a[4]);
  if (rounded_) {
    // The clip served the fills only; the borders follow the rounded shape themselves and must not
    // be trimmed by it.
    gdip::GdipResetClip(g);
    DrawRoundRectBorder(g, d, kSkinCorner, outer, Gdiplus::DashStyleSolid);
    DrawRoundRectBorder(g, Inset(d, 1), kSkinCorner, inner, Gdiplus::DashStyleSolid);
  } else {
    DrawColourBorder(g, d, outer);
    DrawColourBorder(g, Inset(d, 1), inner);
  }
  const float bottom = paint.y + paint.height - 1;
  // Stops short of both corners: at x 0 and width 100 it runs from 1 to 98.
  DrawLineArgb(g, ArgbFromRgb(skin.bottomLine, a[5]), paint.x + 1, bottom,
               paint.x + paint.width - 2, bottom);
}

void UiTextButton::Paint(std::optional<int> state, bool clear) {
  // Stored before the pass is tested, so a state change that cannot be painted now still shows at
  // the next paint.
  if (state) state_ = *state;
  PaintPass pass(this, std::nullopt, clear);
  if (!pass) return;
  PaintContext& context = pass.Context();
  Gdiplus::GpGraphics* g = context.graphics;
  const RectF paint = context.rect;

  if (PaintBackground(context, state_) == 0) DrawDefaultSkin(context, state_);

  const RectF layout = Inset(paint, 1);
  // Replaces any clip left by the background step and keeps image and caption off the outermost
  // pixel.
  SetClipRect(g, layout, Gdiplus::CombineModeReplace);

  GdipImagePtr image;
  // The bytes are decoded on each paint. If that yields no image, the layout receives null and
  // only the caption is drawn.
  if (!image_.empty()) image = LoadImageFromMemory(image_);

  // The caption is placed by the box its own format lays it out in, padding included, so the
  // text rect holds the whole caption: a rect of the glyphs' width alone loses the last character
  // where GDI+ drops what does not fit instead of clipping it.
  const RectF box = MeasureTextBox(g, text_, Font(), StringFormat(), layout);
  RectF textRect, imageRect;
  LayoutImageAndText(image.get(), imageLayout_, paint, box.width, box.height, imageOffsetX_,
                     imageOffsetY_, imageGap_, textRect, imageRect);
  // Image and caption move together by one pixel to look pushed in. This comes before
  // AdjustLayout, so an override receives the shifted rects and has the last word.
  if (state_ == kStatePressed) {
    textRect.x += 1;
    textRect.y += 1;
    imageRect.x += 1;
    imageRect.y += 1;
  }
  const int noFocusRect = AdjustLayout(context, state_, textRect, imageRect);

  if (image) DrawImageStretched(g, image.get(), imageRect);
  image.reset();

  if (!text_.empty()) {
    DrawTextWithEffect(g, textRect, text_, Font(), CaptionColour(), StringFormat(), effect_,
                       effectColour_);
  }
  // The focus rectangle is placed from the full paint rect, so the content clip is lifted first.
  gdip::GdipResetClip(g);

  if (noFocusRect == 0 && context.host->Focused() == this)
    DrawBorder(g, TextButtonFocusRect(paint), BorderStyle::Dashed);
}

}  // namespace uikit
