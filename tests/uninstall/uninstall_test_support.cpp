#include "tests/uninstall/uninstall_test_support.h"

#include <shlobj.h>

#include "setup/install_package.h"
#include "setup/install_paths.h"
#include "setup/setup_constants.h"

namespace uninstall::test {
namespace {

setup::TableEntry File(const std::string& name, const std::string& data) {
  return {setup::kEntryFile, name, setup::Bytes(data.begin(), data.end())};
}
setup::TableEntry Folder(const std::string& name) {
  return {setup::kEntryFolder, name, {}};
}

}  // namespace

std::vector<setup::TableEntry> ProductEntries(const std::string& uninstaller) {
  std::vector<setup::TableEntry> entries = {
      File("Zorvent.exe", "MZ product"),
      File("uninstall.exe", uninstaller),
      Folder("data"),
      File("data\\settings.ini", "[main]\r\n"),
      Folder("data\\皮肤"),
      File("data\\皮肤\\背景.png", "png"),
      File("bin\\x64\\engine.dll", "dll"),  // no folder entries: the setup makes them anyway
      File("empty.txt", ""),
  };
  std::vector<setup::ListedEntry> listed;
  for (const auto& e : entries) listed.push_back({e.kind == setup::kEntryFolder, e.name});
  const std::string list = setup::BuildEntryList(listed).value();
  entries.insert(entries.begin(), File(setup::kEntryListName, list));
  return entries;
}

setup::Bytes Package(const std::vector<setup::TableEntry>& entries) {
  return setup::EncodePackage(setup::BuildEntryTable(entries).value()).value();
}

std::vector<std::string> InstalledFiles(const std::vector<setup::TableEntry>& entries,
                                        const std::string& installDir) {
  std::vector<std::string> files;
  for (const auto& e : entries) {
    if (e.kind != setup::kEntryFolder) files.push_back(installDir + e.name);
  }
  return files;
}

std::vector<std::string> InstalledFolders(const std::vector<setup::TableEntry>& entries,
                                          const std::string& installDir) {
  std::vector<setup::ListedEntry> listed;
  for (const auto& e : entries) listed.push_back({e.kind == setup::kEntryFolder, e.name});
  std::vector<std::string> folders;
  for (const auto& f : setup::PlanRemoval(listed).folders) folders.push_back(installDir + f);
  return folders;
}

InstalledTraces Traces() {
  InstalledTraces traces;
  traces.startMenuFolder = setup::StartMenuFolder();
  traces.startMenuLink = traces.startMenuFolder + setup::kProductLinkName;
  traces.uninstallLink = traces.startMenuFolder + setup::kUninstallLinkName;
  traces.desktopLink = setup::DesktopFolder() + setup::kProductLinkName;
  traces.quickLaunchLink = setup::QuickLaunchFolder() + setup::kProductLinkName;
  traces.pinnedLink = setup::TaskbarPinFolder() + setup::kProductLinkName;
  return traces;
}

void RemoveTraces(const InstalledTraces& traces) {
  DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKeyPath);
  RemoveTree(traces.startMenuFolder);
  for (const auto* link : {&traces.desktopLink, &traces.quickLaunchLink, &traces.pinnedLink}) {
    RemoveTree(*link);
  }
}

bool UninstallEntryExists() {
  return KeyExists(HKEY_LOCAL_MACHINE, kUninstallKeyPath) ||
         KeyExists(HKEY_LOCAL_MACHINE, kUninstallKeyPath, KEY_WOW64_32KEY);
}

std::vector<std::string> PendingDeletions() {
  const auto value =
      QueryValue(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                 "PendingFileRenameOperations");
  std::vector<std::string> paths;
  if (!value) return paths;
  // REG_MULTI_SZ read through the ANSI call: pairs of source and target (empty: delete).
  std::vector<std::string> texts;
  std::string text;
  for (const auto byte : value->data) {
    if (byte) {
      text.push_back(static_cast<char>(byte));
    } else {
      texts.push_back(text);
      text.clear();
    }
  }
  for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
    if (texts[i + 1].empty() && !texts[i].empty()) paths.push_back(texts[i]);
  }
  return paths;
}

}  // namespace uninstall::test
