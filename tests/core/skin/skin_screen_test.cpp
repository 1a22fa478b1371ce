// A skinned, framed, layered window with its shadow on the harness's display, captured from the X
// server over a coloured root window (ImageMagick: `display -window root` paints the root,
// `import -window root` captures it). The capture is kept in the build tree as
// skin_screen.png.
//
// Wine hands back no process handle that can be waited on for a Linux program (WaitForSingleObject
// fails with ERROR_INVALID_HANDLE), so the test waits for what each program does instead: the
// root's colour on the screen, the capture's file decoding whole.
//
// Wine without a compositing manager shows a layered window's fully transparent pixels as holes
// (the root shows through) but does not blend translucent ones with what lies beneath: they show
// their premultiplied colour as over black. Windows blends them. The checks below hold on both.
#include <string>

#include "../../core/host_window/host_test_support.h"
#include "tests/support/linux_program.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"

#ifndef ZV_ARTIFACT_DIR
#error "ZV_ARTIFACT_DIR names the folder the capture is kept in"
#endif

namespace hosttest {
namespace {

using testsupport::RunLinuxProgram;
using testsupport::ScreenPixel;

using testsupport::Blue;
using testsupport::Green;
using testsupport::Red;

// Right of and below where the other tests' windows go (they share the display), and topmost.
constexpr POINT kAt = {1008, 468};
constexpr SIZE kSize = {270, 300};
constexpr std::uint32_t kRootArgb = 0xFF00A000;
constexpr std::uint32_t kSkinRgb = 0xA05020;  // RGB: a blue

std::string Artifact(const char* name) {
  return std::string(ZV_ARTIFACT_DIR) + "/" + name;
}
// The same file as Windows programs name it (Wine maps Z: to the Unix root).
std::wstring WindowsPath(const std::string& unixPath) {
  std::wstring w = L"Z:";
  for (char c : unixPath) w += static_cast<wchar_t>(c == '/' ? '\\' : c);
  return w;
}

bool WritePng(const std::string& unixPath, std::uint32_t argb) {
  const std::vector<std::uint8_t> png = testsupport::SolidPng(8, 8, argb);
  HANDLE file = CreateFileW(WindowsPath(unixPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr) &&
                  written == png.size() && !png.empty();
  CloseHandle(file);
  return ok;
}

bool PaintRoot(std::uint32_t argb, const char* name) {
  const std::string file = Artifact(name);
  return WritePng(file, argb) && RunLinuxProgram("Z:\\usr\\bin\\display -window root " + file);
}

TEST(SkinOnScreen, FramedLayeredWindowWithShadowOverAColouredRoot) {
  ASSERT_TRUE(PaintRoot(kRootArgb, "root-green.png"));
  // The root is green before the window comes.
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(1279, 799) == RGB(0, 0xA0, 0); }, 20000))
      << std::hex << ScreenPixel(1279, 799);

  uikit::AttachOptions options;  // the default caption: icon, title, close
  options.windowAlpha = 255;
  options.cornerMode = 7;
  options.imagePlacement = 2;
  options.skinColour = kSkinRgb;
  KitHost host(options, kSize, kAt, WS_POPUP);
  ASSERT_TRUE(host.attached);
  SetWindowPos(host.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // A picture that fades into the skin colour at its edges.
  host.window.SetSkin(testsupport::MakePng(150, 110,
                                           [](int x, int y) {
                                             return 0xFF000000u | (0xF0 - x / 2) << 16 |
                                                    (0x80 + y / 2) << 8 | 0x40;
                                           }),
                      kSkinRgb, -1, false);
  host.window.Show(1);
  const int cx = kSize.cx / 2, cy = kSize.cy / 2;
  const std::uint32_t centre = host.BackPixel(cx, cy);
  const COLORREF centreRgb = RGB(Red(centre), Green(centre), Blue(centre));
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(kAt.x + cx, kAt.y + cy) == centreRgb; },
                        testsupport::kScreenWaitMs))
      << std::hex << ScreenPixel(kAt.x + cx, kAt.y + cy) << " " << centre;

  const std::string shot = Artifact("skin_screen.png");
  DeleteFileW(WindowsPath(shot).c_str());
  ASSERT_TRUE(RunLinuxProgram("Z:\\usr\\bin\\import -window root " + shot));
  // The capture is there once it decodes whole.
  Gdiplus::GpBitmap* raw = nullptr;
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (raw) gdip::GdipDisposeImage(raw);
        raw = nullptr;
        UINT width = 0;
        return gdip::GdipCreateBitmapFromFile(WindowsPath(shot).c_str(), &raw) == Gdiplus::Ok &&
               gdip::GdipGetImageWidth(raw, &width) == Gdiplus::Ok && width == 1280 &&
               testsupport::Pixel(raw, 1279, 799) != 0;
      },
      20000))
      << shot;
  uikit::GdipBitmapPtr capture(raw);
  auto at = [&](int x, int y) { return testsupport::Pixel(capture.get(), kAt.x + x, kAt.y + y); };

  // Outside the window and in its transparent margin: the root.
  EXPECT_EQ(testsupport::Pixel(capture.get(), 1279, 790) & 0xFFFFFF, 0x00A000u);
  EXPECT_EQ(at(1, cy) & 0xFFFFFF, 0x00A000u);
  EXPECT_EQ(at(kSize.cx - 2, cy) & 0xFFFFFF, 0x00A000u);
  EXPECT_EQ(at(cx, kSize.cy - 1) & 0xFFFFFF, 0x00A000u);
  // The rounded corner of the outer ring lets the root through.
  EXPECT_EQ(at(2, 2) & 0xFFFFFF, 0x00A000u);
  EXPECT_EQ(at(3, 3) & 0xFFFFFF, 0x00A000u);
  // The shadow rings darken what is beneath them, the innermost most.
  for (int x : {2, 3, 4, 5}) {
    EXPECT_LT(Green(at(x, cy)), 0xA0) << x;
    EXPECT_EQ(Red(at(x, cy)), 0) << x;
  }
  EXPECT_LE(Green(at(5, cy)), Green(at(2, cy)));
  // Inside: exactly the back buffer, frame lines and picture included.
  for (POINT p : {POINT{cx, cy}, POINT{6, cy}, POINT{7, cy}, POINT{40, 60}, POINT{cx, 20},
                  POINT{cx - 70, cy + 50}}) {
    const std::uint32_t back = host.BackPixel(p.x, p.y);
    EXPECT_EQ(at(p.x, p.y) & 0xFFFFFF, back & 0xFFFFFF)
        << p.x << "," << p.y << std::hex << " back " << back;
  }
  printf("capture kept at %s\n", shot.c_str());
  EXPECT_TRUE(PaintRoot(0xFF000000, "root-black.png"));
  EXPECT_TRUE(PumpUntil([] { return ScreenPixel(1279, 799) == 0; }, 20000));
}

}  // namespace
}  // namespace hosttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new hosttest::KitEnvironment);
  return RUN_ALL_TESTS();
}
