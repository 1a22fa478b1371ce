// Linux programs run from the Windows tests on the harness's display, waited for: xdotool for real
// input, xclip for the X clipboard, ImageMagick's import for screenshots. Wine starts a Linux
// program through its Unix path but gives no process handle to wait on (CreateProcess answers a
// null one), so a shell around the program leaves its exit code in a file, renamed into place
// once written.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/linux_program.h"
#include "tests/support/message_pump.h"

namespace texttest {

// Long enough for a program to start and finish on a machine whose cores are all busy.
inline constexpr int kUnixDeadlineMs = 30000;

// Where the test's artefacts and scratch files go: its build folder (a Unix path), or the
// working folder.
inline std::string ArtefactDir() {
  const char* dir = std::getenv("ZV_TEXT_ARTEFACTS");
  return dir ? dir : ".";
}

inline std::wstring WindowsPath(const std::string& unixPath) {
  std::wstring path = L"Z:";
  for (char c : unixPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

// Runs `sh -c COMMAND` (COMMAND without double quotes) and pumps this thread's messages until it
// has ended; true when it ended within the deadline with exit code 0.
inline bool RunShell(const std::string& command, int deadlineMs = kUnixDeadlineMs) {
  static std::atomic<int> serial{0};
  const std::string status = ArtefactDir() + "/shell-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(serial.fetch_add(1));
  if (!testsupport::RunLinuxProgram("Z:\\bin\\sh -c \"" + command + "; echo $? >" + status +
                                    ".part && mv " + status + ".part " + status + "\""))
    return false;
  const std::wstring path = WindowsPath(status);
  int code = -1;
  testsupport::PumpUntil(
      [&] {
        FILE* file = _wfopen(path.c_str(), L"r");
        if (!file) return false;
        if (std::fscanf(file, "%d", &code) != 1) code = -1;
        std::fclose(file);
        return true;
      },
      deadlineMs);
  DeleteFileW(path.c_str());
  return code == 0;
}

inline bool Xdotool(const std::string& args) {
  return RunShell("/usr/bin/xdotool " + args);
}

}  // namespace texttest
