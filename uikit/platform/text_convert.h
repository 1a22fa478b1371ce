// Text conversion at the Win32/GDI+ boundary: the kit and the setup keep 8-bit text in the system
// code page (CP_ACP, code page 936 on the target systems); elements draw UTF-16 copies.
#pragma once

#include <string>

namespace uikit {

std::wstring WideFromAnsi(const std::string& text);
std::string AnsiFromWide(const std::wstring& text);

}  // namespace uikit
