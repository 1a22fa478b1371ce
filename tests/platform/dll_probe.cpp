// Started by the late-binding test, with one mode as its argument:
//   safe            the program entry's order: restrict the DLL search, start the kit (GDI+), call
//                   a dwmapi function through the late-bound table; exit 0 when GDI+ worked.
//   unsafe          plain LoadLibrary of gdiplus.dll and dwmapi.dll without any restriction (the
//                   test's control: shows that the planted DLLs would be picked up).
//   missing-proc    RequireProc of a function kernel32 does not have.
//   missing-module  RequireProc in a module that does not exist.
#include <windows.h>
#include <dwmapi.h>

#include <cstring>

#include "uikit/core/ui_kit.h"
#include "uikit/kit/ui_kit_start.h"
#include "uikit/platform/late_bind.h"

namespace {
uikit::LateBound<decltype(&::DwmIsCompositionEnabled)> DwmIsCompositionEnabled_{
    "dwmapi.dll", "DwmIsCompositionEnabled"};
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  if (std::strcmp(commandLine, "unsafe") == 0) {
    LoadLibraryW(L"gdiplus.dll");
    LoadLibraryW(L"dwmapi.dll");
    return 0;
  }
  uikit::RestrictDllSearch();
  if (std::strcmp(commandLine, "safe") == 0) {
    uikit::StartUiKit();
    BOOL enabled = FALSE;
    DwmIsCompositionEnabled_(&enabled);
    return uikit::DefaultFont() != nullptr ? 0 : 3;
  }
  if (std::strcmp(commandLine, "missing-proc") == 0) {
    uikit::RequireProc("kernel32.dll", "ZvNoSuchFunction");
    return 0;
  }
  if (std::strcmp(commandLine, "missing-module") == 0) {
    uikit::RequireProc("zv_no_such_module.dll", "ZvAnything");
    return 0;
  }
  return 2;
}
