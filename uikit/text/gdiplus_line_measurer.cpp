#include "uikit/text/gdiplus_line_measurer.h"

#include <cstring>

#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace uikit {

namespace {

template <typename T>
void AppendBytes(std::string& out, const T& value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  out.append(raw, sizeof(T));
}

}  // namespace

std::optional<RectF> GdiplusLineMeasurer::Measure(const std::wstring& text, const RectF& m) const {
  if (graphics_ == nullptr || font_ == nullptr) return std::nullopt;
  const Gdiplus::RectF layout{m.x, m.y, m.width, m.height};
  Gdiplus::RectF bounds{};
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

std::string GdiplusLineMeasurer::Settings() const {
  std::string key;
  AppendBytes(key, graphics_);
  AppendBytes(key, font_);
  AppendBytes(key, format_);
  float size = 0;
  INT style = 0, flags = 0;
  Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
  if (font_) {
    gdip::GdipGetFontSize(font_, &size);
    gdip::GdipGetFontStyle(font_, &style);
  }
  if (format_) gdip::GdipGetStringFormatFlags(format_, &flags);
  if (graphics_) gdip::GdipGetTextRenderingHint(graphics_, &hint);
  AppendBytes(key, size);
  AppendBytes(key, style);
  AppendBytes(key, flags);
  AppendBytes(key, hint);
  return key;
}

}  // namespace uikit
