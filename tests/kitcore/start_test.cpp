// Kit start-up and its shared resources under Wine. This program carries icon 129 like the setup
// program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/embedded.h"
#include "tests/kitcore/kit_test_support.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/text_convert.h"
#include "uikit/text/edit_context_menu.h"

namespace uikit {
namespace {

using Gdiplus::GpBitmap;
using Gdiplus::GpFont;
using kitcore_test::EnsureKit;

float FontSize(GpFont* font) {
  float size = 0;
  gdip::GdipGetFontSize(font, &size);
  return size;
}
int FontStyle(GpFont* font) {
  // -1 is no valid style, so a failed query cannot pass for regular, which is 0.
  INT style = -1;
  gdip::GdipGetFontStyle(font, &style);
  return style;
}
Gdiplus::Unit FontUnit(GpFont* font) {
  Gdiplus::Unit unit = Gdiplus::UnitWorld;
  gdip::GdipGetFontUnit(font, &unit);
  return unit;
}
// Asks GDI+ for the family and returns the name it reports, which can differ from the one asked
// for when the system substitutes a face. Tests compare against this result and not against the
// literal. An unknown family gives an empty string.
std::wstring FamilyNameOf(const std::wstring& name) {
  Gdiplus::GpFontFamily* family = nullptr;
  if (gdip::GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family) != Gdiplus::Ok) return {};
  FontFamilyPtr owner(family);
  WCHAR buffer[32] = {};
  gdip::GdipGetFamilyName(family, buffer, LANG_NEUTRAL);
  return buffer;
}

TEST(StartKit, RecordsTheMajorVersion) {
  // Repeated at the start of the tests that use the kit's shared resources, so that a single
  // filtered test also runs by itself; after the first call it does nothing.
  EnsureKit();
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(OsMajorVersion(), static_cast<int>(info.dwMajorVersion));
  EXPECT_GE(OsMajorVersion(), 5);
}

TEST(StartKit, DefaultFontIsSongTiTwelvePixelsRegular) {
  EnsureKit();
  GpFont* font = DefaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(FontSize(font), 12.0f);
  EXPECT_EQ(FontStyle(font), 0);
  EXPECT_EQ(FontUnit(font), Gdiplus::UnitPixel);
  // The test prefix maps "宋体" to an installed face, so the first candidate wins.
  const std::wstring songTi = FamilyNameOf(L"宋体");
  ASSERT_FALSE(songTi.empty());
  EXPECT_EQ(GetFontFamilyName(font), songTi);
  EXPECT_EQ(GetFontFamilyNameAnsi(font), AnsiFromWide(songTi));
}

TEST(StartKit, DefaultCursorIconAndCaptionGlyphs) {
  EnsureKit();
  // LoadCursorW returns the same shared handle for a system cursor on repeated calls, so comparing
  // handles is enough; 32512 is IDC_ARROW.
  EXPECT_EQ(DefaultCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  EXPECT_NE(DefaultIcon(), nullptr);  // icon 129 of this program
  // The built-in strip is stored without its PNG signature: it decodes only with add-signature.
  const auto strip = embedded::CaptionGlyphStrip();
  // Keeps the eight-byte compare below inside the strip.
  ASSERT_GT(strip.size(), 8u);
  ASSERT_NE(0, std::memcmp(strip.data(), kPngSignature, 8));
  EXPECT_EQ(LoadImageFromMemory(strip, false), nullptr);
  GpBitmap* glyphs = CaptionGlyphs();
  ASSERT_NE(glyphs, nullptr);
  EXPECT_EQ(ImageWidth(glyphs), 729);
  EXPECT_EQ(ImageHeight(glyphs), 20);
  Gdiplus::PixelFormat format = 0;
  gdip::GdipGetImagePixelFormat(glyphs, &format);
  EXPECT_EQ(format, PixelFormat32bppARGB);
}

TEST(RegisterHostClass, ClassTableValues) {
  EnsureKit();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"Re_ZuraduZU", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(wc.style, 8u);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);
  EXPECT_EQ(wc.hInstance, GetModuleHandleW(nullptr));
  EXPECT_EQ(wc.hIcon, DefaultIcon());
  EXPECT_EQ(wc.hCursor, DefaultCursor());
  // A class background may be a system colour index plus one instead of a brush handle: 16 means
  // index 15, COLOR_BTNFACE.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(wc.hbrBackground), 16);
  EXPECT_EQ(wc.lpszMenuName, nullptr);
  // The procedure only passes messages on: a window of the class answers like DefWindowProcW.
  HWND hwnd = CreateWindowExW(0, L"Re_ZuraduZU", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hwnd, nullptr);
  // MAKELPARAM(5, 5) is a screen point inside the 10 by 10 window at the origin, so both calls
  // test the same spot within it.
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(5, 5)),
            DefWindowProcW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(5, 5)));
  wchar_t text[16] = {};
  // The title is stored by the default handling of the creation messages, so reading it back shows
  // that they were passed on too.
  GetWindowTextW(hwnd, text, 16);
  EXPECT_STREQ(text, L"probe");
  DestroyWindow(hwnd);
}

