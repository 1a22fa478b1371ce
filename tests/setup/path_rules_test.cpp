#include "setup/portable/path_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace setup {
namespace {

struct SplitCase {
  std::string path;
  std::string key;
  std::string value;
};

TEST(SplitRegistryPath, KeyAndValueName) {
  const SplitCase cases[] = {
      {"Software\\A\\B\\Name", "Software\\A\\B", "Name"},
      {"Software\\A\\B\\", "Software\\A\\B", ""},  // default value of the whole path's key
      {"Software", "Software", ""},                // no backslash: default value of that key
      {"Software\\Name", "Software", "Name"},
      {"\\Name", "", "Name"},
      // 0x5C as the trail byte of a double-byte character is not a separator.
      {"Software\\\x95\x5C", "Software", "\x95\x5C"},
  };
  for (const auto& c : cases) {
    const RegistryPathParts parts = SplitRegistryPath(c.path);
    EXPECT_EQ(parts.keyPath, c.key) << c.path;
    EXPECT_EQ(parts.valueName, c.value) << c.path;
  }
}

TEST(WithTrailingBackslash, AddsOneUnlessPresent) {
  EXPECT_EQ(WithTrailingBackslash("C:\\Games"), "C:\\Games\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\Games\\"), "C:\\Games\\");
  EXPECT_EQ(WithTrailingBackslash(""), "\\");
  // A folder name ending in a double-byte character whose trail byte is 0x5C still gets one.
  EXPECT_EQ(WithTrailingBackslash("C:\\\x95\x5C"), "C:\\\x95\x5C\\");
  EXPECT_FALSE(EndsWithBackslash("C:\\\x95\x5C"));
  EXPECT_TRUE(EndsWithBackslash("C:\\\x95\x5C\\"));
}

TEST(ShellLinkFileName, AppendsLnkWhenMissing) {
  const std::pair<std::string, std::string> cases[] = {
      {"x.LNK", "x.LNK"},
      {"ab", "ab.lnk"},
      {"C:\\d\\x.lnk", "C:\\d\\x.lnk"},
      {"C:\\d\\x.Lnk", "C:\\d\\x.Lnk"},
      {".lnk", ".lnk.lnk"},  // shorter than five characters
      {"a.lnkx", "a.lnkx.lnk"},
      {"", ".lnk"},
      {"岚羽帆网游加速器.lnk", "岚羽帆网游加速器.lnk"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ShellLinkFileName(in), out) << in;
}

TEST(ProgressPercentage, IntegerPartOfTheExactRatio) {
  EXPECT_EQ(ProgressPercentage(1, 3), 33);
  EXPECT_EQ(ProgressPercentage(2, 3), 66);
  EXPECT_EQ(ProgressPercentage(3, 3), 100);
  // 29 / 100 x 100 is 29 exactly (a double computation would give 28.999...).
  EXPECT_EQ(ProgressPercentage(29, 100), 29);
  EXPECT_EQ(ProgressPercentage(57, 100), 57);
  // A stored count below the number of entries goes past 100.
  EXPECT_EQ(ProgressPercentage(3, 2), 150);
  EXPECT_EQ(ProgressPercentage(4, 2), 200);
  // No overflow with the largest counts.
  EXPECT_EQ(ProgressPercentage(0x7FFFFFFF, 0x7FFFFFFF), 100);
  EXPECT_EQ(ProgressPercentage(1, 0), 0);
}

}  // namespace
}  // namespace setup
