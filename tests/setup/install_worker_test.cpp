// The install worker under Wine: a real worker thread sending real messages to a real window that
// records them, real files, the real uninstall entry (64-bit view) and real shell links.
#include "setup/install_worker.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "setup/install_package.h"
#include "setup/package/package_format.h"
#include "setup/portable/path_rules.h"
#include "setup/setup_context.h"
#include "setup/system_operations.h"
#include "tests/package/gdiplus_png.h"
#include "tests/setup/setup_test_support.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace setup {
namespace {

using test::RecordedMessage;

// The path is relative to HKEY_LOCAL_MACHINE and names no registry view, so the view is picked by
// the access flags of each call.
constexpr char kUninstallKeyPath[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorvent";

// InstallMessage is a scoped enum and does not convert by itself; the recorded messages hold plain
// unsigned numbers.
constexpr unsigned Msg(InstallMessage m) {
  return static_cast<unsigned>(m);
}
constexpr unsigned kFailed = Msg(InstallMessage::InstallFailed);
constexpr unsigned kReserved = Msg(InstallMessage::InstallReserved);
constexpr unsigned kStarted = Msg(InstallMessage::InstallStarted);
constexpr unsigned kFinished = Msg(InstallMessage::InstallFinished);
constexpr unsigned kProgress = Msg(InstallMessage::InstallProgress);

Bytes Data(const std::string& text) {
  return {text.begin(), text.end()};
}

TableEntry File(const std::string& name, const std::string& data) {
  return {kEntryFile, name, Data(data)};
}
TableEntry Folder(const std::string& name) {
  return {kEntryFolder, name, {}};
}

// storedCount replaces the entry count written into the table, so a test can make the count
// disagree with the entries. The checks are EXPECT because ASSERT cannot be used in a function
// that returns a value.
Bytes Package(const std::vector<TableEntry>& entries,
              std::optional<std::int32_t> storedCount = std::nullopt) {
  const auto table = BuildEntryTable(entries, storedCount);
  EXPECT_TRUE(table);
  const auto package = EncodePackage(*table);
  EXPECT_TRUE(package);
  return package.value_or(Bytes{});
}

// A package whose carrier declares 20000 x 20000 pixels: a 1-bit image that GDI+ holds in 50 MB,
// while its pixels in the package's 32-bit format would take 1.6 GB.
Bytes HugeImagePackage() {
  constexpr INT kSide = 20000;
  // With a null pixel pointer and stride 0, GDI+ allocates the pixel buffer itself.
  Gdiplus::GpBitmap* bitmap = nullptr;
  EXPECT_EQ(
      gdip::GdipCreateBitmapFromScan0(kSide, kSide, 0, PixelFormat1bppIndexed, nullptr, &bitmap),
      Gdiplus::Ok);
  uikit::GdipBitmapPtr owner(bitmap);
  Bytes png = test::SaveWithPngEncoder(bitmap);
  // Restoration writes "sRGB" over the chunk type at offset 37, where this encoder puts the
  // palette: an sRGB chunk goes right after IHDR first, so that the palette survives.
  const std::uint8_t srgb[] = {0, 0, 0, 1, 's', 'R', 'G', 'B', 0, 0xAE, 0xCE, 0x1C, 0xE9};
  // Offset 33 is the end of IHDR: 8 signature bytes plus a chunk of 4 length, 4 type, 13 data and
  // 4 CRC bytes. The inserted chunk's type field then starts at 33 + 4 = 37, the place that
  // restoration overwrites.
  png.insert(png.begin() + 33, std::begin(srgb), std::end(srgb));
  return SealPackageEnvelope(png);
}

// The part of a recorded message that the sequence tests compare. The install state recorded with
// each message is left out and has its own test.
struct Shape {
  unsigned message;
  WPARAM wParam;
  std::string text;
  bool operator==(const Shape&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shape;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Shape& s) {
  return out << "{" << s.message << ", " << s.wParam << ", \"" << s.text << "\"}";
}

std::vector<Shape> Shapes(const std::vector<RecordedMessage>& messages) {
  std::vector<Shape> shapes;
  for (const auto& m : messages) shapes.push_back({m.message, m.wParam, m.text});
  return shapes;
}

// Each test gets a new window and temporary folder, but the setup context, the registry, the shell
// folders and the environment outlive it. SetUp and TearDown therefore both put that shared state
// back.
class InstallWorkerTest : public ::testing::Test {
 protected:
  // GDI+ calls fail until startup has run, so it is done once, before the first test builds a
  // package.
  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput input;
    gdip::GdiplusStartup(&gdiplusToken_, &input, nullptr);
  }

  // The order matters: the link paths must be known before RemoveInstalledTraces uses them, and
  // APPDATA is saved before a test can change it.
  void SetUp() override {
    programs_ = test::ShellFolder(CSIDL_COMMON_PROGRAMS) + "岚羽帆网游加速器\\";
    desktopLink_ = test::ShellFolder(CSIDL_DESKTOPDIRECTORY) + "岚羽帆网游加速器.lnk";
    appData_ = test::EnvironmentText("APPDATA");
    quickLaunchLink_ =
        appData_ + "\\Microsoft\\Internet Explorer\\Quick Launch\\岚羽帆网游加速器.lnk";
    // Clears what an aborted earlier run may have left, since its TearDown would not have run; old
    // links or keys would make the checks pass or fail wrongly.
    RemoveInstalledTraces();
    installDir_ = folder_.path() + "Zorvent 产品\\";  // a space: the uninstall string is quoted
    SetupContext& context = Context();
    context.installState = kInstallIdle;
    context.installDir = installDir_;
    context.mainHwnd = window_.hwnd();
    context.osMajor = 6;
    // A null callback leaves the desktop option at its default, which counts as checked.
    context.desktopOptionChecked = nullptr;
  }

  // One test changes APPDATA for the whole process, so it is restored here. The context also
  // outlives the fixture and must not keep the handle of a window that is about to go.
  void TearDown() override {
    SetEnvironmentVariableA("APPDATA", appData_.c_str());
    RemoveInstalledTraces();
    Context().mainHwnd = nullptr;
    Context().desktopOptionChecked = nullptr;
  }

  // Runs before and after each test, so on a clean system none of these targets exist.
  void RemoveInstalledTraces() {
    test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKeyPath);
    test::RemoveTree(programs_);
    test::RemoveTree(desktopLink_);
    test::RemoveTree(quickLaunchLink_);
  }

  // The whole thread, as the setup window starts it, without the pauses.
  std::vector<RecordedMessage> RunThread(const Bytes& package) {
    // Some tests run several packages in a loop; clearing keeps each sequence separate.
    window_.Clear();
    StartInstallThread(InstallSource{package, 0, 0});
    // The window belongs to this thread, so the worker's sent messages are handled only while this
    // thread processes messages. Joining the worker without doing so would deadlock.
    EXPECT_TRUE(window_.WaitForFinished());
    return window_.messages();
  }

  // RunInstall alone with the given options; the window is on this thread, so every
  // SendMessageW is handled during the call.
  std::vector<RecordedMessage> RunDirect(const Bytes& package, bool startMenu, bool desktop,
                                         bool pin) {
    window_.Clear();
    // This skips the thread's wrapping: the started, reserved and finished messages do not appear,
    // and the sequence begins with the progress of the first entry.
    RunInstall(startMenu, desktop, pin, InstallSource{package, 0, 0});
    return window_.messages();
  }

  // Gives nullopt for a missing value. The returned text includes the stored terminating null, so
  // callers compare with their text plus '\0'.
  std::optional<std::string> UninstallValue(const std::string& name) {
    const auto value = test::QueryValue(HKEY_LOCAL_MACHINE, kUninstallKeyPath, name);
    if (!value) return std::nullopt;
    // A wrong type comes back as text, so the caller's comparison fails and shows the type it
    // found.
    if (value->type != REG_SZ) return "<type " + std::to_string(value->type) + ">";
    return std::string(value->data.begin(), value->data.end());
  }

  // Both views are checked, so an entry written to the wrong one is noticed too.
  void ExpectNoUninstallEntry() {
    EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKeyPath));
    EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKeyPath, KEY_WOW64_32KEY));
  }

  void ExpectNoLinks() {
    // The Start menu folder holds only this product's links, so its absence covers both of them.
    EXPECT_FALSE(test::FolderExists(programs_));
    EXPECT_FALSE(test::FileExists(desktopLink_));
    EXPECT_FALSE(test::FileExists(quickLaunchLink_));
  }

  static inline ULONG_PTR gdiplusToken_ = 0;
  test::RecorderWindow window_;
  test::TempFolder folder_;
  std::string installDir_;
  std::string programs_;
  std::string desktopLink_;
  std::string appData_;
  std::string quickLaunchLink_;
};

