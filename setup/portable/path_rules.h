// Text rules of the system operations and the install worker (portable, no windows.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

// A registry path names a key and a value in one text. Ending in a backslash: the key's default
// value. Otherwise the part after the last backslash is the value name. No backslash at all: the
// default value of the key of that name.
struct RegistryPathParts {
  std::string keyPath;
  std::string valueName;  // empty: the default value
};
RegistryPathParts SplitRegistryPath(std::string_view path);

// `text` followed by one backslash unless it already ends with one. Works on code page 936 text:
// a trail byte 0x5C of a double-byte character does not count as a backslash.
std::string WithTrailingBackslash(std::string_view text);

// True when the last character of code page 936 `text` is a backslash (not a trail byte).
bool EndsWithBackslash(std::string_view text);

// The file name a shell link is saved under: ".lnk" is appended unless the name is at least five
// characters long and already ends with ".lnk" in any case.
std::string ShellLinkFileName(std::string_view linkPath);

// Progress of the install worker: the integer part of done / count x 100, computed exactly
// (a count below the number of entries gives figures above 100).
int ProgressPercentage(std::int64_t done, std::int64_t count);

}  // namespace setup
