/*
 * Gives the text controls their fonts, string format clean-up and text colour. MakeControlFont may
 * hand out the shared DefaultFont or a font of the caller's own, so its result goes back through
 * ReleaseControlFont, which tells the two apart by comparing handles.
 */
#include "uikit/controls/text_support.h"

#include "uikit/controls/draw_helpers.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

namespace {
constexpr int kDefaultFontSize = 12;
}

Gdiplus::GpFont* MakeControlFont(const std::optional<std::wstring>& family, std::optional<int> size,
                                 std::optional<int> style) {
  if (!family && !size && !style) return DefaultFont();
  return CreateFontByName(family.value_or(GetFontFamilyName(DefaultFont())),
                          static_cast<float>(size.value_or(kDefaultFontSize)), style.value_or(0));
}

// The size stays 0 for a null font.
float FontPixels(Gdiplus::GpFont* font) {
  float size = 0;
  if (font != nullptr) gdip::GdipGetFontSize(font, &size);
  return size;
}

int FontStyleOf(Gdiplus::GpFont* font) {
  INT style = 0;
  if (font != nullptr) gdip::GdipGetFontStyle(font, &style);
  return style;
}

void ReleaseControlFont(Gdiplus::GpFont* font) {
  if (font != nullptr && font != DefaultFont()) gdip::GdipDeleteFont(font);
}

// Takes the handle by reference and nulls it, so a second call does nothing.
void DeleteStringFormat(Gdiplus::GpStringFormat*& format) {
  if (format != nullptr) gdip::GdipDeleteStringFormat(format);
  format = nullptr;
}

std::uint32_t TextColourFor(bool automatic, std::uint32_t textColour, HWND host,
                            const RectF& rect) {
  if (!automatic) return textColour;
  constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
  // Only the top byte of textColour survives here: 0x80123456 over a dark background gives white
  // with alpha 128.
  return ArgbFromRgb(IsBackgroundDark(host, rect) ? kWhite : kBlack,
                     static_cast<int>(textColour >> 24));
}

}  // namespace uikit
