// The entry list: what the packer writes, what the uninstaller accepts, the order of removal.
#include "setup/portable/entry_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace setup {
namespace {

// True marks a folder and false a file. The names include two-byte characters in folder and file
// names, so the round trip covers bytes above 127 as well.
const std::vector<ListedEntry> kProduct = {
    {false, "Zorvent.exe"},
    {false, "uninstall.exe"},
    {true, "data"},
    {false, "data\\settings.ini"},
    {true, "data\\\xC6\xA4\xB7\xF4"},                         // 皮肤
    {false, "data\\\xC6\xA4\xB7\xF4\\\xB1\xB3\xBE\xB0.png"},  // 皮肤\背景.png
};

// value_or keeps a failed build from reading an empty optional: the expectation reports it and the
// test goes on with an empty list.
std::string List(const std::vector<ListedEntry>& entries) {
  const auto list = BuildEntryList(entries);
  EXPECT_TRUE(list);
  return list.value_or(std::string());
}

TEST(EntryList, WritesOneLinePerEntryBetweenHeaderAndEndLine) {
  const std::string list = List({{true, "data"}, {false, "data\\a.txt"}});
  const std::string body = "ZorventEntryList 1\r\nD data\r\nF data\\a.txt\r\n";
  // Eight hexadecimal digits and the terminator.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08X", Crc32(body));
  // The checksum covers the header and the entry lines but not the end line that carries it. The 2
  // counts entries, without the header.
  EXPECT_EQ(list, body + "END 2 " + crc + "\r\n");
}

TEST(EntryList, Crc32IsTheStandardOne) {
  // The published check value for CRC-32 over these nine digits; a wrong polynomial, start value
  // or final inversion would change it.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

TEST(EntryList, ReadsBackWhatItWrote) {
  EXPECT_EQ(ParseEntryList(List(kProduct)), kProduct);
}

// Covers climbing out at once or after going down, a rooted path, a drive, an empty name and a
// device name. The last one holds a line break, which would otherwise write a second entry into
// the list.
TEST(EntryList, RefusesNamesThatLeaveTheInstallFolder) {
  for (const char* name : {"..\\x", "\\x", "C:\\x", "a\\..\\..\\b", "", "con", "a\r\nF b"}) {
    EXPECT_FALSE(BuildEntryList({{false, name}})) << name;
  }
}

// Every damage the uninstaller must refuse: it then removes nothing.
TEST(EntryList, DamagedListsAreRefused) {
  const std::string good = List(kProduct);
  const std::size_t endLine = good.rfind("END ");
  // Gives a malformed body a correct checksum, so that the refusal has to come from the rule under
  // test and not from the checksum.
  const auto withCrc = [](std::string body, const std::string& count) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", Crc32(body));
    return body + "END " + count + " " + crc + "\r\n";
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", "ZorventEntryList 1\r\n"},
      {"other version", "ZorventEntryList 2" + good.substr(18)},
      {"cut before the end line", good.substr(0, endLine)},
      {"cut inside the end line", good.substr(0, good.size() - 3)},
      {"no final line break", good.substr(0, good.size() - 2)},
      {"bytes after the end", good + "F extra\r\n"},
      {"a flipped name byte",
       [&] {
         // Only the case of one letter changes, and the line structure and count stay valid, so
         // the checksum has to catch it.
         std::string s = good;
         s[good.find("Zorvent.exe")] = 'z';
         return s;
       }()},
      {"a line lost",
       [&] {
         std::string s = good;
         const auto at = s.find("F Zorvent.exe\r\n");
         // 15 is the whole line: two bytes of kind and space, eleven of name and two of line
         // break. The end line still has the old count and checksum.
         return s.erase(at, 15);
       }()},
      {"wrong count", withCrc("ZorventEntryList 1\r\nF a\r\n", "2")},
      {"no entries", withCrc("ZorventEntryList 1\r\n", "0")},
      {"unknown kind", withCrc("ZorventEntryList 1\r\nX a\r\n", "1")},
      {"no space after the kind", withCrc("ZorventEntryList 1\r\nFa\r\n", "1")},
      {"unsafe name", withCrc("ZorventEntryList 1\r\nF ..\\boot.ini\r\n", "1")},
      {"absolute name", withCrc("ZorventEntryList 1\r\nF C:\\boot.ini\r\n", "1")},
      {"bare line feed", withCrc("ZorventEntryList 1\r\nF a\nF b\r\n", "1")},
      {"count with a sign", withCrc("ZorventEntryList 1\r\nF a\r\n", "+1")},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseEntryList(c.bytes)) << c.what;
  // The well-formed spelling of the same pieces is accepted: the refusals above are the damage.
  EXPECT_TRUE(ParseEntryList(withCrc("ZorventEntryList 1\r\nF a\r\n", "1")));
}

TEST(EntryList, TheListsOwnNameIsReservedInAnyCase) {
  // Windows file names ignore case, so another spelling would reach the same file on disk.
  EXPECT_TRUE(IsEntryListName("uninstall.zvlist"));
  EXPECT_TRUE(IsEntryListName("UNINSTALL.ZvList"));
  EXPECT_FALSE(IsEntryListName("uninstall.zvlist.txt"));
  EXPECT_FALSE(IsEntryListName("uninstall.exe"));
}

// A folder can go only once it is empty, so files come first and inner folders before outer ones.
// "bin\x64" and "bin" are derived from the file's path, and "data", listed twice, appears once.
TEST(RemovalPlan, FilesInOrderThenFoldersDeepestFirstWithTheImpliedOnes) {
  const RemovalPlan plan = PlanRemoval({
      {false, "bin\\x64\\a.dll"},  // its folders are not listed: the setup creates them anyway
      {true, "data"},
      {false, "data\\\xC6\\\\b.txt"},  // a trail byte 0x5C is not a separator
      {true, "logs"},
      {true, "data"},
      {false, "Zorvent.exe"},
  });
  EXPECT_EQ(plan.files,
            (std::vector<std::string>{"bin\\x64\\a.dll", "data\\\xC6\\\\b.txt", "Zorvent.exe"}));
  // The bytes C6 5C are one character, so that folder's name ends in a 5C byte. Splitting there
  // would give a broken name ending in C6 instead.
  EXPECT_EQ(plan.folders,
            (std::vector<std::string>{"bin\\x64", "data\\\xC6\\", "bin", "data", "logs"}));
}

}  // namespace
}  // namespace setup
