/*
 * Carries out the setup's registry, file, folder, shell-link and shell-verb requests through
 * Win32, giving back plain results and no error codes. Registry reads and writes split the path
 * into key and value name, then choose by Is64BitWindows: the 64-bit branch asks for the 64-bit
 * view and runs inside WithoutFsRedirection, the other goes straight to the registry. Text calls
 * are thin layers over the byte calls, and a write ends the data with a zero byte that a text read
 * stops at. Handles and COM pointers are held by small owners, so an early return releases them.
 */
#include "setup/system_operations.h"

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <memory>
#include <utility>

#include "setup/portable/path_rules.h"
#include "uikit/platform/com_scope.h"
#include "uikit/platform/late_bind.h"

namespace setup {
namespace {

// KEY_WOW64_64KEY makes a 32-bit process see the 64-bit view; reading and writing must both carry
// it, or a value written here would be looked for in the other view.
constexpr REGSAM kReadAccess64 = KEY_QUERY_VALUE | KEY_WOW64_64KEY;  // 0x101
constexpr REGSAM kReadAccess32 = KEY_READ;                           // 0x20019
constexpr REGSAM kWriteAccess64 = KEY_READ | KEY_WRITE | KEY_WOW64_64KEY;
constexpr REGSAM kWriteAccess32 = KEY_READ | KEY_WRITE;

constexpr WORD kArchitectureIa64 = 6;
constexpr WORD kArchitectureAmd64 = 9;

struct KeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using KeyOwner = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// Only for handles already checked: INVALID_HANDLE_VALUE is not null, so the owner would pass it
// to CloseHandle.
struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileOwner = std::unique_ptr<void, HandleCloser>;

// Owner of one COM interface pointer.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() {
    if (ptr_) ptr_->Release();
  }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  // For calls that return an interface through a void**. Use it on an empty ComRef only, since a
  // pointer already held would be overwritten without a Release.
  void** Out() { return reinterpret_cast<void**>(&ptr_); }

 private:
  T* ptr_ = nullptr;
};

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentConfig:
      return HKEY_CURRENT_CONFIG;
    case RegistryRoot::CurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users:
      return HKEY_USERS;
  }
  // Reached only by a value outside the enumeration; the callers treat null as failure.
  return nullptr;
}

// Finds an export of a module that is already in the process; nothing is loaded and no reference
// is added. Null when the module or the name is absent.
template <typename Fn>
Fn LoadedProc(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  if (!handle) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

// Registry reflection switched off for one key for one scope, where the system has reflection.
class ReflectionOff {
 public:
  // Keeps the key without owning it, so the key must stay open until the destructor has run.
  explicit ReflectionOff(HKEY key) : key_(key) {
    using SwitchFn = LONG(WINAPI*)(HKEY);
    if (auto disable = LoadedProc<SwitchFn>(L"advapi32.dll", "RegDisableReflectionKey")) {
      disable(key_);
    }
  }
  ReflectionOff(const ReflectionOff&) = delete;
  ReflectionOff& operator=(const ReflectionOff&) = delete;
  ~ReflectionOff() {
    using SwitchFn = LONG(WINAPI*)(HKEY);
    if (auto enable = LoadedProc<SwitchFn>(L"advapi32.dll", "RegEnableReflectionKey")) {
      enable(key_);
    }
  }

 private:
  HKEY key_;
};

// Size query, then the value into a buffer of that size.
bool QueryValue(HKEY key, const std::string& name, std::vector<std::uint8_t>& out) {
  DWORD size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
    return false;
  }
  // `out` is assigned only after both queries succeed. A value that grows between them makes the
  // second one fail and leaves `out` as it was.
  std::vector<std::uint8_t> bytes(size);
  if (RegQueryValueExA(key, name.c_str(), nullptr, nullptr, bytes.data(), &size) != ERROR_SUCCESS) {
    return false;
  }
  // The second query reports the size really copied, which can be smaller than the first answer.
  bytes.resize(size);
  out = std::move(bytes);
  return true;
}

