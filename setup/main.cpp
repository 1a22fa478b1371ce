// Program entry of ZorventSetup.exe.
#include <windows.h>

#include "setup/setup_start.h"
#include "uikit/kit/ui_kit_start.h"
#include "uikit/platform/late_bind.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything else may load a DLL: never from the program's own folder.
  uikit::RestrictDllSearch();
  uikit::StartUiKit();
  setup::StartSetup();
  return 0;
}
