// The built uninstall.exe under Wine: its resources, its arguments, and the removal by its copy in
// the temporary folder, on the package ZorventSetup.exe carries installed by the real worker.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "setup/install_worker.h"
#include "setup/setup_context.h"
#include "setup/system_operations.h"
#include "tests/support/unmanaged_windows.h"
#include "tests/uninstall/uninstall_test_support.h"
#include "uikit/platform/gdiplus_api.h"
#include "uninstall/uninstall_constants.h"

namespace uninstall {
namespace {

using namespace test;

std::string BuiltUninstaller() {
  return ProgramFolder() + "uninstall.exe";
}

TEST(UninstallImage, AsksForAdministratorCarriesTheIconAndItsVersion) {
  HMODULE module = LoadLibraryExA(BuiltUninstaller().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  const auto resource = [&](LPCSTR type, LPCSTR name) {
    HRSRC info = FindResourceA(module, name, type);
    const auto* data =
        info ? static_cast<const char*>(LockResource(LoadResource(module, info))) : nullptr;
    return data ? std::string(data, SizeofResource(module, info)) : std::string();
  };
  const std::string manifest = resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
  EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos) << manifest;
  // The product's icon group, where the kit loads its default icon from.
  EXPECT_EQ(resource(MAKEINTRESOURCEA(14), MAKEINTRESOURCEA(129)).size(), 6u + 3 * 14);
  const std::string version = resource(MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1));
  const std::wstring description = L"岚羽帆网游加速器卸载程序";
  const std::string wide(reinterpret_cast<const char*>(description.data()),
                         description.size() * sizeof(wchar_t));
  EXPECT_NE(version.find(wide), std::string::npos);
  FreeLibrary(module);
}

constexpr char kCopyName[] = "Zorvent-uninstall-copy.exe";

class UninstallProgramTest : public InstalledProductTest {
 protected:
  void SetUp() override {
    InstalledProductTest::SetUp();
    InstallSetupPackage();
    ASSERT_EQ(ReadFileBytes(installDir_ + "uninstall.exe"), ReadFileBytes(BuiltUninstaller()));
    // The copy the uninstaller would make of itself in the temporary folder.
    copy_ = folder_.path() + kCopyName;
    // Its box goes at once when closed (see testsupport::UseUnmanagedWineWindows).
    testsupport::UseUnmanagedWineWindows(kCopyName);
    ASSERT_TRUE(CopyFileA((installDir_ + "uninstall.exe").c_str(), copy_.c_str(), FALSE));
  }

  // The copy started as the original starts it (no original to wait for); the exit code once
  // it has ended, its boxes closed.
  std::optional<DWORD> RunCopy() {
    std::string folder = installDir_;
    folder.pop_back();
    ProgramWatch watch("\"" + copy_ + "\" /zorvent-uninstall-run 0 \"" + folder + "\"");
    EXPECT_TRUE(watch.started());
    if (!watch.CloseWindowsUntilEnd()) return std::nullopt;
    return watch.ExitCodes().front();
  }

  std::string copy_;
};

TEST_F(UninstallProgramTest, AnyOtherArgumentDoesNothing) {
  const std::string program = "\"" + installDir_ + "uninstall.exe\"";
  for (const char* arguments :
       {"/x", "-s", "/zorvent-uninstall-run", "/zorvent-uninstall-run 0",
        "/zorvent-uninstall-run x \"C:\\x\"", "/zorvent-uninstall-run 0 \"C:\\x\" more"}) {
    ProgramWatch watch(program + " " + arguments);
    int shown = -1;
    EXPECT_TRUE(watch.CloseWindowsUntilEnd(&shown)) << arguments;
    EXPECT_EQ(shown, 0) << arguments;
    EXPECT_EQ(watch.ExitCodes(), std::vector<DWORD>{0}) << arguments;
    EXPECT_TRUE(Installed()) << arguments;
  }
}

TEST_F(UninstallProgramTest, TheCopyRemovesEverythingAndTheInstalledUninstallerItself) {
  EXPECT_EQ(RunCopy(), std::optional<DWORD>(kExitDone));
  ExpectRemoved();
  EXPECT_FALSE(FolderExists(installDir_));
  // The copy's own file goes when Windows restarts.
  const auto pending = PendingDeletions();
  EXPECT_NE(std::find(pending.begin(), pending.end(), "\\??\\" + copy_), pending.end());
}

TEST_F(UninstallProgramTest, AHeldFileEndsWithItsCodeAndASecondRunCompletes) {
  HANDLE file = CreateFileA((installDir_ + "Zorvent.exe").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(RunCopy(), std::optional<DWORD>(kExitFileKept));
  CloseHandle(file);
  EXPECT_TRUE(FileExists(installDir_ + "uninstall.exe"));
  EXPECT_TRUE(UninstallEntryExists());
  EXPECT_EQ(RunCopy(), std::optional<DWORD>(kExitDone));
  EXPECT_FALSE(FolderExists(installDir_));
  EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(UninstallProgramTest, ADamagedListEndsWithItsCodeAndRemovesNothing) {
  const std::string list = installDir_ + setup::kEntryListName;
  std::string bytes = ReadFileBytes(list).value();
  bytes[bytes.size() / 2] ^= 1;
  ASSERT_TRUE(setup::WriteFileCreatingFolder(setup::WideFromAnsi(list),
                                             setup::Bytes(bytes.begin(), bytes.end())));
  EXPECT_EQ(RunCopy(), std::optional<DWORD>(kExitListUnusable));
  EXPECT_TRUE(Installed());
}

}  // namespace
}  // namespace uninstall
