#include "uikit/core/ui_kit.h"

#include <windows.h>

#include "uikit/core/gdiplus_api.h"

namespace uikit {
namespace {

int g_osMajor = 0;
ULONG_PTR g_gdiplusToken = 0;

}  // namespace

void StartKit() {
  Gdiplus::GdiplusStartupInput input;  // version 1, no output record
  gdip::GdiplusStartup(&g_gdiplusToken, &input, nullptr);

  using GetVersionExAFn = BOOL(WINAPI*)(OSVERSIONINFOA*);
  static LateBound<GetVersionExAFn> getVersionEx{"kernel32.dll", "GetVersionExA"};
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;  // 148 bytes
  if (getVersionEx(&info)) g_osMajor = static_cast<int>(info.dwMajorVersion);
}

int OsMajorVersion() { return g_osMajor; }

}  // namespace uikit
