// Where the install worker puts the product's links: the Start-menu folder, the desktop and the
// Quick Launch folder, and where the taskbar keeps a pinned link. The uninstaller removes them
// from the same places.
#pragma once

#include <string>

namespace setup {

// The all-users Programs folder followed by "岚羽帆网游加速器\"; empty when the system has none.
std::string StartMenuFolder();

// The current user's desktop folder, ending with a backslash; empty when the system has none.
std::string DesktopFolder();

// The APPDATA folder followed by "\Microsoft\Internet Explorer\Quick Launch\"; empty when the
// variable is missing or longer than a path (the link would land at the root of the drive).
std::string QuickLaunchFolder();

// The folder of the links pinned to the taskbar (below Quick Launch); empty as above.
std::string TaskbarPinFolder();

// `folder` followed by `name`, or empty when the folder is unknown.
std::string LinkIn(const std::string& folder, const char* name);

}  // namespace setup
