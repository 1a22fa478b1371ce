// A deterministic LineMeasurer for the native tests: every byte of a display form is 7.25 pixels
// wide (a tab 8), a row is 14.6 high, lines wrap at a bounded width, and a line holding byte 0x01
// fails to measure. It counts its calls.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "uikit/text/portable/line_measurer.h"

namespace texttest {

class TestMeasurer : public uikit::LineMeasurer {
 public:
  static constexpr float kByteWidth = 7.25f;
  static constexpr float kTabWidth = 8.0f;
  static constexpr float kRowHeight = 14.6f;
  static constexpr float kReferenceWidth = 12.5f;

  explicit TestMeasurer(std::string settings = "test font") : settings_(std::move(settings)) {}

  std::optional<uikit::RectF> MeasureReference(const uikit::RectF& m) override {
    ++referenceCalls;
    return uikit::RectF{m.x, m.y, kReferenceWidth, kRowHeight};
  }
  std::optional<uikit::RectF> MeasureLine(const std::string& display,
                                          const uikit::RectF& m) override {
    ++lineCalls;
    if (display.find('\x01') != std::string::npos) return std::nullopt;
    float width = 0;
    for (char c : display) width += c == '\t' ? kTabWidth : kByteWidth;
    float height = kRowHeight;
    if (m.width > 0 && width > m.width) {
      const float rows = std::ceil(width / m.width);
      height = rows * kRowHeight;
      width = m.width;
    }
    return uikit::RectF{m.x, m.y, width, height};
  }
  std::string Settings() const override { return settings_; }

  int referenceCalls = 0;
  int lineCalls = 0;

 private:
  std::string settings_;
};

}  // namespace texttest
