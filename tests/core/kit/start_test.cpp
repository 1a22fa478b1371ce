// Kit start-up and its shared resources under Wine. This program carries icon 129 like the setup
// program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/embedded.h"
#include "tests/support/kit_host.h"
#include "tests/support/pixels.h"
#include "tests/support/test_pictures.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/text_convert.h"

namespace uikit {
namespace {

using Gdiplus::GpBitmap;
using Gdiplus::GpFont;
using testsupport::EnsureKit;

// The call's status is not looked at: on failure the result stays 0, which matches no size
// expected here.
float FontSize(GpFont* font) {
  float size = 0;
  gdip::GdipGetFontSize(font, &size);
  return size;
}
// Starts at -1 because 0 is a real style (regular), so a failed call cannot pass for a regular
// font.
int FontStyle(GpFont* font) {
  INT style = -1;
  gdip::GdipGetFontStyle(font, &style);
  return style;
}
// Starts at a unit other than the expected UnitPixel, so a failed call shows as a mismatch.
Gdiplus::Unit FontUnit(GpFont* font) {
  Gdiplus::Unit unit = Gdiplus::UnitWorld;
  gdip::GdipGetFontUnit(font, &unit);
  return unit;
}
// Gives the name GDI+ itself reports for a family, so a mapped name compares equal to the face it
// maps to. An unknown family gives an empty string. The buffer has the 32 characters (LF_FACESIZE)
// that GdipGetFamilyName may fill.
std::wstring FamilyNameOf(const std::wstring& name) {
  Gdiplus::GpFontFamily* family = nullptr;
  if (gdip::GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family) != Gdiplus::Ok) return {};
  FontFamilyPtr owner(family);
  WCHAR buffer[32] = {};
  gdip::GdipGetFamilyName(family, buffer, LANG_NEUTRAL);
  return buffer;
}

TEST(StartKit, RecordsTheMajorVersion) {
  EnsureKit();
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(OsMajorVersion(), static_cast<int>(info.dwMajorVersion));
  EXPECT_GE(OsMajorVersion(), 5);
}

TEST(StartKit, DefaultFontIsSongTiTwelvePixelsRegular) {
  EnsureKit();
  // Borrowed from the kit: it is not put in a FontPtr, unlike the fonts CreateFontByName returns.
  GpFont* font = DefaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(FontSize(font), 12.0f);
  EXPECT_EQ(FontStyle(font), 0);
  EXPECT_EQ(FontUnit(font), Gdiplus::UnitPixel);
  // The test prefix maps "宋体" to an installed face, so the first candidate wins.
  const std::wstring songTi = FamilyNameOf(L"宋体");
  // Without this, two failed lookups would compare equal as empty strings.
  ASSERT_FALSE(songTi.empty());
  EXPECT_EQ(GetFontFamilyName(font), songTi);
  EXPECT_EQ(GetFontFamilyNameAnsi(font), AnsiFromWide(songTi));
}

TEST(StartKit, DefaultCursorIconAndCaptionGlyphs) {
  EnsureKit();
  // With a null instance LoadCursorW returns a shared system handle, so the handles themselves can
  // be compared.
  EXPECT_EQ(DefaultCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  EXPECT_NE(DefaultIcon(), nullptr);  // icon 129 of this program
  // The built-in strip is stored without its PNG signature: it decodes only with add-signature.
  const auto strip = embedded::CaptionGlyphStrip();
  // Has to stop the test when it fails, since the next line reads eight bytes of the strip.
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
  // GetClassInfoExW needs cbSize filled in before the call.
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"Re_ZuraduZU", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(wc.style, 8u);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);
  EXPECT_EQ(wc.hInstance, GetModuleHandleW(nullptr));
  EXPECT_EQ(wc.hIcon, DefaultIcon());
  EXPECT_EQ(wc.hCursor, DefaultCursor());
  // A class may hold a system colour index plus one in place of a brush handle, so 16 means index
  // 15 and there is no brush to release.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(wc.hbrBackground), 16);
  EXPECT_EQ(wc.lpszMenuName, nullptr);
  // The procedure only passes messages on: a window of the class answers like DefWindowProcW.
  HWND hwnd = CreateWindowExW(0, L"Re_ZuraduZU", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hwnd, nullptr);
  // The point lies inside the 10 x 10 window at the screen's origin. Both calls get the same
  // arguments, so a procedure that answered by itself would differ.
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(5, 5)),
            DefWindowProcW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(5, 5)));
  // DefWindowProcW stores the title while the window is created, so reading it back shows that the
  // creation messages were passed on too.
  wchar_t text[16] = {};
  GetWindowTextW(hwnd, text, 16);
  EXPECT_STREQ(text, L"probe");
  DestroyWindow(hwnd);
}

