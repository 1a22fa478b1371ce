// Text controls as they reach the display: one shown host window for the whole program (showing
// and hiding a window costs about 2 s under Wine without a window manager), read back from the
// screen. The window is made topmost so that other tests' windows cannot cover it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"
#include "uikit/controls/ui_check_box.h"
#include "uikit/controls/ui_label.h"
#include "uikit/controls/ui_text_button.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {
namespace {

using testsupport::CaptureWindow;
using testsupport::DarkExtent;
using testsupport::InkExtent;
using testsupport::KitHost;
using testsupport::Picture;
using testsupport::PumpFor;

constexpr SIZE kHostSize{460, 300};
constexpr POINT kHostAt{760, 440};
constexpr std::uint32_t kWhiteSkin = 0xFFFFFF;

// The shown host of the program, made at the first use and destroyed at the end.
KitHost*& ScreenHost() {
  static KitHost* host = nullptr;
  return host;
}

class ScreenEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete ScreenHost();
    ScreenHost() = nullptr;
  }
};

KitHost& Shown() {
  if (!ScreenHost()) {
    AttachOptions options;
    options.skinColour = kWhiteSkin;
    options.captionFlags = 0;
    ScreenHost() = new KitHost(options, kHostSize, kHostAt);
    ScreenHost()->window.Show(0);
    SetWindowPos(ScreenHost()->hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpFor(50);
  }
  return *ScreenHost();
}

// What the window shows now, after the host has presented everything pending.
Picture Screen() {
  KitHost& host = Shown();
  UpdateWindow(host.hwnd);
  PumpFor(30);
  return CaptureWindow(host.hwnd);
}

RECT Area(const UiElement& e, int inset = 0) {
  return {e.Left() + inset, e.Top() + inset, e.Left() + e.Width() - inset,
          e.Top() + e.Height() - inset};
}

// The ink of `text` drawn by itself with a control's font, format and colour over white, where
// no rect cuts it: what a whole caption looks like.
InkExtent ReferenceInk(const std::wstring& text, Gdiplus::GpFont* font,
                       Gdiplus::GpStringFormat* format, std::uint32_t argb) {
  testsupport::Surface s(480, 80);
  Gdiplus::GpGraphics* g = s.graphics.get();
  gdip::GdipGraphicsClear(g, 0xFFFFFFFF);
  gdip::GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias);
  gdip::GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
  Gdiplus::GpSolidFill* brush = nullptr;
  gdip::GdipCreateSolidFill(argb, &brush);
  BrushPtr owner(brush);
  const Gdiplus::RectF wide{10, 10, 460, 60};
  gdip::GdipDrawString(g, text.c_str(), -1, font, &wide, format, brush);
  const Picture p = testsupport::Capture(s.bitmap.get());
  return DarkExtent(p, {0, 0, p.width, p.height});
}

TEST(OnScreen, CaptionsOfTextButtonsAndCheckBoxesAreWhole) {
  KitHost& host = Shown();
  struct Case {
    const char* text;
    int width;
  } buttons[] = {{"确定(&O)", 80}, {"取消(&C)", 80}, {"浏览(&B)...", 90}, {"Install", 80}};
  std::vector<std::unique_ptr<UiTextButton>> made;
  int y = 20;
  for (const auto& c : buttons) {
    auto button = std::make_unique<UiTextButton>();
    ASSERT_NE(button->Create(host.hwnd, 20, y, c.width, 28, c.text), nullptr) << c.text;
    made.push_back(std::move(button));
    y += 40;
  }
  UiCheckBox box;
  ASSERT_NE(box.Create(host.hwnd, 200, 20, 130, 26, "添加桌面快捷方式"), nullptr);
  box.Checked(true);
  UiLabel status;
  LabelOptions large;
  large.fontSize = 16;
  ASSERT_NE(status.Create(host.hwnd, 200, 70, 220, 30, "正在开始安装...", large), nullptr);

  const Picture shot = Screen();
  // Kept in the build tree, to be looked at.
  wchar_t path[MAX_PATH] = {};
  GetFullPathNameW(L"text_controls_on_screen.png", MAX_PATH, path, nullptr);
  EXPECT_TRUE(testsupport::SavePng(shot, path));
  std::printf("screenshot: %ls\n", path);

  for (std::size_t i = 0; i < made.size(); ++i) {
    UiTextButton& b = *made[i];
    const InkExtent seen = DarkExtent(shot, Area(b, 2));
    const InkExtent whole = ReferenceInk(b.TextBytes(), b.Font(), b.StringFormat(), b.TextColour());
    ASSERT_FALSE(seen.Empty()) << buttons[i].text;
    EXPECT_NEAR(seen.Width(), whole.Width(), 1) << "caption cut: " << buttons[i].text;
  }
  // The check box's caption starts after its glyph box.
  RECT caption = Area(box);
  caption.left += 24;
  const InkExtent seen = DarkExtent(shot, caption);
  const InkExtent whole =
      ReferenceInk(box.TextBytes(), box.Font(), box.StringFormat(), box.TextColour());
  EXPECT_NEAR(seen.Width(), whole.Width(), 1) << "check box caption cut";
}

}  // namespace
}  // namespace uikit

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new uikit::ScreenEnvironment);
  return RUN_ALL_TESTS();
}
