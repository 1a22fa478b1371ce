// Start-up under Wine: the default install folder, the single-instance event, and the program
// run with arguments or while another copy holds the event: then it shows its notice in the
// kit's message box, which a real click (xdotool) ends.
#include "setup/setup_start.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/setup/setup_test_support.h"
#include "tests/support/linux_program.h"

namespace setup {
namespace {

constexpr char kUninstallKeyPath[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorvent";

// The real uninstall entry is the input here: it is removed before and after each test.
class DefaultInstallDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKeyPath);
    programFiles_ = test::EnvironmentText("ProgramFiles");
  }
  void TearDown() override {
    test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKeyPath);
    SetEnvironmentVariableA("ProgramFiles", programFiles_.c_str());
  }
  void Record(const std::string& location) {
    ASSERT_TRUE(
        test::SetTextValue(HKEY_LOCAL_MACHINE, kUninstallKeyPath, "InstallLocation", location));
  }
  std::string programFiles_;
};

TEST_F(DefaultInstallDirTest, FollowsTheRecordedLocationAndFallsBack) {
  test::TempFolder temp;
  const std::string existing = temp.path().substr(0, temp.path().size() - 1);  // no backslash
  ASSERT_FALSE(programFiles_.empty());
  struct Case {
    const char* what;
    std::optional<std::string> recorded;
    std::string expected;
  } cases[] = {
      {"existing folder without backslash", existing, existing + "\\"},
      {"existing folder with backslash", existing + "\\", existing + "\\"},
      {"vanished folder", existing + "\\gone", programFiles_ + "\\Zorvent\\"},
      {"empty text", std::string(), programFiles_ + "\\Zorvent\\"},
      {"no value", std::nullopt, programFiles_ + "\\Zorvent\\"},
  };
  for (const Case& c : cases) {
    test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKeyPath);
    if (c.recorded) Record(*c.recorded);
    EXPECT_EQ(DefaultInstallDir(), c.expected) << c.what;
  }
}

TEST_F(DefaultInstallDirTest, SeesTheThirtyTwoBitProgramFilesUnderWow64) {
  // Wine's 64-bit prefix gives a 32-bit program the x86 folder, as Windows does.
  EXPECT_EQ(DefaultInstallDir(), programFiles_ + "\\Zorvent\\");
  EXPECT_NE(programFiles_.find("(x86)"), std::string::npos) << programFiles_;
}

TEST_F(DefaultInstallDirTest, MissingVariableGivesTheBareFolderName) {
  ASSERT_TRUE(SetEnvironmentVariableA("ProgramFiles", nullptr));
  EXPECT_EQ(DefaultInstallDir(), "\\Zorvent\\");
}

TEST(SingleInstance, TheEventIsNamedZorventSetup) {
  SingleInstance first;
  ASSERT_FALSE(first.AnotherCopyRuns());
  HANDLE opened = OpenEventA(EVENT_ALL_ACCESS, FALSE, "Zorvent_Setup");
  EXPECT_NE(opened, nullptr);
  if (opened) CloseHandle(opened);
}

TEST(SingleInstance, OnlyTheFirstHolderRuns) {
  {
    SingleInstance first;
    EXPECT_FALSE(first.AnotherCopyRuns());
    SingleInstance second;
    EXPECT_TRUE(second.AnotherCopyRuns());
  }
  // Once every handle is closed the event is gone.
  SingleInstance again;
  EXPECT_FALSE(again.AnotherCopyRuns());
}

TEST(SingleInstance, AnEventMadeElsewhereCounts) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, "Zorvent_Setup");
  ASSERT_NE(event, nullptr);
  SingleInstance instance;
  EXPECT_TRUE(instance.AnotherCopyRuns());
  CloseHandle(event);
}

// An open that finds nothing, as for a copy that creates the event just after it.
HANDLE WINAPI OpenTooEarly(DWORD, BOOL, LPCSTR) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

