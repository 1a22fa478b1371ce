// Message boxes on the harness's display, ended by real input: xdotool's clicks on the buttons and
// the close button, Enter and Escape. Also the six button sets read back from the boxes'
// elements with a screenshot of each, the grown box, an owner that keeps painting but takes no
// clicks while its box is open, a message sent from another thread, and a quit request.
#include <atomic>
#include <thread>

#include "message_box_fixture.h"
#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"
#include "uikit/controls/draw_helpers.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace boxtest {
namespace {

using uikit::RectF;

std::string WindowText(HWND hwnd) {
  wchar_t text[128] = {};
  GetWindowTextW(hwnd, text, 128);
  return uikit::AnsiFromWide(text);
}

int IconProperty(HWND box) {
  return static_cast<int>(reinterpret_cast<UINT_PTR>(GetPropW(box, uikit::kMessageBoxProperty)));
}

TEST(MessageBoxInput, OnlyATextConfirmsOnAClickAndCancelsOnEscape) {
  MessageBoxOptions options;
  options.text = "只有一段文字";
  std::string title;
  std::vector<BoxButton> buttons;
  int icon = -1;
  bool topmost = false;
  Steps click;
  click.Shown([&] {
    HWND box = OpenBox();
    title = WindowText(box);
    topmost = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    buttons = Buttons(box);
    icon = IconProperty(box);
    if (!buttons.empty()) ClickOn(box, buttons[0].button);
  });
  EXPECT_EQ(click.Run(options), uikit::kResultConfirm);
  EXPECT_EQ(click.Failure(), "");
  EXPECT_EQ(title, "提示：");
  EXPECT_EQ(icon, 0);
  EXPECT_TRUE(topmost);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].text, "确认");
  // The bottom right of the 320 x 150 box.
  EXPECT_EQ(buttons[0].rect, (RectF{237, 115, 70, 24}));

  Steps escape;
  escape.Shown([] { Key("Escape"); });
  EXPECT_EQ(escape.Run(options), uikit::kResultCancel);
  EXPECT_EQ(escape.Failure(), "");
}

TEST(MessageBoxInput, SetOneFocusesCancelSoEnterCancels) {
  MessageBoxOptions options;
  options.text = "确定要退出安装吗？";
  options.buttonSet = 1;
  options.icon = uikit::kMessageBoxIconQuestion;
  std::string order, focused;
  Steps steps;
  steps.Shown([&] {
    HWND box = OpenBox();
    order = LeftToRight(box);
    if (auto* f = dynamic_cast<UiTextButton*>(HostOf(box)->Focused())) focused = f->Text();
    Key("Return");
  });
  EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
  EXPECT_EQ(steps.Failure(), "");
  EXPECT_EQ(order, "确认 取消");
  EXPECT_EQ(focused, "取消");
}

TEST(MessageBoxInput, SetTwoWithItsOwnTextsAnswersByTheButtonClicked) {
  MessageBoxOptions options;
  options.text = "岚羽帆网游加速器正在运行，请关闭后重试。";
  options.buttonSet = 2;
  options.icon = uikit::kMessageBoxIconWarning;
  options.buttonTexts = std::vector<std::string>{"取消", "重试", "强制关闭"};
  const struct {
    int position;
    int result;
  } cases[] = {{3, uikit::kResultAbort}, {2, uikit::kResultRetry}, {1, uikit::kResultIgnore}};
  for (const auto& c : cases) {
    std::string order;
    Steps steps;
    steps.Shown([&] {
      HWND box = OpenBox();
      order = LeftToRight(box);
      const std::vector<BoxButton> buttons = Buttons(box);
      if (buttons.size() == 3) ClickOn(box, buttons[c.position - 1].button);
    });
    EXPECT_EQ(steps.Run(options), c.result) << c.position;
    EXPECT_EQ(steps.Failure(), "");
    EXPECT_EQ(order, "强制关闭 重试 取消");
  }
}

TEST(MessageBoxInput, AButtonOfAnotherBoxClosesWithoutItsResult) {
  MessageBoxOptions options;
  options.text = "别的消息框的按钮";
  options.buttonSet = 4;
  Steps steps;
  steps.Shown([] {
    const std::vector<BoxButton> buttons = Buttons(OpenBox());
    if (buttons.empty()) return;
    // "是" now names another box's result variable.
    buttons[1].button->Name("box0.0|5|2");
    ClickOn(OpenBox(), buttons[1].button);
  });
  EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
  EXPECT_EQ(steps.Failure(), "");
}

