/*
 * Measures text with GDI+ and describes the settings the result depends on. The reference
 * character and the buffer's lines go through the same Measure call, so their bounds are
 * comparable.
 */
#include "uikit/text/gdiplus_line_measurer.h"

#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace uikit {

std::optional<RectF> GdiplusLineMeasurer::Measure(const std::wstring& text, const RectF& m) const {
  // format_ may be null: GDI+ then lays the text out with its defaults.
  if (graphics_ == nullptr || font_ == nullptr) return std::nullopt;
  const Gdiplus::RectF layout{m.x, m.y, m.width, m.height};
  Gdiplus::RectF bounds{};
  // Length -1 means NUL-terminated, so measuring stops at an embedded NUL.
  if (gdip::GdipMeasureString(graphics_, text.c_str(), -1, font_, &layout, format_, &bounds,
                              nullptr, nullptr) != Gdiplus::Ok)
    return std::nullopt;
  return RectF{bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

std::optional<RectF> GdiplusLineMeasurer::MeasureReference(const RectF& m) {
  return Measure(kReferenceCharacterWide, m);
}

std::optional<RectF> GdiplusLineMeasurer::MeasureLine(const std::string& display, const RectF& m) {
  return Measure(WideFromAnsi(display), m);
}

// The pointers alone would miss a change made inside the same object, such as a new rendering
// hint, so the values are added as well. A null handle leaves its defaults in the key.
std::string GdiplusLineMeasurer::Settings() const {
  std::string key;
  AppendSetting(key, graphics_);
  AppendSetting(key, font_);
  AppendSetting(key, format_);
  float size = 0;
  INT style = 0, flags = 0;
  Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
  if (font_) {
    gdip::GdipGetFontSize(font_, &size);
    gdip::GdipGetFontStyle(font_, &style);
  }
  if (format_) gdip::GdipGetStringFormatFlags(format_, &flags);
  if (graphics_) gdip::GdipGetTextRenderingHint(graphics_, &hint);
  AppendSetting(key, size);
  AppendSetting(key, style);
  AppendSetting(key, flags);
  AppendSetting(key, hint);
  return key;
}

}  // namespace uikit
