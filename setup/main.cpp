// Program entry of ZorventSetup.exe.
#include <windows.h>

#include "setup/setup_start.h"
#include "uikit/core/late_bind.h"
#include "uikit/core/ui_kit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything else may load a DLL: never from the program's own folder.
  uikit::RestrictDllSearch();
  uikit::StartKit();
  setup::StartSetup();
  return 0;
}
