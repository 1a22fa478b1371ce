// The entry table: the walk, its checks and the writer.
#include <gtest/gtest.h>

#include "setup/package/package_format.h"

namespace setup {
namespace {

struct Visit {
  std::int32_t kind;
  std::string name;
  Bytes data;
  int visited;
  int count;
  bool operator==(const Visit&) const = default;
};

std::vector<Visit> Walk(ByteView payload, bool* result) {
  std::vector<Visit> visits;
  *result = ForEachEntry(payload, [&](const PackageEntry& e, int visited, int count) {
    visits.push_back({e.kind, e.name, Bytes(e.data.begin(), e.data.end()), visited, count});
  });
  return visits;
}

const std::vector<TableEntry> kSample = {
    {kEntryFolder, "bin", {}},
    {kEntryFile, "bin\\Zorvent.exe", {'M', 'Z', 0, 1}},
    {7, "readme.txt", {'h', 'i'}},  // any kind other than 1 is a file
    {kEntryFile, "empty.dat", {}},
};

TEST(ForEachEntry, VisitsEveryEntryInStoredOrder) {
  auto payload = BuildEntryTable(kSample);
  ASSERT_TRUE(payload);
  bool ok = false;
  auto visits = Walk(*payload, &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(visits.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(visits[i], (Visit{kSample[i].kind, kSample[i].name, kSample[i].data,
                                static_cast<int>(i + 1), 4}));
  }
}

TEST(ForEachEntry, CountSmallerThanTheEntriesIsStillWalkedToTheEnd) {
  auto payload = BuildEntryTable(kSample, 2);
  ASSERT_TRUE(payload);
  bool ok = false;
  auto visits = Walk(*payload, &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(visits.size(), 4u);
  EXPECT_EQ(visits.back().visited, 4);
  EXPECT_EQ(visits.back().count, 2);  // progress figures then pass 100
}

TEST(ForEachEntry, NameEndsAtTheFirstNulByte) {
  Bytes payload = *BuildEntryTable({{kEntryFile, "abc", {1}}});
  // Grow N from 3 to 5 with "\0x" after the name: the name stays "abc".
  Bytes padded(payload.begin(), payload.begin() + 12);  // E, kind, N
  WriteU32(padded.data() + 8, 5);
  padded.insert(padded.end(), {'a', 'b', 'c', 0, 'x'});
  padded.insert(padded.end(), payload.begin() + 15, payload.end());  // D, data
  bool ok = false;
  auto visits = Walk(padded, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].name, "abc");
  EXPECT_EQ(visits[0].data, Bytes{1});
}

// Each kind of damage makes the whole table unusable, and nothing is visited.
TEST(ForEachEntry, DamagedTablesAreRejectedBeforeAnyVisit) {
  Bytes good = *BuildEntryTable(kSample);
  std::size_t lastEntry = good.size() - (12 + 9);  // "empty.dat" with no data
  struct Case {
    const char* what;
    Bytes payload;
  };
  std::vector<Case> cases = {
      {"empty payload", {}},
      {"count cut short", {1, 0, 0}},
      {"count zero", *BuildEntryTable(kSample, 0)},
      {"count negative", *BuildEntryTable(kSample, -3)},
      {"count positive but no entries", {3, 0, 0, 0}},
      {"entry header cut short", Bytes(good.begin(), good.end() - 2)},
      {"truncated data", Bytes(good.begin(), good.end() - (12 + 9) - 1)},
      {"dangling bytes after the last entry",
       [&] {
         Bytes b = good;
         b.insert(b.end(), {1, 2, 3});
         return b;
       }()},
      {"name length past the end",
       [&] {
         Bytes b = good;
         WriteU32(b.data() + lastEntry + 4, 1000);
         return b;
       }()},
      {"data length past the end",
       [&] {
         Bytes b = good;
         WriteU32(b.data() + lastEntry + 8 + 9, 1);
         return b;
       }()},
      {"huge name length",
       [&] {
         Bytes b = good;
         WriteU32(b.data() + lastEntry + 4, 0xFFFFFFF0u);
         return b;
       }()},
      {"huge data length",
       [&] {
         Bytes b = good;
         WriteU32(b.data() + lastEntry + 8 + 9, 0x80000000u);
         return b;
       }()},
      {"name that is only a NUL",
       BuildEntryTableUnchecked({{kEntryFile, std::string(1, '\0'), {}}})},
  };
  for (const auto& c : cases) {
    bool ok = true;
    auto visits = Walk(c.payload, &ok);
    EXPECT_FALSE(ok) << c.what;
    EXPECT_TRUE(visits.empty()) << c.what;
  }
}

// Names that could leave the install folder or that Windows cannot create.
const char* const kUnsafeNames[] = {
    "",
    "\\Windows\\evil.dll",
    "/etc/passwd",
    "C:\\Windows\\evil.dll",
    "c:evil",
    "data\\file:stream",
    "..",
    "..\\evil.dll",
    "bin\\..\\..\\evil.dll",
    "bin/../evil.dll",
    "bin\\..",
    ".\\a",
    "bin\\\\a",
    "bin\\",
    "...\\a",
    "a. \\b",
    "name.",
    "name ",
    "a<b",
    "a>b",
    "a\"b",
    "a|b",
    "a?b",
    "a*b",
    "tab\there",
    "line\nbreak",
    "CON",
    "con.txt",
    "bin\\NUL",
    "Aux.dat",
    "prn",
    "COM1",
    "lpt9.log",
    "CONOUT$",
    "\xB1",      // lead byte with no trail byte
    "\xB1\x20",  // lead byte with a bad trail byte
    "bad\xFF",
};

TEST(EntryNames, UnsafeNamesAreRefusedByTheWalkAndTheWriter) {
  for (const char* name : kUnsafeNames) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsSafeEntryName(name));
    std::vector<TableEntry> entries = {{kEntryFile, "ok.txt", {1}}, {kEntryFile, name, {2}}};
    EXPECT_FALSE(BuildEntryTable(entries));
    bool ok = true;
    auto visits = Walk(BuildEntryTableUnchecked(entries), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(visits.empty());  // the safe first entry is not visited either
  }
}

TEST(EntryNames, OrdinaryNamesIncludingDoubleByteOnesAreAccepted) {
  const char* const safe[] = {
      "Zorvent.exe",
      "bin\\lib\\core.dll",
      "data/settings.ini",
      ".config",
      "a.b.c",
      "console.txt",  // only the exact device names are refused
      "COM10",
      "\xE1\xB0\xD3\xF0\xB7\xAB\\\xCD\xF8\xD3\xCE.exe",  // 岚羽帆\网游.exe
      "\xB1\x5C.txt",                                    // a trail byte of 0x5C is not a separator
      "\xB1\x7C.txt",                                    // nor is 0x7C a '|'
      ("\x80"
       "euro"),
  };
  for (const char* name : safe) {
    EXPECT_TRUE(IsSafeEntryName(name)) << name;
  }
}

TEST(BuildEntryTable, RefusesNulInsideNames) {
  EXPECT_FALSE(BuildEntryTable({{kEntryFile, std::string("a\0b", 3), {}}}));
}

}  // namespace
}  // namespace setup