TEST_F(InstallWorkerTest, ThreeFilesReportProgressThenTheTwoStages) {
  const auto messages = RunThread(
      Package({File("Zorvent.exe", "MZ"), File("uninstall.exe", "MZu"), File("readme.txt", "hi")}));
  const std::vector<Shape> expected = {
      {kStarted, 0, ""},
      {kReserved, 0, ""},
      {kReserved, 0, ""},
      {kProgress, 33, "正在写入文件 Zorvent.exe"},
      {kProgress, 66, "正在写入文件 uninstall.exe"},
      {kProgress, 100, "正在写入文件 readme.txt"},
      {kProgress, 100, "正在更新注册表信息..."},
      {kProgress, 100, "正在完成安装..."},
      {kFinished, 0, ""},
  };
  // Compares the whole sequence, so an extra, missing or reordered message fails. The figures are
  // 1/3, 2/3 and 3/3 cut to whole percent, and the two closing stages stay at 100.
  EXPECT_EQ(Shapes(messages), expected);
  EXPECT_EQ(test::ReadFileBytes(installDir_ + "Zorvent.exe"), "MZ");
  EXPECT_EQ(test::ReadFileBytes(installDir_ + "uninstall.exe"), "MZu");
  EXPECT_EQ(test::ReadFileBytes(installDir_ + "readme.txt"), "hi");
}

