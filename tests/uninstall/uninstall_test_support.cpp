/*
 * Gives the uninstall tests a product to remove and the means to see what is left of it. Entries
 * are packed, installed by the real worker and kept in entries_, which the later checks read to
 * know what files to look for. The uninstall entry and the links lie outside the test's own
 * folder, so they are cleared before and after each test. For tests that start a real program, a
 * growing list of process handles follows it and the programs it starts, and the waiting loops
 * refresh that list on every round.
 */
#include "tests/uninstall/uninstall_test_support.h"

#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>

#include "setup/install_package.h"
#include "setup/install_paths.h"
#include "setup/install_worker.h"
#include "setup/setup_constants.h"
#include "setup/setup_context.h"
#include "uikit/platform/gdiplus_api.h"

namespace uninstall::test {
namespace {

setup::TableEntry File(const std::string& name, const std::string& data) {
  return {setup::kEntryFile, name, setup::Bytes(data.begin(), data.end())};
}
setup::TableEntry Folder(const std::string& name) {
  return {setup::kEntryFolder, name, {}};
}

}  // namespace

// The list is built from the other entries before it is inserted, so it does not name itself. It
// goes in as the first entry.
std::vector<setup::TableEntry> ProductEntries(const std::string& uninstaller) {
  std::vector<setup::TableEntry> entries = {
      File("Zorvent.exe", "MZ product"),
      File("uninstall.exe", uninstaller),
      Folder("data"),
      File("data\\settings.ini", "[main]\r\n"),
      Folder("data\\皮肤"),
      File("data\\皮肤\\背景.png", "png"),
      File("bin\\x64\\engine.dll", "dll"),  // no folder entries: the setup makes them anyway
      File("empty.txt", ""),
  };
  std::vector<setup::ListedEntry> listed;
  for (const auto& e : entries) listed.push_back({e.kind == setup::kEntryFolder, e.name});
  const std::string list = setup::BuildEntryList(listed).value();
  entries.insert(entries.begin(), File(setup::kEntryListName, list));
  return entries;
}

// Comes back empty when the program, its resource or the decoding fails; InstallSetupPackage()
// turns that into a test failure.
std::vector<setup::TableEntry> SetupPackageEntries() {
  constexpr WORD kPackageResource = 200;
  std::vector<setup::TableEntry> entries;
  HMODULE setupProgram = LoadLibraryExA((ProgramFolder() + "ZorventSetup.exe").c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE);
  if (!setupProgram) return entries;
  if (HRSRC info =
          FindResourceW(setupProgram, MAKEINTRESOURCEW(kPackageResource), MAKEINTRESOURCEW(10))) {
    const auto* data =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(setupProgram, info)));
    const auto payload =
        setup::DecodePackage(setup::ByteView(data, SizeofResource(setupProgram, info)));
    if (payload) {
      setup::ForEachEntry(*payload, [&](const setup::PackageEntry& e, int, int) {
        // The bytes are copied because the entries outlive both the decoded payload and the loaded
        // library.
        entries.push_back({e.kind, e.name, setup::Bytes(e.data.begin(), e.data.end())});
      });
    }
  }
  FreeLibrary(setupProgram);
  return entries;
}

setup::Bytes Package(const std::vector<setup::TableEntry>& entries) {
  return setup::EncodePackage(setup::BuildEntryTable(entries).value()).value();
}

// Names are simply appended, so installDir must end with a backslash. The entry list is an entry
// too and is among the files.
std::vector<std::string> InstalledFiles(const std::vector<setup::TableEntry>& entries,
                                        const std::string& installDir) {
  std::vector<std::string> files;
  for (const auto& e : entries) {
    if (e.kind != setup::kEntryFolder) files.push_back(installDir + e.name);
  }
  return files;
}

std::vector<std::string> InstalledFolders(const std::vector<setup::TableEntry>& entries,
                                          const std::string& installDir) {
  std::vector<setup::ListedEntry> listed;
  for (const auto& e : entries) listed.push_back({e.kind == setup::kEntryFolder, e.name});
  std::vector<std::string> folders;
  for (const auto& f : setup::PlanRemoval(listed).folders) folders.push_back(installDir + f);
  return folders;
}

// Only puts the paths together; whether a link exists there depends on the installation.
InstalledTraces Traces() {
  InstalledTraces traces;
  traces.startMenuFolder = setup::StartMenuFolder();
  traces.startMenuLink = traces.startMenuFolder + setup::kProductLinkName;
  traces.uninstallLink = traces.startMenuFolder + setup::kUninstallLinkName;
  traces.desktopLink = setup::DesktopFolder() + setup::kProductLinkName;
  traces.quickLaunchLink = setup::QuickLaunchFolder() + setup::kProductLinkName;
  traces.pinnedLink = setup::TaskbarPinFolder() + setup::kProductLinkName;
  return traces;
}

