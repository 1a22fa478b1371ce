// A real, shown host window for the control tests of this folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "tests/text_controls/test_support.h"
#include "uikit/core/ui_window.h"

namespace view_controls_test {

class Host {
 public:
  // Caption flags 0 (none) unless given; nullopt asks for the default set. Not shown: elements
  // paint and compose the same, and Wine takes about 2 s to hide or destroy a shown window.
  explicit Host(int width = 320, int height = 200, std::optional<int> flags = 0,
                DWORD style = uikit::kDefaultHostStyle) {
    controls_test::EnsureKit();
    hwnd_ = uikit::CreateHostWindow(nullptr, L"控件测试窗口", 30, 30, SIZE{width, height},
                                    std::nullopt, style, 0, false);
    uikit::AttachOptions options;
    options.skinColour = 0xDC885E;
    options.captionFlags = flags;
    attached_ = window_.Attach(hwnd_, options);
    controls_test::Pump(10);
  }
  ~Host() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    controls_test::Pump(5);
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  HWND hwnd() const { return hwnd_; }
  uikit::UiWindow& window() { return window_; }
  bool attached() const { return attached_; }

 private:
  HWND hwnd_ = nullptr;
  uikit::UiWindow window_;
  bool attached_ = false;
};

}  // namespace view_controls_test
