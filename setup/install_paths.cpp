/*
 * Builds folder and link paths by plain concatenation, handing on an empty string when the base
 * folder is unknown, so that a suffix never stands alone as a path.
 */
#include "setup/install_paths.h"

#include <windows.h>

#include "setup/setup_constants.h"
#include "setup/system_operations.h"

namespace setup {

std::string StartMenuFolder() {
  const std::string programs = SpecialFolderPath(kCsidlCommonPrograms);
  return programs.empty() ? std::string() : programs + kStartMenuFolderName;
}

std::string DesktopFolder() {
  return SpecialFolderPath(kCsidlDesktopDirectory);
}

std::string QuickLaunchFolder() {
  char appData[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA(kAppDataVariable, appData, MAX_PATH);
  // On success n leaves out the terminating zero; for a value that does not fit it is the size
  // needed, which the second test catches.
  if (n == 0 || n >= MAX_PATH) return {};
  return std::string(appData, n) + kQuickLaunchFolder;
}

std::string TaskbarPinFolder() {
  const std::string quickLaunch = QuickLaunchFolder();
  return quickLaunch.empty() ? std::string() : quickLaunch + kTaskbarPinFolder;
}

std::string LinkIn(const std::string& folder, const char* name) {
  return folder.empty() ? std::string() : folder + name;
}

}  // namespace setup
