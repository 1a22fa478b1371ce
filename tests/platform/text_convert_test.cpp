// Text conversion at the Win32 boundary, in the system code page of the test prefix (936).
#include <windows.h>

#include <gtest/gtest.h>

#include "uikit/platform/text_convert.h"

namespace uikit {
namespace {

TEST(TextConversion, SystemCodePageBothWays) {
  ASSERT_EQ(GetACP(), 936u);
  EXPECT_EQ(WideFromAnsi("宋体"), L"宋体");
  EXPECT_EQ(AnsiFromWide(L"岚羽帆网游加速器"), "岚羽帆网游加速器");
  EXPECT_EQ(WideFromAnsi(""), L"");
  EXPECT_EQ(AnsiFromWide(L""), "");
  EXPECT_EQ(WideFromAnsi("abc").size(), 3u);
}

}  // namespace
}  // namespace uikit