TEST(RegisterHostClass, GivenValuesReplaceTheDefaults) {
  EnsureKit();
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32516));        // IDI_INFORMATION
  HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514));  // IDC_WAIT
  HostClassOptions options;
  // A name of its own: the class registered here stays until the program ends and must not meet
  // that of another test.
  options.className = L"Kitcore_Probe_Class";
  options.style = CS_HREDRAW;
  options.icon = icon;
  options.cursor = cursor;
  ASSERT_NE(RegisterHostClass(options), 0);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"Kitcore_Probe_Class", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW));
  EXPECT_EQ(wc.hIcon, icon);
  EXPECT_EQ(wc.hCursor, cursor);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(wc.hbrBackground), 16);
  // A second registration of a registered name fails.
  EXPECT_EQ(RegisterHostClass(), 0);
}

TEST(SystemFontFace, TheSystemsFacesAndTheTahomaRule) {
  EnsureKit();
  NONCLIENTMETRICSA saved{};
  // The size of the ANSI structure without iPaddedBorderWidth: ten 4-byte fields and five 60-byte
  // LOGFONTA make 40 + 300 = 340. The system call checks cbSize, so the calls below pass the same
  // figure.
  saved.cbSize = 340;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &saved, 0));
  // Wine's faces ("MS Shell Dlg" here) make a font, so they come back as they are.
  EXPECT_EQ(SystemFontFace(kCaptionFont), saved.lfCaptionFont.lfFaceName);
  EXPECT_EQ(SystemFontFace(), saved.lfCaptionFont.lfFaceName);
  EXPECT_EQ(SystemFontFace(kMenuFont), saved.lfMenuFont.lfFaceName);
  EXPECT_EQ(SystemFontFace(kMessageFont), saved.lfMessageFont.lfFaceName);

  // A caption font of "Tahoma" reads as "宋体" (set for this session only, then restored).
  NONCLIENTMETRICSA tahoma = saved;
  std::strcpy(tahoma.lfCaptionFont.lfFaceName, "Tahoma");
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 340, &tahoma, 0));
  NONCLIENTMETRICSA check{};
  check.cbSize = 340;
  // Read back because a successful call alone does not prove that the new face is in force.
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &check, 0);
  const bool applied = std::strcmp(check.lfCaptionFont.lfFaceName, "Tahoma") == 0;
  // Both faces are kept in locals and the saved metrics restored before anything is asserted.
  // ASSERT_TRUE leaves the test at once, so an assertion placed earlier could leave the session
  // with Tahoma as its caption font.
  const std::string face = SystemFontFace(kCaptionFont);
  const std::string menuFace = SystemFontFace(kMenuFont);
  SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 340, &saved, 0);
  ASSERT_TRUE(applied) << "the system did not take the Tahoma caption font";
  EXPECT_EQ(face, "宋体");
  EXPECT_EQ(menuFace, saved.lfMenuFont.lfFaceName);
}

