// The setup's process-wide state, shared by the setup window and the install worker.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace setup {

struct SetupContext {
  std::atomic<int> installState{0};  // 0 idle, 1 installing, 2 finished
  std::string installDir;            // code page 936, always ends with a backslash once settled
  HWND mainHwnd = nullptr;
  int osMajor = 0;
};

SetupContext& Context();

}  // namespace setup
