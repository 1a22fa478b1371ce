#include "uikit/core/ui_kit.h"

#include <cstddef>

#include "resources/embedded.h"
#include "uikit/core/gdiplus_api.h"
#include "uikit/core/gdiplus_ptr.h"
#include "uikit/core/images.h"
#include "uikit/core/portable/font_choice.h"
#include "uikit/core/ui_menu.h"
#include "uikit/core/ui_window.h"

namespace uikit {
namespace {

constexpr UINT kNonClientMetricsSize = 340;  // NONCLIENTMETRICSA without iPaddedBorderWidth
static_assert(sizeof(NONCLIENTMETRICSA) >= kNonClientMetricsSize);
constexpr UINT kHostClassStyle = CS_DBLCLKS;
constexpr INT_PTR kHostClassBackground = COLOR_BTNFACE + 1;  // 16
constexpr int kFamilyNameLength = 32;
constexpr wchar_t kSongTiFaceWide[] = L"宋体";

// Edit box context menu: the command id is the letter's character code.
constexpr char kCutText[] = "剪切(&T)";
constexpr char kCopyText[] = "复制(&C)";
constexpr char kPasteText[] = "粘贴(&P)";
constexpr char kSelectAllText[] = "全部选择(&A)";
constexpr UINT_PTR kCutCommand = 'X';        // 88
constexpr UINT_PTR kCopyCommand = 'C';       // 67
constexpr UINT_PTR kPasteCommand = 'V';      // 86
constexpr UINT_PTR kSelectAllCommand = 'A';  // 65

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

// DefaultFont: "宋体", else the caption font's face.
Gdiplus::GpFont* BuildDefaultFont() {
  FontFamilyPtr family = FamilyByName(kSongTiFaceWide);
  if (!family) family = FamilyByName(WideFromAnsi(SystemFontFace(kCaptionFont)));
  if (!family) return nullptr;
  return FontFromFamily(family.get(), kDefaultFontPixels, Gdiplus::FontStyleRegular);
}

void FillEditContextMenu(UiMenu& menu) {
  menu.AddItem(kCutText, {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage, kCutCommand);
  menu.AddItem(kCopyText, {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage, kCopyCommand);
  menu.AddItem(kPasteText, {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage,
               kPasteCommand);
  menu.AddItem("", {}, kMenuItemNormal, kMenuItemSeparator, kMenuCommandMessage, 0);
  menu.AddItem(kSelectAllText, {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage,
               kSelectAllCommand);
}

}  // namespace

void StartKit() {
  // Each step runs whatever the earlier ones gave; nothing here is ever released.
  Gdiplus::GdiplusStartupInput input;  // version 1, no output record
  gdip::GdiplusStartup(&g_gdiplusToken, &input, nullptr);

  using GetVersionExAFn = BOOL(WINAPI*)(OSVERSIONINFOA*);
  static LateBound<GetVersionExAFn> getVersionEx{"kernel32.dll", "GetVersionExA"};
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;  // 148 bytes
  if (getVersionEx(&info)) g_osMajor = static_cast<int>(info.dwMajorVersion);

  g_defaultFont = BuildDefaultFont();
  g_defaultCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // The strip is stored without its PNG signature.
  g_captionGlyphs = LoadImageFromMemory(embedded::CaptionGlyphStrip(), true).release();
  // The class carries the icon, so it is loaded first.
  g_defaultIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDefaultIconResource));
  RegisterHostClass();
  FillEditContextMenu(EditContextMenu());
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

UiMenu& EditContextMenu() {
  static UiMenu* menu = new UiMenu();  // lives until the process ends, like the other resources
  return *menu;
}

std::string SystemFontFace(int which) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = kNonClientMetricsSize;
  std::optional<std::string> face;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0)) {
    const LOGFONTA& font = which == kMenuFont      ? metrics.lfMenuFont
                           : which == kMessageFont ? metrics.lfMessageFont
                                                   : metrics.lfCaptionFont;
    face = std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  }
  return ChooseSystemFace(face, [](const std::string& name) {
    FontPtr font(CreateFontByName(name, kDefaultFontPixels, Gdiplus::FontStyleRegular));
    return font != nullptr;
  });
}

Gdiplus::GpFont* CreateFontByName(const std::wstring& family, float size, int style) {
  FontFamilyPtr found = FamilyByName(family);
  if (!found) found = FamilyByName(GetFontFamilyName(DefaultFont()));
  if (!found) return nullptr;
  return FontFromFamily(found.get(), size, style);
}

Gdiplus::GpFont* CreateFontByName(const std::string& family, float size, int style) {
  return CreateFontByName(WideFromAnsi(family), size, style);
}

std::wstring GetFontFamilyName(Gdiplus::GpFont* font) {
  if (!font) return {};
  Gdiplus::GpFontFamily* raw = nullptr;
  if (gdip::GdipGetFamily(font, &raw) != Gdiplus::Ok || !raw) return {};
  FontFamilyPtr family(raw);
  WCHAR name[kFamilyNameLength] = {};
  if (gdip::GdipGetFamilyName(family.get(), name, LANG_NEUTRAL) != Gdiplus::Ok) return {};
  return std::wstring(name, wcsnlen(name, kFamilyNameLength));
}

std::string GetFontFamilyNameAnsi(Gdiplus::GpFont* font) {
  return AnsiFromWide(GetFontFamilyName(font));
}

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

std::wstring WideFromAnsi(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), n);
  return wide;
}

std::string AnsiFromWide(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), n, nullptr, nullptr);
  return ansi;
}

}  // namespace uikit