TEST(SingleInstance, AnEventCreatedBetweenTheOpenAndTheCreateCounts) {
  HANDLE other = CreateEventA(nullptr, FALSE, FALSE, "Zorvent_Setup");
  ASSERT_NE(other, nullptr);
  {
    // CreateEventA itself answers with the existing event and ERROR_ALREADY_EXISTS.
    SingleInstance instance({OpenTooEarly, &::CreateEventA});
    EXPECT_TRUE(instance.AnotherCopyRuns());
  }
  CloseHandle(other);
  SingleInstance alone({OpenTooEarly, &::CreateEventA});
  EXPECT_FALSE(alone.AnotherCopyRuns());
}

// The program itself, found next to this test.
class SetupProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKeyPath);
    installDir_ = DefaultInstallDir();
    test::RemoveTree(installDir_);
    desktopLink_ = test::ShellFolder(CSIDL_DESKTOPDIRECTORY) + "岚羽帆网游加速器.lnk";
    startMenu_ = test::ShellFolder(CSIDL_COMMON_PROGRAMS) + "岚羽帆网游加速器\\";
  }

  void ExpectNothingWritten() {
    EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKeyPath));
    EXPECT_FALSE(test::FolderExists(installDir_)) << installDir_;
    EXPECT_FALSE(test::FileExists(desktopLink_));
    EXPECT_FALSE(test::FolderExists(startMenu_));
  }

  std::string Program() const { return test::QuotedProgramPath("ZorventSetup.exe"); }

  std::string installDir_;
  std::string desktopLink_;
  std::string startMenu_;
};

TEST_F(SetupProgramTest, AnyArgumentExitsAtOnceWithCodeZero) {
  for (const char* argument : {"-s", "/x", "anything", "-s /x", "\"\""}) {
    const DWORD start = GetTickCount();
    EXPECT_EQ(test::RunProgram(Program() + " " + argument), std::optional<DWORD>(0)) << argument;
    EXPECT_LT(GetTickCount() - start, 15000u) << argument;
    ExpectNothingWritten();
  }
}

std::wstring TitleOf(HWND hwnd) {
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  return title;
}

int PropertyOf(HWND hwnd, const wchar_t* name) {
  return static_cast<int>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, name)));
}

TEST_F(SetupProgramTest, AnotherCopyRunningShowsTheNoticeThenExitsWithCodeZero) {
  // This process holds the event as a running copy of the setup would.
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, "Zorvent_Setup");
  ASSERT_NE(event, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = Program();
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));

  // The notice: the kit's message box (flag 3) with the error icon (16), titled "提示：", and no
  // other window; the program waits in it.
  HWND box = nullptr;
  const DWORD start = GetTickCount();
  while (!box && GetTickCount() - start < 15000 &&
         WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
    for (HWND w : test::ShownWindowsOf(process.dwProcessId)) {
      if (PropertyOf(w, L"Ex_Wnd_Flags") == 3) box = w;
    }
  }
  ASSERT_NE(box, nullptr) << "no notice was shown";
  EXPECT_EQ(TitleOf(box), L"提示：");
  EXPECT_EQ(PropertyOf(box, L"Re_ZuraduZU_MsgBox"), 16);
  EXPECT_EQ(test::ShownWindowsOf(process.dwProcessId), std::vector<HWND>{box});
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

  // A real click on its one button, "确认" at the bottom right of the 320 x 150 box, ends it.
  RECT r{};
  GetWindowRect(box, &r);
  EXPECT_EQ(r.right - r.left, 320);
  testsupport::Xdotool("mousemove " + std::to_string(r.left + 237 + 35) + " " +
                       std::to_string(r.top + 115 + 12) + " click 1");
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 15000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ExpectNothingWritten();
  // The running copy is not disturbed: its event is still there and was never signalled.
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

}  // namespace
}  // namespace setup
