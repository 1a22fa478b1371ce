#include "uninstall/product_removal.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <utility>

#include "setup/install_paths.h"
#include "setup/portable/path_rules.h"
#include "setup/setup_constants.h"
#include "setup/system_operations.h"

namespace uninstall {
namespace {

using setup::WideFromAnsi;

std::wstring WithoutTrailingBackslash(const std::string& folder) {
  std::wstring wide = WideFromAnsi(folder);
  // A root such as C:\ keeps its backslash: "C:" would be the drive's current folder.
  if (wide.size() > 3 && wide.back() == L'\\') wide.pop_back();
  return wide;
}

std::wstring Upper(std::wstring text) {
  if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// Windows names ignore letter case.
bool SamePath(const std::string& a, const std::string& b) {
  return Upper(WideFromAnsi(a)) == Upper(WideFromAnsi(b));
}

bool LiesIn(const std::string& path, const std::string& folder) {
  const std::wstring p = Upper(WideFromAnsi(path));
  const std::wstring f = Upper(WideFromAnsi(setup::WithTrailingBackslash(folder)));
  return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(WideFromAnsi(path).c_str());
}

bool Exists(const std::string& path) {
  return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsReparsePoint(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A folder of the name that the user has turned into a link would carry the removal out of the
// install folder: such a name is not the setup's any more.
bool LeavesInstallFolder(const std::string& installDir, const std::string& name) {
  for (const auto& parent : setup::ParentFolders(name)) {
    if (IsReparsePoint(installDir + parent)) return true;
  }
  return false;
}

// True when the file is gone (or was never there).
bool DeletePath(const std::string& path) {
  const std::wstring wide = WideFromAnsi(path);
  if (DeleteFileW(wide.c_str())) return true;
  DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED) {
    // A read-only file (a user's change) is still the setup's file.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (attributes & FILE_ATTRIBUTE_READONLY) &&
        SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
      if (DeleteFileW(wide.c_str())) return true;
      error = GetLastError();
      SetFileAttributesW(wide.c_str(), attributes);
    }
  }
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit) {
  HANDLE file = CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= limit) {
    std::string data(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &read, nullptr) &&
        read == data.size()) {
      bytes = std::move(data);
    }
  }
  CloseHandle(file);
  return bytes;
}

// Where a link points, or nullopt when it cannot be read. COM must be initialised.
std::optional<std::string> LinkTarget(const std::string& link) {
  IShellLinkA* shellLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shellLink)))) {
    return std::nullopt;
  }
  std::optional<std::string> target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    char path[MAX_PATH] = {};
    if (SUCCEEDED(file->Load(WideFromAnsi(link).c_str(), STGM_READ)) &&
        SUCCEEDED(shellLink->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH))) {
      target = path;
    }
    file->Release();
  }
  shellLink->Release();
  return target;
}

// A link of the product's name that another installation made points elsewhere and stays; one
// that cannot be read is taken for this installation's.
bool IsOurLink(const std::string& link, const std::string& installDir) {
  const auto target = LinkTarget(link);
  return !target || LiesIn(*target, installDir);
}

bool IsUninstallProgramName(const std::string& name) {
  return SamePath(name, setup::kUninstallProgram);
}

std::string UninstallKeyPath() {
  std::string key = setup::kUninstallKey;
  key.pop_back();  // the key itself, not its default value
  return key;
}

using RegDeleteKeyExAFn = LONG(WINAPI*)(HKEY, LPCSTR, REGSAM, DWORD);

}  // namespace

std::string RunningProgramPath() {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? uikit::AnsiFromWide(std::wstring(path, n)) : std::string();
}

std::string FolderOf(const std::string& program) {
  std::wstring wide = WideFromAnsi(program);
  const auto slash = wide.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::string()
                                     : uikit::AnsiFromWide(wide.substr(0, slash + 1));
}

ProductRemoval::ProductRemoval(std::string installDir, std::string runningProgram)
    : installDir_(setup::WithTrailingBackslash(installDir)),
      runningProgram_(std::move(runningProgram)) {}

std::optional<std::vector<setup::ListedEntry>> ProductRemoval::ReadList() const {
  const auto bytes = ReadSmallFile(installDir_ + setup::kEntryListName, setup::kMaxEntryListSize);
  if (!bytes) return std::nullopt;
  return setup::ParseEntryList(*bytes);
}

bool ProductRemoval::IsRunningProgram(const std::string& path) const {
  return !runningProgram_.empty() && SamePath(path, runningProgram_);
}

bool ProductRemoval::RemoveProductFile(const std::string& name) {
  if (LeavesInstallFolder(installDir_, name)) return true;  // not the setup's file any more
  return DeletePath(installDir_ + name);
}

