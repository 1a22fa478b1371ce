// Text on the system clipboard in CF_TEXT (8-bit bytes of the system code page). The clipboard is
// opened and closed around every use, also when a step fails, and no memory block stays locked.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace uikit {

// The clipboard's text up to its first NUL; empty when there is none or the clipboard cannot be
// opened.
std::string ReadClipboardText(HWND owner);

// Replaces the clipboard's contents by `text`; false when the clipboard could not take it.
bool WriteClipboardText(HWND owner, std::string_view text);

}  // namespace uikit
