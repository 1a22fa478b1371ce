// The Wine harness itself: code page, display, GDI+ reached through late binding, and crashes
// that end a program at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "uikit/platform/gdiplus_api.h"

TEST(Harness, AnsiCodePageIs936) {
  EXPECT_EQ(GetACP(), 936u);
}

TEST(Harness, NarrowLiteralsAreCodePage936) {
  // "宋" is CB CE in code page 936.
  const char* text = "宋";
  ASSERT_EQ(strlen(text), 2u);
  EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xCB);
  EXPECT_EQ(static_cast<unsigned char>(text[1]), 0xCE);
}

TEST(Harness, TopLevelWindowOnTheDisplay) {
  HWND hwnd = CreateWindowExW(0, L"STATIC", L"harness", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hwnd, nullptr);
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.right - r.left, 100);
  DestroyWindow(hwnd);
}

TEST(Harness, GdiplusStartsAndFindsTheDefaultFontFamily) {
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(gdip::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  Gdiplus::GpFontFamily* family = nullptr;
  EXPECT_EQ(gdip::GdipCreateFontFamilyFromName(L"宋体", nullptr, &family), Gdiplus::Ok);
  if (family) gdip::GdipDeleteFontFamily(family);
}

TEST(Harness, CrashingProgramEndsAtOnceWithItsExceptionCode) {
  // A debugger started for the crash (Wine's default) would wait for someone at its crash
  // dialog, keeping the program alive until ctest's timeout.
  constexpr DWORD kCrashEndsWithinMs = 20000;
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string self = path;
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string.
  std::string line(1, '"');
  line.append(self, 0, self.find_last_of('\\') + 1).append("harness_crash.exe\"");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process))
      << line;
  const DWORD waited = WaitForSingleObject(process.hProcess, kCrashEndsWithinMs);
  EXPECT_EQ(waited, static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  EXPECT_EQ(code, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
