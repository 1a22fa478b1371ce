// The text controls on the harness's display: one shown, layered host window for the whole
// program (hiding or destroying a shown window costs about 2 s under Wine), topmost so that other
// tests' windows cannot cover it. The setup's read-only folder box is captured from the X server
// with ImageMagick's import, once the host's frame has reached the screen, and kept in the build
// tree as a test artefact; the caret's blink is seen on the screen; a scroll bar is dragged with
// the real X pointer (xdotool), which otherwise stays off the window.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"
#include "tests/text/test_timers.h"
#include "tests/text/unix_tools.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/text/ui_edit.h"

namespace uikit {
namespace {

using testsupport::Picture;
using texttest::ArtefactDir;
using texttest::RunShell;
using texttest::WindowsPath;
using texttest::Xdotool;

constexpr POINT kWindowAt{100, 100};
constexpr SIZE kWindowSize{560, 160};
const std::string kFolder = "C:\\Program Files (x86)\\Zorvent\\";
constexpr std::uint32_t kBackground = 0xFFE8F0F8;

// The window's area of the X screen, saved as PNG at the Unix path and read back.
Picture ImportWindow(const std::string& unixPath) {
  const std::string geometry = std::to_string(kWindowSize.cx) + "x" +
                               std::to_string(kWindowSize.cy) + "+" + std::to_string(kWindowAt.x) +
                               "+" + std::to_string(kWindowAt.y);
  const std::wstring path = WindowsPath(unixPath);
  DeleteFileW(path.c_str());
  Picture picture;
  if (!RunShell("/usr/bin/import -window root -crop " + geometry + " +repage " + unixPath))
    return picture;
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gdip::GdipCreateBitmapFromFile(path.c_str(), &bitmap) != Gdiplus::Ok) return picture;
  GdipBitmapPtr owned(bitmap);
  return testsupport::Capture(bitmap);
}

bool PointerAt(int x, int y) {
  POINT p{};
  GetCursorPos(&p);
  return p.x == x && p.y == y;
}

// What the X server shows of the window once the host's frame has reached the screen over
// `element`; taken again while another program's window, mapped in between, covers it there.
Picture CaptureWindow(const UiWindow& window, const UiElement& element,
                      const std::string& unixPath) {
  const RECT area{element.Left(), element.Top(), element.Left() + element.Width(),
                  element.Top() + element.Height()};
  const DWORD start = GetTickCount();
  for (;;) {
    const testsupport::ScreenCapture seen = testsupport::CapturePresented(window, {area});
    Picture imported = ImportWindow(unixPath);
    if (seen.seen && testsupport::ShowsBackBuffer(imported, window, area)) return imported;
    if (static_cast<int>(GetTickCount() - start) >= testsupport::kScreenWaitMs) {
      ADD_FAILURE() << "the host's frame did not reach the screen";
      return imported;
    }
  }
}

int Luma(std::uint32_t argb) {
  return (299 * testsupport::Red(argb) + 587 * testsupport::Green(argb) +
          114 * testsupport::Blue(argb)) /
         1000;
}

// Pixels of the rows [y0, y1) and columns [x0, x1) at least `darker` below the skin's luma.
int DarkerThan(const Picture& p, int luma, int darker, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Luma(p.at(x, y)) < luma - darker) ++n;
  return n;
}

class TextDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AttachOptions options;  // the setup window's settings
    options.skinColour = testsupport::kSetupSkinColour;
    options.windowAlpha = 255;
    options.cornerMode = 1;
    options.edgeBlend = false;
    options.captionFlags = 0;
    host_ = new testsupport::KitHost(options, kWindowSize, kWindowAt);
    // A light, flat background in place of the setup's artwork.
    host_->window.OnPaintBackground(
        [](HWND, Gdiplus::GpGraphics* g, int, int) { gdip::GdipGraphicsClear(g, kBackground); });
    host_->window.SetSkin(std::nullopt, std::nullopt, 0, true);
    SetWindowPos(host_->hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The pointer's look and the hover of the scroll bars: not where an earlier program left it.
    ASSERT_TRUE(Xdotool("mousemove 1279 799"));
    host_->window.Show(0);
    testsupport::PumpFor(100);
  }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
  }
  HWND hwnd() const { return host_->hwnd; }
  // The skin's luma where nothing is drawn.
  int SkinLuma(const Picture& p) const { return Luma(p.at(kWindowSize.cx / 2, 140)); }

  static testsupport::KitHost* host_;
};
testsupport::KitHost* TextDisplay::host_ = nullptr;

