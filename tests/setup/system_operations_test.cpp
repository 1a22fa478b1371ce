// System operations against the real platform under Wine: registry (64-bit view from this
// 32-bit program), files and folders, special folders, shell links through COM.
#include "setup/system_operations.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "setup/portable/path_rules.h"
#include "tests/setup/setup_test_support.h"

namespace setup {
namespace {

using test::DeleteKeyTree;
using test::QueryValue;

// Copies by the string's length, so zeros inside it are kept and none is added at the end.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Gives a test a key of its own under HKEY_LOCAL_MACHINE\Software. TearDown also runs after a
// failed ASSERT, so the tree goes even when the test stops halfway; a test that writes under
// another root has to delete that itself.
class RegistryTest : public ::testing::Test {
 protected:
  void TearDown() override { DeleteKeyTree(HKEY_LOCAL_MACHINE, "Software\\" + name_); }
  std::string Key() const { return "Software\\" + name_; }
  const std::string name_ = test::UniqueName();
};

TEST_F(RegistryTest, MissingKeyReadsAsEmpty) {
  // The part after the last backslash is the value's name and what stands before it is the key:
  // here key Nope, value Value.
  EXPECT_TRUE(ReadRegistryValue(RegistryRoot::LocalMachine, Key() + "\\Nope\\Value").empty());
  EXPECT_EQ(ReadRegistryText(RegistryRoot::LocalMachine, Key() + "\\Nope\\Value"), "");
  EXPECT_EQ(ReadRegistryText(RegistryRoot::LocalMachine, Key() + "\\Nope\\"), "");
}

TEST_F(RegistryTest, WriteCreatesKeysAndStoresTextWithItsZero) {
  ASSERT_TRUE(WriteRegistryText(RegistryRoot::LocalMachine, Key() + "\\A\\B\\Name", "abc"));
  const auto value = QueryValue(HKEY_LOCAL_MACHINE, Key() + "\\A\\B", "Name");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(value->data, (std::vector<std::uint8_t>{'a', 'b', 'c', 0}));
  // Read back through the setup's own reader: bytes as stored, text up to the zero.
  EXPECT_EQ(ReadRegistryValue(RegistryRoot::LocalMachine, Key() + "\\A\\B\\Name"), value->data);
  EXPECT_EQ(ReadRegistryText(RegistryRoot::LocalMachine, Key() + "\\A\\B\\Name"), "abc");
}

TEST_F(RegistryTest, TrailingBackslashAddressesTheDefaultValue) {
  ASSERT_TRUE(WriteRegistryText(RegistryRoot::LocalMachine, Key() + "\\D\\", "dflt"));
  const auto value = QueryValue(HKEY_LOCAL_MACHINE, Key() + "\\D", "");
  ASSERT_TRUE(value);
  // The length 5 takes in the literal's closing zero, so the stored bytes are d, f, l, t and 0.
  EXPECT_EQ(value->data, Bytes(std::string("dflt", 5)));
  EXPECT_FALSE(QueryValue(HKEY_LOCAL_MACHINE, Key(), "D"));  // not a value named D
  EXPECT_EQ(ReadRegistryText(RegistryRoot::LocalMachine, Key() + "\\D\\"), "dflt");
}

TEST_F(RegistryTest, WritesTheSixtyFourBitView) {
  // This is a 32-bit program, so a write that names no view would land in the 32-bit one; the two
  // queries below tell the views apart.
  ASSERT_TRUE(WriteRegistryText(RegistryRoot::LocalMachine, Key() + "\\Name", "64"));
  EXPECT_TRUE(QueryValue(HKEY_LOCAL_MACHINE, Key(), "Name", KEY_WOW64_64KEY));
  EXPECT_FALSE(QueryValue(HKEY_LOCAL_MACHINE, Key(), "Name", KEY_WOW64_32KEY));
  // The 64-bit view shows the 32-bit Software branch as Wow6432Node. Looking for the key there
  // also catches an empty key left behind, which a query for a value can't show.
  EXPECT_FALSE(
      test::KeyExists(HKEY_LOCAL_MACHINE, "Software\\Wow6432Node\\" + name_, KEY_WOW64_64KEY));
}

TEST_F(RegistryTest, TypeAndBinaryDataAreKept) {
  const std::vector<std::uint8_t> data{1, 0, 2};
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::LocalMachine, Key() + "\\Bin", data, REG_BINARY));
  const auto value = QueryValue(HKEY_LOCAL_MACHINE, Key(), "Bin");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_BINARY));
  // A zero is added to binary data as well: three bytes go in, four are stored. The zero inside
  // the data doesn't cut it short.
  EXPECT_EQ(value->data, (std::vector<std::uint8_t>{1, 0, 2, 0}));
}

