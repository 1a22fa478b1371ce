#include "uikit/platform/late_bind.h"

#include <cstdio>
#include <string>

namespace uikit {
namespace {

constexpr DWORD kLoadLibrarySearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

std::atomic<bool> g_searchRestricted{false};

[[noreturn]] void FailAndExit(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), "DLL ERROR", MB_OK | MB_ICONERROR);
  ExitProcess(1);
}

}  // namespace

bool RestrictDllSearch() {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  using SetDllDirectoryWFn = BOOL(WINAPI*)(LPCWSTR);
  if (auto setDirs = reinterpret_cast<SetDefaultDllDirectoriesFn>(
          reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")))) {
    if (setDirs(kLoadLibrarySearchSystem32)) g_searchRestricted = true;
  }
  if (auto setDir = reinterpret_cast<SetDllDirectoryWFn>(
          reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryW")))) {
    setDir(L"");  // removes the current folder from the search order
  }
  return g_searchRestricted;
}

HMODULE LoadSystemModule(const char* module) {
  wchar_t folder[MAX_PATH];
  UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  std::wstring name;
  for (const char* p = module; *p; ++p) name.push_back(static_cast<unsigned char>(*p));
  if (n > 0 && n < MAX_PATH) {
    std::wstring full(folder, n);
    if (full.back() != L'\\') full.push_back(L'\\');
    full += name;
    if (HMODULE h = LoadLibraryW(full.c_str())) return h;
  }
  // Side-by-side modules (GDI+ and the common controls on Windows XP) are not in the system
  // folder. With the search restricted a plain name still never reaches the program's folder.
  return LoadLibraryW(name.c_str());
}

FARPROC RequireProc(const char* module, const char* name) {
  HMODULE h = LoadSystemModule(module);
  if (!h) {
    char text[512];
    std::snprintf(text, sizeof text, "同目录下无法找到DLL文件:\"%s\".请与作者联系.", module);
    FailAndExit(text);
  }
  FARPROC proc = GetProcAddress(h, name);
  if (!proc) {
    char text[512];
    std::snprintf(text, sizeof text, "无法定位DLL文件:\"%s\"当中的\"%s\"函数.", module, name);
    FailAndExit(text);
  }
  return proc;
}

}  // namespace uikit
