/*
 * Writes a per-program Wine driver setting to the current user's registry, and returns early when
 * ntdll lacks Wine's version export. The overload without arguments passes on the running
 * program's file name.
 */
#include "tests/support/unmanaged_windows.h"

#include <windows.h>

#include <string>

namespace testsupport {

void UseUnmanagedWineWindows(const std::string& program) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return;
  const std::string keyName = "Software\\Wine\\AppDefaults\\" + program + "\\X11 Driver";
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The size 2 includes the terminating null that REG_SZ data carries.
  RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
  RegCloseKey(key);
}

void UseUnmanagedWineWindows() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string program = path;
  // Without a backslash, npos + 1 wraps to 0 and the whole string is kept.
  UseUnmanagedWineWindows(program.substr(program.find_last_of('\\') + 1));
}

}  // namespace testsupport
