#include "setup/portable/install_folder_rule.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(InstallFolderForChoice, AppendsTheProductFolderAfterOneBackslash) {
  const struct {
    const char* chosen;
    const char* expected;
  } cases[] = {
      {"D:\\Games", "D:\\Games\\Zorvent\\"},
      {"C:\\", "C:\\Zorvent\\"},  // a drive root already ends with its backslash
      {"D:\\Games\\", "D:\\Games\\Zorvent\\"},
      {"\\\\server\\share", "\\\\server\\share\\Zorvent\\"},
      // 0x5C as the trail byte of a double-byte character is not a separator.
      {"D:\\\x95\x5C", "D:\\\x95\x5C\\Zorvent\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(InstallFolderForChoice(c.chosen), c.expected) << c.chosen;
}

}  // namespace
}  // namespace setup
