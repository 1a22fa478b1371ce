// Linux programs started from a Windows test under Wine: xdotool for real input, ImageMagick for
// screenshots. Wine starts them through their Unix path ("Z:\usr\bin\xdotool").
#pragma once

#include <string>

namespace testsupport {

// Starts `commandLine` and waits (at most 10 s) for the process Wine reports for it; false when
// it could not be started. A program that writes a file may still be writing it then: wait for
// the file itself.
bool RunLinuxProgram(const std::string& commandLine);

// A Unix path as Windows programs name it (Wine maps Z: to the Unix root).
std::wstring WindowsPath(const std::string& unixPath);

// Runs xdotool with the given arguments ("mousemove 10 20 click 1", "key Down").
bool Xdotool(const std::string& args);

}  // namespace testsupport
