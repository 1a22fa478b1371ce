// The uninstaller as a user meets it, under Wine: the installed uninstall.exe started with no
// argument, its boxes clicked with real input (xdotool), on the package ZorventSetup.exe carries
// installed by the real worker. Screenshots of the boxes stay in the build tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/support/linux_program.h"
#include "tests/support/screen.h"
#include "tests/support/unmanaged_windows.h"
#include "tests/uninstall/uninstall_test_support.h"
#include "uninstall/uninstall_constants.h"

namespace uninstall {
namespace {

using namespace test;

// The box's buttons: 70 x 24, button n (1 = the rightmost) at x = width - 75n - 8, y = height - 35.
POINT ButtonCentre(HWND box, int n) {
  RECT rect{};
  GetWindowRect(box, &rect);
  return {rect.right - 75 * n - 8 + 35, rect.bottom - 35 + 12};
}

// Waits until the box takes input. Its show effect holds input while it plays, and on a busy
// machine a frame of it can stand on the screen longer than the steady captures below: the box
// makes itself the foreground window and topmost only once the effect is over, so that is waited
// for first, then for its pixels to stop changing.
bool WaitUntilSteady(HWND box) {
  bool shown = false;
  for (int i = 0; i < 100 && !shown; ++i) {
    shown = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) && GetForegroundWindow() == box;
    if (!shown) Sleep(50);
  }
  if (!shown) {
    ADD_FAILURE() << "the box did not end its show effect within 5 s";
    return false;
  }
  testsupport::Picture last = testsupport::CaptureWindow(box);
  for (int steady = 0, i = 0; i < 100; ++i) {
    Sleep(50);
    testsupport::Picture now = testsupport::CaptureWindow(box);
    steady = now.argb == last.argb && now.width > 0 ? steady + 1 : 0;
    if (steady == 3) return true;
    last = std::move(now);
  }
  return false;
}

// What a box that stayed was like, for the failure message.
std::string StateOf(HWND box, int button) {
  const POINT at = ButtonCentre(box, button);
  return std::string("the box ") + (IsWindowVisible(box) ? "shown" : "hidden") +
         (GetForegroundWindow() == box ? ", foreground" : ", not foreground") +
         (WindowFromPoint(at) == box ? ", under its button" : ", not under its button");
}

void Click(HWND box, int button) {
  const POINT at = ButtonCentre(box, button);
  ASSERT_TRUE(testsupport::Xdotool("mousemove " + std::to_string(at.x) + " " +
                                   std::to_string(at.y) + " click 1"));
}

// The box as the screen shows it, kept in the build tree.
void Save(HWND box, const char* name) {
  const std::string path = std::string(ZV_ARTIFACT_DIR) + "/" + name;
  std::wstring wide = L"Z:" + std::wstring(path.begin(), path.end());
  EXPECT_TRUE(testsupport::SavePng(testsupport::CaptureWindow(box), wide));
  std::printf("screenshot: %s\n", path.c_str());
}

class UninstallBoxesTest : public InstalledProductTest {
 protected:
  void SetUp() override {
    InstalledProductTest::SetUp();
    InstallSetupPackage();
    // Keys reach the boxes, and they go at once (see testsupport::UseUnmanagedWineWindows).
    testsupport::UseUnmanagedWineWindows("uninstall.exe");
  }

  // Starts the installed uninstaller and waits for its question, steady on the screen.
  HWND StartAndWaitForQuestion(ProgramWatch& watch) {
    EXPECT_TRUE(watch.started());
    // The copy it makes of itself in the temporary folder is named after its process.
    testsupport::UseUnmanagedWineWindows(std::string("Zorvent-uninstall-") +
                                         std::to_string(watch.id()) + ".exe");
    HWND box = watch.WaitForWindow();
    EXPECT_NE(box, nullptr);
    if (box) {
      EXPECT_TRUE(WaitUntilSteady(box));
    }
    return box;
  }

  // Starts the uninstaller, answers its question with 确认 and waits for the box that follows,
  // steady on the screen; nullptr when none came.
  HWND ConfirmAndWaitForNextBox(ProgramWatch& watch, const char* questionShot = nullptr) {
    HWND question = StartAndWaitForQuestion(watch);
    if (!question) return nullptr;
    if (questionShot) Save(question, questionShot);
    Click(question, 2);  // 确认
    HWND next = watch.WaitForWindow(question);
    EXPECT_NE(next, nullptr);
    if (next && !WaitUntilSteady(next)) return nullptr;
    return next;
  }

  // Clicks the box's rightmost button; the programs end without another box.
  static void ClickLastAndWaitForEnd(ProgramWatch& watch, HWND box) {
    Click(box, 1);
    int closed = 0;
    EXPECT_TRUE(watch.CloseWindowsUntilEnd(&closed, 10000, box)) << StateOf(box, 1);
    EXPECT_EQ(closed, 0);
  }

  static DWORD ProcessOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    return id;
  }

  std::string Program() const { return "\"" + installDir_ + "uninstall.exe\""; }
};

