// Linux programs started from a Windows test under Wine: xdotool for real input, ImageMagick for
// screenshots. Wine starts them through their Unix path ("Z:\usr\bin\xdotool").
#pragma once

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

}  // namespace testsupport
