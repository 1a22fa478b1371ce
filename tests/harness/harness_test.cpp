// The Wine harness itself: code page, display, and GDI+ reached through late binding.
#include <windows.h>

#include <gtest/gtest.h>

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