TEST_F(UninstallBoxesTest, CancelEscapeAndEnterOnTheQuestionChangeNothing) {
  struct Case {
    const char* what;
    const char* input;  // xdotool, or nullptr: click 取消
  } cases[] = {
      {"取消", nullptr}, {"Enter (取消 has the focus)", "key Return"}, {"Escape", "key Escape"}};
  for (const auto& c : cases) {
    ProgramWatch watch(Program());
    HWND box = StartAndWaitForQuestion(watch);
    ASSERT_NE(box, nullptr) << c.what;
    if (c.input) {
      ASSERT_TRUE(testsupport::Xdotool(testsupport::XKeyboardFocusOn(box) + c.input));
    } else {
      Click(box, 1);
    }
    int closed = 0;
    EXPECT_TRUE(watch.CloseWindowsUntilEnd(&closed, 10000, box))
        << c.what << ": " << StateOf(box, 1);
    EXPECT_EQ(closed, 0) << c.what;                                         // no other box
    EXPECT_EQ(watch.ExitCodes(), std::vector<DWORD>{kExitDone}) << c.what;  // no copy started
    EXPECT_TRUE(Installed()) << c.what;
  }
}

TEST_F(UninstallBoxesTest, ConfirmedItRemovesEverythingAndItselfThenSaysSo) {
  ProgramWatch watch(Program());
  // The copy in the temporary folder removes the product and tells it in a box of its own.
  HWND told = ConfirmAndWaitForNextBox(watch, "uninstall_question.png");
  ASSERT_NE(told, nullptr);
  EXPECT_NE(ProcessOf(told), watch.id());
  ExpectRemoved();
  EXPECT_FALSE(FolderExists(installDir_));  // uninstall.exe too: its program has ended
  Save(told, "uninstall_removed.png");
  ClickLastAndWaitForEnd(watch, told);  // 确认
  EXPECT_EQ(watch.ExitCodes(), (std::vector<DWORD>{kExitDone, kExitDone}));
}

TEST_F(UninstallBoxesTest, AHeldFileIsNamedInAFailureBoxAndTheEntryStays) {
  const std::string held = installDir_ + "data\\settings.ini";
  HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ProgramWatch watch(Program());
  HWND told = ConfirmAndWaitForNextBox(watch);
  ASSERT_NE(told, nullptr);
  Save(told, "uninstall_file_kept.png");
  ClickLastAndWaitForEnd(watch, told);  // 确认
  CloseHandle(file);
  EXPECT_EQ(watch.ExitCodes(), (std::vector<DWORD>{kExitDone, kExitFileKept}));
  EXPECT_TRUE(FileExists(held));
  EXPECT_FALSE(FileExists(installDir_ + "Zorvent.exe"));
  EXPECT_TRUE(FileExists(installDir_ + "uninstall.exe"));
  EXPECT_TRUE(UninstallEntryExists());
}

// The temporary folder of the started program, for the time of one test.
class TemporaryFolderVariables {
 public:
  explicit TemporaryFolderVariables(const std::string& folder)
      : tmp_(EnvironmentText("TMP")), temp_(EnvironmentText("TEMP")) {
    SetEnvironmentVariableA("TMP", folder.c_str());
    SetEnvironmentVariableA("TEMP", folder.c_str());
  }
  ~TemporaryFolderVariables() {
    SetEnvironmentVariableA("TMP", tmp_.c_str());
    SetEnvironmentVariableA("TEMP", temp_.c_str());
  }

 private:
  std::string tmp_;
  std::string temp_;
};

TEST_F(UninstallBoxesTest, WithoutACopyItRemovesEverythingAndLeavesItselfToTheRestart) {
  std::unique_ptr<ProgramWatch> watch;
  {
    // No copy can be made in a temporary folder that does not exist.
    TemporaryFolderVariables missing(folder_.path() + "missing");
    watch = std::make_unique<ProgramWatch>(Program());
  }
  HWND told = ConfirmAndWaitForNextBox(*watch);
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(ProcessOf(told), watch->id());
  const std::string self = installDir_ + "uninstall.exe";
  ExpectRemoved(self);
  EXPECT_TRUE(FileExists(self));
  ClickLastAndWaitForEnd(*watch, told);  // 确认
  EXPECT_EQ(watch->ExitCodes(), std::vector<DWORD>{kExitDone});
  const auto pending = PendingDeletions();
  for (std::string path : {self, installDir_}) {
    if (path.back() == '\\') path.pop_back();
    EXPECT_NE(std::find(pending.begin(), pending.end(), "\\??\\" + path), pending.end()) << path;
  }
}

TEST_F(UninstallBoxesTest, ARunningProductIsDetectedAndCancelKeepsEverything) {
  ProgramWatch product("\"" + installDir_ + "Zorvent.exe\"");
  ASSERT_TRUE(product.started());
  HWND productWindow = nullptr;
  for (int i = 0; i < 200 && !productWindow; ++i, Sleep(50)) {
    productWindow = FindWindowA("Re_ZuraduZU", "岚羽帆网游加速器");
  }
  ASSERT_NE(productWindow, nullptr);

  ProgramWatch watch(Program());
  HWND running = ConfirmAndWaitForNextBox(watch);
  ASSERT_NE(running, nullptr);
  Save(running, "uninstall_product_running.png");
  ClickLastAndWaitForEnd(watch, running);  // 取消, the rightmost of 强制关闭 重试 取消
  EXPECT_EQ(watch.ExitCodes(), std::vector<DWORD>{kExitDone});
  EXPECT_TRUE(Installed());
  EXPECT_TRUE(IsWindow(productWindow));
  SendMessageW(productWindow, WM_DESTROY, 0, 0);
  EXPECT_TRUE(product.CloseWindowsUntilEnd(nullptr, 10000));
}

}  // namespace
}  // namespace uninstall
