// Late binding: system functions found by module and name at first use, modules only from the
// system folder, and the "DLL ERROR" box that ends the program when one is missing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "uikit/platform/late_bind.h"

namespace uikit {
namespace {

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(towlower(c));
  return s;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A fresh folder under %TEMP% holding the probe and the planted DLLs, like a downloads folder.
class PlantedFolder {
 public:
  PlantedFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ =
        std::wstring(temp) + L"platform-plant-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    const std::wstring from = ProgramFolder();
    ok_ =
        CopyFileW((from + L"platform_dll_probe.exe").c_str(), Probe().c_str(), FALSE) &&
        CopyFileW((from + L"plant\\gdiplus.dll").c_str(), (folder_ + L"gdiplus.dll").c_str(),
                  FALSE) &&
        CopyFileW((from + L"plant\\dwmapi.dll").c_str(), (folder_ + L"dwmapi.dll").c_str(), FALSE);
  }
  ~PlantedFolder() {
    for (const wchar_t* name : {L"platform_dll_probe.exe", L"gdiplus.dll", L"dwmapi.dll",
                                L"gdiplus.dll.loaded", L"dwmapi.dll.loaded"})
      DeleteFileW((folder_ + name).c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  bool ok() const { return ok_; }
  std::wstring Probe() const { return folder_ + L"platform_dll_probe.exe"; }
  std::wstring Folder() const { return folder_; }
  bool Loaded(const wchar_t* dll) const { return Exists(folder_ + dll + L".loaded"); }
  void ClearMarkers() const {
    DeleteFileW((folder_ + L"gdiplus.dll.loaded").c_str());
    DeleteFileW((folder_ + L"dwmapi.dll.loaded").c_str());
  }

 private:
  std::wstring folder_;
  bool ok_ = false;
};

// Starts the probe in its own folder (the current folder of a program run from downloads).
PROCESS_INFORMATION StartProbe(const std::wstring& probe, const std::wstring& folder,
                               const std::wstring& mode) {
  std::wstring commandLine = L"\"" + probe + L"\" " + mode;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi))
    return {};
  return pi;
}

DWORD WaitExit(const PROCESS_INFORMATION& pi, DWORD ms) {
  DWORD code = 0xDEAD;
  if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0)
    GetExitCodeProcess(pi.hProcess, &code);
  else
    TerminateProcess(pi.hProcess, 0xDEAD);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

TEST(LateBound, ResolvesAtFirstCallAndKeepsTheFunction) {
  static LateBound<decltype(&::GetTickCount)> tick{"kernel32.dll", "GetTickCount"};
  EXPECT_GT(tick(), 0u);
  EXPECT_EQ(
      reinterpret_cast<void*>(tick.get()),
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount")));
  EXPECT_EQ(tick.get(), tick.get());
}

TEST(LoadSystemModule, LoadsFromTheSystemFolder) {
  ASSERT_TRUE(RestrictDllSearch());  // Wine has SetDefaultDllDirectories
  HMODULE gdiplus = LoadSystemModule("gdiplus.dll");
  ASSERT_NE(gdiplus, nullptr);
  wchar_t path[MAX_PATH] = {}, system[MAX_PATH] = {};
  GetModuleFileNameW(gdiplus, path, MAX_PATH);
  GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(Lower(path), Lower(std::wstring(system) + L"\\gdiplus.dll"));
  EXPECT_EQ(LoadSystemModule("zv_no_such_module.dll"), nullptr);
  EXPECT_EQ(RequireProc("gdiplus.dll", "GdiplusStartup"),
            GetProcAddress(gdiplus, "GdiplusStartup"));
}

// The planted gdiplus.dll and dwmapi.dll beside the probe, with Wine told to prefer native DLLs,
// are never loaded by a program that starts the way the setup does.
TEST(PlantedDlls, AreNotLoaded) {
  PlantedFolder plant;
  ASSERT_TRUE(plant.ok());
  // Wine takes a child's DLL overrides from the Unix environment of the Wine process, not from
  // the Windows environment block, so ctest sets "prefer native" for this whole program.
  wchar_t overrides[256] = {};
  GetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides, 256);
  ASSERT_NE(std::wstring(overrides).find(L"gdiplus,dwmapi=n,b"), std::wstring::npos);

  // Control: an unrestricted plain-name load picks the planted DLLs up.
  EXPECT_EQ(WaitExit(StartProbe(plant.Probe(), plant.Folder(), L"unsafe"), 20000), 0u);
  ASSERT_TRUE(plant.Loaded(L"gdiplus.dll")) << "the planted DLL was not even picked up unsafely";
  ASSERT_TRUE(plant.Loaded(L"dwmapi.dll"));
  plant.ClearMarkers();

  // The setup's way: neither is loaded, and the real GDI+ works.
  EXPECT_EQ(WaitExit(StartProbe(plant.Probe(), plant.Folder(), L"safe"), 20000), 0u);
  EXPECT_FALSE(plant.Loaded(L"gdiplus.dll"));
  EXPECT_FALSE(plant.Loaded(L"dwmapi.dll"));
}

struct BoxSearch {
  DWORD pid;
  HWND box;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<BoxSearch*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char title[64] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  if (pid == search->pid && std::string(title) == "DLL ERROR" && IsWindowVisible(hwnd)) {
    search->box = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The message box's text: its static control (id 0xFFFF).
std::string BoxText(HWND box) {
  char text[512] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  return text;
}

TEST(RequireProc, MissingFunctionOrModuleShowsTheDllErrorBoxAndEndsWithCode1) {
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  struct Case {
    const wchar_t* mode;
    std::string text;
  };
  const Case cases[] = {
      {L"missing-proc", "无法定位DLL文件:\"kernel32.dll\"当中的\"ZvNoSuchFunction\"函数."},
      {L"missing-module", "同目录下无法找到DLL文件:\"zv_no_such_module.dll\".请与作者联系."},
  };
  for (const Case& c : cases) {
    PROCESS_INFORMATION pi =
        StartProbe(ProgramFolder() + L"platform_dll_probe.exe", folder, c.mode);
    ASSERT_NE(pi.hProcess, nullptr);
    BoxSearch search{pi.dwProcessId, nullptr};
    for (int i = 0; i < 400 && !search.box; ++i) {
      EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
      if (!search.box) Sleep(25);
    }
    ASSERT_NE(search.box, nullptr) << "no DLL ERROR box";
    EXPECT_EQ(BoxText(search.box), c.text);
    // The program waits on the box; closing it (its OK button) ends the program with code 1.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 300), static_cast<DWORD>(WAIT_TIMEOUT));
    PostMessageW(search.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(WaitExit(pi, 10000), 1u);
  }
}

}  // namespace
}  // namespace uikit