TEST_F(TextDisplay, ReadOnlyFolderBoxOnScreen) {
  texttest::TestTimers timers;
  EditOptions o;  // the setup's folder box
  o.style = kEditReadOnly;
  o.textColour = ArgbFromRgb(0x000000, 153);
  o.backColour = 0;
  o.borderColour = 0;
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(hwnd(), 20, 40, 360, 24, o));
  edit.Text(kFolder);
  EXPECT_EQ(edit.Text(), kFolder);
  const Picture shot = CaptureWindow(host_->window, edit, ArtefactDir() + "/edit_folder.png");
  ASSERT_EQ(shot.width, kWindowSize.cx);
  const int skin = SkinLuma(shot);
  // The text sits in the row of the box (its text rect starts 4 below the box's top) and runs
  // from the text origin to well past the middle of "Program Files".
  const int rowTop = 40 + 4, rowBottom = 40 + 4 + Truncate(edit.TextRect().height);
  EXPECT_GT(DarkerThan(shot, skin, 40, 22, rowTop, 60, rowBottom), 30);
  EXPECT_GT(DarkerThan(shot, skin, 40, 120, rowTop, 170, rowBottom), 30);
  // Nothing above or below the row, nothing to the right of the text.
  EXPECT_EQ(DarkerThan(shot, skin, 40, 20, 36, 380, rowTop - 1), 0);
  EXPECT_EQ(DarkerThan(shot, skin, 40, 20, rowBottom + 1, 380, 70), 0);
  EXPECT_EQ(DarkerThan(shot, skin, 40, 250, 36, 380, 70), 0);

  // Focused, the caret blinks on the screen: shown at once before the first character, hidden at
  // the first tick, shown at the second.
  host_->window.SetFocusElement(&edit, false);
  const int cx = 20 + Truncate(edit.CaretRect().x);
  const int cy = 40 + Truncate(edit.CaretRect().y) + Truncate(edit.CaretRect().height) / 2;
  const Picture shown = CaptureWindow(host_->window, edit, ArtefactDir() + "/edit_caret_shown.png");
  ASSERT_TRUE(timers.Fire(&edit));
  const Picture hidden =
      CaptureWindow(host_->window, edit, ArtefactDir() + "/edit_caret_hidden.png");
  ASSERT_EQ(shown.width, kWindowSize.cx);
  ASSERT_EQ(hidden.width, kWindowSize.cx);
  EXPECT_LT(Luma(shown.at(cx, cy)), skin - 60);
  EXPECT_EQ(hidden.at(cx, cy), shot.at(cx, cy));
}

TEST_F(TextDisplay, MultiLineBoxWithBothBarsAndASelection) {
  texttest::TestTimers timers;
  std::string text;
  const std::string chinese = "\xB0\xB2\xD7\xB0\xCE\xC4\xBC\xFE";  // 安装文件
  for (int i = 1; i <= 30; ++i)
    text += (i > 1 ? "\r\n" : "") + std::to_string(i) + " " + chinese + " Zorvent\\data\\file" +
            std::to_string(i) + ".dat  " + chinese + chinese;
  EditOptions o;
  o.multiLine = true;
  o.text = text;
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(hwnd(), 400, 10, 150, 140, o));
  edit.Select({2, 3}, {4, 6});
  const Picture shot = CaptureWindow(host_->window, edit, ArtefactDir() + "/edit_multiline.png");
  ASSERT_EQ(shot.width, kWindowSize.cx);
  // Selection blue inside the box's text area.
  int blue = 0;
  for (int y = 10; y < 150; ++y)
    for (int x = 400; x < 540; ++x) {
      const std::uint32_t c = shot.at(x, y);
      if (testsupport::Blue(c) > 200 && testsupport::Red(c) < 120) ++blue;
    }
  EXPECT_GT(blue, 200);
  edit.Destroy();
}

TEST_F(TextDisplay, ThumbDraggedWithTheXPointerPastTheEnd) {
  texttest::TestTimers timers;  // the press starts the repeat timer: its ticks are ours
  UiScrollBar bar;
  ScrollBarOptions o;
  o.orientation = kOrientationVertical;
  ASSERT_TRUE(bar.CreateScrollBar(hwnd(), 380, 20, 10, 100, o));
  std::vector<int> reports;
  bar.SetCallback([&](UiElement*, int position) { reports.push_back(position); });
  testsupport::PumpFor(20);
  // The thumb starts 10 below the bar's top; grab it 5 further down.
  const int x = kWindowAt.x + 385, y = kWindowAt.y + 20 + 15;
  ASSERT_TRUE(Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return PointerAt(x, y); }, 3000));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return host_->window.Hot() == &bar; }, 3000));
  ASSERT_TRUE(Xdotool("mousedown 1"));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return bar.PressedPart() == kPartThumb; }, 3000));
  ASSERT_TRUE(Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y + 30)));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !reports.empty(); }, 3000));
  ASSERT_TRUE(Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y + 300)));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return reports.back() == 100; }, 3000));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return bar.PressedPart() == kPartNone; }, 3000));
  EXPECT_GT(reports.front(), 0);
  EXPECT_LT(reports.front(), 100);
  EXPECT_EQ(bar.Position(), 100);
  Xdotool("mousemove 1279 799");
  testsupport::PumpUntil([&] { return PointerAt(1279, 799); }, 3000);
}

}  // namespace
}  // namespace uikit
