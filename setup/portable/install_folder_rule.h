// The install folder made of a folder the user chose (portable, no windows.h).
#pragma once

#include <string>
#include <string_view>

namespace setup {

// The product's own folder below the chosen one.
inline constexpr char kChosenFolderName[] = "Zorvent\\";

// `chosen` with one trailing backslash and "Zorvent\" after it: D:\Games gives D:\Games\Zorvent\,
// C:\ gives C:\Zorvent\. Code page 936 text.
std::string InstallFolderForChoice(std::string_view chosen);

}  // namespace setup