// The Start menu folder goes whole, but of the desktop, Quick Launch and pin folders only the
// product's link, since other programs keep theirs there.
void RemoveTraces(const InstalledTraces& traces) {
  DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKeyPath);
  RemoveTree(traces.startMenuFolder);
  for (const auto* link : {&traces.desktopLink, &traces.quickLaunchLink, &traces.pinnedLink}) {
    RemoveTree(*link);
  }
}

// A key in either place counts, so a removal passes only when both are gone.
bool UninstallEntryExists() {
  return KeyExists(HKEY_LOCAL_MACHINE, kUninstallKeyPath) ||
         KeyExists(HKEY_LOCAL_MACHINE, kUninstallKeyPath, KEY_WOW64_32KEY);
}

std::vector<std::string> PendingDeletions() {
  const auto value =
      QueryValue(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                 "PendingFileRenameOperations");
  std::vector<std::string> paths;
  if (!value) return paths;
  // REG_MULTI_SZ read through the ANSI call: pairs of source and target (empty: delete).
  std::vector<std::string> texts;
  std::string text;
  // Split by hand at each zero byte, because an empty text carries meaning here and must not end
  // the reading.
  for (const auto byte : value->data) {
    if (byte) {
      text.push_back(static_cast<char>(byte));
    } else {
      texts.push_back(text);
      text.clear();
    }
  }
  // The bytes "a", 0, 0, 0 give the texts "a", "", "": the first pair is a deletion of a, and the
  // last text, having no partner, is passed over. A pair with a target is a rename and is left
  // out.
  for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
    if (texts[i + 1].empty() && !texts[i].empty()) paths.push_back(texts[i]);
  }
  return paths;
}

void InstalledProductTest::SetUpTestSuite() {
  Gdiplus::GdiplusStartupInput input;
  gdip::GdiplusStartup(&gdiplusToken_, &input, nullptr);
}

// Clearing first keeps what an interrupted run left behind from deciding this test. The folder
// name has a space and Chinese characters, so command lines must quote it.
void InstalledProductTest::SetUp() {
  traces_ = Traces();
  RemoveTraces(traces_);
  installDir_ = folder_.path() + "Zorvent 产品\\";
}

void InstalledProductTest::TearDown() {
  RemoveTraces(traces_);
  // The setup context is shared and outlives the test, so it must not keep the handle of this
  // test's window.
  setup::Context().mainHwnd = nullptr;
}

// The worker takes the folder and window from the shared context, so they are set before it runs.
// A failed ASSERT leaves only this function; the calling test goes on.
void InstalledProductTest::Install(bool pin, int osMajor) {
  setup::SetupContext& context = setup::Context();
  context.installDir = installDir_;
  context.mainHwnd = window_.hwnd();
  context.osMajor = osMajor;
  setup::RunInstall(true, true, pin, setup::InstallSource{Package(entries_), 0, 0});
  ASSERT_TRUE(Installed());
}

void InstalledProductTest::InstallSetupPackage() {
  // Replaced before Install(), which packs entries_ and then checks against them. An empty set
  // must stop here, as a check over no files would pass.
  entries_ = SetupPackageEntries();
  ASSERT_FALSE(entries_.empty());
  Install();
}

// Leaves out the Quick Launch and pinned links, which a default installation need not have; tests
// that want them check for themselves.
bool InstalledProductTest::Installed() const {
  const auto files = InstalledFiles(entries_, installDir_);
  return std::all_of(files.begin(), files.end(), FileExists) && UninstallEntryExists() &&
         FileExists(traces_.startMenuLink) && FileExists(traces_.uninstallLink) &&
         FileExists(traces_.desktopLink);
}

// The exception is compared as text, so it must be spelled as installDir_ plus the entry name.
// Install folders are left to the caller, because files the user added may keep them.
void InstalledProductTest::ExpectRemoved(const std::string& except) const {
  for (const auto& file : InstalledFiles(entries_, installDir_)) {
    if (file != except) {
      EXPECT_FALSE(FileExists(file)) << file;
    }
  }
  EXPECT_FALSE(UninstallEntryExists());
  EXPECT_FALSE(FolderExists(traces_.startMenuFolder));
  EXPECT_FALSE(FileExists(traces_.desktopLink));
  EXPECT_FALSE(FileExists(traces_.quickLaunchLink));
  EXPECT_FALSE(FileExists(traces_.pinnedLink));
}

ProgramWatch::ProgramWatch(const std::string& commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  // With no separate program name, Windows takes it from the start of the line, so a path with
  // spaces must come in quotes. If the start fails, processes_ stays empty and AllEnded() is true
  // at once.
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    processes_.emplace_back(process.dwProcessId, process.hProcess);
  }
}

