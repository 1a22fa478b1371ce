// Removes what the setup installed, and only that: the files and folders named by the entry list
// the package carried, the Start-menu folder with its two links, the desktop, Quick Launch and
// taskbar links, and the uninstall entry. No boxes: the uninstaller's flow reports the outcome.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setup/portable/entry_list.h"

namespace uninstall {

enum class RemovalStatus {
  kRemoved,       // everything is gone (uninstall.exe perhaps only at the next restart)
  kListUnusable,  // the entry list is missing or damaged: nothing was touched
  kFileKept,      // keptPath could not be removed; what could be is gone, the entry stays
};

struct RemovalOutcome {
  RemovalStatus status = RemovalStatus::kRemoved;
  std::string keptPath;    // code page 936: the first file (or key) that stays
  bool scheduled = false;  // the running uninstall.exe is deleted when Windows restarts
};

class ProductRemoval {
 public:
  // `installDir` ends with a backslash (code page 936). `runningProgram` is the path of the
  // running uninstaller: when it is the install folder's uninstall.exe, that file (and then the
  // folder) is handed to Windows for deletion at the next restart.
  ProductRemoval(std::string installDir, std::string runningProgram);

  // The entry list of the install folder, or nullopt when it is missing or damaged.
  std::optional<std::vector<setup::ListedEntry>> ReadList() const;

  // Files first (past failures, so that what can go goes), then, only when every file is gone,
  // the links, the list, uninstall.exe and the uninstall entry, in that order, stopping at the
  // first that stays; last, every folder that is empty by then.
  RemovalOutcome Run();

 private:
  bool IsRunningProgram(const std::string& path) const;
  bool RemoveProductFile(const std::string& name);
  bool RemoveLinks(std::string& kept);
  bool RemoveUninstaller(RemovalOutcome& outcome);
  bool RemoveUninstallEntry(std::string& kept);
  // Links, list, uninstall.exe, uninstall entry: stops at the first that stays.
  void RemoveRegistration(RemovalOutcome& outcome, bool listsUninstaller);
  void RemoveFolders(const std::vector<std::string>& folders, bool scheduled);

  std::string installDir_;
  std::string runningProgram_;
};

// The running program's path (code page 936).
std::string RunningProgramPath();

// The folder of `program`, ending with a backslash.
std::string FolderOf(const std::string& program);

}  // namespace uninstall
