#include "setup/setup_start.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "setup/portable/path_rules.h"
#include "setup/setup_constants.h"
#include "setup/setup_context.h"
#include "setup/setup_window.h"
#include "setup/system_operations.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_message_box.h"
#include "uikit/platform/late_bind.h"

namespace setup {
namespace {

inline uikit::LateBound<decltype(&::OpenEventA)> OpenEventA_{"kernel32.dll", "OpenEventA"};
inline uikit::LateBound<decltype(&::CreateEventA)> CreateEventA_{"kernel32.dll", "CreateEventA"};

std::string EnvironmentText(const char* name) {
  const DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  if (size == 0) return {};
  std::string value(size, '\0');
  const DWORD n = GetEnvironmentVariableA(name, value.data(), size);
  value.resize(n < size ? n : 0);
  return value;
}

}  // namespace

EventCalls SystemEventCalls() {
  return {OpenEventA_.get(), CreateEventA_.get()};
}

SingleInstance::~SingleInstance() {
  if (event_) CloseHandle(event_);
}

bool SingleInstance::AnotherCopyRuns() {
  event_ = calls_.open(EVENT_ALL_ACCESS, FALSE, kSingleInstanceEvent);
  if (event_) return true;
  // Only the event's existence matters: never signalled, never waited on.
  event_ = calls_.create(nullptr, FALSE, FALSE, kSingleInstanceEvent);
  // A copy started at the same moment created it between the two calls.
  return event_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

std::string DefaultInstallDir() {
  const std::string recorded = ReadRegistryText(RegistryRoot::LocalMachine, kInstallLocationValue);
  if (!recorded.empty()) {
    std::string folder = WithTrailingBackslash(recorded);
    if (PathIsDirectoryA(folder.c_str())) return folder;
  }
  // A 32-bit program on 64-bit Windows sees the x86 program-files folder here.
  return EnvironmentText(kProgramFilesVariable) + kDefaultFolderName;
}

int CommandLineArgumentCount() {
  int count = 0;
  if (LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
    LocalFree(arguments);
  }
  return count > 1 ? count - 1 : 0;
}

void StartSetup() {
  SetupContext& context = Context();
  SingleInstance instance;
  if (instance.AnotherCopyRuns()) {
    uikit::ShowMessageBox(nullptr, kAlreadyRunningText, 0, std::nullopt,
                          uikit::kMessageBoxIconError);
    return;
  }
  context.osMajor = uikit::OsMajorVersion();
  context.installState = kInstallIdle;
  context.installDir = DefaultInstallDir();
  // Any argument at all ("-s" included) means: no window, nothing installed.
  if (CommandLineArgumentCount() == 0) RunSetupWindow();
}

}  // namespace setup