TEST(RegisterHostClass, GivenValuesReplaceTheDefaults) {
  EnsureKit();
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32516));        // IDI_INFORMATION
  HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514));  // IDC_WAIT
  HostClassOptions options;
  options.className = L"Kitcore_Probe_Class";
  // Differs from the default style of 8, so the check below also tells replacing from combining:
  // CS_HREDRAW is 2, and the two combined would give 10.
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
  // The size of the structure up to lfMessageFont: ten 4-byte integers and five 60-byte LOGFONTA,
  // 40 + 300. The later iPaddedBorderWidth field is not counted. The same size goes into the
  // call's second argument.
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
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &check, 0);
  // Read back from the system, so a setting that was not taken is told apart from a wrong answer
  // of SystemFontFace.
  const bool applied = std::strcmp(check.lfCaptionFont.lfFaceName, "Tahoma") == 0;
  const std::string face = SystemFontFace(kCaptionFont);
  const std::string menuFace = SystemFontFace(kMenuFont);
  // Restored before anything is asserted: a failed ASSERT returns from the test and would leave
  // Tahoma set for the tests after it.
  SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 340, &saved, 0);
  ASSERT_TRUE(applied) << "the system did not take the Tahoma caption font";
  EXPECT_EQ(face, "宋体");
  // The menu face is unchanged, as the Tahoma rule looks only at the face that was asked for.
  EXPECT_EQ(menuFace, saved.lfMenuFont.lfFaceName);
}

// Wine's menu, caption and message faces are all the same, and every face makes a font there (it
// substitutes): the metrics are given distinct faces for the session and the font check is the
// test's own.
TEST(SystemFontFace, WhichFaceIsReadAndWhenSongTiStandsIn) {
  EnsureKit();
  NONCLIENTMETRICSA saved{};
  saved.cbSize = 340;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &saved, 0));
  NONCLIENTMETRICSA faces = saved;
  std::strcpy(faces.lfMenuFont.lfFaceName, "Menu Face");
  std::strcpy(faces.lfCaptionFont.lfFaceName, "Caption Face");
  std::strcpy(faces.lfMessageFont.lfFaceName, "Message Face");
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 340, &faces, 0));
  std::vector<std::string> checked;
  // Accepts every face and records it, so the lists show what was checked and in which order.
  auto all = [&](const std::string& face) {
    checked.push_back(face);
    return true;
  };
  // Builds a check that accepts a single face. The returned lambda keeps its own copy of that name
  // but shares the one record, which therefore has to be copied and cleared between stages.
  auto noneBut = [&](const std::string& only) {
    return [&checked, only](const std::string& face) {
      checked.push_back(face);
      return face == only;
    };
  };
  const std::string menu = SystemFontFace(kMenuFont, all);
  const std::string caption = SystemFontFace(kCaptionFont, all);
  const std::string message = SystemFontFace(kMessageFont, all);
  const std::vector<std::string> checkedFaces = checked;
  checked.clear();
  // "Caption Face" is refused while "Menu Face" would be accepted, so a search through the other
  // metrics would return "Menu Face" instead of "宋体".
  const std::string unusable = SystemFontFace(kCaptionFont, noneBut("Menu Face"));
  const std::vector<std::string> checkedUnusable = checked;
  std::strcpy(faces.lfCaptionFont.lfFaceName, "Tahoma");
  SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 340, &faces, 0);
  checked.clear();
  const std::string tahoma = SystemFontFace(kCaptionFont, all);
  const std::vector<std::string> checkedTahoma = checked;
  // The results are already in locals, so the system's own metrics are back before the first
  // comparison.
  SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 340, &saved, 0);

  EXPECT_EQ(menu, "Menu Face");
  EXPECT_EQ(caption, "Caption Face");
  EXPECT_EQ(message, "Message Face");
  EXPECT_EQ(checkedFaces, (std::vector<std::string>{"Menu Face", "Caption Face", "Message Face"}));
  // A face that makes no font gives "宋体", which is not checked again.
  EXPECT_EQ(unusable, "宋体");
  EXPECT_EQ(checkedUnusable, std::vector<std::string>{"Caption Face"});
  // "Tahoma" is replaced before the check.
  EXPECT_EQ(tahoma, "宋体");
  EXPECT_EQ(checkedTahoma, std::vector<std::string>{"宋体"});
}

TEST(CreateFontByName, KnownFamilyAtTheRequestedSizeAndStyle) {
  EnsureKit();
  // The caller owns the new font, and FontPtr releases it.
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
  // Makes sure GDI+ really does not know the name. If it substituted a face, the fallback would
  // not be reached.
  ASSERT_TRUE(FamilyNameOf(L"Zz No Such Face 7").empty());
  FontPtr font(CreateFontByName(L"Zz No Such Face 7", 17.0f, Gdiplus::FontStyleBold));
  ASSERT_NE(font, nullptr);
  // Only the family comes from the default font. Size 17 and bold are those of the request, not
  // the default's 12 and regular.
  EXPECT_EQ(GetFontFamilyName(font.get()), GetFontFamilyName(DefaultFont()));
  EXPECT_FLOAT_EQ(FontSize(font.get()), 17.0f);
  EXPECT_EQ(FontStyle(font.get()), Gdiplus::FontStyleBold);
  EXPECT_EQ(FontUnit(font.get()), Gdiplus::UnitPixel);
  // A null font gives an empty name rather than a failure.
  EXPECT_TRUE(GetFontFamilyName(nullptr).empty());
}

}  // namespace
}  // namespace uikit
