// For test programs that show windows and drive them with real input under Wine.
#pragma once

#include <string>

namespace testsupport {

// Under Wine without a window manager, a window that is active when it is shown (or moved,
// resized, updated) becomes a "managed" X window: Wine never gives it the X keyboard focus, so
// xdotool's keys go nowhere, and hiding or destroying it waits 2 s for a manager to confirm. With
// Managed=N for this program alone (HKCU\Software\Wine\AppDefaults\<program>.exe\X11 Driver, read
// when the display driver starts) Wine maps the windows itself: keys arrive and windows go at
// once. Call it before the program's first window. Does nothing on Windows.
void UseUnmanagedWineWindows();
// The same for another program (its file name, "ZorventSetup.exe"), before that program starts.
void UseUnmanagedWineWindows(const std::string& program);

}  // namespace testsupport
