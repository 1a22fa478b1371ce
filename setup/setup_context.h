// The setup's process-wide state, shared by the setup window and the install worker.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace setup {

struct SetupObjects;

enum InstallState : int {
  kInstallIdle = 0,
  kInstalling = 1,
  kInstallFinished = 2,  // the worker has ended, whether it succeeded or not
};

struct SetupContext {
  // Written by the worker thread, read by the window's handlers on the main thread.
  std::atomic<int> installState{kInstallIdle};
  // Code page 936, ends with a backslash once settled. The window replaces it last while the
  // worker waits inside its first SendMessageW; the worker reads it only after that.
  std::string installDir;
  HWND mainHwnd = nullptr;
  int osMajor = 0;
  // The desktop option's checked state, read by the worker on its own thread. The setup window
  // points this at its check box; until then the option counts as checked (its default).
  std::function<bool()> desktopOptionChecked;

  bool DesktopOptionChecked() const { return desktopOptionChecked ? desktopOptionChecked() : true; }

  // The setup window's kit objects (setup_objects.h), from start-up to the exit clean-up.
  std::unique_ptr<SetupObjects> objects;

  SetupContext();
  ~SetupContext();
};

SetupContext& Context();

}  // namespace setup