TEST(RegistryRoots, OtherRootsAreReachable) {
  const std::string key = "Software\\" + test::UniqueName();
  ASSERT_TRUE(WriteRegistryText(RegistryRoot::CurrentUser, key + "\\V", "cu"));
  EXPECT_EQ(ReadRegistryText(RegistryRoot::CurrentUser, key + "\\V"), "cu");
  EXPECT_TRUE(QueryValue(HKEY_CURRENT_USER, key, "V"));
  DeleteKeyTree(HKEY_CURRENT_USER, key);
  EXPECT_FALSE(WriteRegistryText(static_cast<RegistryRoot>(9), key + "\\V", "x"));
  EXPECT_EQ(ReadRegistryText(static_cast<RegistryRoot>(0), key + "\\V"), "");
}

TEST(Platform, WineRunsThisProgramUnderWow64) {
  // The test prefix is 64-bit, as most target systems are.
  EXPECT_TRUE(Is64BitWindows());
}

constexpr WORD kMachineX86 = 0x14C;
constexpr WORD kMachineX64 = 0x8664;

// The machine field of the system's kernel32.dll as this thread sees it. Under WOW64 a 32-bit
// program's System32 is SysWOW64 (an x86 file) while redirection is on, and the x64 file while
// it is off.
WORD Kernel32Machine() {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  const auto bytes = test::ReadFileBytes(std::string(system) + "\\kernel32.dll");
  // In the DOS header, 0x3C holds the file offset of the PE signature.
  constexpr std::size_t kHeaderOffset = 0x3C;
  // The four-byte field has to lie inside the file. The result 0 equals neither machine constant,
  // so an unreadable file fails the comparisons in the tests.
  if (!bytes || bytes->size() < kHeaderOffset + 4) return 0;
  DWORD header = 0;
  memcpy(&header, bytes->data() + kHeaderOffset, sizeof header);
  // Four bytes of signature and two of machine: with header at 0x80 the field is at 0x84 and the
  // file needs at least 0x86 bytes.
  if (bytes->size() < header + 6) return 0;
  WORD machine = 0;
  memcpy(&machine, bytes->data() + header + 4, sizeof machine);
  return machine;
}

class FsRedirection : public RegistryTest {};

TEST_F(FsRedirection, IsOffInsideTheWrappedCallAndOnAgainAfterEach) {
  ASSERT_EQ(Kernel32Machine(), kMachineX86);
  WORD inside = 0;
  EXPECT_TRUE(WithoutFsRedirection([&] {
    inside = Kernel32Machine();
    return true;
  }));
  EXPECT_EQ(inside, kMachineX64);
  EXPECT_EQ(Kernel32Machine(), kMachineX86);
  // The callable's result is handed through, and a false one must restore redirection just the
  // same.
  EXPECT_FALSE(WithoutFsRedirection([] { return false; }));
  EXPECT_EQ(Kernel32Machine(), kMachineX86);

  // Redirection is a state of the thread, so a registry call that left it off would change which
  // files later calls see. Hence the check after each call, the read that finds no key included.
  ASSERT_TRUE(WriteRegistryText(RegistryRoot::LocalMachine, Key() + "\\Name", "v"));
  EXPECT_EQ(Kernel32Machine(), kMachineX86) << "after a write";
  EXPECT_EQ(ReadRegistryText(RegistryRoot::LocalMachine, Key() + "\\Name"), "v");
  EXPECT_EQ(Kernel32Machine(), kMachineX86) << "after a read";
  EXPECT_EQ(ReadRegistryText(RegistryRoot::LocalMachine, Key() + "\\Missing\\Name"), "");
  EXPECT_EQ(Kernel32Machine(), kMachineX86) << "after a failed read";
}