TEST(MessageBoxInput, PlainButtonsFollowASizeChangeAndGlowButtonsStay) {
  for (const bool glow : {false, true}) {
    MessageBoxOptions options;
    options.text = "大小改变";
    options.buttonSet = 3;
    options.glowButtons = glow;
    std::vector<RectF> after;
    Steps steps;
    steps.Shown([&] {
      HWND box = OpenBox();
      SetWindowPos(box, nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      for (const BoxButton& b : Buttons(box)) after.push_back(b.rect);
      PostMessageW(box, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
    EXPECT_EQ(steps.Failure(), "");
    ASSERT_EQ(after.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
      const RectF& r = after[static_cast<std::size_t>(n - 1)];
      if (glow) {
        EXPECT_EQ(r, (RectF{static_cast<float>(320 - 75 * n - 8), 115, 70, 26})) << n;
      } else {
        EXPECT_EQ(r, (RectF{static_cast<float>(400 - 75 * n - 10), 165, 70, 24})) << n;
      }
    }
  }
}

TEST(MessageBoxInput, TheCloseButtonCancels) {
  MessageBoxOptions options;
  options.text = "关闭按钮";
  options.buttonSet = 4;
  Steps steps;
  steps.Shown([] { ClickOn(OpenBox(), CloseButton(OpenBox())); });
  EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
  EXPECT_EQ(steps.Failure(), "");
}

// How wide a caption's glyphs are laid out, and how wide its dark pixels are on the screen: a
// caption that lost a character is narrower by that character.
struct CaptionWidths {
  int glyphs = 0;
  int ink = 0;
};
CaptionWidths MeasureCaption(const testsupport::Picture& shot, const BoxButton& b) {
  CaptionWidths widths;
  RectF bounds;
  if (uikit::MeasureTextBounds(b.button->Graphics(), b.button->TextBytes(), b.button->Font(),
                               b.button->StringFormat(), 0,
                               static_cast<int>(b.button->TextBytes().size()),
                               {0, 0, b.rect.width, b.rect.height}, bounds)) {
    widths.glyphs = static_cast<int>(bounds.width);
  }
  // Inside the skin's borders and the focused button's dashed rectangle.
  const RECT inside{static_cast<LONG>(b.rect.x) + 4, static_cast<LONG>(b.rect.y) + 4,
                    static_cast<LONG>(b.rect.x + b.rect.width) - 4,
                    static_cast<LONG>(b.rect.y + b.rect.height) - 5};
  const testsupport::InkExtent ink = testsupport::DarkExtent(shot, inside, 150);
  widths.ink = ink.Empty() ? 0 : ink.Width();
  return widths;
}

TEST(MessageBoxInput, TheSixSets) {
  const struct {
    std::vector<std::string> texts;  // by position
    std::vector<int> codes;
  } sets[] = {
      {{"确认"}, {0}},
      {{"取消", "确认"}, {1, 0}},
      {{"忽略", "重试", "放弃"}, {4, 3, 2}},
      {{"取消", "否(&N)", "是(&Y)"}, {1, 6, 5}},
      {{"否(&N)", "是(&Y)"}, {6, 5}},
      {{"取消", "重试"}, {1, 3}},
  };
  for (int set = 0; set < 6; ++set) {
    MessageBoxOptions options;
    options.text = "按钮组 " + std::to_string(set);
    options.buttonSet = set;
    options.icon = uikit::kMessageBoxIconInformation;
    options.beep = false;
    std::vector<BoxButton> buttons;
    std::vector<CaptionWidths> captions;
    Steps steps;
    steps.Shown([&] {
      HWND box = OpenBox();
      buttons = Buttons(box);
      const testsupport::Picture shot = testsupport::CaptureWindow(box);
      for (const BoxButton& b : buttons) captions.push_back(MeasureCaption(shot, b));
      SaveScreenshot(box, "set_" + std::to_string(set) + ".png");
      PostMessageW(box, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
    EXPECT_EQ(steps.Failure(), "");
    ASSERT_EQ(buttons.size(), sets[set].texts.size()) << set;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      EXPECT_EQ(buttons[i].position, n);
      EXPECT_EQ(buttons[i].text, sets[set].texts[i]) << set << " " << n;
      EXPECT_EQ(buttons[i].code, sets[set].codes[i]) << set << " " << n;
      EXPECT_EQ(buttons[i].rect, (RectF{static_cast<float>(320 - 75 * n - 8), 115, 70, 24}))
          << set << " " << n;
      // Every caption whole on the screen.
      EXPECT_GT(captions[i].glyphs, 10) << set << " " << buttons[i].text;
      EXPECT_GE(captions[i].ink, captions[i].glyphs - 3) << set << " " << buttons[i].text;
      EXPECT_LE(captions[i].ink, captions[i].glyphs + 4) << set << " " << buttons[i].text;
    }
  }
}

TEST(MessageBoxInput, AWideTwoLineTextGrowsTheBoxKeepingItsMargins) {
  MessageBoxOptions options;
  options.text = "这一行提示文字比消息框的文字区域宽得多，消息框为它变宽\r\n第二行";
  options.icon = uikit::kMessageBoxIconInformation;
  options.beep = false;
  // Called with the grown box's size just before it is shown.
  struct {
    HWND box = nullptr;
    int width = 0, height = 0;
    bool visible = true;
  } init;
  options.initCallback = [&](HWND box, int width, int height) {
    init = {box, width, height, IsWindowVisible(box) != FALSE};
  };
  RECT window{};
  RectF label, button;
  int textWidth = 0;
  HWND shown = nullptr;
  Steps steps;
  steps.Shown([&] {
    HWND box = OpenBox();
    shown = box;
    GetWindowRect(box, &window);
    if (UiLabel* l = Label(box)) {
      label = l->Rect();
      textWidth = l->TextWidth();
    }
    if (!Buttons(box).empty()) button = Buttons(box)[0].rect;
    SaveScreenshot(box, "grown_box.png");
    Key("Escape");
  });
  EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
  EXPECT_EQ(steps.Failure(), "");
  const int width = window.right - window.left;
  EXPECT_GT(width, 320);
  EXPECT_EQ(window.bottom - window.top, 150);  // two lines fit the text's height
  EXPECT_EQ(init.box, shown);
  EXPECT_EQ(init.width, width);
  EXPECT_EQ(init.height, 150);
  EXPECT_FALSE(init.visible);
  // The text rect is 10 wider than the text; the margins of the box stay 85 and 25.
  EXPECT_EQ(label.x, 85);
  EXPECT_NEAR(label.width, textWidth + 10, 1);
  EXPECT_NEAR(width - label.width, 320 - 200 - 10, 1);
  EXPECT_EQ(button.x, width - 75 - 8);
  // Centred on the work area again.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(window.left, work.left + (work.right - work.left - width) / 2);
}

TEST(MessageBoxInput, ATextTooLargeForTheScreenKeepsTheBoxAndItsButtonsInside) {
  std::string line;
  for (int i = 0; i < 12; ++i) line += "一段很长的说明文字，";
  std::string text;
  for (int i = 0; i < 60; ++i) text += line + "\r\n";
  MessageBoxOptions options;
  options.text = text;
  options.icon = uikit::kMessageBoxIconWarning;
  options.beep = false;
  RECT window{};
  RectF label, button;
  Steps steps;
  steps.Shown([&] {
    HWND box = OpenBox();
    GetWindowRect(box, &window);
    if (UiLabel* l = Label(box)) label = l->Rect();
    const std::vector<BoxButton> buttons = Buttons(box);
    if (!buttons.empty()) {
      button = buttons[0].rect;
      SaveScreenshot(box, "large_text.png");
      ClickOn(box, buttons[0].button);  // reachable
    }
  });
  EXPECT_EQ(steps.Run(options), uikit::kResultConfirm);
  EXPECT_EQ(steps.Failure(), "");
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(window.left, work.left);
  EXPECT_EQ(window.right, work.right);
  EXPECT_EQ(window.top, work.top);
  EXPECT_EQ(window.bottom, work.bottom);
  const int width = window.right - window.left, height = window.bottom - window.top;
  EXPECT_EQ(button,
            (RectF{static_cast<float>(width - 83), static_cast<float>(height - 35), 70, 24}));
  // The text wraps at the box's width and ends above the button band.
  EXPECT_EQ(label.width, width - 120 + 10);
  EXPECT_EQ(label.y + label.height, height - 100 + 5 + 43);
}

// An element that paints itself in one colour and counts its clicks.
class Patch : public UiElement {
 public:
  int ElementProc(UINT message, WPARAM, LPARAM) override {
    if (message == uikit::kEventPaint && Graphics()) {
      gdip::GdipGraphicsClear(Graphics(), colour);
      Invalidate();
    }
    if (message == uikit::kEventClick) ++clicks;
    return uikit::kNotHandled;
  }
  std::uint32_t colour = 0xFF2040C0;
  int clicks = 0;
};

TEST(MessageBoxInput, TheOwnerTakesNoClicksButPaintsAndGetsMessagesFromOtherThreads) {
  constexpr POINT kOwnerAt{40, 420};
  constexpr UINT kFromWorker = WM_APP + 7;
  uikit::AttachOptions attach;
  attach.skinColour = testsupport::kSetupSkinColour;
  attach.captionFlags = 0;
  testsupport::KitHost owner(attach, SIZE{520, 330}, kOwnerAt);
  ASSERT_TRUE(owner.attached);
  Patch patch;
  patch.Create(owner.hwnd, RectF{20, 20, 120, 40}, uikit::kKindTextButton);
  std::atomic<bool> delivered{false}, whileOpen{false};
  owner.window.OnMessage([&](HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == kFromWorker && wParam == 42) {
      whileOpen = OpenBox() != nullptr;
      delivered = true;
      return 0;
    }
    return uikit::kNotHandled;
  });
  owner.window.Show(0);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(owner.hwnd) != FALSE; }));
  const POINT patchCentre{kOwnerAt.x + 80, kOwnerAt.y + 40};
  auto patchOnScreen = [&] { return testsupport::ScreenPixel(patchCentre.x, patchCentre.y); };
  // The box is kept well clear of the patch: centred on the owner, 180 pixels lower.
  ASSERT_TRUE(PumpUntil([&] { return patchOnScreen() == RGB(0x20, 0x40, 0xC0); }));

  MessageBoxOptions options;
  options.owner = owner.hwnd;
  options.centreOnOwner = true;
  options.text = "主窗口在消息框打开时不接受点击";
  std::thread worker;
  RECT boxRect{};
  Steps steps;
  steps
      .Shown([&] {
        GetWindowRect(OpenBox(), &boxRect);
        ClickAt(patchCentre.x, patchCentre.y);
        // The owner repaints: its patch turns green.
        patch.colour = 0xFF20A040;
        patch.Redraw();
      })
      .Then(
          "the owner's new picture on the screen",
          [&] { return patchOnScreen() == RGB(0x20, 0xA0, 0x40); },
          [&] { worker = std::thread([&] { SendMessageW(owner.hwnd, kFromWorker, 42, 0); }); })
      .Then(
          "the other thread's message delivered", [&] { return delivered.load(); },
          [&] {
            // Under Wine without a window manager the click raised the owner's X window over its
            // box on the screen (Windows keeps an owned window above its owner), so the box is
            // ended through its own queue: Enter clicks its focused button.
            PostMessageW(OpenBox(), WM_KEYDOWN, VK_RETURN, 1);
          });
  EXPECT_EQ(steps.Run(options), uikit::kResultConfirm);
  EXPECT_EQ(steps.Failure(), "");
  if (worker.joinable()) worker.join();
  EXPECT_TRUE(whileOpen.load());
  EXPECT_EQ(patch.clicks, 0);
  // Centred on the owner's window rect.
  EXPECT_EQ(boxRect.left, kOwnerAt.x + (520 - 320) / 2);
  EXPECT_EQ(boxRect.top, kOwnerAt.y + (330 - 150) / 2);
  // With the box gone the owner takes clicks again.
  ClickAt(patchCentre.x, patchCentre.y);
  EXPECT_TRUE(PumpUntil([&] { return patch.clicks == 1; }));
}

TEST(MessageBoxInput, AQuitRequestEndsTheBoxAndIsPostedAgain) {
  MessageBoxOptions options;
  options.text = "退出";
  Steps steps;
  steps.Shown([] { PostQuitMessage(5); });
  EXPECT_EQ(steps.Run(options), uikit::kResultCancel);
  EXPECT_EQ(steps.Failure(), "");
  EXPECT_EQ(OpenBox(), nullptr);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
}

}  // namespace
}  // namespace boxtest
