// The built programs: ZorventSetup.exe's resources read back from the file, the package it
// carries, and the stand-in product Zorvent.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "setup/install_package.h"
#include "setup/package/package_format.h"
#include "setup/portable/entry_list.h"
#include "tests/setup/setup_test_support.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/late_bind.h"

namespace setup {
namespace {

constexpr WORD kMainIconGroup = 129;
constexpr WORD kPackageResource = 200;

// version.dll is not a known DLL: bound by name like the product does.
uikit::LateBound<decltype(&::GetFileVersionInfoSizeW)> GetFileVersionInfoSizeW_{
    "version.dll", "GetFileVersionInfoSizeW"};
uikit::LateBound<decltype(&::GetFileVersionInfoW)> GetFileVersionInfoW_{"version.dll",
                                                                        "GetFileVersionInfoW"};
uikit::LateBound<decltype(&::VerQueryValueW)> VerQueryValueW_{"version.dll", "VerQueryValueW"};

// The setup is looked for beside the running test, because ProgramFolder() returns the test's own
// folder with its trailing backslash.
std::wstring SetupPath() {
  const std::string path = test::ProgramFolder() + "ZorventSetup.exe";
  return std::wstring(path.begin(), path.end());
}

// The setup program mapped as data, with typed access to its resources.
class SetupImage : public ::testing::Test {
 protected:
  // Mapped as a data file, the program's resources can be read without running its code. A failed
  // ASSERT here keeps the test body from running, so the tests use module_ unchecked.
  void SetUp() override {
    module_ = LoadLibraryExW(SetupPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
  }
  // Runs even when SetUp() failed, hence the null check.
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  // Returns a copy, so the bytes outlive the mapping that LockResource() points into. A resource
  // that can't be found or loaded gives an empty vector, not a test failure; the callers' own
  // checks then fail.
  std::vector<std::uint8_t> Resource(LPCWSTR type, LPCWSTR name) const {
    HRSRC info = FindResourceW(module_, name, type);
    if (!info) return {};
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module_, info)));
    return data ? std::vector<std::uint8_t>(data, data + SizeofResource(module_, info))
                : std::vector<std::uint8_t>{};
  }
  HMODULE module_ = nullptr;
};

// Type 24 is RT_MANIFEST, and ID 1 is where Windows looks for a program's own manifest. The parts
// are searched for as raw text, so other quotes or spacing in the manifest fail the test even if
// the XML means the same.
TEST_F(SetupImage, ManifestAsksForAdministratorAndCommonControlsSix) {
  const auto bytes = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
  const std::string manifest(bytes.begin(), bytes.end());
  for (const char* part : {
           "level=\"requireAdministrator\"",
           "uiAccess=\"false\"",
           "name=\"Microsoft.Windows.Common-Controls\"",
           "version=\"6.0.0.0\"",
           "processorArchitecture=\"X86\"",
           "publicKeyToken=\"6595b64144ccf1df\"",
           "language=\"*\"",
       }) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
}

#pragma pack(push, 2)
// One entry of an icon group resource. Two-byte packing makes it 14 bytes; default alignment would
// pad it to 16, and the size check and the offsets of later entries would be wrong.
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Type 14 is the icon directory, type 3 a single image. The directory's entries lead to the images
// by ID, and each image's own header must agree with its entry.
TEST_F(SetupImage, IconGroupHoldsThirtyTwoBitIconsOfSixtyFourThirtyTwoAndSixteen) {
  const auto group = Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(kMainIconGroup));
  ASSERT_GE(group.size(), 6u);
  // The directory header is three WORDs, with the count as the third, at offset 4.
  const WORD count = *reinterpret_cast<const WORD*>(&group[4]);
  ASSERT_EQ(count, 3);
  // Three entries make 6 + 3 * 14 = 48 bytes, with nothing left over.
  ASSERT_EQ(group.size(), 6u + count * sizeof(IconGroupEntry));
  std::vector<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    IconGroupEntry entry;
    // Entries start at offsets 6, 20 and 34.
    memcpy(&entry, &group[6 + i * sizeof entry], sizeof entry);
    sizes.push_back(entry.width);
    EXPECT_EQ(entry.width, entry.height);
    EXPECT_EQ(entry.bitCount, 32);
    const auto icon = Resource(MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(entry.id));
    ASSERT_GE(icon.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    memcpy(&header, icon.data(), sizeof header);
    EXPECT_EQ(header.biBitCount, 32);
    // The height is not compared here: in an icon's bitmap header it covers the colour image and
    // the mask together, so it is twice the visible height.
    EXPECT_EQ(header.biWidth, entry.width);
  }
  // Vectors compare in order, so the directory must list the largest icon first.
  EXPECT_EQ(sizes, (std::vector<int>{64, 32, 16}));
  // The system makes an icon of it, as the kit does at start-up.
  HICON icon = static_cast<HICON>(
      LoadImageW(module_, MAKEINTRESOURCEW(kMainIconGroup), IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr);
  if (icon) DestroyIcon(icon);
}

