// The removal under Wine on what the real install worker wrote: real files, the real uninstall
// entry (64-bit view) and real shell links.
#include "uninstall/product_removal.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "setup/install_paths.h"
#include "setup/install_worker.h"
#include "setup/setup_context.h"
#include "setup/system_operations.h"
#include "tests/uninstall/uninstall_test_support.h"
#include "uikit/platform/gdiplus_api.h"
#include "uninstall/uninstall_flow.h"

namespace uninstall {
namespace {

using namespace test;

class ProductRemovalTest : public InstalledProductTest {
 protected:
  // Not the uninstaller the folder holds: a copy in the temporary folder runs the removal.
  RemovalOutcome Remove() {
    return ProductRemoval(installDir_, ProgramFolder() + "copy.exe").Run();
  }
};

TEST_F(ProductRemovalTest, RemovesEveryInstalledFileFolderValueAndLink) {
  Install();
  // A read-only file is still the setup's.
  SetFileAttributesA((installDir_ + "data\\settings.ini").c_str(), FILE_ATTRIBUTE_READONLY);
  const RemovalOutcome outcome = Remove();
  EXPECT_EQ(outcome.status, RemovalStatus::kRemoved);
  EXPECT_EQ(outcome.keptPath, "");
  EXPECT_FALSE(outcome.scheduled);
  ExpectRemoved();
  for (const auto& folder : InstalledFolders(entries_, installDir_)) {
    EXPECT_FALSE(FolderExists(folder)) << folder;
  }
  EXPECT_FALSE(FolderExists(installDir_));
  EXPECT_TRUE(FolderExists(folder_.path()));  // the folder above was not the setup's
  EXPECT_EQ(OutcomeText(outcome), "岚羽帆网游加速器已成功卸载。");
}

TEST_F(ProductRemovalTest, WhatTheUserAddedStaysWithItsFolders) {
  Install();
  const std::string notes = installDir_ + "notes.txt";
  const std::string save = installDir_ + "data\\saves\\slot1.dat";
  ASSERT_TRUE(setup::WriteFileCreatingFolder(setup::WideFromAnsi(notes), {}));
  ASSERT_TRUE(setup::WriteFileCreatingFolder(setup::WideFromAnsi(save), {}));
  EXPECT_EQ(Remove().status, RemovalStatus::kRemoved);
  ExpectRemoved();
  EXPECT_TRUE(FileExists(notes));
  EXPECT_TRUE(FileExists(save));
  EXPECT_TRUE(FolderExists(installDir_ + "data"));  // holds the user's folder
  EXPECT_FALSE(FolderExists(installDir_ + "data\\皮肤"));
  EXPECT_FALSE(FolderExists(installDir_ + "bin"));
}

TEST_F(ProductRemovalTest, AFileHeldOpenIsNamedAndASecondRunCompletes) {
  Install();
  const std::string held = installDir_ + "data\\settings.ini";
  HANDLE file = CreateFileW(setup::WideFromAnsi(held).c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const RemovalOutcome first = Remove();
  CloseHandle(file);
  EXPECT_EQ(first.status, RemovalStatus::kFileKept);
  EXPECT_EQ(first.keptPath, held);
  EXPECT_EQ(OutcomeText(first),
            "卸载未完成,请关闭使用以下文件的程序后再次运行卸载程序:\r\n" + held);
  // The rest of the files went; what a second run needs stayed.
  EXPECT_FALSE(FileExists(installDir_ + "Zorvent.exe"));
  EXPECT_FALSE(FileExists(installDir_ + "data\\皮肤\\背景.png"));
  EXPECT_FALSE(FolderExists(installDir_ + "bin"));
  EXPECT_TRUE(FileExists(held));
  EXPECT_TRUE(FileExists(installDir_ + "uninstall.exe"));
  EXPECT_TRUE(FileExists(installDir_ + setup::kEntryListName));
  EXPECT_TRUE(UninstallEntryExists());
  EXPECT_TRUE(FileExists(traces_.uninstallLink));

  const RemovalOutcome second = Remove();
  EXPECT_EQ(second.status, RemovalStatus::kRemoved);
  ExpectRemoved();
  EXPECT_FALSE(FolderExists(installDir_));
}

// A list that is missing or damaged in any way removes nothing at all.
TEST_F(ProductRemovalTest, AnUnusableListRemovesNothing) {
  Install();
  const std::string listPath = installDir_ + setup::kEntryListName;
  const std::string list = ReadFileBytes(listPath).value();
  // Well formed, checksum and all, but naming a file outside the install folder.
  const std::string outside = "ZorventEntryList 1\r\nF ..\\outside.txt\r\n";
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08X", setup::Crc32(outside));
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: no list
  } cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"cut short", list.substr(0, list.size() / 2)},
      {"one byte changed",
       [&] {
         std::string s = list;
         s[s.find("Zorvent.exe")] ^= 0x20;
         return s;
       }()},
      {"a name out of the folder", outside + "END 1 " + crc + "\r\n"},
  };
  const std::string outsideFile = folder_.path() + "outside.txt";
  ASSERT_TRUE(setup::WriteFileCreatingFolder(setup::WideFromAnsi(outsideFile), {}));
  for (const auto& c : cases) {
    DeleteFileA(listPath.c_str());
    if (c.bytes) {
      const setup::Bytes bytes(c.bytes->begin(), c.bytes->end());
      ASSERT_TRUE(setup::WriteFileCreatingFolder(setup::WideFromAnsi(listPath), bytes));
    }
    const RemovalOutcome outcome = Remove();
    EXPECT_EQ(outcome.status, RemovalStatus::kListUnusable) << c.what;
    EXPECT_EQ(OutcomeText(outcome), "卸载信息已损坏或丢失,未删除任何文件。");
    for (const auto& file : InstalledFiles(entries_, installDir_)) {
      if (file != listPath) {
        EXPECT_TRUE(FileExists(file)) << c.what << ": " << file;
      }
    }
    EXPECT_TRUE(UninstallEntryExists()) << c.what;
    EXPECT_TRUE(FileExists(traces_.startMenuLink)) << c.what;
    EXPECT_TRUE(FileExists(traces_.desktopLink)) << c.what;
  }
  EXPECT_TRUE(FileExists(outsideFile));
}