TEST_F(InstallWorkerTest, InstallStateIsInstallingFromTheFirstMessageToFinishedAtTheLast) {
  // Installing from the thread's first action: the window's close request is ignored from the
  // moment the worker runs, not only once the start pause is over.
  const auto messages = RunThread(Package({File("Zorvent.exe", "MZ")}));
  ASSERT_FALSE(messages.empty());
  for (const auto& m : messages) {
    // The state is the one seen when the message arrived: 1 is installing, 2 is finished. Finished
    // must already be set when kFinished is sent, or the window would handle that message while
    // still counted as installing.
    EXPECT_EQ(m.installState, m.message == kFinished ? 2 : 1) << m.message << " " << m.text;
  }
  EXPECT_EQ(Context().installState.load(), 2);
}

// A CreateThread that fails as it does when the process is out of memory or threads.
HANDLE WINAPI NoThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD,
                       LPDWORD) {
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

TEST_F(InstallWorkerTest, ThreadThatCannotStartIsReportedAsAFailedInstallation) {
  const Bytes package = Package({File("Zorvent.exe", "MZ")});
  InstallSource source{package, 0, 0};
  source.createThread = NoThread;
  window_.Clear();
  StartInstallThread(source);
  // Sent from this thread before StartInstallThread returns: nothing is left to wait for.
  const std::vector<Shape> expected = {{kFailed, 4, "无法启动安装!"}, {kFinished, 0, ""}};
  EXPECT_EQ(Shapes(window_.messages()), expected);
  // The state must reach finished even though no worker ran; left at installing, the window would
  // go on ignoring close requests.
  EXPECT_EQ(Context().installState.load(), 2);
  EXPECT_FALSE(test::FolderExists(installDir_));
  ExpectNoUninstallEntry();
  ExpectNoLinks();
}

TEST_F(InstallWorkerTest, StoredCountBelowTheEntriesGivesFiguresAboveHundred) {
  const auto messages =
      RunDirect(Package({File("a", "1"), File("b", "2"), File("c", "3"), File("d", "4")}, 2), false,
                false, false);
  std::vector<WPARAM> figures;
  for (const auto& m : messages) {
    // The prefix leaves out the two closing stages, which are progress messages as well and would
    // add two figures of 100.
    if (m.message == kProgress && m.text.starts_with("正在写入文件 ")) figures.push_back(m.wParam);
  }
  // The stored count 2 is the divisor while four entries are walked: 1/2, 2/2, 3/2 and 4/2 give
  // 50, 100, 150 and 200. The count does not limit what is written, as file d shows.
  EXPECT_EQ(figures, (std::vector<WPARAM>{50, 100, 150, 200}));
  EXPECT_EQ(test::ReadFileBytes(installDir_ + "d"), "4");
}

TEST_F(InstallWorkerTest, FoldersAreMadeAndAFileBeforeItsFolderIsStillWritten) {
  const auto messages =
      RunDirect(Package({File("bin\\a.dll", "dll"), Folder("bin"), Folder("empty"),
                         Folder("data\\deep"), File("data\\deep\\x.ini", "k=v")}),
                false, false, false);
  // This file comes before its folder entry, so writing it must create the folder, and the later
  // entry must accept one that exists.
  EXPECT_EQ(test::ReadFileBytes(installDir_ + "bin\\a.dll"), "dll");
  EXPECT_TRUE(test::FolderExists(installDir_ + "empty"));
  EXPECT_TRUE(test::FolderExists(installDir_ + "data\\deep"));
  EXPECT_EQ(test::ReadFileBytes(installDir_ + "data\\deep\\x.ini"), "k=v");
  ASSERT_GE(messages.size(), 2u);
  // The second of five entries gives 2/5 = 40.
  EXPECT_EQ(Shapes(messages)[1], (Shape{kProgress, 40, "正在写入文件 bin"}));  // folders count too
}

TEST_F(InstallWorkerTest, WritesTheSixUninstallValuesInTheSixtyFourBitView) {
  RunThread(Package({File("Zorvent.exe", "MZ")}));
  const std::pair<const char*, std::string> expected[] = {
      {"DisplayIcon", installDir_ + "Zorvent.exe"},
      {"DisplayName", "岚羽帆网游加速器"},
      {"DisplayVersion", "1.0.17.1026"},
      {"Publisher", "墨川晓渡信息技术有限公司"},
      {"InstallLocation", installDir_},
      {"UninstallString", "\"" + installDir_ + "uninstall.exe\""},
  };
  for (const auto& [name, data] : expected) {
    // REG_SZ data is stored with its terminating null, which the expected text must therefore
    // include.
    EXPECT_EQ(UninstallValue(name), data + '\0') << name;
  }
  // Nothing else in the key, and nothing in the 32-bit view.
  HKEY key = nullptr;
  ASSERT_EQ(
      RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKeyPath, 0, KEY_READ | KEY_WOW64_64KEY, &key),
      ERROR_SUCCESS);
  DWORD values = 0;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  // The six distinct names were all found above, so a count of six proves there are no others.
  EXPECT_EQ(values, 6u);
  EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKeyPath, KEY_WOW64_32KEY));
}

