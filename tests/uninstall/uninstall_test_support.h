// Shared pieces of the uninstaller's tests under Wine: a product installed by the real install
// worker (files, uninstall entry, links), and read-back of what a removal left.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "setup/package/package_format.h"
#include "setup/portable/entry_list.h"
#include "tests/setup/setup_test_support.h"

namespace uninstall::test {

using namespace setup::test;

constexpr char kUninstallKeyPath[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorvent";

// The product's entries as the packer collects them, the entry list put in front as the packer
// does. `uninstaller` is the content of uninstall.exe.
std::vector<setup::TableEntry> ProductEntries(const std::string& uninstaller);

// The entries of the package ZorventSetup.exe (beside the test program) carries, as the packer
// wrote them: the stand-in product with the built uninstall.exe and the entry list.
std::vector<setup::TableEntry> SetupPackageEntries();

// The package of `entries`, made with the setup's own GDI+ writer (GDI+ must run).
setup::Bytes Package(const std::vector<setup::TableEntry>& entries);

// The names of `entries` below `installDir` that are files / folders, the list's own file
// included.
std::vector<std::string> InstalledFiles(const std::vector<setup::TableEntry>& entries,
                                        const std::string& installDir);
std::vector<std::string> InstalledFolders(const std::vector<setup::TableEntry>& entries,
                                          const std::string& installDir);

// Everything outside the install folder that an installation makes.
struct InstalledTraces {
  std::string startMenuFolder;
  std::string startMenuLink;
  std::string uninstallLink;
  std::string desktopLink;
  std::string quickLaunchLink;
  std::string pinnedLink;
};
InstalledTraces Traces();
void RemoveTraces(const InstalledTraces& traces);
bool UninstallEntryExists();

// The paths Windows is to delete at the next restart (MOVEFILE_DELAY_UNTIL_REBOOT), as stored:
// "\??\" followed by the path.
std::vector<std::string> PendingDeletions();

// A product installed by the real install worker into a fresh folder (a space and Chinese in its
// name), with the Start-menu and desktop links; every trace outside the folder removed before
// and after each test.
class InstalledProductTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();  // GDI+, for the package writer
  void SetUp() override;
  void TearDown() override;

  // Installs entries_ as the setup window starts the worker.
  void Install(bool pin = false, int osMajor = 6);
  // Installs what ZorventSetup.exe carries (the built uninstall.exe and the packer's list).
  void InstallSetupPackage();
  // Every installed file, the entry and the links are there.
  bool Installed() const;
  // Every installed file (but `except`), the entry and every link are gone.
  void ExpectRemoved(const std::string& except = {}) const;

  static inline ULONG_PTR gdiplusToken_ = 0;
  RecorderWindow window_;
  TempFolder folder_;
  InstalledTraces traces_;
  std::string installDir_;
  std::vector<setup::TableEntry> entries_ = ProductEntries("MZ uninstaller");
};

// A started program and the programs it starts (the uninstaller's copy): their shown windows and
// their ends. Whatever still runs at destruction is ended.
class ProgramWatch {
 public:
  explicit ProgramWatch(const std::string& commandLine);
  ProgramWatch(const ProgramWatch&) = delete;
  ProgramWatch& operator=(const ProgramWatch&) = delete;
  ~ProgramWatch();

  bool started() const { return !processes_.empty(); }
  DWORD id() const { return processes_.empty() ? 0 : processes_.front().first; }
  // A shown top-level window of one of the programs other than `other`, or nullptr after
  // `timeoutMs`.
  HWND WaitForWindow(HWND other = nullptr, DWORD timeoutMs = 10000);
  // Closes (WM_CLOSE) every window the programs show but `other` (one already ending) until they
  // have all ended; false when they did not end within `timeoutMs`. `closed` counts the windows.
  bool CloseWindowsUntilEnd(int* closed = nullptr, DWORD timeoutMs = 20000, HWND other = nullptr);
  // Exit codes in start order: the started program first, then the ones it started.
  std::vector<DWORD> ExitCodes() const;

 private:
  void FindChildren();
  bool AllEnded() const;
  HWND ShownWindow(HWND other = nullptr) const;

  std::vector<std::pair<DWORD, HANDLE>> processes_;  // id, handle
};

}  // namespace uninstall::test
