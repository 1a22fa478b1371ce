// The running-product check: the choices of its box (answered here through the setup's box seam),
// closing the product, the bound on a product that will not go, and what the setup's three boxes
// ask the kit for.
#include "setup/product_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/setup_boxes.h"
#include "tests/setup/setup_test_support.h"

namespace setup {
namespace {

constexpr char kProductClass[] = "Re_ZuraduZU";
constexpr char kProductTitle[] = "岚羽帆网游加速器";
constexpr char kSetupText[] =
    "检测到岚羽帆网游加速器正在运行,安装程序无法继续.\r\n请关闭后 \"重试\" 或 \"强制关闭\"";

// A product started hidden (FindWindowA finds hidden windows too; nothing shows on the display).
class RunningProduct {
 public:
  explicit RunningProduct(const char* program = "Zorvent.exe")
      : process_(test::QuotedProgramPath(program), SW_HIDE) {
    window_ = test::WaitForWindow(kProductClass, kProductTitle);
  }
  HWND window() const { return window_; }
  test::ChildProcess& process() { return process_; }

 private:
  test::ChildProcess process_;
  HWND window_ = nullptr;
};

// Answers the boxes the check shows, recording what they were asked to show.
class BoxAnswers {
 public:
  explicit BoxAnswers(std::function<int()> answer) {
    SetSetupBoxShower([this, answer](const uikit::MessageBoxOptions& options) {
      shown.push_back(options);
      return answer();
    });
  }
  ~BoxAnswers() { SetSetupBoxShower(nullptr); }
  std::vector<uikit::MessageBoxOptions> shown;
};

TEST(CheckProductRunning, NoProductNoQuestion) {
  ASSERT_EQ(FindProductWindow(), nullptr);
  BoxAnswers answers([] { return uikit::kResultCancel; });
  EXPECT_TRUE(CheckProductRunning(true, nullptr));
  EXPECT_TRUE(CheckProductRunning(false, nullptr));
  EXPECT_TRUE(answers.shown.empty());
}

TEST(CheckProductRunning, TheChoicesOfTheBox) {
  enum class Meanwhile { Nothing, ProductCloses };
  const struct Case {
    const char* what;
    int answer;
    Meanwhile meanwhile;
    bool mayStart;
    bool productEnds;
  } cases[] = {
      {"取消", 4, Meanwhile::Nothing, false, false},
      {"Escape or the box's close button", uikit::kResultCancel, Meanwhile::Nothing, false, false},
      {"强制关闭", 2, Meanwhile::Nothing, true, true},
      {"重试, closed meanwhile", 3, Meanwhile::ProductCloses, true, true},
      {"重试, still running: closed without a second question", 3, Meanwhile::Nothing, true, true},
  };
  for (const Case& c : cases) {
    RunningProduct product;
    ASSERT_NE(product.window(), nullptr) << c.what;
    BoxAnswers answers([&] {
      if (c.meanwhile == Meanwhile::ProductCloses) {
        SendMessageW(product.window(), WM_DESTROY, 0, 0);
        product.process().Wait(5000);
      }
      return c.answer;
    });
    EXPECT_EQ(CheckProductRunning(true, nullptr), c.mayStart) << c.what;
    ASSERT_EQ(answers.shown.size(), 1u) << c.what;
    EXPECT_EQ(answers.shown[0].text, kSetupText) << c.what;
    EXPECT_EQ(product.process().Wait(c.productEnds ? 5000 : 0).has_value(), c.productEnds)
        << c.what;
    EXPECT_EQ(FindProductWindow() == nullptr, c.productEnds) << c.what;
  }
}

TEST(CheckProductRunning, TheCallerGivesItsOwnTextAndOwner) {
  RunningProduct product;
  ASSERT_NE(product.window(), nullptr);
  BoxAnswers answers([] { return 4; });
  const HWND owner = product.window();  // any window will do
  EXPECT_FALSE(CheckProductRunning(true, owner, "卸载程序的提示"));
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0].text, "卸载程序的提示");
  EXPECT_EQ(answers.shown[0].owner, owner);
}