TEST_F(ProductRemovalTest, QuickLaunchAndPinnedLinksAreRemovedThePinnedOneUnpinnedFirst) {
  Install(true, 5);  // an older system: the Quick Launch link
  ASSERT_TRUE(FileExists(traces_.quickLaunchLink));
  // What the shell keeps of a link pinned on a newer system.
  setup::EnsureFolderPath(setup::TaskbarPinFolder());
  ASSERT_TRUE(CopyFileA(traces_.desktopLink.c_str(), traces_.pinnedLink.c_str(), FALSE));
  const std::string record = folder_.path() + "unpinned.txt";
  // Wine has no "taskbarunpin" verb: the test gives link files one that records the file it was
  // run on.
  LinkVerb verb("taskbarunpin", "cmd.exe /c echo %1> \"" + record + "\"");
  EXPECT_EQ(Remove().status, RemovalStatus::kRemoved);
  ExpectRemoved();
  // The verb runs in a process of its own: its record is complete once it names the link.
  std::optional<std::string> recorded;
  for (int i = 0; i < 100; ++i, Sleep(50)) {
    recorded = ReadFileBytes(record);
    if (recorded && recorded->find(traces_.pinnedLink) != std::string::npos) break;
  }
  ASSERT_TRUE(recorded);
  EXPECT_NE(recorded->find(traces_.pinnedLink), std::string::npos) << *recorded;
}

TEST_F(ProductRemovalTest, LinksAndEntryOfAnInstallationElsewhereStay) {
  Install();
  // Installed once more into another folder: the links and the entry are that one's now.
  const std::string elsewhere = folder_.path() + "其他\\";
  setup::Context().installDir = elsewhere;
  setup::RunInstall(true, true, false, setup::InstallSource{Package(entries_), 0, 0});
  ASSERT_EQ(ReadShellLink(traces_.desktopLink).value().target, elsewhere + "Zorvent.exe");
  EXPECT_EQ(Remove().status, RemovalStatus::kRemoved);
  EXPECT_FALSE(FolderExists(installDir_));
  EXPECT_TRUE(UninstallEntryExists());
  EXPECT_TRUE(FileExists(traces_.startMenuLink));
  EXPECT_TRUE(FileExists(traces_.uninstallLink));
  EXPECT_TRUE(FileExists(traces_.desktopLink));
  EXPECT_TRUE(FileExists(elsewhere + "Zorvent.exe"));
}

TEST_F(ProductRemovalTest, TheRunningUninstallerAndItsFolderGoAtTheNextRestart) {
  Install();
  const std::string self = installDir_ + "uninstall.exe";
  const RemovalOutcome outcome = ProductRemoval(installDir_, self).Run();
  EXPECT_EQ(outcome.status, RemovalStatus::kRemoved);
  EXPECT_TRUE(outcome.scheduled);
  ExpectRemoved(self);
  EXPECT_TRUE(FileExists(self));  // still there until the restart
  const auto pending = PendingDeletions();
  const auto scheduled = [&](std::string path) {
    if (path.back() == '\\') path.pop_back();
    return std::find(pending.begin(), pending.end(), "\\??\\" + path) != pending.end();
  };
  EXPECT_TRUE(scheduled(self));
  EXPECT_TRUE(scheduled(installDir_));
}

}  // namespace
}  // namespace uninstall