ProgramWatch::~ProgramWatch() {
  for (const auto& [id, handle] : processes_) {
    // Ends what still runs, so that a failed test leaves no program behind to hold files or show
    // boxes.
    if (WaitForSingleObject(handle, 0) != WAIT_OBJECT_0) TerminateProcess(handle, 1);
    CloseHandle(handle);
  }
}

namespace {

// When a process started and, once it has ended, when it ended (FILETIME ticks; 0: not known,
// still running).
struct Lifetime {
  ULONGLONG start = 0;
  ULONGLONG end = 0;
};

ULONGLONG Ticks(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

Lifetime LifetimeOf(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return {};
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  // The exit time is undefined while a process runs, so it is used only after the wait has shown
  // the end.
  return {Ticks(created), ended ? Ticks(exited) : 0};
}

}  // namespace

// Finds a process only while it is alive, hence the call on every round of the waiting loops. A
// child added here counts as a parent for the rest of the pass; its own children listed earlier
// are found by the next call.
void ProgramWatch::FindChildren() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    const auto known = [&](DWORD id) {
      return std::any_of(processes_.begin(), processes_.end(),
                         [&](const auto& p) { return p.first == id; });
    };
    if (!known(entry.th32ParentProcessID) || known(entry.th32ProcessID)) continue;
    // The rights serve the waits, the times and exit code, and the destructor's termination.
    HANDLE child = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE,
                               entry.th32ProcessID);
    if (!child) continue;
    // Process ids are reused: once a watched program has ended, another program (of a test
    // running beside this one) can get its id and start programs of its own. Only a process
    // started while its watched parent ran is that parent's child.
    const auto parent = std::find_if(processes_.begin(), processes_.end(), [&](const auto& p) {
      return p.first == entry.th32ParentProcessID;
    });
    // The parent is in the list for certain, as known() has just found its id.
    const Lifetime parentLife = LifetimeOf(parent->second);
    const Lifetime childLife = LifetimeOf(child);
    // With a parent that ran from 100 to 200, a process started at 150 is its child; one started
    // at 250 belongs to a later owner of the id.
    if (childLife.start >= parentLife.start &&
        (parentLife.end == 0 || childLife.start <= parentLife.end)) {
      processes_.emplace_back(entry.th32ProcessID, child);
    } else {
      CloseHandle(child);
    }
  }
  CloseHandle(snapshot);
}

bool ProgramWatch::AllEnded() const {
  return std::all_of(processes_.begin(), processes_.end(), [](const auto& p) {
    return WaitForSingleObject(p.second, 0) == WAIT_OBJECT_0;
  });
}

// Passes over the window given as other, so a caller can wait for the box that follows one it
// already has.
HWND ProgramWatch::ShownWindow(HWND other) const {
  struct Search {
    const ProgramWatch* watch;
    HWND other;
    HWND found;
  } search{this, other, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM param) WINAPI -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD id = 0;
        GetWindowThreadProcessId(hwnd, &id);
        const auto& processes = s->watch->processes_;
        // An ended program's id may already be another program's.
        if (hwnd != s->other && IsWindowVisible(hwnd) &&
            std::any_of(processes.begin(), processes.end(), [&](const auto& p) {
              return p.first == id && WaitForSingleObject(p.second, 0) != WAIT_OBJECT_0;
            })) {
          s->found = hwnd;
          // Stops the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ProgramWatch::WaitForWindow(HWND other, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    FindChildren();
    if (HWND hwnd = ShownWindow(other)) return hwnd;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    Sleep(20);
  } while (GetTickCount() - start < timeoutMs);
  return nullptr;
}

// Closes each new box as it appears and reports whether all programs ended in time. The window
// given as other is neither closed nor counted, so a test that clicked it can expect a count of 0.
bool ProgramWatch::CloseWindowsUntilEnd(int* closed, DWORD timeoutMs, HWND other) {
  const DWORD start = GetTickCount();
  HWND last = nullptr;
  int count = 0;
  do {
    // Must come before the end check: an uninstaller that has ended may have started its copy,
    // which has to be in the list by then.
    FindChildren();
    if (AllEnded()) break;
    HWND hwnd = ShownWindow(other);
    // A box can take several rounds to go; remembering it avoids closing and counting it twice.
    if (hwnd && hwnd != last) {
      PostMessageW(hwnd, WM_CLOSE, 0, 0);
      last = hwnd;
      ++count;
    }
    Sleep(20);
  } while (GetTickCount() - start < timeoutMs);
  if (closed) *closed = count;
  // Checked afresh, so an end during the last sleep still counts.
  return AllEnded();
}

// Codes come in the order the programs were found, the started one first and then its copy. One
// still running gives STILL_ACTIVE, so wait for the end before asking.
std::vector<DWORD> ProgramWatch::ExitCodes() const {
  std::vector<DWORD> codes;
  for (const auto& [id, handle] : processes_) {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(handle, &code);
    codes.push_back(code);
  }
  return codes;
}

}  // namespace uninstall::test