TEST(SetupVersion, VersionResourceReadsBack) {
  const std::wstring path = SetupPath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW_(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  // The pointers that VerQueryValueW_ returns below point into this buffer, so it must outlive
  // them.
  std::vector<std::uint8_t> info(size);
  ASSERT_TRUE(GetFileVersionInfoW_(path.c_str(), 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW_(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each DWORD packs two parts of the version, high word first: 1 and 0 here, 17 and 1026 in the
  // next, together 1.0.17.1026.
  EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 0u);
  EXPECT_EQ(fixed->dwFileVersionLS, (17u << 16) | 1026u);
  EXPECT_EQ(fixed->dwProductVersionMS, (1u << 16) | 0u);
  EXPECT_EQ(fixed->dwProductVersionLS, (17u << 16) | 1026u);
  const std::map<std::wstring, std::wstring> expected = {
      {L"FileVersion", L"1.0.17.1026"},
      {L"ProductVersion", L"1.0.17.1026"},
      {L"CompanyName", L"墨川晓渡信息技术有限公司"},
      {L"ProductName", L"岚羽帆网游加速器"},
      {L"FileDescription", L"岚羽帆网游加速器安装程序"},
  };
  for (const auto& [name, value] : expected) {
    wchar_t* text = nullptr;
    // The block name is language 0804 (Simplified Chinese) followed by code page 04b0, which is
    // 1200, Unicode. Strings stored under another pair would not be found.
    const std::wstring query = L"\\StringFileInfo\\080404b0\\" + name;
    ASSERT_TRUE(
        VerQueryValueW_(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length));
    EXPECT_TRUE(std::wstring(text) == value) << std::string(name.begin(), name.end());
  }
}

// Takes the carried package through the setup's own decoder and entry walk, then compares the
// programs inside with the files built next to this test. A rebuilt program with an old package
// therefore fails.
TEST_F(SetupImage, CarriedPackageHoldsTheBuiltProduct) {
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(gdip::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  const auto package = Resource(MAKEINTRESOURCEW(10), MAKEINTRESOURCEW(kPackageResource));
  ASSERT_FALSE(package.empty());
  const auto payload = DecodePackage(package);
  ASSERT_TRUE(payload);
  // Keyed by name, so a repeated name would replace the earlier entry and count once.
  std::map<std::string, std::pair<int, std::string>> entries;
  EXPECT_TRUE(ForEachEntry(*payload, [&](const PackageEntry& entry, int, int) {
    entries[entry.name] = {entry.kind, std::string(entry.data.begin(), entry.data.end())};
  }));
  ASSERT_TRUE(entries.count("Zorvent.exe"));
  EXPECT_NE(entries["Zorvent.exe"].first, kEntryFolder);
  // ReadFileBytes() gives an optional: a file that can't be read is nullopt, which equals no
  // string, so it can't pass as a match.
  EXPECT_EQ(entries["Zorvent.exe"].second,
            test::ReadFileBytes(test::ProgramFolder() + "Zorvent.exe"));
  ASSERT_TRUE(entries.count("data"));
  EXPECT_EQ(entries["data"].first, kEntryFolder);
  EXPECT_TRUE(entries.count("data\\settings.ini"));
  EXPECT_TRUE(entries.count("data\\servers.txt"));
  // The built uninstaller at the top, and the list of what it removes.
  ASSERT_TRUE(entries.count("uninstall.exe"));
  EXPECT_EQ(entries["uninstall.exe"].second,
            test::ReadFileBytes(test::ProgramFolder() + "uninstall.exe"));
  ASSERT_TRUE(entries.count(kEntryListName));
  const auto list = ParseEntryList(entries[kEntryListName].second);
  ASSERT_TRUE(list);
  // The list does not name itself. If the five names checked above and the list were the whole
  // package, six entries would need a list of five.
  EXPECT_EQ(list->size(), entries.size() - 1);
}

TEST(Product, OpensTheWindowTheSetupLooksForAndEndsOnDestroy) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = test::QuotedProgramPath("Zorvent.exe");
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  HWND window = nullptr;
  // Polls for up to 200 * 50 ms, about ten seconds, and stops at the first match.
  for (int i = 0; i < 200 && !window; ++i) {
    window = FindWindowA("Re_ZuraduZU", "岚羽帆网游加速器");
    if (!window) Sleep(50);
  }
  ASSERT_NE(window, nullptr);
  DWORD owner = 0;
  // FindWindowA searches the whole desktop, so a copy that was already running could match; the
  // process ID proves the window belongs to the one started here.
  GetWindowThreadProcessId(window, &owner);
  EXPECT_EQ(owner, process.dwProcessId);
  EXPECT_EQ(GetParent(window), nullptr);
  // Sending the message does not destroy the window. The program has to end by its own handling of
  // WM_DESTROY.
  SendMessageW(window, WM_DESTROY, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  // Starts at 1 so that a failed query can't look like a clean exit.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  // The checks above are EXPECTs, so a program that did not end still gets here and is stopped.
  if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace setup