bool ProductRemoval::RemoveLinks(std::string& kept) {
  setup::ComScope com;
  const auto removeLink = [&](const std::string& link, bool pinned) {
    if (link.empty() || !Exists(link) || !IsOurLink(link, installDir_)) return true;
    // The shell keeps its own record of a pinned link: unpinned through it first.
    if (pinned) setup::RunShellVerb(link, std::nullopt, setup::kUnpinVerb, SW_HIDE);
    if (DeletePath(link)) return true;
    kept = link;
    return false;
  };
  const std::string startMenu = setup::StartMenuFolder();
  const bool removed =
      removeLink(setup::LinkIn(startMenu, setup::kProductLinkName), false) &&
      removeLink(setup::LinkIn(startMenu, setup::kUninstallLinkName), false) &&
      removeLink(setup::LinkIn(setup::DesktopFolder(), setup::kProductLinkName), false) &&
      removeLink(setup::LinkIn(setup::QuickLaunchFolder(), setup::kProductLinkName), false) &&
      removeLink(setup::LinkIn(setup::TaskbarPinFolder(), setup::kProductLinkName), true);
  // The folder only when nothing else is in it.
  if (removed && !startMenu.empty()) RemoveDirectoryW(WithoutTrailingBackslash(startMenu).c_str());
  return removed;
}

bool ProductRemoval::RemoveUninstaller(RemovalOutcome& outcome) {
  const std::string path = installDir_ + setup::kUninstallProgram;
  if (IsRunningProgram(path)) {
    // A running program's file cannot be deleted: Windows deletes it when it restarts.
    if (MoveFileExW(WideFromAnsi(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
      outcome.scheduled = true;
      return true;
    }
  } else if (DeletePath(path)) {
    return true;
  }
  outcome.keptPath = path;
  return false;
}

bool ProductRemoval::RemoveUninstallEntry(std::string& kept) {
  const std::string key = UninstallKeyPath();
  const REGSAM view = setup::Is64BitWindows() ? KEY_WOW64_64KEY : 0;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | view, &handle) !=
      ERROR_SUCCESS) {
    return true;  // no entry
  }
  RegCloseKey(handle);
  // The entry of an installation in another folder is that one's.
  const std::string location =
      setup::ReadRegistryText(setup::RegistryRoot::LocalMachine, setup::kInstallLocationValue);
  if (!location.empty() && !SamePath(setup::WithTrailingBackslash(location), installDir_)) {
    return true;
  }
  // RegDeleteKeyExA (which names the view) is missing on 32-bit Windows XP, which has one view.
  const auto deleteKeyEx = reinterpret_cast<RegDeleteKeyExAFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegDeleteKeyExA")));
  const LONG status = deleteKeyEx ? deleteKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), view, 0)
                                  : RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return true;
  kept = "HKEY_LOCAL_MACHINE\\" + key;
  return false;
}

void ProductRemoval::RemoveRegistration(RemovalOutcome& outcome, bool listsUninstaller) {
  if (!RemoveLinks(outcome.keptPath)) return;
  const std::string list = installDir_ + setup::kEntryListName;
  if (!DeletePath(list)) {
    outcome.keptPath = list;
    return;
  }
  if (listsUninstaller && !RemoveUninstaller(outcome)) return;
  RemoveUninstallEntry(outcome.keptPath);
}

void ProductRemoval::RemoveFolders(const std::vector<std::string>& folders, bool scheduled) {
  for (const auto& folder : folders) {
    const std::string path = installDir_ + folder;
    if (LeavesInstallFolder(installDir_, folder) || IsReparsePoint(path)) continue;
    RemoveDirectoryW(WideFromAnsi(path).c_str());  // fails, as it should, when not empty
  }
  const std::wstring installFolder = WithoutTrailingBackslash(installDir_);
  if (scheduled) {
    // Empty once uninstall.exe is deleted at the restart; Windows removes only an empty folder.
    MoveFileExW(installFolder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  } else {
    RemoveDirectoryW(installFolder.c_str());
  }
}

RemovalOutcome ProductRemoval::Run() {
  RemovalOutcome outcome;
  const auto list = ReadList();
  if (!list) {
    outcome.status = RemovalStatus::kListUnusable;
    return outcome;
  }
  const setup::RemovalPlan plan = setup::PlanRemoval(*list);
  bool listsUninstaller = false;
  for (const auto& name : plan.files) {
    if (IsUninstallProgramName(name)) {
      listsUninstaller = true;  // last of the files: a second run needs it while anything stays
      continue;
    }
    if (!RemoveProductFile(name) && outcome.keptPath.empty()) outcome.keptPath = installDir_ + name;
  }
  // The entry, the links, the list and uninstall.exe stay while a file stays, so the uninstaller
  // can be run again from where it was started.
  if (outcome.keptPath.empty()) RemoveRegistration(outcome, listsUninstaller);
  RemoveFolders(plan.folders, outcome.scheduled);
  outcome.status = outcome.keptPath.empty() ? RemovalStatus::kRemoved : RemovalStatus::kFileKept;
  return outcome;
}

}  // namespace uninstall
