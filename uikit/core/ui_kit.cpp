/*
 * Builds the resources shared by the whole kit and answers later requests for fonts and window
 * classes. StartKit fills the file's globals in dependency order: GDI+ first, then the font and
 * images that need it, then the host class that takes the cursor and icon. The small getters hand
 * out those globals as they are, without a lock or a check that start-up ran. Font requests go
 * through FamilyByName and FontFromFamily, and fall back to the default font's family when a name
 * is unknown.
 */
#include "uikit/core/ui_kit.h"

#include <cstddef>

#include "resources/embedded.h"
#include "uikit/core/images.h"
#include "uikit/core/portable/font_choice.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"
#include "uikit/platform/text_convert.h"

namespace uikit {
namespace {

// The record as every system since XP knows it: systems before Vista refuse the longer one.
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
constexpr UINT kHostClassStyle = CS_DBLCLKS;
// Windows takes a system colour in the brush field as its index plus one, so that index 0 differs
// from no brush: COLOR_BTNFACE is 15, giving 16.
constexpr INT_PTR kHostClassBackground = COLOR_BTNFACE + 1;
// GdipGetFamilyName takes no buffer length and may write LF_FACESIZE (32) characters, so this must
// not shrink.
constexpr int kFamilyNameLength = 32;

int g_osMajor = 0;
ULONG_PTR g_gdiplusToken = 0;
Gdiplus::GpFont* g_defaultFont = nullptr;
HCURSOR g_defaultCursor = nullptr;
HICON g_defaultIcon = nullptr;
Gdiplus::GpBitmap* g_captionGlyphs = nullptr;

FontFamilyPtr FamilyByName(const std::wstring& name) {
  Gdiplus::GpFontFamily* family = nullptr;
  if (gdip::GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family) != Gdiplus::Ok)
    return nullptr;
  return FontFamilyPtr(family);
}

Gdiplus::GpFont* FontFromFamily(Gdiplus::GpFontFamily* family, float size, int style) {
  Gdiplus::GpFont* font = nullptr;
  if (gdip::GdipCreateFont(family, size, style, Gdiplus::UnitPixel, &font) != Gdiplus::Ok)
    return nullptr;
  return font;
}

Gdiplus::GpFont* BuildDefaultFont() {
  FontFamilyPtr family;
  // The second callback keeps the family it opens, so the accepted face need not be looked up
  // again; a failed try resets it to null.
  ChooseDefaultFontFace([] { return SystemFontFace(kCaptionFont); },
                        [&family](const std::string& face) {
                          family = FamilyByName(WideFromAnsi(face));
                          return family != nullptr;
                        });
  if (!family) return nullptr;
  return FontFromFamily(family.get(), kDefaultFontPixels, Gdiplus::FontStyleRegular);
}

}  // namespace

void StartKit() {
  // Each step runs whatever the earlier ones gave; nothing here is ever released.
  Gdiplus::GdiplusStartupInput input;  // no output record: GDI+ runs its own background thread
  gdip::GdiplusStartup(&g_gdiplusToken, &input, nullptr);

  using GetVersionExAFn = BOOL(WINAPI*)(OSVERSIONINFOA*);
  static LateBound<GetVersionExAFn> getVersionEx{"kernel32.dll", "GetVersionExA"};
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  // On failure the version stays 0. Windows 10 reports 6 to a program whose manifest does not
  // declare support for it.
  if (getVersionEx(&info)) g_osMajor = static_cast<int>(info.dwMajorVersion);

  // DefaultFont() is still null during this call, so the trial fonts made through SystemFontFace
  // have no default family to fall back on.
  g_defaultFont = BuildDefaultFont();
  // Must precede RegisterHostClass, which reads DefaultCursor() for the class.
  g_defaultCursor = LoadCursorA(nullptr, IDC_ARROW);
  // The strip is stored without its PNG signature.
  g_captionGlyphs = LoadImageFromMemory(embedded::CaptionGlyphStrip(), true).release();
  // The class carries the icon, so it is loaded first.
  g_defaultIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDefaultIconResource));
  RegisterHostClass();
}

int OsMajorVersion() {
  return g_osMajor;
}
Gdiplus::GpFont* DefaultFont() {
  return g_defaultFont;
}
HCURSOR DefaultCursor() {
  return g_defaultCursor;
}
HICON DefaultIcon() {
  return g_defaultIcon;
}
Gdiplus::GpBitmap* CaptionGlyphs() {
  return g_captionGlyphs;
}

std::string SystemFontFace(int which) {
  return SystemFontFace(which, [](const std::string& name) {
    // A trial font only: FontPtr frees it when the check returns.
    FontPtr font(CreateFontByName(name, kDefaultFontPixels, Gdiplus::FontStyleRegular));
    return font != nullptr;
  });
}

std::string SystemFontFace(int which, const std::function<bool(const std::string&)>& makesFont) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = kNonClientMetricsSize;
  std::optional<std::string> face;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0)) {
    // Any value other than the menu or message constant reads the caption font.
    const LOGFONTA& font = which == kMenuFont      ? metrics.lfMenuFont
                           : which == kMessageFont ? metrics.lfMessageFont
                                                   : metrics.lfCaptionFont;
    // The length is bounded in case the name fills the array without a terminator.
    face = std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  }
  return ChooseSystemFace(face, makesFont);
}

Gdiplus::GpFont* CreateFontByName(const std::wstring& family, float size, int style) {
  FontFamilyPtr found = FamilyByName(family);
  if (!found) found = FamilyByName(GetFontFamilyName(DefaultFont()));
  if (!found) return nullptr;
  // The family handle is freed on return; the font stays usable without it.
  return FontFromFamily(found.get(), size, style);
}

Gdiplus::GpFont* CreateFontByName(const std::string& family, float size, int style) {
  return CreateFontByName(WideFromAnsi(family), size, style);
}

std::wstring GetFontFamilyName(Gdiplus::GpFont* font) {
  if (!font) return {};
  Gdiplus::GpFontFamily* raw = nullptr;
  if (gdip::GdipGetFamily(font, &raw) != Gdiplus::Ok || !raw) return {};
  // GdipGetFamily hands over a family the caller must delete, so the wrapper also covers the early
  // return below.
  FontFamilyPtr family(raw);
  WCHAR name[kFamilyNameLength] = {};
  if (gdip::GdipGetFamilyName(family.get(), name, LANG_NEUTRAL) != Gdiplus::Ok) return {};
  return std::wstring(name, wcsnlen(name, kFamilyNameLength));
}

std::string GetFontFamilyNameAnsi(Gdiplus::GpFont* font) {
  return AnsiFromWide(GetFontFamilyName(font));
}

// Only absent options take defaults: an icon or cursor explicitly set to null stays null.
// Registering a name this module already holds returns 0.
ATOM RegisterHostClass(const HostClassOptions& options) {
  const std::wstring name = options.className.value_or(kHostClassName);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = options.style.value_or(kHostClassStyle);
  wc.lpfnWndProc = options.procedure.value_or(&DefWindowProcW);
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = options.icon.value_or(DefaultIcon());
  wc.hCursor = options.cursor.value_or(DefaultCursor());
  wc.hbrBackground = reinterpret_cast<HBRUSH>(kHostClassBackground);
  wc.lpszClassName = name.c_str();
  return RegisterClassExW(&wc);
}

}  // namespace uikit
