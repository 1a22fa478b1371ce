// The install worker: decodes the carried package on a thread of its own, writes the product
// under installDir, registers the uninstall entry, makes the shortcuts, and reports every step to
// the setup window with SendMessageW (InstallMessage).
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "setup/setup_constants.h"

namespace setup {

// What one installation works from. The setup always uses ProductInstallSource(); tests pass
// crafted packages and no pauses.
struct InstallSource {
  std::span<const std::uint8_t> package;
  std::uint32_t startPauseMs = kStartPauseMs;
  std::uint32_t shortcutPauseMs = kShortcutPauseMs;
};

// The package the program carries, with the product's pauses.
InstallSource ProductInstallSource();

// Starts InstallThreadMain on a new thread and lets it run on its own (the handle is closed at
// once). `source.package` must outlive the thread.
void StartInstallThread(const InstallSource& source = ProductInstallSource());

// The thread procedure: InstallStarted, InstallReserved twice, the start pause, RunInstall with
// the Start-menu shortcuts and the desktop option, InstallFinished. `param` is an InstallSource
// allocated by StartInstallThread, owned from here on.
DWORD WINAPI InstallThreadMain(LPVOID param);

// The installation proper; its outcome reaches the window through the messages and
// installState (1 while it runs, 2 at its end).
void RunInstall(bool startMenu = true, bool desktop = false, bool pin = false,
                const InstallSource& source = ProductInstallSource());

}  // namespace setup