TEST(CreateFontByName, KnownFamilyAtTheRequestedSizeAndStyle) {
  EnsureKit();
  FontPtr font(CreateFontByName(L"宋体", 20.0f, Gdiplus::FontStyleItalic));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetFontFamilyName(font.get()), FamilyNameOf(L"宋体"));
  EXPECT_FLOAT_EQ(FontSize(font.get()), 20.0f);
  EXPECT_EQ(FontStyle(font.get()), Gdiplus::FontStyleItalic);
  EXPECT_EQ(FontUnit(font.get()), Gdiplus::UnitPixel);
  // The 8-bit form takes code page 936 text.
  FontPtr ansi(CreateFontByName(std::string("宋体"), 13.0f, 0));
  ASSERT_NE(ansi, nullptr);
  EXPECT_EQ(GetFontFamilyName(ansi.get()), FamilyNameOf(L"宋体"));
}

TEST(CreateFontByName, UnknownFamilyFallsBackToTheDefaultFontsFamily) {
  EnsureKit();
  // Precondition: were such a face installed, the fallback would not be reached.
  ASSERT_TRUE(FamilyNameOf(L"Zz No Such Face 7").empty());
  FontPtr font(CreateFontByName(L"Zz No Such Face 7", 17.0f, Gdiplus::FontStyleBold));
  ASSERT_NE(font, nullptr);
  // Only the family falls back. Size 17 and bold are those asked for, not the default font's 12
  // pixels and regular style.
  EXPECT_EQ(GetFontFamilyName(font.get()), GetFontFamilyName(DefaultFont()));
  EXPECT_FLOAT_EQ(FontSize(font.get()), 17.0f);
  EXPECT_EQ(FontStyle(font.get()), Gdiplus::FontStyleBold);
  EXPECT_EQ(FontUnit(font.get()), Gdiplus::UnitPixel);
  EXPECT_TRUE(GetFontFamilyName(nullptr).empty());
}

