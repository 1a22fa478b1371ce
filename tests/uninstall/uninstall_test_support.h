// Shared pieces of the uninstaller's tests under Wine: a product installed by the real install
// worker (files, uninstall entry, links), and read-back of what a removal left.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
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

}  // namespace uninstall::test
