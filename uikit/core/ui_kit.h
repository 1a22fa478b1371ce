// The core's part of the kit start-up and the kit-wide resources made by it: GDI+, the OS version,
// the default font, cursor and icon, the caption glyphs and the host window class. These live
// until the process ends; nothing releases them. Programs start the whole kit with StartUiKit
// (uikit/kit/ui_kit_start.h), which runs StartKit between the other layers' steps.
#pragma once

#include <windows.h>

#include <objidl.h>  // IStream, needed before gdiplus.h

#include <gdiplus.h>

#include <functional>
#include <optional>
#include <string>

namespace uikit {

inline constexpr int kDefaultFontPixels = 12;
inline constexpr int kDefaultIconResource = 129;

// The core's start-up sequence; runs once on the main thread before the first window exists.
void StartKit();

// Major version of Windows as recorded by StartKit (GetVersionExA); 0 before it ran.
int OsMajorVersion();

// Kit-wide resources made by StartKit (null/empty before it ran). Never delete them.
Gdiplus::GpFont* DefaultFont();      // regular, "宋体" or the caption font's family
HCURSOR DefaultCursor();             // IDC_ARROW
HICON DefaultIcon();                 // the program's icon resource kDefaultIconResource
Gdiplus::GpBitmap* CaptionGlyphs();  // the caption-button glyph strip; null without resource

// Which system font SystemFontFace reads.
enum SystemFont : int { kMenuFont = 1, kCaptionFont = 2, kMessageFont = 3 };

// Face name (8-bit text) of a system UI font; "Tahoma" reads as "宋体", and "宋体" stands in when
// the metrics cannot be read or the face makes no font.
std::string SystemFontFace(int which = kCaptionFont);
// The same with the caller's check whether a face makes a font (the kit's own makes one with
// CreateFontByName).
std::string SystemFontFace(int which, const std::function<bool(const std::string&)>& makesFont);

// New GDI+ font in pixels; an unknown family falls back to DefaultFont's family. The caller owns
// the font (GdipDeleteFont); null only when GDI+ refuses both families.
Gdiplus::GpFont* CreateFontByName(const std::wstring& family, float size, int style);
Gdiplus::GpFont* CreateFontByName(const std::string& family, float size, int style);

// Family name of a font; empty for no font. GetFontFamilyNameAnsi gives it as 8-bit text.
std::wstring GetFontFamilyName(Gdiplus::GpFont* font);
std::string GetFontFamilyNameAnsi(Gdiplus::GpFont* font);

// Registers a kit window class with RegisterClassExW: by default "Re_ZuraduZU", CS_DBLCLKS,
// DefWindowProcW, DefaultIcon, DefaultCursor, COLOR_BTNFACE + 1. Returns the atom (0 on failure).
struct HostClassOptions {
  std::optional<std::wstring> className;
  std::optional<UINT> style;
  std::optional<HICON> icon;
  std::optional<HCURSOR> cursor;
  std::optional<WNDPROC> procedure;
};
ATOM RegisterHostClass(const HostClassOptions& options = {});

}  // namespace uikit
