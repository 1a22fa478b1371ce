/*
 * Keeps one current font and one string format for a control's text. A changed family, style or
 * size is never edited in place: the current values are read from the held font, a new font is
 * built from them, and Font swaps it in. Format calls pass straight to the held format object.
 */
#include "uikit/controls/ui_text_style.h"

#include "uikit/core/portable/kit_math.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

void UiTextStyle::UseCreateFont(const std::optional<std::wstring>& family, std::optional<int> size,
                                std::optional<int> style) {
  if (!family && !size && !style) {
    Font(DefaultFont());
    return;
  }
  // Unlike the later setters, this goes to Font directly, so a null result leaves no font at all.
  Font(CreateFontByName(family.value_or(GetFontFamilyName(DefaultFont())),
                        static_cast<float>(size.value_or(kDefaultFontPixels)),
                        style.value_or(Gdiplus::FontStyleRegular)));
}

bool UiTextStyle::CreateFormat(int flags, Gdiplus::StringAlignment align,
                               Gdiplus::StringTrimming trimming, Gdiplus::HotkeyPrefix prefix) {
  // On failure the three settings below are not applied.
  if (!format_.Create(flags)) return false;
  format_.Align(align);
  format_.Trimming(trimming);
  format_.HotkeyPrefix(prefix);
  return true;
}

void UiTextStyle::Font(Gdiplus::GpFont* font) {
  // Setting the held font again must stop here: the release below would delete the handle about to
  // be stored.
  if (font == font_) return;
  ReleaseFont();
  font_ = font;
  // DefaultFont stays out of ownedFont_, so a later release cannot delete it.
  if (font != nullptr && font != DefaultFont()) ownedFont_.reset(font);
}

void UiTextStyle::ReplaceFont(Gdiplus::GpFont* font) {
  if (font != nullptr) Font(font);
}

std::wstring UiTextStyle::FontFamily() const {
  return GetFontFamilyName(font_);
}

void UiTextStyle::FontFamily(const std::wstring& family) {
  // All arguments are read from the old font before ReplaceFont can release it.
  ReplaceFont(CreateFontByName(family, FontPixels(), FontStyle()));
}

int UiTextStyle::FontStyle() const {
  INT style = Gdiplus::FontStyleRegular;
  if (font_ != nullptr) gdip::GdipGetFontStyle(font_, &style);
  return style;
}

void UiTextStyle::FontStyle(int style) {
  ReplaceFont(CreateFontByName(FontFamily(), FontPixels(), style));
}

float UiTextStyle::FontPixels() const {
  float size = 0;
  if (font_ != nullptr) gdip::GdipGetFontSize(font_, &size);
  return size;
}

int UiTextStyle::FontSize() const {
  // The fraction is dropped: a 13.5 pixel font reads as 13.
  return Truncate(FontPixels());
}

void UiTextStyle::FontSize(int pixels) {
  ReplaceFont(CreateFontByName(FontFamily(), static_cast<float>(pixels), FontStyle()));
}

float UiTextStyle::FontHeight(Gdiplus::GpGraphics* graphics) const {
  float height = 0;
  if (font_ != nullptr) gdip::GdipGetFontHeight(font_, graphics, &height);
  return height;
}

void UiTextStyle::ReleaseFont() {
  ownedFont_.reset();
  // font_ may alias the font just deleted, so it is cleared too.
  font_ = nullptr;
}

void UiTextStyle::StringFormat(Gdiplus::GpStringFormat* format) {
  format_.Adopt(format);
}

void UiTextStyle::ReleaseStringFormat() {
  format_.Delete();
}

}  // namespace uikit
