// Text controls as they reach the display: one shown host window for the whole program (showing
// and hiding a window costs about 2 s under Wine without a window manager), read back from the
// screen once the host's frame has reached it. The window is made topmost so that other tests'
// windows cannot cover it, and the real X pointer is kept off it except where a test puts it on an
// element: the hover looks follow the real pointer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/linux_program.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"
#include "uikit/controls/ui_check_box.h"
#include "uikit/controls/ui_label.h"
#include "uikit/controls/ui_text_button.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {
namespace {

using testsupport::CaptureWindowWhen;
using testsupport::DarkExtent;
using testsupport::InkExtent;
using testsupport::KitHost;
using testsupport::Picture;
using testsupport::PumpFor;
using testsupport::PumpUntil;
using testsupport::ScreenCapture;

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

// Puts the real X pointer at a screen point and waits until Wine sees it there.
bool PointerTo(POINT at) {
  if (!testsupport::Xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)))
    return false;
  return PumpUntil(
      [&] {
        POINT p{};
        return GetCursorPos(&p) && p.x == at.x && p.y == at.y;
      },
      testsupport::kScreenWaitMs);
}

// Below and right of every test window on the display.
constexpr POINT kPointerAway{1279, 799};

KitHost& Shown() {
  if (!ScreenHost()) {
    EXPECT_TRUE(PointerTo(kPointerAway));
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

RECT Area(const UiElement& e, int inset = 0) {
  return {e.Left() + inset, e.Top() + inset, e.Left() + e.Width() - inset,
          e.Top() + e.Height() - inset};
}

// What the window shows once the host's frame has reached the screen over each of `elements`.
Picture Screen(const std::vector<const UiElement*>& elements) {
  std::vector<RECT> areas;
  for (const UiElement* e : elements) areas.push_back(Area(*e));
  const ScreenCapture shot = testsupport::CapturePresented(Shown().window, areas);
  EXPECT_TRUE(shot.seen) << "the host's frame did not reach the screen";
  return shot.picture;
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

  std::vector<const UiElement*> shown{&box, &status};
  for (const auto& b : made) shown.push_back(b.get());
  const Picture shot = Screen(shown);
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

TEST(OnScreen, LabelsAlignTheirTextAndTextButtonsCentreTheirCaptions) {
  KitHost& host = Shown();
  struct Case {
    Gdiplus::StringAlignment align;
    int y;
  } cases[] = {{Gdiplus::StringAlignmentNear, 20},
               {Gdiplus::StringAlignmentCenter, 50},
               {Gdiplus::StringAlignmentFar, 80}};
  std::vector<std::unique_ptr<UiLabel>> labels;
  for (const auto& c : cases) {
    auto label = std::make_unique<UiLabel>();
    LabelOptions options;
    options.align = c.align;
    ASSERT_NE(label->Create(host.hwnd, 20, c.y, 240, 24, "Align", options), nullptr);
    labels.push_back(std::move(label));
  }
  UiTextButton button;
  ASSERT_NE(button.Create(host.hwnd, 280, 20, 120, 30, "Centre"), nullptr);
  const Picture shot = Screen({labels[0].get(), labels[1].get(), labels[2].get(), &button});

  // The label's text area is 2 in from each side; the format keeps a small padding inside it.
  const InkExtent leftText = DarkExtent(shot, Area(*labels[0]));
  const InkExtent centre = DarkExtent(shot, Area(*labels[1]));
  const InkExtent rightText = DarkExtent(shot, Area(*labels[2]));
  ASSERT_FALSE(leftText.Empty() || centre.Empty() || rightText.Empty());
  EXPECT_GE(leftText.left, 20 + 2);
  EXPECT_LE(leftText.left, 20 + 2 + 4);
  EXPECT_NEAR(centre.CentreX(), 20 + 120, 2);
  EXPECT_LE(rightText.right, 20 + 240 - 2 - 1);
  EXPECT_GE(rightText.right, 20 + 240 - 2 - 1 - 4);
  EXPECT_EQ(leftText.Width(), rightText.Width());
  // The caption sits in the middle of the button, across and (within the line's own leading)
  // down.
  const InkExtent caption = DarkExtent(shot, Area(button, 2));
  ASSERT_FALSE(caption.Empty());
  EXPECT_NEAR(caption.CentreX(), 280 + 60, 1.5);
  EXPECT_NEAR(caption.CentreY(), 20 + 15, 3);
}

TEST(OnScreen, TextButtonsUnderlineTheAccessKeyLabelsShowTheAmpersand) {
  KitHost& host = Shown();
  UiTextButton keyed, plain;
  ASSERT_NE(keyed.Create(host.hwnd, 20, 20, 100, 30, "&Hold"), nullptr);
  ASSERT_NE(plain.Create(host.hwnd, 20, 60, 100, 30, "Hold"), nullptr);
  UiLabel keyedLabel, plainLabel;
  ASSERT_NE(keyedLabel.Create(host.hwnd, 160, 20, 120, 30, "&Hold"), nullptr);
  ASSERT_NE(plainLabel.Create(host.hwnd, 160, 60, 120, 30, "Hold"), nullptr);
  const Picture shot = Screen({&keyed, &plain, &keyedLabel, &plainLabel});

  // The button hides the ampersand and underlines the letter after it: the same width as the plain
  // caption, and ink below it under the first letter only.
  const InkExtent withKey = DarkExtent(shot, Area(keyed, 2));
  const InkExtent without = DarkExtent(shot, Area(plain, 2));
  ASSERT_FALSE(withKey.Empty() || without.Empty());
  EXPECT_NEAR(withKey.Width(), without.Width(), 1);
  EXPECT_GT(withKey.bottom - withKey.top, without.bottom - without.top) << "no underline";
  // The plain caption lies 40 lower: rows of the keyed one below its last row are the underline.
  const RECT below{withKey.left, without.bottom - 40 + 1, withKey.right + 1, withKey.bottom + 1};
  const InkExtent underline = DarkExtent(shot, below);
  ASSERT_FALSE(underline.Empty());
  EXPECT_LT(underline.right - withKey.left, withKey.Width() / 2) << "underline beyond the H";
  // The label takes no access key: the ampersand is drawn.
  const InkExtent labelWithKey = DarkExtent(shot, Area(keyedLabel));
  const InkExtent labelWithout = DarkExtent(shot, Area(plainLabel));
  EXPECT_GT(labelWithKey.Width(), labelWithout.Width() + 4) << "ampersand hidden";
  EXPECT_EQ(labelWithKey.Height(), labelWithout.Height()) << "label underlined";
}

TEST(OnScreen, ACheckBoxShowsItsNewGlyphAfterAClick) {
  KitHost& host = Shown();
  UiCheckBox box;
  ASSERT_NE(box.Create(host.hwnd, 40, 40, 130, 26, "添加桌面快捷方式"), nullptr);
  ASSERT_NE(UiCheckBox::GlyphStrip(), nullptr);
  const Picture strip = testsupport::Capture(UiCheckBox::GlyphStrip());
  // Pixels of the glyph box that differ from a column of the strip drawn over the white skin.
  auto mismatches = [&](const Picture& shot, int column) {
    int n = 0;
    for (int y = 0; y < kCheckGlyphSize; ++y)
      for (int x = 0; x < kCheckGlyphSize; ++x) {
        const std::uint32_t g = strip.at(column + x, y);
        const int a = testsupport::Alpha(g);
        const std::uint32_t s = shot.at(40 + 5 + x, 40 + 4 + y);
        const int r = (testsupport::Red(g) * a + 255 * (255 - a)) / 255;
        const int gr = (testsupport::Green(g) * a + 255 * (255 - a)) / 255;
        const int b = (testsupport::Blue(g) * a + 255 * (255 - a)) / 255;
        if (std::abs(testsupport::Red(s) - r) > 4 || std::abs(testsupport::Green(s) - gr) > 4 ||
            std::abs(testsupport::Blue(s) - b) > 4)
          ++n;
      }
    return n;
  };
  // The screen shows a frame late, and a look's transition takes several: wait for the picture.
  auto shows = [&](int column) {
    return CaptureWindowWhen(host.hwnd,
                             [&](const Picture& shot) { return mismatches(shot, column) == 0; });
  };
  const ScreenCapture unchecked = shows(0);
  EXPECT_TRUE(unchecked.seen) << mismatches(unchecked.picture, 0) << " pixels differ, unchecked";

  // The messages below put the mouse over the box; the real pointer goes there too. Wine ends the
  // hover (WM_MOUSELEAVE of TrackMouseEvent) as soon as it finds the real pointer elsewhere.
  RECT frame{};
  GetWindowRect(host.hwnd, &frame);
  const POINT client{40 + 12, 40 + 12};
  ASSERT_TRUE(PointerTo({frame.left + client.x, frame.top + client.y}));
  const LPARAM at = testsupport::Point(client.x, client.y);
  for (bool expected : {true, false}) {
    SendMessageW(host.hwnd, WM_MOUSEMOVE, 0, at);
    SendMessageW(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(host.hwnd, WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(PumpUntil([&] { return box.Checked() == expected; }, 1000));
    // Under the mouse after the click: the hover picture of the new value.
    const int column = (expected ? 2 : 0) * kCheckGlyphSize + kCheckGlyphSize;
    const ScreenCapture clicked = shows(column);
    EXPECT_TRUE(clicked.seen) << mismatches(clicked.picture, column) << " pixels differ, checked "
                              << expected;
  }
  EXPECT_TRUE(PointerTo(kPointerAway));
  SendMessageW(host.hwnd, WM_MOUSEMOVE, 0, testsupport::Point(440, 290));
}

}  // namespace
}  // namespace uikit

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new uikit::ScreenEnvironment);
  return RUN_ALL_TESTS();
}