TEST_F(InstallWorkerTest, StartMenuLinksAndTheCheckedDesktopOption) {
  RunThread(Package({File("Zorvent.exe", "MZ")}));  // the option counts as checked by default
  const auto product = test::ReadShellLink(programs_ + "岚羽帆网游加速器.lnk");
  ASSERT_TRUE(product);
  EXPECT_EQ(product->target, installDir_ + "Zorvent.exe");
  EXPECT_EQ(product->description, "岚羽帆网游加速器");
  // The comparison adds a final backslash only if it is missing, so it holds whether or not the
  // link stores one.
  EXPECT_EQ(WithTrailingBackslash(product->workingFolder), installDir_);
  const auto uninstall = test::ReadShellLink(programs_ + "卸载岚羽帆网游加速器.lnk");
  ASSERT_TRUE(uninstall);
  EXPECT_EQ(uninstall->target, installDir_ + "uninstall.exe");
  EXPECT_EQ(uninstall->description, "卸载岚羽帆网游加速器");
  EXPECT_EQ(WithTrailingBackslash(uninstall->workingFolder), installDir_);
  const auto desktop = test::ReadShellLink(desktopLink_);
  ASSERT_TRUE(desktop);
  EXPECT_EQ(desktop->target, installDir_ + "Zorvent.exe");
  EXPECT_FALSE(test::FileExists(quickLaunchLink_));
}

// Clearing the option affects the desktop link alone; the Start menu links are still made.
TEST_F(InstallWorkerTest, ClearedDesktopOptionAndNoPinMakeNoDesktopLink) {
  Context().desktopOptionChecked = [] { return false; };
  RunThread(Package({File("Zorvent.exe", "MZ")}));
  EXPECT_TRUE(test::ReadShellLink(programs_ + "岚羽帆网游加速器.lnk"));
  EXPECT_TRUE(test::ReadShellLink(programs_ + "卸载岚羽帆网游加速器.lnk"));
  EXPECT_FALSE(test::FileExists(desktopLink_));
  EXPECT_FALSE(test::FileExists(quickLaunchLink_));
}

// Wine has no "taskbarpin" verb: the test gives link files one that copies the file it was run
// on, which shows which file the setup pinned.
class PinVerb : public test::LinkVerb {
 public:
  // The shell puts the path of the file it runs the verb on in place of %1. Both paths are quoted
  // because they may contain spaces.
  explicit PinVerb(const std::string& copyTo)
      : LinkVerb("taskbarpin", "cmd.exe /c copy \"%1\" \"" + copyTo + "\"") {}
};

