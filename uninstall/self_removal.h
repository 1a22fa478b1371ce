// A running program cannot delete its own file on Windows. The uninstaller therefore copies itself
// into the temporary folder and lets the copy do the removal once the original has ended; the
// copy's own file is handed to Windows for deletion at the next restart
// (MoveFileExW with MOVEFILE_DELAY_UNTIL_REBOOT). When no copy can be started, the original does
// the removal itself and its file and folder go at the next restart the same way.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace uninstall {

// Copies the running program to the temporary folder and starts the copy with the flag, an
// inheritable handle of this process and `installDir`. True when the copy runs; false when
// nothing was started (a copy already made is deleted again).
bool RelaunchFromTemp(const std::string& installDir);

// What the copy was started with.
struct TempRun {
  HANDLE starter = nullptr;  // the original's process, to wait for; nullptr: none
  std::string installDir;    // code page 936, ending with a backslash
};

// The arguments after the program path: the flag, the handle in decimal and the install folder,
// or nullopt when they are not exactly that.
std::optional<TempRun> ParseTempRun(const std::vector<std::wstring>& arguments);

// Waits a bounded time for the original to end (its file is then free to delete) and closes the
// handle.
void WaitForStarter(HANDLE starter);

// Hands the running program's file to Windows for deletion at the next restart.
bool ScheduleOwnDeletion();

// The command line's arguments after the program path.
std::vector<std::wstring> CommandLineArguments();

}  // namespace uninstall
