// The thin layer between the setup's logic and Windows: registry (64-bit view on 64-bit
// Windows), files and folders, special folders, shell links and shell verbs. Every operation
// answers true/false or empty text and never shows anything; callers decide what a failure means.
// Paths and texts are code page 936 unless the wide form is named.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "setup/setup_constants.h"
#include "uikit/platform/com_scope.h"
#include "uikit/platform/text_convert.h"

namespace setup {

bool Is64BitWindows();

// Runs `access` with WOW64 file-system redirection off for the calling thread and turns it back
// on afterwards. When redirection cannot be switched off, `access` does not run and the answer is
// false; otherwise the answer is that of `access`.
bool WithoutFsRedirection(const std::function<bool()>& access);

// The value's bytes as stored (type not examined); empty when the key or value is missing or any
// step fails.
std::vector<std::uint8_t> ReadRegistryValue(RegistryRoot root, std::string_view path);
// The value's bytes up to the first zero byte.
std::string ReadRegistryText(RegistryRoot root, std::string_view path);

// Creates missing keys and sets the value to `data` followed by one zero byte.
bool WriteRegistryValue(RegistryRoot root, std::string_view path,
                        std::span<const std::uint8_t> data, DWORD type = REG_SZ);
bool WriteRegistryText(RegistryRoot root, std::string_view path, std::string_view text,
                       DWORD type = REG_SZ);

// The special folder `csidl`, ending with a backslash; empty when the system has none.
std::string SpecialFolderPath(int csidl);

// Creates every missing level of `folder`; the result is not reported.
void EnsureFolderPath(std::string_view folder);

// Creates or overwrites `path` with `data`; when that fails, creates the parent folder with every
// missing level and tries once more.
bool WriteFileCreatingFolder(const std::wstring& path, std::span<const std::uint8_t> data);

// Saves a shell link to `target` (".lnk" appended to `linkPath` when it lacks it).
bool CreateShellLink(std::string_view linkPath, std::string_view target,
                     std::optional<std::string_view> description = std::nullopt,
                     std::optional<std::string_view> arguments = std::nullopt,
                     std::optional<std::string_view> workingFolder = std::nullopt);

// ShellExecute with no owner window and an empty working folder; true when it started.
bool RunShellVerb(std::string_view file, std::optional<std::string_view> parameters,
                  std::string_view verb, int showCommand = SW_SHOWNORMAL);
bool RunShellVerbW(const std::wstring& file, std::optional<std::wstring> verb = std::nullopt,
                   std::optional<std::wstring> parameters = std::nullopt,
                   std::optional<std::wstring> workingFolder = std::nullopt,
                   int showCommand = SW_SHOWNORMAL);

// Wide form of code page 936 (active ANSI code page) text.
using uikit::WideFromAnsi;

// COM for one scope on the calling thread.
using uikit::ComScope;

}  // namespace setup
