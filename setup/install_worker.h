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
// crafted packages, no pauses, and a thread start that fails.
struct InstallSource {
  std::span<const std::uint8_t> package;
  std::uint32_t startPauseMs = kStartPauseMs;
  std::uint32_t shortcutPauseMs = kShortcutPauseMs;
  decltype(&::CreateThread) createThread = &::CreateThread;
};

// The package the program carries, with the product's pauses.
InstallSource ProductInstallSource();

// Starts InstallThreadMain on a new thread and lets it run on its own (the handle is closed at
// once). `source.package` must outlive the thread. When the thread cannot be created, sends
// InstallFailed (kErrorStartWorker) and InstallFinished from the calling thread, with
// installState at 2, as a failed installation ends.
void StartInstallThread(const InstallSource& source = ProductInstallSource());

// The thread procedure: installState 1, InstallStarted, InstallReserved twice, the start pause,
// RunInstall with the Start-menu shortcuts and the desktop option, InstallFinished. `param` is an
// InstallSource allocated by StartInstallThread, owned from here on.
DWORD WINAPI InstallThreadMain(LPVOID param);

// The installation proper; its outcome reaches the window through the messages and
// installState (1 while it runs, 2 at its end).
void RunInstall(bool startMenu = true, bool desktop = false, bool pin = false,
                const InstallSource& source = ProductInstallSource());

}  // namespace setup