bool SetValue(HKEY root, REGSAM access, const RegistryPathParts& parts,
              const std::vector<std::uint8_t>& data, DWORD type, bool reflection) {
  HKEY rawRoot = nullptr;
  // Opening the empty subkey gives a handle of our own to the root with the wanted access and
  // view; it is closed by rootOwner, while the predefined root is left alone.
  if (RegOpenKeyExA(root, "", 0, access, &rawRoot) != ERROR_SUCCESS) return false;
  KeyOwner rootOwner(rawRoot);
  HKEY rawKey = nullptr;
  if (RegCreateKeyExA(rawRoot, parts.keyPath.c_str(), 0, nullptr, 0, access, nullptr, &rawKey,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  KeyOwner key(rawKey);
  // Declared after `key`, so it is destroyed first and switches reflection back on while the key
  // is still open.
  std::optional<ReflectionOff> noReflection;
  if (reflection) noReflection.emplace(rawKey);
  return RegSetValueExA(rawKey, parts.valueName.c_str(), 0, type, data.data(),
                        static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

// One attempt: create anew, write everything in one call.
bool WriteWholeFile(const std::wstring& path, std::span<const std::uint8_t> data) {
  // Share mode 0 keeps others from opening the file meanwhile. CREATE_ALWAYS empties an existing
  // file at once, so a write that fails afterwards has already lost the old content.
  HANDLE raw = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (raw == INVALID_HANDLE_VALUE) return false;
  FileOwner file(raw);
  DWORD written = 0;
  // Comparing with the full size catches a short write, and also data too long for a DWORD, whose
  // cast length would no longer match.
  return WriteFile(raw, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
         written == data.size();
}

}  // namespace

// The switches are looked up at each use because they exist only on systems that have WOW64.
bool WithoutFsRedirection(const std::function<bool()>& access) {
  using DisableFn = BOOL(WINAPI*)(PVOID*);
  using RevertFn = BOOL(WINAPI*)(PVOID);
  auto disable = LoadedProc<DisableFn>(L"kernel32.dll", "Wow64DisableWow64FsRedirection");
  auto revert = LoadedProc<RevertFn>(L"kernel32.dll", "Wow64RevertWow64FsRedirection");
  // Both switches are required before either is used: redirection that could not be restored must
  // not be turned off.
  if (!disable || !revert) return false;
  PVOID previous = nullptr;
  if (!disable(&previous)) return false;
  // Back on however `access` ends, an exception included: the thread's later file accesses
  // must see the redirected view again.
  struct Restore {
    RevertFn revert;
    PVOID previous;
    ~Restore() { revert(previous); }
  } restore{revert, previous};
  return access();
}

bool Is64BitWindows() {
  SYSTEM_INFO info{};
  // The native call reports the real processor architecture even to a 32-bit process under WOW64,
  // where GetSystemInfo would describe an x86 one.
  GetNativeSystemInfo(&info);
  return info.wProcessorArchitecture == kArchitectureIa64 ||
         info.wProcessorArchitecture == kArchitectureAmd64;
}

std::vector<std::uint8_t> ReadRegistryValue(RegistryRoot root, std::string_view path) {
  HKEY rootKey = RootKey(root);
  if (!rootKey) return {};
  const RegistryPathParts parts = SplitRegistryPath(path);
  std::vector<std::uint8_t> bytes;
  if (Is64BitWindows()) {
    // The answer is not needed: `bytes` stays empty unless QueryValue succeeds, and empty is what
    // failure means here.
    WithoutFsRedirection([&] {
      HKEY raw = nullptr;
      if (RegOpenKeyExA(rootKey, parts.keyPath.c_str(), 0, kReadAccess64, &raw) != ERROR_SUCCESS) {
        return false;
      }
      KeyOwner key(raw);
      ReflectionOff noReflection(raw);
      return QueryValue(raw, parts.valueName, bytes);
    });
  } else {
    HKEY raw = nullptr;
    if (RegOpenKeyExA(rootKey, parts.keyPath.c_str(), 0, kReadAccess32, &raw) == ERROR_SUCCESS) {
      KeyOwner key(raw);
      QueryValue(raw, parts.valueName, bytes);
    }
  }
  return bytes;
}

std::string ReadRegistryText(RegistryRoot root, std::string_view path) {
  const std::vector<std::uint8_t> bytes = ReadRegistryValue(root, path);
  std::string text;
  // The bytes 'A', 'B', 0, 'C' give "AB"; a value stored without a zero byte is taken whole.
  for (std::uint8_t b : bytes) {
    if (b == 0) break;
    text.push_back(static_cast<char>(b));
  }
  return text;
}

bool WriteRegistryValue(RegistryRoot root, std::string_view path,
                        std::span<const std::uint8_t> data, DWORD type) {
  HKEY rootKey = RootKey(root);
  if (!rootKey) return false;
  const RegistryPathParts parts = SplitRegistryPath(path);
  std::vector<std::uint8_t> stored(data.begin(), data.end());
  // The caller passes the data without its terminator: "abc" is stored as 4 bytes, and empty text
  // as a single zero byte.
  stored.push_back(0);
  if (Is64BitWindows()) {
    return WithoutFsRedirection(
        [&] { return SetValue(rootKey, kWriteAccess64, parts, stored, type, true); });
  }
  return SetValue(rootKey, kWriteAccess32, parts, stored, type, false);
}

bool WriteRegistryText(RegistryRoot root, std::string_view path, std::string_view text,
                       DWORD type) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return WriteRegistryValue(root, path, {bytes, text.size()}, type);
}

std::string SpecialFolderPath(int csidl) {
  char folder[MAX_PATH] = {};
  // FALSE asks for the path without creating the folder.
  if (!SHGetSpecialFolderPathA(nullptr, folder, csidl, FALSE) || folder[0] == '\0') return {};
  return WithTrailingBackslash(folder);
}

void EnsureFolderPath(std::string_view folder) {
  // dbghelp is not a known DLL: bound by name from the system folder.
  static uikit::LateBound<BOOL(WINAPI*)(PCSTR)> makeSurePathExists{"dbghelp.dll",
                                                                   "MakeSureDirectoryPathExists"};
  // MakeSureDirectoryPathExists takes whatever follows the last backslash for a file name, so
  // without the trailing one the deepest folder would not be created.
  makeSurePathExists(WithTrailingBackslash(folder).c_str());
}

bool WriteFileCreatingFolder(const std::wstring& path, std::span<const std::uint8_t> data) {
  if (WriteWholeFile(path, data)) return true;
  std::wstring folder = path;
  folder.push_back(L'\0');  // PathRemoveFileSpecW works in place
  // Cuts the text by writing a zero into the buffer: "C:\a\b.txt" becomes "C:\a". The string's
  // size does not change, so the folder is read through c_str() and not by length.
  PathRemoveFileSpecW(folder.data());
  // The result is ignored because a folder that already exists is reported as an error too; the
  // second write decides.
  SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  return WriteWholeFile(path, data);
}

bool CreateShellLink(std::string_view linkPath, std::string_view target,
                     std::optional<std::string_view> description,
                     std::optional<std::string_view> arguments,
                     std::optional<std::string_view> workingFolder) {
  // Must come before the interface owners: they are destroyed in reverse order, so both are
  // released while COM is still up.
  ComScope com;
  ComRef<IShellLinkA> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              link.Out()))) {
    return false;
  }
  ComRef<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return false;
  // The setters' results are not checked; only Save decides the answer. Each view is copied into a
  // string because a string_view need not end with a zero.
  if (arguments) link->SetArguments(std::string(*arguments).c_str());
  if (description) link->SetDescription(std::string(*description).c_str());
  if (workingFolder) link->SetWorkingDirectory(std::string(*workingFolder).c_str());
  link->SetPath(std::string(target).c_str());
  const std::wstring name = WideFromAnsi(ShellLinkFileName(linkPath));
  // IPersistFile takes only wide names, hence the conversion above.
  return SUCCEEDED(file->Save(name.c_str(), TRUE));
}

bool RunShellVerb(std::string_view file, std::optional<std::string_view> parameters,
                  std::string_view verb, int showCommand) {
  const std::string fileText(file);
  const std::string verbText(verb);
  // Absent parameters go to the shell as null, not as empty text; this copy just has to outlive
  // the call.
  const std::string parameterText = parameters ? std::string(*parameters) : std::string();
  HINSTANCE result = ShellExecuteA(nullptr, verbText.c_str(), fileText.c_str(),
                                   parameters ? parameterText.c_str() : nullptr, "", showCommand);
  // ShellExecute returns no real module handle: values up to 32 are error codes, greater ones mean
  // success.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool RunShellVerbW(const std::wstring& file, std::optional<std::wstring> verb,
                   std::optional<std::wstring> parameters,
                   std::optional<std::wstring> workingFolder, int showCommand) {
  // A null verb lets the shell use the file type's default verb, and a null folder means the
  // current directory.
  HINSTANCE result = ShellExecuteW(nullptr, verb ? verb->c_str() : nullptr, file.c_str(),
                                   parameters ? parameters->c_str() : nullptr,
                                   workingFolder ? workingFolder->c_str() : nullptr, showCommand);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace setup
