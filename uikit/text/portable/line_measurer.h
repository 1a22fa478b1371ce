// How UiTextBuffer::Layout measures: the Windows kit answers with GDI+ (GdipMeasureString), the
// native tests with a deterministic stand-in.
#pragma once

#include <cstring>
#include <optional>
#include <string>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

class LineMeasurer {
 public:
  virtual ~LineMeasurer() = default;
  // Bounds of the reference character "泆" laid out in `m`; nullopt when measuring fails.
  virtual std::optional<RectF> MeasureReference(const RectF& m) = 0;
  // Bounds of a line's display form (8-bit text) laid out in `m`; nullopt when measuring fails.
  virtual std::optional<RectF> MeasureLine(const std::string& display, const RectF& m) = 0;
  // Everything besides the text and `m` that the answers depend on (font, format, surface), as
  // bytes: two measurers with equal settings give equal answers, so earlier answers can be reused.
  virtual std::string Settings() const = 0;
};

// Appends the bytes of a plain value to a settings key.
template <typename T>
void AppendSetting(std::string& key, const T& value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  key.append(raw, sizeof(T));
}

}  // namespace uikit
