// The setup's start-up: single instance, shared state, default install folder, command line.
#pragma once

#include <windows.h>

#include <string>

namespace setup {

// The two calls of the single-instance check. A test replaces the first to stand in for a copy
// that creates the event between them.
struct EventCalls {
  decltype(&::OpenEventA) open;
  decltype(&::CreateEventA) create;
};
EventCalls SystemEventCalls();

// Owner of the single-instance event "Zorvent_Setup" (held for the life of the process).
class SingleInstance {
 public:
  explicit SingleInstance(EventCalls calls = SystemEventCalls()) : calls_(calls) {}
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

  // Opens the event of a copy that runs already or, when there is none, creates it. Answers
  // true when another copy runs. A failed creation is not reported.
  bool AnotherCopyRuns();

 private:
  EventCalls calls_;
  HANDLE event_ = nullptr;
};

// Steps after the kit's start-up: single instance, installState 0, installDir, and the setup
// window unless the command line has an argument. Returns when the window's loop has ended, or
// at once when another copy runs or an argument is present.
void StartSetup();

// The recorded install location when it names an existing folder (with one trailing backslash),
// else the "ProgramFiles" folder followed by "\Zorvent\".
std::string DefaultInstallDir();

// Number of command-line arguments after the program path.
int CommandLineArgumentCount();

}  // namespace setup
