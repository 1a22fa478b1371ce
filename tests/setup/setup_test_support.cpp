/*
 * Gives the setup tests a window that records install messages, and helpers for the registry,
 * files, shortcuts, windows and child processes. The window's procedure stores each install
 * message with a copy of its text and the shared install state at that moment, while
 * WaitForFinished() pumps the thread's queue until the finishing message is the last one stored.
 * Lookups report failure through nullopt, false, null or empty text and leave the assertions to
 * the tests. The recorder window, temporary folder, shortcut verb and child process are undone by
 * their destructors, so a test that ends early still cleans up.
 */
#include "tests/setup/setup_test_support.h"

#include <objbase.h>
#include <shlobj.h>

#include <atomic>

#include "setup/setup_constants.h"
#include "setup/setup_context.h"
#include "setup/system_operations.h"

namespace setup::test {
namespace {

constexpr wchar_t kRecorderClass[] = L"ZvInstallRecorder";

// Relies on InstallFailed being the lowest and InstallProgress the highest install message. One
// added outside that range would go to DefWindowProcW unrecorded.
bool IsInstallMessage(UINT message) {
  return message >= static_cast<UINT>(InstallMessage::InstallFailed) &&
         message <= static_cast<UINT>(InstallMessage::InstallProgress);
}

// Only for these two messages is lParam read as a pointer to narrow text; for the others it is
// never dereferenced.
bool CarriesText(UINT message) {
  return message == static_cast<UINT>(InstallMessage::InstallFailed) ||
         message == static_cast<UINT>(InstallMessage::InstallProgress);
}

}  // namespace

namespace {
// Lives on the stack of ShownWindowsOf() and reaches the callback through lParam, which works
// because EnumWindows returns only after the last callback.
struct WindowSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectShown(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == search->processId && IsWindowVisible(hwnd)) search->found.push_back(hwnd);
  // TRUE keeps the enumeration going; FALSE would stop it at this window.
  return TRUE;
}
}  // namespace

std::vector<HWND> ShownWindowsOf(DWORD processId) {
  WindowSearch search{processId, {}};
  EnumWindows(CollectShown, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Passes this as the creation parameter, which Proc() keeps with the window. The object must
// therefore stay at the same address while the window exists. Without WS_VISIBLE the window stays
// hidden.
RecorderWindow::RecorderWindow() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Proc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kRecorderClass;
  RegisterClassExW(&windowClass);  // fails harmlessly when already registered
  hwnd_ = CreateWindowExW(0, kRecorderClass, L"recorder", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                          nullptr, GetModuleHandleW(nullptr), this);
}

// DestroyWindow works only on the thread that created the window, so the object must end on the
// thread that made it.
RecorderWindow::~RecorderWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK RecorderWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Null for messages that arrive before WM_NCCREATE has stored the pointer; those take the
  // default path.
  auto* self = reinterpret_cast<RecorderWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self && IsInstallMessage(message)) {
    // The state is read while the message is handled, so a test can check what it was at each step
    // and not just at the end.
    RecordedMessage recorded{message, wParam, {}, Context().installState.load()};
    // Copied at once, because the pointer is the sender's and need not stay valid after this call.
    // A null lParam leaves the text empty.
    if (CarriesText(message) && lParam) recorded.text = reinterpret_cast<const char*>(lParam);
    self->messages_.push_back(std::move(recorded));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Must run on the thread that created the window, since only that thread receives its messages.
// Returns false on timeout, and also if another install message was recorded after the finishing
// one.
bool RecorderWindow::WaitForFinished(DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  const auto finished = [this] {
    return !messages_.empty() &&
           messages_.back().message == static_cast<UINT>(InstallMessage::InstallFinished);
  };
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
  // 32 ms.
  while (!finished() && GetTickCount() - start < timeoutMs) {
    MSG msg;
    // PeekMessageW also delivers messages sent from other threads, straight to Proc() and without
    // returning them here.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Wakes on new input or after 10 ms, so the timeout is checked again even when nothing
    // arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT | QS_SENDMESSAGE);
  }
  return finished();
}

// Reads in two steps, first the type and size, then the data. A missing key and a missing value
// both give nullopt. Text keeps its stored terminator: "ab" written by SetTextValue() comes back
// as three bytes.
std::optional<RegistryValue> QueryValue(HKEY root, const std::string& key, const std::string& name,
                                        REGSAM view) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE | view, &handle) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  RegistryValue value;
  DWORD size = 0;
  LONG status = RegQueryValueExA(handle, name.c_str(), nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.data.resize(size);
    status = RegQueryValueExA(handle, name.c_str(), nullptr, &value.type, value.data.data(), &size);
    value.data.resize(size);
  }
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

bool KeyExists(HKEY root, const std::string& key, REGSAM view) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE | view, &handle) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(handle);
  return true;
}

// Splits the path because the tree is deleted by name from its opened parent: "Software\A\B\"
// gives parent "Software\A" and leaf "B". Without a backslash the parent is the root itself.
// Failures are ignored, so deleting an absent key is fine.
void DeleteKeyTree(HKEY root, const std::string& key, REGSAM view) {
  std::string path = key;
  // A trailing backslash would otherwise leave an empty leaf name.
  if (!path.empty() && path.back() == '\\') path.pop_back();
  const auto slash = path.rfind('\\');
  const std::string parent = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, parent.c_str(), 0, KEY_ALL_ACCESS | view, &handle) != ERROR_SUCCESS) {
    return;
  }
  RegDeleteTreeA(handle, leaf.c_str());
  RegCloseKey(handle);
}

