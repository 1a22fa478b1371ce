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
  WaitForSingleObject(process.hProcess, kProgramTimeoutMs);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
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

}  // namespace testsupport
