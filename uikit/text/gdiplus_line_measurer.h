// The text buffer's measurer on GDI+: GdipMeasureString of a line's display form (converted to
// UTF-16) with the edit box's font and string format on its surface graphics.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <optional>
#include <string>

#include "uikit/text/portable/line_measurer.h"

namespace uikit {

// "泆": its bounds give the buffer's line height and character width.
inline constexpr wchar_t kReferenceCharacterWide[] = L"\u6CC6";

class GdiplusLineMeasurer : public LineMeasurer {
 public:
  GdiplusLineMeasurer(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font,
                      Gdiplus::GpStringFormat* format)
      : graphics_(graphics), font_(font), format_(format) {}

  std::optional<RectF> MeasureReference(const RectF& m) override;
  std::optional<RectF> MeasureLine(const std::string& display, const RectF& m) override;
  // The graphics, font and format, the font's size and style, the format's flags and the text
  // rendering hint.
  std::string Settings() const override;

  // Bounds of a UTF-16 text laid out in m; nullopt when GDI+ refuses.
  std::optional<RectF> Measure(const std::wstring& text, const RectF& m) const;

 private:
  Gdiplus::GpGraphics* graphics_;
  Gdiplus::GpFont* font_;
  Gdiplus::GpStringFormat* format_;
};

}  // namespace uikit