// The verb runs in a separate process that may finish after the install call returns, so this
// polls for up to 100 x 50 ms = 5 seconds.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 100 && !test::FileExists(path); ++i) Sleep(50);
  return test::FileExists(path);
}

TEST_F(InstallWorkerTest, PinOnNewerSystemsMakesTheDesktopLinkAndPinsIt) {
  Context().osMajor = 6;
  const std::string pinned = folder_.path() + "pinned.lnk";
  // The verb must be registered before the run and stay in scope until the copy has appeared.
  PinVerb verb(pinned);
  const auto messages = RunDirect(Package({File("Zorvent.exe", "MZ")}), false, false, true);
  const auto desktop = test::ReadShellLink(desktopLink_);
  ASSERT_TRUE(desktop);  // made for pinning although the desktop option is off
  EXPECT_EQ(desktop->target, installDir_ + "Zorvent.exe");
  ASSERT_TRUE(WaitForFile(pinned));
  // Equal bytes show that the desktop link, and not some other file, was handed to the verb.
  EXPECT_EQ(test::ReadFileBytes(pinned), test::ReadFileBytes(desktopLink_));
  EXPECT_FALSE(test::FileExists(quickLaunchLink_));
  EXPECT_FALSE(test::FolderExists(programs_));
}

TEST_F(InstallWorkerTest, FailedPinIsIgnored) {
  Context().osMajor = 6;
  // No verb registered: ShellExecute fails, and the run still completes as a success.
  const auto messages = RunDirect(Package({File("Zorvent.exe", "MZ")}), false, true, true);
  EXPECT_TRUE(test::ReadShellLink(desktopLink_));
  ASSERT_FALSE(messages.empty());
  // The last message is the closing stage and not kFailed, so a failed pin is not reported to the
  // window.
  EXPECT_EQ(Shapes(messages).back(), (Shape{kProgress, 100, "正在完成安装..."}));
  EXPECT_EQ(UninstallValue("DisplayName"), std::string("岚羽帆网游加速器") + '\0');
  EXPECT_EQ(Context().installState.load(), 2);
}

// Major version 5 takes the older route: the link goes to Quick Launch and no desktop link is made
// for pinning.
TEST_F(InstallWorkerTest, PinOnOlderSystemsMakesTheQuickLaunchLink) {
  Context().osMajor = 5;
  RunDirect(Package({File("Zorvent.exe", "MZ")}), false, false, true);
  const auto quickLaunch = test::ReadShellLink(quickLaunchLink_);
  ASSERT_TRUE(quickLaunch);
  EXPECT_EQ(quickLaunch->target, installDir_ + "Zorvent.exe");
  EXPECT_FALSE(test::FileExists(desktopLink_));
}

TEST_F(InstallWorkerTest, PinOnOlderSystemsSkipsQuickLaunchWithoutAUsableAppData) {
  Context().osMajor = 5;
  // "\Microsoft\..." alone would be a folder at the root of the current drive: the test works
  // from a folder on drive C and checks that root.
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.path().c_str()));
  // The first three characters are the drive root, such as "C:\", which gives "C:\Microsoft".
  const std::string rootFolder = folder_.path().substr(0, 3) + "Microsoft";
  // If the folder already existed, the later checks could not tell whether the setup had made it.
  ASSERT_FALSE(test::FolderExists(rootFolder));
  const Bytes package = Package({File("Zorvent.exe", "MZ")});
  // The last value is 3 + 260 = 263 characters long, more than a MAX_PATH buffer of 260 can hold.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"missing", std::nullopt},
      {"empty", std::string()},
      {"longer than a path", "C:\\" + std::string(MAX_PATH, 'a')},
  };
  for (const auto& [what, value] : cases) {
    // A null value deletes the variable, which differs from setting it to empty text. TearDown
    // restores the original.
    SetEnvironmentVariableA("APPDATA", value ? value->c_str() : nullptr);
    const auto messages = RunDirect(package, false, false, true);
    ASSERT_FALSE(messages.empty()) << what;
    EXPECT_EQ(Shapes(messages).back(), (Shape{kProgress, 100, "正在完成安装..."})) << what;
    EXPECT_FALSE(test::FolderExists(rootFolder)) << what;
    EXPECT_FALSE(test::FileExists(quickLaunchLink_)) << what;
  }
  test::RemoveTree(rootFolder);
  // Windows does not remove a folder that is a process's current directory, so the test must leave
  // the temporary folder before it is deleted.
  SetCurrentDirectoryA(previous);
}