bool SetTextValue(HKEY root, const std::string& key, const std::string& name,
                  const std::string& text) {
  HKEY handle = nullptr;
  // Creates missing keys along the path, in the 64-bit registry view. Code that reads the value
  // back must use that view too.
  if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LONG status =
      RegSetValueExA(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>(text.size() + 1));
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}

// The process ID separates test programs running side by side, the tick count separates later runs
// that get the same ID, and the counter separates calls within one tick.
std::string UniqueName() {
  static std::atomic<int> counter{0};
  return "ZorventTest-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(GetTickCount()) + "-" + std::to_string(counter++);
}

TempFolder::TempFolder() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  // The path keeps its trailing backslash, so tests can append file names directly.
  path_ = std::string(base) + UniqueName() + "\\";
  CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
  RemoveTree(path_);
}

// The result is either empty, when the folder can't be found, or ends in a backslash.
std::string ShellFolder(int csidl) {
  char folder[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathA(nullptr, folder, csidl, FALSE)) return {};
  std::string text = folder;
  if (text.empty() || text.back() != '\\') text.push_back('\\');
  return text;
}

std::string EnvironmentText(const char* name) {
  char value[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA(name, value, MAX_PATH);
  // When the buffer is too small the call returns the size it needs, not a copied length, so such
  // a value is given as empty text, just like an unset one.
  return n > 0 && n < MAX_PATH ? std::string(value, n) : std::string();
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // The first test is needed: INVALID_FILE_ATTRIBUTES has all bits set, so a missing path would
  // otherwise look like a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An empty file gives an empty string, while one that can't be opened or read gives nullopt.
// Opening fails while another handle has the file open for writing, because only reading is
// shared.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  HANDLE file = CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  const BOOL ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  bytes.resize(read);
  return bytes;
}

// Deletes a single file directly and a folder depth first, since RemoveDirectoryA accepts only
// empty folders. A missing path is left alone, so it can be called before a test as well as after.
void RemoveTree(const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileA(folder.c_str());
    return;
  }
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // Following these would recurse into the same folder again or climb into its parent.
      if (name == "." || name == "..") continue;
      RemoveTree(folder + "\\" + name);
    } while (FindNextFileA(search, &found));
    // Closed before the folder is removed, because an open search handle keeps the folder in use.
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

// Gives nullopt if the file is missing or any step up to loading it fails. Both interfaces are
// released before CoUninitialize(), which must come last.
std::optional<ShellLinkInfo> ReadShellLink(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  CoInitialize(nullptr);
  std::optional<ShellLinkInfo> info;
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      if (SUCCEEDED(file->Load(WideFromAnsi(path).c_str(), STGM_READ))) {
        char text[MAX_PATH] = {};
        ShellLinkInfo read;
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        read.target = text;
        // Cleared before each query, so a failing one gives empty text and not the previous
        // field's.
        text[0] = '\0';
        link->GetDescription(text, MAX_PATH);
        read.description = text;
        text[0] = '\0';
        link->GetWorkingDirectory(text, MAX_PATH);
        read.workingFolder = text;
        info = read;
      }
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return info;
}

// The stored key stops at the verb, although the command goes into its "command" subkey. The
// destructor can then remove the whole verb and not just the subkey.
LinkVerb::LinkVerb(const std::string& verb, const std::string& command)
    : key_("lnkfile\\shell\\" + verb) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, (key_ + "\\command").c_str(), 0, nullptr, 0,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
    RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
  }
}

LinkVerb::~LinkVerb() {
  DeleteKeyTree(HKEY_CLASSES_ROOT, key_, 0);
}

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  // Keeps the last backslash: "C:\t\tests.exe" gives "C:\t\".
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// The quotes keep a folder with spaces in one piece when CreateProcessA takes the program from the
// command line. Arguments can be added after the closing quote.
std::string QuotedProgramPath(const std::string& name) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string.
  std::string quoted(1, '"');
  quoted.append(ProgramFolder()).append(name).push_back('"');
  return quoted;
}

// Gives the exit code only if the program ended by itself in time. A failed start and a timeout
// both give nullopt; on timeout the program is stopped, and the code 1 set for it is not reported.
std::optional<DWORD> RunProgram(const std::string& commandLine, DWORD timeoutMs) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessA takes a writable buffer, hence the copy.
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return std::nullopt;
  }
  std::optional<DWORD> code;
  if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
    DWORD exitCode = 0;
    if (GetExitCodeProcess(process.hProcess, &exitCode)) code = exitCode;
  } else {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

ChildProcess::ChildProcess(const std::string& commandLine, int show) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // Without this flag the started program's wShowWindow value is ignored.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process_)) {
    // Null handles mark a failed start; Running(), Wait() and the destructor all test for them.
    process_ = {};
  }
}

ChildProcess::~ChildProcess() {
  Terminate();
  if (process_.hThread) CloseHandle(process_.hThread);
  if (process_.hProcess) CloseHandle(process_.hProcess);
}

bool ChildProcess::Running() const {
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// Leaves the handle open, so it can be called again. After Terminate() it reports 1.
std::optional<DWORD> ChildProcess::Wait(DWORD timeoutMs) {
  if (!process_.hProcess || WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(process_.hProcess, &code)) return std::nullopt;
  return code;
}

void ChildProcess::Terminate() {
  if (!Running()) return;
  TerminateProcess(process_.hProcess, 1);
  // TerminateProcess only begins the ending, so this waits up to five seconds for the process to
  // be gone.
  WaitForSingleObject(process_.hProcess, 5000);
}

// Looks once before checking the time, so even a timeout of 0 finds a window that is already
// there.
HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND window = FindWindowA(className, title)) return window;
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(20);
  }
}

}  // namespace setup::test
