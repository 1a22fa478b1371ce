// Program entry of ZorventSetup.exe.
#include <windows.h>

#include "setup/setup_objects.h"
#include "setup/setup_start.h"
#include "uikit/kit/ui_kit_start.h"
#include "uikit/platform/late_bind.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything else may load a DLL: never from the program's own folder.
  uikit::RestrictDllSearch();
  // The setup window's kit objects exist before the kit starts; the end of this scope is the exit
  // clean-up (after StartSetup has closed the single-instance event).
  setup::SetupObjectsScope objects;
  uikit::StartUiKit();
  setup::StartSetup();
  return 0;
}
