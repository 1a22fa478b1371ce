// Linux programs started from a Windows test under Wine: xdotool for real input, ImageMagick for
// screenshots. Wine starts them through their Unix path ("Z:\usr\bin\xdotool").
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// Starts `commandLine`; false when it could not be started. Wine hands back no process handle
// that can be waited on for a Linux program, so the program may still be running on return: wait
// for what it does (the pointer where it was moved, a file that decodes whole).
bool RunLinuxProgram(const std::string& commandLine);

// A Unix path as Windows programs name it (Wine maps Z: to the Unix root).
std::wstring WindowsPath(const std::string& unixPath);

// Runs xdotool with the given arguments ("mousemove 10 20 click 1", "key Down").
bool Xdotool(const std::string& args);

// xdotool's keys go to the X keyboard focus. Under Wine without a window manager that focus does
// not always follow the Win32 foreground window (another test's window can hold it), so keys meant
// for `window` first give its X window the focus in the same xdotool call ("windowfocus <id> ",
// the id from Wine's "__wine_x11_whole_window" property); empty when the window has none.
std::string XKeyboardFocusOn(HWND window);

// Sends xdotool keys ("Escape", "alt+F4") to `window` as the user would press them there.
bool KeysTo(HWND window, const std::string& keys);

}  // namespace testsupport
