// Program entry of ZorventSetup.exe.
#include <windows.h>

#include "uikit/core/late_bind.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before anything else may load a DLL: never from the program's own folder.
  uikit::RestrictDllSearch();
  return 0;
}