TEST(EditContextMenu, FourCommandsByCharacterCodeAndASeparator) {
  EnsureKit();
  const UiMenu& menu = EditContextMenu();
  ASSERT_EQ(menu.ItemCount(), 5);
  struct Expected {
    const char* text;
    int kind;
    UINT_PTR id;
  };
  // The ids are the letters of the usual Ctrl shortcuts and not the access keys in the texts: cut
  // shows T but has 88, X; paste shows P but has 86, V. Copy is 67, C, and select all 65, A.
  const Expected expected[] = {{"剪切(&T)", kMenuItemCommand, 88},
                               {"复制(&C)", kMenuItemCommand, 67},
                               {"粘贴(&P)", kMenuItemCommand, 86},
                               {"", kMenuItemSeparator, 0},
                               {"全部选择(&A)", kMenuItemCommand, 65}};
  // Menu items count from 1 and the array from 0: i = 3 compares item 3 with expected[2], paste.
  for (int i = 1; i <= 5; ++i) {
    const MenuItem* item = menu.Item(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(menu.ItemText(i), expected[i - 1].text) << i;
    EXPECT_EQ(item->kind, expected[i - 1].kind) << i;
    if (item->kind == kMenuItemCommand) {
      EXPECT_EQ(item->id, expected[i - 1].id) << i;
      EXPECT_EQ(item->commandMode, kMenuCommandMessage) << i;
    }
    EXPECT_EQ(item->state, kMenuItemNormal) << i;
    EXPECT_EQ(item->textColour, 0xD2000000u) << i;  // black at 210
  }
  EXPECT_EQ(menu.Item(1)->text, L"剪切(&T)");
}

TEST(UiMenu, ItemListOperationsCheckTheirIndex) {
  UiMenu menu;
  EXPECT_FALSE(menu.IsValidIndex(0));
  EXPECT_FALSE(menu.IsValidIndex(1));
  menu.AddItem("一", {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage, 11);
  menu.AddItem("二", {1, 2, 3}, kMenuItemDisabled, kMenuItemCommand, kMenuCommandMessage, 12,
               0xFF112233u, 4, 0x80000000u, 0);
  menu.AddItem("三", {}, kMenuItemChecked, kMenuItemCommand, kMenuCommandMessage, 13, std::nullopt,
               0, 0, 0xFF00FF00u);
  EXPECT_TRUE(menu.IsValidIndex(1));
  EXPECT_TRUE(menu.IsValidIndex(3));
  EXPECT_FALSE(menu.IsValidIndex(4));
  EXPECT_FALSE(menu.IsValidIndex(-1));

  EXPECT_EQ(menu.ItemState(2), kMenuItemDisabled);
  // With a second argument ItemState sets the state and returns it; the next call, without one,
  // shows that it was stored.
  EXPECT_EQ(menu.ItemState(2, kMenuItemHidden), kMenuItemHidden);
  EXPECT_EQ(menu.ItemState(2), kMenuItemHidden);
  // Past the last of three items, reading and setting both give 0, not the value passed in.
  EXPECT_EQ(menu.ItemState(9), 0);
  EXPECT_EQ(menu.ItemState(9, 4), 0);

  EXPECT_EQ(menu.ItemText(1), "一");
  EXPECT_EQ(menu.ItemText(1, "全部"), "全部");
  EXPECT_EQ(menu.ItemTextBytes(1), L"全部");
  EXPECT_EQ(menu.ItemText(0), "");
  EXPECT_EQ(menu.ItemText(4, "x"), "");
  EXPECT_EQ(menu.ItemImage(2), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(menu.ItemImage(5).empty());
  EXPECT_EQ(menu.Item(2)->textColour, 0xFF112233u);
  EXPECT_EQ(menu.Item(2)->effect, 4);

  // A stripe colour fills in only the highlights not set.
  menu.SetStripeColour(0xFF0000FFu);
  // Item 1 was added without a highlight and takes the stripe colour; item 3 was added with
  // 0xFF00FF00 and keeps it.
  EXPECT_EQ(menu.Item(1)->highlightColour, 0xFF0000FFu);
  EXPECT_EQ(menu.Item(3)->highlightColour, 0xFF00FF00u);
  EXPECT_EQ(menu.StripeColour(), 0xFF0000FFu);

  EXPECT_FALSE(menu.RemoveItem(0));
  EXPECT_FALSE(menu.RemoveItem(4));
  // Removal closes the gap: former item 2, with id 12, becomes item 1, and indexes held from
  // before no longer fit.
  EXPECT_TRUE(menu.RemoveItem(1));
  ASSERT_EQ(menu.ItemCount(), 2);
  EXPECT_EQ(menu.ItemText(1), "二");
  EXPECT_EQ(menu.Item(1)->id, 12u);
  menu.Clear();
  EXPECT_EQ(menu.ItemCount(), 0);
  EXPECT_FALSE(menu.IsValidIndex(1));
}

TEST(TextConversion, SystemCodePageBothWays) {
  // The narrow literals are compiled as code page 936 bytes, so they match the conversions only
  // while the system code page is 936 too.
  ASSERT_EQ(GetACP(), 936u);
  EXPECT_EQ(WideFromAnsi("宋体"), L"宋体");
  EXPECT_EQ(AnsiFromWide(L"岚羽帆网游加速器"), "岚羽帆网游加速器");
  EXPECT_EQ(WideFromAnsi(""), L"");
  EXPECT_EQ(AnsiFromWide(L""), "");
  // Three characters for three bytes: the terminating null is not counted into the string.
  EXPECT_EQ(WideFromAnsi("abc").size(), 3u);
}

}  // namespace
}  // namespace uikit