TEST_F(InstallWorkerTest, UndecodablePackageFailsAndWritesNothing) {
  Bytes broken = Package({File("Zorvent.exe", "MZ")});
  broken[0] ^= 0xFF;  // magic
  Bytes truncated = Package({File("Zorvent.exe", "MZ")});
  truncated.resize(truncated.size() / 2);
  // A table the package check rejects: a name leaving the install folder.
  const auto hostile =
      EncodePackage(BuildEntryTableUnchecked({File("ok.txt", "1"), File("..\\escaped.txt", "2")}));
  ASSERT_TRUE(hostile);
  // The table starts with a little-endian 32-bit entry count: here zero, and below a count of 2
  // with no entry after it.
  const auto emptyTable = EncodePackage(Bytes{0, 0, 0, 0});
  ASSERT_TRUE(emptyTable);
  const auto countWithoutEntries = EncodePackage(Bytes{2, 0, 0, 0});
  ASSERT_TRUE(countWithoutEntries);
  const std::pair<const char*, Bytes> cases[] = {
      {"wrong magic", broken},
      {"truncated", truncated},
      {"empty", Bytes{}},
      {"rejected table", *hostile},
      {"no entries", *emptyTable},
      {"a count but no entries", *countWithoutEntries},
      {"an image larger than its data", HugeImagePackage()},
  };
  for (const auto& [what, package] : cases) {
    // The previous case left the state at finished, so each case starts again from idle.
    Context().installState = kInstallIdle;
    const auto messages = RunThread(package);
    const std::vector<Shape> expected = {
        {kStarted, 0, ""},  {kReserved, 0, ""}, {kReserved, 0, ""}, {kFailed, 2, "文件解压失败!"},
        {kFinished, 0, ""},
    };
    EXPECT_EQ(Shapes(messages), expected) << what;
    // No install folder at all means the package is decoded and checked as a whole before anything
    // is created; even the harmless ok.txt of the rejected table is not written.
    EXPECT_FALSE(test::FolderExists(installDir_)) << what;
    // The name "..\escaped.txt" would resolve to the parent of the install folder, which is the
    // temporary folder.
    EXPECT_FALSE(test::FileExists(folder_.path() + "escaped.txt")) << what;
    ExpectNoUninstallEntry();
    ExpectNoLinks();
    EXPECT_EQ(Context().installState.load(), 2) << what;
  }
}

TEST_F(InstallWorkerTest, FileThatCannotBeWrittenStopsTheInstallation) {
  // Wine lets root overwrite read-only files: the write fails through a sharing violation, and
  // through a folder standing where the file goes.
  for (const bool heldOpen : {true, false}) {
    // Removes the files of the previous round; an old readme.txt would otherwise satisfy the check
    // below.
    test::RemoveTree(installDir_);
    Context().installState = kInstallIdle;
    EnsureFolderPath(installDir_);
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (heldOpen) {
      ASSERT_TRUE(WriteFileCreatingFolder(WideFromAnsi(installDir_ + "Zorvent.exe"), Data("old")));
      // Share mode 0 refuses every other open while this handle lives, so the worker's write
      // fails. OPEN_EXISTING needs the file, which is why it was written first.
      lock = CreateFileA((installDir_ + "Zorvent.exe").c_str(), GENERIC_READ, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    } else {
      EnsureFolderPath(installDir_ + "Zorvent.exe");
    }
    const auto messages = RunThread(
        Package({File("readme.txt", "r"), File("Zorvent.exe", "MZ"), File("later.txt", "l")}));
    // Released only after the run, and before the next round has to delete the file.
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    const std::vector<Shape> expected = {
        {kStarted, 0, ""},
        {kReserved, 0, ""},
        {kReserved, 0, ""},
        {kProgress, 33, "正在写入文件 readme.txt"},
        {kFailed, 3, "文件写入失败!\r\nZorvent.exe"},
        {kFinished, 0, ""},
    };
    // Progress is sent after an entry is written, so the failing second file has no 66 message;
    // the failure text names it instead.
    EXPECT_EQ(Shapes(messages), expected) << heldOpen;
    // Files written before the failure stay in place, while later entries are not tried and the
    // registry and link stages are not reached.
    EXPECT_EQ(test::ReadFileBytes(installDir_ + "readme.txt"), "r");
    EXPECT_FALSE(test::FileExists(installDir_ + "later.txt"));
    ExpectNoUninstallEntry();
    ExpectNoLinks();
    EXPECT_EQ(Context().installState.load(), 2);
  }
}

}  // namespace
}  // namespace setup
