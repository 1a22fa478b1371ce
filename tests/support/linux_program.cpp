#include "tests/support/linux_program.h"

#include <windows.h>

namespace testsupport {

namespace {
constexpr DWORD kProgramTimeoutMs = 10000;
}  // namespace

bool RunLinuxProgram(const std::string& commandLine) {
  std::string command = commandLine;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  // For a Linux program Wine answers no process handle, and in hThread a value that names some
  // other handle of this process (it passes GetHandleInformation): closing it would close that
  // one, such as the standard output's. Only a real process's handles are ours to close.
  if (process.hProcess) {
    WaitForSingleObject(process.hProcess, kProgramTimeoutMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  return true;
}

std::wstring WindowsPath(const std::string& unixPath) {
  std::wstring w = L"Z:";
  for (char c : unixPath) w += static_cast<wchar_t>(c == '/' ? '\\' : c);
  return w;
}

bool Xdotool(const std::string& args) {
  return RunLinuxProgram("Z:\\usr\\bin\\xdotool " + args);
}

std::string XKeyboardFocusOn(HWND window) {
  const auto x = reinterpret_cast<UINT_PTR>(GetPropW(window, L"__wine_x11_whole_window"));
  return x ? "windowfocus --sync " + std::to_string(x) + " " : std::string();
}

bool KeysTo(HWND window, const std::string& keys) {
  return Xdotool(XKeyboardFocusOn(window) + "key " + keys);
}

}  // namespace testsupport
