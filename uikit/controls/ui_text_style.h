// UiTextStyle: the text settings that text buttons and labels share: the font, chosen by family,
// style and size or given as a handle, and the string format. It owns both; the kit's
// DefaultFont is used without being owned.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <optional>
#include <string>

#include "uikit/controls/ui_string_format.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

// String format flags of the text controls: one line, or wrapped lines that keep trailing spaces,
// show only whole lines and may draw outside the layout rect.
inline constexpr int kFormatNoWrap = Gdiplus::StringFormatFlagsNoWrap;
inline constexpr int kFormatWordWrapFlags =
    Gdiplus::StringFormatFlagsNoFontFallback | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
    Gdiplus::StringFormatFlagsLineLimit | Gdiplus::StringFormatFlagsNoClip;

class UiTextStyle {
 public:
  UiTextStyle() = default;
  UiTextStyle(const UiTextStyle&) = delete;
  UiTextStyle& operator=(const UiTextStyle&) = delete;

  // The font a control is created with: DefaultFont when none of family, size and style is
  // given; otherwise a new font whose missing values are DefaultFont's family, kDefaultFontPixels
  // and the regular style.
  void UseCreateFont(const std::optional<std::wstring>& family, std::optional<int> size,
                     std::optional<int> style);
  // Builds the string format (replacing any held); false when GDI+ refuses it.
  bool CreateFormat(int flags, Gdiplus::StringAlignment align, Gdiplus::StringTrimming trimming,
                    Gdiplus::HotkeyPrefix prefix);

  Gdiplus::GpFont* Font() const { return font_; }
  // Takes `font` over (DefaultFont stays the kit's) and releases the font held before.
  void Font(Gdiplus::GpFont* font);
  // A new font of the family (an unknown one falls back to DefaultFont's) in the current size
  // and style. The font stays as it is when no font can be made.
  std::wstring FontFamily() const;
  void FontFamily(const std::wstring& family);
  // GDI+ FontStyle bits; a new font of the same family and size.
  int FontStyle() const;
  void FontStyle(int style);
  // Whole pixels: set as given, read truncated.
  int FontSize() const;
  void FontSize(int pixels);
  // Height of a line in `graphics` (GdipGetFontHeight); 0 without a font.
  float FontHeight(Gdiplus::GpGraphics* graphics) const;
  // Deletes the font unless it is DefaultFont; no font afterwards.
  void ReleaseFont();

  Gdiplus::GpStringFormat* StringFormat() const { return format_.Handle(); }
  // Takes `format` over and deletes the one held before.
  void StringFormat(Gdiplus::GpStringFormat* format);
  // The format's own properties (alignment, trimming, hotkey prefix, flags).
  UiStringFormat& Format() { return format_; }
  const UiStringFormat& Format() const { return format_; }
  void ReleaseStringFormat();

 private:
  float FontPixels() const;
  void ReplaceFont(Gdiplus::GpFont* font);  // only when a font was made

  Gdiplus::GpFont* font_ = nullptr;  // DefaultFont, or ownedFont_
  FontPtr ownedFont_;
  UiStringFormat format_;
};

}  // namespace uikit
