// The packer's create / list / extract commands on real folders.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "setup/portable/entry_list.h"
#include "tests/support/random_bytes.h"
#include "tools/pack/pack_commands.h"

namespace pack {
namespace {
namespace fs = std::filesystem;

// Runs the packer's commands in-process against real files, giving each test its own scratch
// folder. Tests fill `in` through Write, pack it to `out.pkg` with Create, then list it, extract
// it to `x` or decode it and compare the results. Tests of bad packages instead encode hand-made
// entry tables and place them beside `in` with WriteBytes. Create reads options_ when it is
// called, so a test that wants its own key must set it first. SetUp and TearDown both delete the
// folder, so no state passes between tests.
class PackCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep apart the folders of tests that run at the same time.
    root_ = fs::temp_directory_path() /
            ("zv-pack-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left; a stale out.pkg would
    // upset the checks that no package was written.
    fs::remove_all(root_);
    fs::create_directories(root_ / "in");
    options_.png = {{DeflateMethod::kZlib9}, RowFilters::kNone};
    options_.progress = false;
  }
  void TearDown() override { fs::remove_all(root_); }

  // A file under the folder that is packed.
  void Write(const fs::path& relative, const Bytes& data) {
    // Creates the parents first, because opening a stream for output does not create folders. This
    // also brings `in` back after a test has removed it.
    fs::create_directories((root_ / "in" / relative).parent_path());
    WriteBytes(fs::path("in") / relative, data);
  }
  // A file beside it (packages, mostly).
  void WriteBytes(const fs::path& relative, const Bytes& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // the next command sees all its bytes.
    std::ofstream(root_ / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  Bytes Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Packs `in` into out.pkg and returns the command's exit code; error text is handed back only
  // when `err` is given.
  int Create(std::string* err = nullptr) {
    std::ostringstream o, e;
    int rc = CreatePackage(root_ / "in", root_ / "out.pkg", options_, o, e);
    if (err) *err = e.str();
    return rc;
  }

  fs::path root_;
  CreateOptions options_;
};

TEST_F(PackCommands, CreateListsFoldersBeforeTheirContentsInCodePage936) {
  Write("Zorvent.exe", {'M', 'Z'});
  Write("data/settings.ini", {'a'});
  Write("data/皮肤/背景.png", setup::test::RandomBytes(5000, 1));
  fs::create_directories(root_ / "in" / "logs");  // empty folder still installs
  std::string error;
  auto entries = CollectEntries(root_ / "in", &error);
  ASSERT_TRUE(entries) << error;
  std::vector<std::pair<int, std::string>> got;
  for (const auto& e : *entries) got.emplace_back(e.kind, e.name);
  // Kind 1 is a folder and 2 a file. Names are full paths from the packed folder, joined with
  // backslashes. The order agrees with plain byte order: 'Z' (0x5A) comes before 'd' (0x64), and
  // 's' (0x73) before 0xC6.
  std::vector<std::pair<int, std::string>> want = {
      {2, "Zorvent.exe"},
      {1, "data"},
      {2, "data\\settings.ini"},
      {1, "data\\\xC6\xA4\xB7\xF4"},                        // 皮肤
      {2, "data\\\xC6\xA4\xB7\xF4\\\xB1\xB3\xBE\xB0.png"},  // 皮肤\背景.png
      {1, "logs"}};
  EXPECT_EQ(got, want);
}

TEST_F(PackCommands, CreateListExtractRoundTrip) {
  Write("Zorvent.exe", setup::test::RandomBytes(70000, 2));
  Write("data/皮肤/背景.png", setup::test::RandomBytes(5000, 3));
  Write("empty.txt", {});
  fs::create_directories(root_ / "in" / "logs");
  Bytes key = {0xAB, 0xCD};
  options_.key = key;
  ASSERT_EQ(Create(), 0);

  std::ostringstream out, err;
  ASSERT_EQ(ListPackage(root_ / "out.pkg", key, out, err), 0) << err.str();
  std::string listing = out.str();
  // The listing turns the stored code page 936 names back into UTF-8, the encoding of this
  // literal.
  EXPECT_NE(listing.find("      5000  data\\皮肤\\背景.png\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("folder          -  logs\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("     70000  Zorvent.exe"), std::string::npos) << listing;
  // The six entries of the folder and the entry list the packer puts in front of them.
  std::string error;
  auto entries = CollectEntries(root_ / "in", &error);
  ASSERT_TRUE(entries) << error;
  // Repeats the packer's own step on the same folder, so the size of the list entry is measured
  // here instead of being fixed in the test.
  ASSERT_TRUE(AddEntryList(*entries, &error)) << error;
  const std::size_t listSize = entries->front().data.size();
  // Folders are data, data\皮肤 and logs; files are the three written above plus the list, so 3 + 4
  // = 7. The data is 70000 + 5000 + 0 = 75000 bytes plus the list itself.
  EXPECT_NE(listing.find("7 entries (3 folders, 4 files), " + std::to_string(75000 + listSize) +
                         " bytes of file data, stored count 7\n"),
            std::string::npos)
      << listing;

  std::ostringstream o2, e2;
  EXPECT_NE(ListPackage(root_ / "out.pkg", {}, o2, e2), 0);  // default key is the wrong one
  EXPECT_NE(e2.str().find("out.pkg"), std::string::npos);
  EXPECT_NE(e2.str().find("carrier"), std::string::npos) << e2.str();

  std::ostringstream o3, e3;
  ASSERT_EQ(ExtractPackage(root_ / "out.pkg", root_ / "x", key, o3, e3), 0) << e3.str();
  for (const char* f : {"Zorvent.exe", "data/皮肤/背景.png", "empty.txt"}) {
    EXPECT_EQ(Read(root_ / "x" / f), Read(root_ / "in" / f)) << f;
  }
  // An empty folder comes back only because it has an entry of its own; no file inside it would
  // cause its creation.
  EXPECT_TRUE(fs::is_directory(root_ / "x" / "logs"));
}

TEST_F(PackCommands, CreatePutsTheEntryListOfTheFolderInFront) {
  Write("Zorvent.exe", {'M', 'Z'});
  Write("data/settings.ini", {'a'});
  Write("data/uninstall.zvlist", {'b'});  // only the top of the folder is reserved
  ASSERT_EQ(Create(), 0);
  auto decoded = DecodePackageOnHost(Read(root_ / "out.pkg"));
  ASSERT_TRUE(decoded.payload);
  std::vector<std::pair<int, std::string>> names;
  std::optional<std::vector<setup::ListedEntry>> list;
  ASSERT_TRUE(setup::ForEachEntry(*decoded.payload, [&](const setup::PackageEntry& e, int, int) {
    names.emplace_back(e.kind, e.name);
    if (e.name == setup::kEntryListName) {
      list = setup::ParseEntryList(std::string(e.data.begin(), e.data.end()));
    }
  }));
  const std::vector<std::pair<int, std::string>> want = {{2, "uninstall.zvlist"},
                                                         {2, "Zorvent.exe"},
                                                         {1, "data"},
                                                         {2, "data\\settings.ini"},
                                                         {2, "data\\uninstall.zvlist"}};
  EXPECT_EQ(names, want);
  ASSERT_TRUE(list);
  // The flag is true for a folder. The list leaves itself out: the package has five entries, the
  // list four.
  const std::vector<setup::ListedEntry> listed = {{false, "Zorvent.exe"},
                                                  {true, "data"},
                                                  {false, "data\\settings.ini"},
                                                  {false, "data\\uninstall.zvlist"}};
  EXPECT_EQ(*list, listed);
}

// The second spelling shows that the reserved name is matched without regard to case.
TEST_F(PackCommands, AProductFileOfTheListsNameIsRefused) {
  for (const char* name : {"uninstall.zvlist", "Uninstall.ZVLIST"}) {
    // Removes the previous round's file, so each name is refused on its own account.
    fs::remove_all(root_ / "in");
    Write("Zorvent.exe", {'M', 'Z'});
    Write(name, {1});
    std::string err;
    EXPECT_EQ(Create(&err), 1) << name;
    EXPECT_NE(err.find("reserved"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(root_ / "out.pkg"));
  }
}

TEST_F(PackCommands, NamesThatCannotBeStoredAreClearErrors) {
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"smile\xF0\x9F\x98\x80.txt", "code page 936"},
      {"con.txt", "not a valid Windows file name"},
      {"a:b", "not a valid Windows file name"},
      {"trailing.", "not a valid Windows file name"},
      {"back\\slash", "backslash"},
  };
  for (const auto& c : cases) {
    fs::remove_all(root_ / "in");
    Write(c.file, {1});
    std::string err;
    EXPECT_EQ(Create(&err), 1) << c.file;
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(root_ / "out.pkg"));
  }
}

TEST_F(PackCommands, DamagedPackagesAndUnsafeTablesWriteNothing) {
  // The unchecked builder lets the `..` name through. The valid ok.txt comes first, so extraction
  // that wrote entries while still checking them would leave it behind.
  Bytes unsafe = setup::BuildEntryTableUnchecked(
      {{setup::kEntryFile, "ok.txt", {1}}, {setup::kEntryFile, "..\\escape.txt", {2}}});
  WriteBytes("unsafe.pkg", *EncodePackageOnHost(unsafe, {}, options_.png));
  Bytes truncated = *setup::BuildEntryTable({{setup::kEntryFile, "ok.txt", {1, 2, 3}}});
  // The byte is dropped before encoding, so the image around the table is intact and the table
  // itself has to be found short.
  truncated.pop_back();
  WriteBytes("truncated.pkg", *EncodePackageOnHost(truncated, {}, options_.png));
  WriteBytes("garbage.pkg", setup::test::RandomBytes(300, 5));
  WriteBytes("no-entries.pkg", *EncodePackageOnHost(Bytes{3, 0, 0, 0}, {}, options_.png));
  for (const char* name :
       {"unsafe.pkg", "truncated.pkg", "garbage.pkg", "missing.pkg", "no-entries.pkg"}) {
    std::ostringstream o1, e1, o2, e2;
    EXPECT_EQ(ListPackage(root_ / name, {}, o1, e1), 1) << name;
    EXPECT_EQ(ExtractPackage(root_ / name, root_ / "x", {}, o2, e2), 1) << name;
    EXPECT_NE(e2.str().find(name), std::string::npos) << e2.str();
    EXPECT_FALSE(fs::exists(root_ / "x" / "ok.txt")) << name;
    // `..\escape.txt` taken from `x` would land here, directly in root_.
    EXPECT_FALSE(fs::exists(root_ / "escape.txt")) << name;
  }
}

TEST_F(PackCommands, ListShowsTheStoredCountEvenWhenItDiffersFromTheEntries) {
  // The last argument stores a count of 7 over three entries. Listing still succeeds and reports
  // both numbers; the data is 1 + 2 = 3 bytes.
  Bytes table = *setup::BuildEntryTable({{setup::kEntryFile, "a.txt", {1}},
                                         {setup::kEntryFolder, "b", {}},
                                         {setup::kEntryFile, "b\\c.txt", {2, 3}}},
                                        7);
  WriteBytes("seven.pkg", *EncodePackageOnHost(table, {}, options_.png));
  std::ostringstream out, err;
  ASSERT_EQ(ListPackage(root_ / "seven.pkg", {}, out, err), 0) << err.str();
  EXPECT_NE(
      out.str().find("3 entries (1 folders, 2 files), 3 bytes of file data, stored count 7\n"),
      std::string::npos)
      << out.str();
}

// Digits of either case and a 0x prefix are accepted; empty text, an odd number of digits and
// non-hex letters give no key.
TEST(ParseHexKey, AcceptsEvenHexOnly) {
  EXPECT_EQ(ParseHexKey("0a1B"), (Bytes{0x0A, 0x1B}));
  EXPECT_EQ(ParseHexKey("0x117A0E5A"), (Bytes{0x11, 0x7A, 0x0E, 0x5A}));
  EXPECT_FALSE(ParseHexKey(""));
  EXPECT_FALSE(ParseHexKey("abc"));
  EXPECT_FALSE(ParseHexKey("zz"));
}

}  // namespace
}  // namespace pack
