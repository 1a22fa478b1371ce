// The kit's modal message box.
//
// NOT YET SHOWING ANYTHING: this is the call's placeholder until the message box itself is built;
// it returns 1 (the answer of a box closed without a button) at once.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace uikit {

// Icon codes (also the sound passed to MessageBeep).
constexpr int kMessageBoxIconError = 16;
constexpr int kMessageBoxIconQuestion = 32;
constexpr int kMessageBoxIconInformation = 64;

// Shows `text` (code page 936, "\r\n" breaks lines) over `owner` or the work area and returns the
// code of the pressed button; caption "提示：" when none is given.
int ShowMessageBox(HWND owner, const std::string& text, int buttonSet = 0,
                   std::optional<std::string> caption = std::nullopt, int icon = 0);

}  // namespace uikit
