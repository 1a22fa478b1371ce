/*
 * Moves the uninstaller out of the folder it has to delete. The original copies its file to the
 * temporary folder and starts that copy with a flag, a handle to itself and the install folder.
 * The copy parses these arguments, waits on the handle until the original has ended, and later
 * registers its own file for deletion at restart.
 */
#include "uninstall/self_removal.h"

#include <shellapi.h>

#include "setup/portable/path_rules.h"
#include "uikit/platform/text_convert.h"
#include "uninstall/uninstall_constants.h"

namespace uninstall {
namespace {

constexpr DWORD kStarterWaitMs = 30000;

// A return value equal to the buffer size means the path was cut off, so it counts as failure and
// gives an empty string.
std::wstring RunningProgram() {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

std::wstring TempCopyPath() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  if (n == 0 || n > MAX_PATH) return {};
  return std::wstring(folder, n) + kTempCopyPrefix + std::to_wstring(GetCurrentProcessId()) +
         L".exe";
}

// A quoted argument. A backslash before the closing quote would escape it, so the folder travels
// without its trailing backslash.
std::wstring Quoted(std::wstring text) {
  while (!text.empty() && text.back() == L'\\') text.pop_back();
  return L"\"" + text + L"\"";
}

}  // namespace

std::vector<std::wstring> CommandLineArguments() {
  std::vector<std::wstring> arguments;
  int count = 0;
  if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) arguments.emplace_back(argv[i]);
    LocalFree(argv);
  }
  return arguments;
}

bool RelaunchFromTemp(const std::string& installDir) {
  const std::wstring self = RunningProgram();
  const std::wstring copy = TempCopyPath();
  if (self.empty() || copy.empty() || !CopyFileW(self.c_str(), copy.c_str(), FALSE)) return false;

  HANDLE starter = nullptr;
  // GetCurrentProcess returns a pseudo handle that would mean the copy itself once used there, so
  // a real, inheritable one is made, good only for waiting.
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &starter,
                       SYNCHRONIZE, TRUE, 0)) {
    DeleteFileW(copy.c_str());
    return false;
  }
  std::wstring commandLine = Quoted(copy) + L" " + kRunFromTempFlag + L" " +
                             std::to_wstring(reinterpret_cast<UINT_PTR>(starter)) + L" " +
                             Quoted(uikit::WideFromAnsi(installDir));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(starter);  // the copy holds its own
  if (!started) {
    DeleteFileW(copy.c_str());
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::optional<TempRun> ParseTempRun(const std::vector<std::wstring>& arguments) {
  if (arguments.size() != 3 || arguments[0] != kRunFromTempFlag) return std::nullopt;
  const std::wstring& handle = arguments[1];
  // Ten digits hold the largest 32-bit value, 4294967295, and keep stoull from throwing;
  // 9999999999 passes here but fails the range check below.
  if (handle.empty() || handle.size() > 10 ||
      handle.find_first_not_of(L"0123456789") != std::wstring::npos) {
    return std::nullopt;
  }
  const unsigned long long value = std::stoull(handle);
  if (value > 0xFFFFFFFFull) return std::nullopt;
  const std::string folder = uikit::AnsiFromWide(arguments[2]);
  if (folder.empty()) return std::nullopt;
  // Puts back the backslash that Quoted stripped. A handle of "0" becomes nullptr, which
  // WaitForStarter skips.
  return TempRun{reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(value)),
                 setup::WithTrailingBackslash(folder)};
}

void WaitForStarter(HANDLE starter) {
  if (!starter) return;
  // The result is not checked: after 30 seconds the caller goes on even if the original still
  // runs.
  WaitForSingleObject(starter, kStarterWaitMs);
  CloseHandle(starter);
}

bool ScheduleOwnDeletion() {
  const std::wstring self = RunningProgram();
  return !self.empty() && MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace uninstall