TEST_F(FsRedirection, IsOnAgainWhenTheWrappedCallThrows) {
  // The return type is written out because a body that only throws would be deduced as void.
  EXPECT_THROW(WithoutFsRedirection([]() -> bool { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_EQ(Kernel32Machine(), kMachineX86);
}

TEST(Files, WriteIntoAMissingFolderSucceedsOnTheSecondAttempt) {
  test::TempFolder temp;
  const std::string folder = temp.path() + "missing\\deeper";
  const std::string file = folder + "\\data.bin";
  ASSERT_FALSE(test::FolderExists(folder));
  // The zero and 0xFF show that the length comes from the vector and the bytes go through
  // unconverted.
  const std::vector<std::uint8_t> data{'x', 0, 'y', 0xFF};
  ASSERT_TRUE(WriteFileCreatingFolder(WideFromAnsi(file), data));
  EXPECT_EQ(test::ReadFileBytes(file), std::string("x\0y\xFF", 4));
  // Overwrites an existing file completely.
  ASSERT_TRUE(WriteFileCreatingFolder(WideFromAnsi(file), Bytes("z")));
  EXPECT_EQ(test::ReadFileBytes(file), "z");
  // ReadFileBytes gives an optional, so comparing with an empty text also proves that the file
  // exists.
  ASSERT_TRUE(WriteFileCreatingFolder(WideFromAnsi(temp.path() + "empty.txt"), {}));
  EXPECT_EQ(test::ReadFileBytes(temp.path() + "empty.txt"), "");
}

TEST(Files, ChineseNamesArePassedInTheirWideForm) {
  test::TempFolder temp;
  const std::string file = temp.path() + "数据\\设置.ini";
  ASSERT_TRUE(WriteFileCreatingFolder(WideFromAnsi(file), Bytes("k=v")));
  EXPECT_EQ(test::ReadFileBytes(file), "k=v");
}

TEST(Files, WriteFailsWhenTheFileIsHeldOrAFolderStandsThere) {
  // Wine lets root overwrite read-only files, so the failures come from sharing and folders.
  test::TempFolder temp;
  const std::string held = temp.path() + "held.bin";
  ASSERT_TRUE(WriteFileCreatingFolder(WideFromAnsi(held), Bytes("old")));
  // Share mode 0 refuses other opens for reading or writing while this handle lives. It has to be
  // closed before the read back, which shows that the failed write left the old content alone.
  HANDLE lock = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteFileCreatingFolder(WideFromAnsi(held), Bytes("new")));
  CloseHandle(lock);
  EXPECT_EQ(test::ReadFileBytes(held), "old");

  const std::string folder = temp.path() + "folder.bin";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  EXPECT_FALSE(WriteFileCreatingFolder(WideFromAnsi(folder), Bytes("new")));
  EXPECT_TRUE(test::FolderExists(folder));
}

TEST(Folders, SpecialFolderPathEndsWithABackslash) {
  for (int csidl : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_PROGRAMS}) {
    const std::string folder = SpecialFolderPath(csidl);
    // Longer than a bare drive root such as C:\, and long enough for back() and substr below,
    // which an empty result would break.
    ASSERT_GT(folder.size(), 3u) << csidl;
    EXPECT_EQ(folder.back(), '\\') << csidl;
    EXPECT_NE(folder.substr(folder.size() - 2), "\\\\") << csidl;
    EXPECT_TRUE(test::FolderExists(folder)) << folder;
  }
}

TEST(Folders, EnsureFolderPathCreatesEveryLevel) {
  test::TempFolder temp;
  EnsureFolderPath(temp.path() + "a\\b\\c");  // no trailing backslash: the last level too
  EXPECT_TRUE(test::FolderExists(temp.path() + "a\\b\\c"));
  EnsureFolderPath(temp.path() + "岚\\羽\\");
  EXPECT_TRUE(test::FolderExists(temp.path() + "岚\\羽"));
  EnsureFolderPath(temp.path() + "a\\b\\c");  // existing levels are fine
  EXPECT_TRUE(test::FolderExists(temp.path() + "a\\b\\c"));
}

TEST(ShellLinks, NamingRuleAndReadBack) {
  test::TempFolder temp;
  const std::string target = temp.path() + "Zorvent.exe";
  // The extension is matched without regard to case: x.LNK keeps its name, while ab below becomes
  // ab.lnk. The target doesn't exist, which doesn't stop the link from being saved.
  ASSERT_TRUE(CreateShellLink(temp.path() + "x.LNK", target, "描述", std::nullopt, temp.path()));
  EXPECT_TRUE(test::FileExists(temp.path() + "x.LNK"));
  EXPECT_FALSE(test::FileExists(temp.path() + "x.LNK.lnk"));

  ASSERT_TRUE(
      CreateShellLink(temp.path() + "ab", target, "岚羽帆网游加速器", std::nullopt, temp.path()));
  EXPECT_FALSE(test::FileExists(temp.path() + "ab"));
  const auto link = test::ReadShellLink(temp.path() + "ab.lnk");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->target, target);
  EXPECT_EQ(link->description, "岚羽帆网游加速器");
  // The backslash is put on before comparing, so it doesn't matter whether the stored folder has
  // one.
  EXPECT_EQ(WithTrailingBackslash(link->workingFolder), temp.path());
}

TEST(ShellLinks, SavingIntoAMissingFolderFails) {
  test::TempFolder temp;
  // Unlike WriteFileCreatingFolder, this makes no missing folders.
  EXPECT_FALSE(CreateShellLink(temp.path() + "no\\such\\x.lnk", temp.path() + "a.exe"));
}

TEST(ShellVerbs, UnknownFileIsReportedAsFailure) {
  test::TempFolder temp;
  EXPECT_FALSE(RunShellVerb(temp.path() + "missing.exe", std::nullopt, "open", SW_HIDE));
  EXPECT_FALSE(RunShellVerbW(WideFromAnsi(temp.path() + "missing.exe")));
}

}  // namespace
}  // namespace setup