TEST(CheckProductRunning, WithoutAskingTheProductIsClosed) {
  RunningProduct product;
  ASSERT_NE(product.window(), nullptr);
  BoxAnswers answers([] { return 4; });
  EXPECT_TRUE(CheckProductRunning(false, nullptr));
  EXPECT_TRUE(answers.shown.empty());
  EXPECT_EQ(product.process().Wait(5000), std::optional<DWORD>(0));
}

TEST(ForceCloseProduct, AProductThatIgnoresWmDestroyHitsTheBound) {
  RunningProduct product("stubborn_product.exe");
  ASSERT_NE(product.window(), nullptr);
  const DWORD start = GetTickCount();
  EXPECT_FALSE(ForceCloseProduct());
  const DWORD took = GetTickCount() - start;
  // A few seconds, with pauses between the attempts (not thousands of messages in a row).
  EXPECT_GE(took, 2900u);
  EXPECT_LT(took, 6000u);
  EXPECT_TRUE(product.process().Running());
  // And the check answers false: nothing may start.
  BoxAnswers answers([] { return 2; });
  EXPECT_FALSE(CheckProductRunning(true, nullptr));
  EXPECT_EQ(answers.shown.size(), 1u);
  SendMessageW(product.window(), WM_APP, 0, 0);
  // Its exit code counts the WM_DESTROY messages: two bounded rounds of attempts about 100 ms
  // apart, not a flood.
  const std::optional<DWORD> attempts = product.process().Wait(5000);
  ASSERT_TRUE(attempts);
  EXPECT_GE(*attempts, 2 * 10u);
  EXPECT_LE(*attempts, 2 * 40u);
}

TEST(SetupBoxes, WhatEachBoxAsksFor) {
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  const uikit::MessageBoxOptions exit = ExitQuestionBox(owner);
  EXPECT_EQ(exit.owner, owner);
  EXPECT_EQ(exit.text, "确认退出安装程序?");
  EXPECT_EQ(exit.buttonSet, 1);
  EXPECT_EQ(exit.focusButton, 1);  // 取消
  EXPECT_EQ(exit.icon, 32);
  EXPECT_EQ(exit.centreOnOwner, true);
  EXPECT_TRUE(exit.ownSkin);
  EXPECT_EQ(exit.skinColour, 0xEC884Eu);
  EXPECT_EQ(exit.imagePlacement, 1);
  EXPECT_FALSE(exit.windowAlpha.has_value());  // not layered
  EXPECT_FALSE(exit.cornerMode.has_value());   // square corners
  EXPECT_EQ(exit.showEffect, 7);
  EXPECT_EQ(exit.closeEffect, 2);
  EXPECT_FALSE(exit.caption.has_value());  // 提示：

  const uikit::MessageBoxOptions failed = FailureBox(owner, 2, "文件解压失败!");
  EXPECT_EQ(failed.owner, owner);
  EXPECT_EQ(failed.text, "文件解压失败!");
  EXPECT_EQ(failed.caption, std::optional<std::string>("安装失败 - 错误代码:2"));
  EXPECT_EQ(failed.buttonSet, 0);
  EXPECT_EQ(failed.icon, 16);
  EXPECT_NE(failed.centreOnOwner, true);  // the work area
  EXPECT_FALSE(failed.ownSkin);           // the owner's skin
  EXPECT_EQ(FailureBox(owner, 13, "x").caption,
            std::optional<std::string>("安装失败 - 错误代码:13"));

  const uikit::MessageBoxOptions running = ProductRunningBox(owner, kSetupText);
  EXPECT_EQ(running.owner, owner);
  EXPECT_EQ(running.text, kSetupText);
  EXPECT_EQ(running.buttonSet, 2);
  EXPECT_EQ(running.buttonTexts,
            (std::optional<std::vector<std::string>>({"取消", "重试", "强制关闭"})));
  EXPECT_EQ(running.focusButton.value_or(1), 1);  // 取消, the rightmost
  EXPECT_EQ(running.icon, 64);
  EXPECT_NE(running.centreOnOwner, true);
  EXPECT_FALSE(running.ownSkin);
}

}  // namespace
}  // namespace setup
