// Program entry of uninstall.exe.
#include <windows.h>

#include "uikit/platform/late_bind.h"
#include "uninstall/self_removal.h"
#include "uninstall/uninstall_flow.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // It runs elevated from the install folder or the temporary folder: never a DLL from there.
  uikit::RestrictDllSearch();
  return uninstall::RunUninstaller(uninstall::CommandLineArguments());
}
