// The setup as its user meets it: ZorventSetup.exe as it ships, started from here, driven with
// real input (xdotool) on the harness's display and checked on the screen, on disk and in the
// registry. Each state it passes through is kept as a picture in the build tree.
//
// Wine without a window manager: a window that is active when it is shown becomes "managed" and
// never gets the X keyboard focus (keys go nowhere) and hiding it waits 2 s. The test therefore
// sets Managed=N for ZorventSetup.exe (testsupport::UseUnmanagedWineWindows) before it starts the
// program; the program is unchanged. It also makes the setup window topmost from here, so that no
// other test's topmost window covers the pixels read back.
#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "resources/embedded.h"
#include "tests/setup/setup_test_support.h"
#include "tests/support/kit_host.h"
#include "tests/support/linux_program.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"
#include "tests/support/unmanaged_windows.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

#ifndef ZV_ARTIFACT_DIR
#error "ZV_ARTIFACT_DIR names the folder the screenshots are kept in"
#endif

namespace setup {
namespace {

using testsupport::Picture;

constexpr char kHostClass[] = "Re_ZuraduZU";
constexpr char kSetupTitle[] = "岚羽帆网游加速器 - 安装程序";
constexpr char kProductTitle[] = "岚羽帆网游加速器";
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorvent";
constexpr int kWidth = 732, kHeight = 502;
constexpr DWORD kWaitMs = 10000;

// Window coordinates of what the tests look at and click.
constexpr POINT kCloseButton{676 + 19, 10 + 9};
constexpr POINT kInstallButton{300 + 62, 425 + 17};
constexpr POINT kFinishButton{300 + 62, 400 + 17};
constexpr POINT kBrowseButton{514 + 38, 380 + 17};
constexpr POINT kEmptySpace{60, 470};
constexpr RECT kFolderTextArea{150, 387, 510, 411};
constexpr RECT kCaptionArea{640, 8, 715, 34};  // the artwork ends at x 715
constexpr int kProgressRow = 425;              // the middle of the bar (415, 20 high)

std::string Artifact(const char* name) {
  return std::string(ZV_ARTIFACT_DIR) + "/" + name;
}

void Keep(const Picture& shot, const char* name) {
  EXPECT_TRUE(testsupport::SavePng(shot, testsupport::WindowsPath(Artifact(name)))) << name;
}

Picture Decode(std::span<const std::uint8_t> bytes) {
  uikit::GdipBitmapPtr bitmap = uikit::LoadImageFromMemory(bytes);
  return bitmap ? testsupport::Capture(bitmap.get()) : Picture{};
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 4) {
  using testsupport::Blue, testsupport::Green, testsupport::Red;
  return std::abs(Red(a) - Red(b)) <= tolerance && std::abs(Green(a) - Green(b)) <= tolerance &&
         std::abs(Blue(a) - Blue(b)) <= tolerance;
}

// Share (0..1) of the picture's opaque pixels that the shot shows at (x, y), leaving out what
// lies in `skip` (window coordinates).
double Shown(const Picture& shot, const Picture& picture, int x, int y, RECT skip = {}) {
  int opaque = 0, same = 0;
  for (int py = 0; py < picture.height; ++py) {
    for (int px = 0; px < picture.width; ++px) {
      if (testsupport::Alpha(picture.at(px, py)) != 255) continue;
      const POINT at{x + px, y + py};
      if (PtInRect(&skip, at)) continue;
      ++opaque;
      if (Near(shot.at(at.x, at.y), picture.at(px, py))) ++same;
    }
  }
  return opaque ? static_cast<double>(same) / opaque : 0;
}

// Width of the ink of `text` as the folder box draws it: the kit's default font, the edit box's
// string format (NoFontFallback | MeasureTrailingSpaces | NoClip, tab stops from 1.0 every 8.0)
// and its display form, in which each space is a tab.
int ReferenceTextWidth(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '\t');
  testsupport::Surface surface(600, 40);
  // As element surfaces draw: anti-aliased, text grid-fitted.
  gdip::GdipSetSmoothingMode(surface.graphics.get(), Gdiplus::SmoothingModeAntiAlias);
  gdip::GdipSetTextRenderingHint(surface.graphics.get(),
                                 Gdiplus::TextRenderingHintAntiAliasGridFit);
  Gdiplus::GpStringFormat* format = nullptr;
  gdip::GdipCreateStringFormat(0x400 | 0x800 | 0x4000, 0, &format);
  const float stops[] = {8.0f};
  gdip::GdipSetStringFormatTabStops(format, 1.0f, 1, stops);
  Gdiplus::GpSolidFill* brush = nullptr;
  gdip::GdipCreateSolidFill(0xFF000000, &brush);
  const std::wstring wide = uikit::WideFromAnsi(text);
  const Gdiplus::RectF layout(0, 0, 600, 40);
  gdip::GdipDrawString(surface.graphics.get(), wide.c_str(), -1, uikit::DefaultFont(), &layout,
                       format, reinterpret_cast<Gdiplus::GpBrush*>(brush));
  gdip::GdipDeleteBrush(reinterpret_cast<Gdiplus::GpBrush*>(brush));
  gdip::GdipDeleteStringFormat(format);
  int left = surface.width, right = -1;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      if (testsupport::Alpha(surface.Pixel(x, y)) < 100) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return right - left + 1;
}

bool Teal(std::uint32_t argb) {
  return testsupport::Red(argb) < 110 && testsupport::Green(argb) > 160 &&
         testsupport::Blue(argb) > 150;
}

int TealLength(const Picture& shot) {
  int n = 0;
  for (int x = 140; x < 590; ++x) n += Teal(shot.at(x, kProgressRow)) ? 1 : 0;
  return n;
}

bool WaitUntil(const std::function<bool()>& done, DWORD ms = kWaitMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start >= ms) return done();
    Sleep(20);
  }
  return true;
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

std::string TextOf(HWND hwnd) {
  char text[256] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

// A kit message box: its window, caption and where its buttons are.
struct Box {
  HWND hwnd = nullptr;
  RECT rect{};
  std::string caption;
  // Button n, counted from the right (1 = the rightmost), in screen coordinates.
  POINT Button(int n) const {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    return {rect.left + w - 75 * n - 8 + 35, rect.top + h - 35 + 12};
  }
  POINT CloseButton() const { return {rect.right - 12 - 20, rect.top + 7 + 9}; }
};

// Waits for a kit box of `processId` (any of its kit windows but `except`) to be shown and to
// have settled on the screen.
std::optional<Box> WaitForBox(DWORD processId, HWND except, DWORD ms = kWaitMs) {
  Box box;
  const bool found = WaitUntil(
      [&] {
        for (HWND hwnd : test::ShownWindowsOf(processId)) {
          if (hwnd != except && ClassOf(hwnd) == kHostClass) {
            box.hwnd = hwnd;
            return true;
          }
        }
        return false;
      },
      ms);
  if (!found) return std::nullopt;
  // Settled: the show effect over, the same pixels twice in a row.
  Picture previous;
  int same = 0;
  WaitUntil([&] {
    GetWindowRect(box.hwnd, &box.rect);
    Picture now = testsupport::CaptureScreen(box.rect);
    same = (now.argb == previous.argb) ? same + 1 : 0;
    previous = std::move(now);
    return same >= 2;
  });
  // Ready for input: the program makes the box topmost once its show effect, which holds input,
  // is over and it has asked for the foreground; the box is then the foreground window.
  const bool ready = WaitUntil([&] {
    return (GetWindowLongW(box.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
           GetForegroundWindow() == box.hwnd;
  });
  EXPECT_TRUE(ready) << "the box is shown but not topmost and in the foreground";
  box.caption = TextOf(box.hwnd);
  return box;
}

// The folder dialog shows its title as a text inside it.
BOOL CALLBACK FindFolderDialogTitle(HWND child, LPARAM lParam) {
  if (TextOf(child) == "请选择安装路径：") *reinterpret_cast<bool*>(lParam) = true;
  return TRUE;
}

// The text of a tree view item in another (32-bit) process: TVM_GETITEMW with its record in
// that process's memory.
std::wstring TreeItemText(HANDLE process, HWND tree, HTREEITEM item) {
  struct Record {
    TVITEMW item;
    wchar_t text[MAX_PATH];
  };
  auto* remote = static_cast<Record*>(
      VirtualAllocEx(process, nullptr, sizeof(Record), MEM_COMMIT, PAGE_READWRITE));
  if (!remote) return {};
  Record local{};
  local.item.mask = TVIF_TEXT | TVIF_HANDLE;
  local.item.hItem = item;
  local.item.pszText = remote->text;
  local.item.cchTextMax = MAX_PATH;
  std::wstring text;
  if (WriteProcessMemory(process, remote, &local, sizeof local, nullptr) &&
      SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote)) &&
      ReadProcessMemory(process, remote, &local, sizeof local, nullptr)) {
    local.text[MAX_PATH - 1] = L'\0';
    text = local.text;
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return text;
}

BOOL CALLBACK FindTreeView(HWND child, LPARAM lParam) {
  if (ClassOf(child) == "SysTreeView32") *reinterpret_cast<HWND*>(lParam) = child;
  return TRUE;
}

POINT CentreOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool BoxGone(const Box& box) {
  return !IsWindow(box.hwnd) || !IsWindowVisible(box.hwnd);
}

// Moves the X pointer and waits until Windows sees it there. (xdotool's --sync would wait for
// ever when the pointer is there already.)
void MovePointer(POINT screen) {
  ASSERT_TRUE(testsupport::Xdotool("mousemove " + std::to_string(screen.x) + " " +
                                   std::to_string(screen.y)));
  ASSERT_TRUE(WaitUntil([&] {
    POINT now{};
    GetCursorPos(&now);
    return now.x == screen.x && now.y == screen.y;
  }));
}

void ClickAt(POINT screen) {
  MovePointer(screen);
  ASSERT_TRUE(testsupport::Xdotool("click 1"));
}

// Keys pressed in `window`: its X window takes the keyboard focus with them (see
// testsupport::XKeyboardFocusOn).
void PressKeys(HWND window, const char* keys) {
  ASSERT_TRUE(testsupport::KeysTo(window, keys));
}

// What an installation leaves behind, removed before and after each test.
class Installed {
 public:
  Installed()
      : folder_(test::EnvironmentText("ProgramFiles") + "\\Zorvent\\"),
        startMenu_(test::ShellFolder(CSIDL_COMMON_PROGRAMS) + "岚羽帆网游加速器\\"),
        desktopLink_(test::ShellFolder(CSIDL_DESKTOPDIRECTORY) + "岚羽帆网游加速器.lnk") {
    Remove();
  }
  ~Installed() { Remove(); }
  void Remove() {
    test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kUninstallKey);
    test::RemoveTree(folder_);
    test::RemoveTree(startMenu_);
    DeleteFileA(desktopLink_.c_str());
  }
  void ExpectNothing() const {
    EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(test::FolderExists(folder_)) << folder_;
    EXPECT_FALSE(test::FolderExists(startMenu_)) << startMenu_;
    EXPECT_FALSE(test::FileExists(desktopLink_)) << desktopLink_;
  }
  void ExpectComplete() const;
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_, startMenu_, desktopLink_;
};

void Installed::ExpectComplete() const {
  EXPECT_EQ(test::ReadFileBytes(folder_ + "Zorvent.exe"),
            test::ReadFileBytes(test::ProgramFolder() + "Zorvent.exe"));
  EXPECT_TRUE(test::FileExists(folder_ + "data\\settings.ini"));
  EXPECT_TRUE(test::FileExists(folder_ + "data\\servers.txt"));
  const struct {
    const char* name;
    std::string data;
  } values[] = {
      {"DisplayIcon", folder_ + "Zorvent.exe"},
      {"DisplayName", "岚羽帆网游加速器"},
      {"DisplayVersion", "1.0.17.1026"},
      {"Publisher", "墨川晓渡信息技术有限公司"},
      {"InstallLocation", folder_},
      {"UninstallString", "\"" + folder_ + "uninstall.exe\""},
  };
  for (const auto& value : values) {
    const auto stored = test::QueryValue(HKEY_LOCAL_MACHINE, kUninstallKey, value.name);
    ASSERT_TRUE(stored) << value.name;
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ)) << value.name;
    EXPECT_EQ(std::string(stored->data.begin(), stored->data.end()), value.data + '\0')
        << value.name;
  }
  for (const auto& [link, target] : {
           std::pair{startMenu_ + "岚羽帆网游加速器.lnk", folder_ + "Zorvent.exe"},
           std::pair{startMenu_ + "卸载岚羽帆网游加速器.lnk", folder_ + "uninstall.exe"},
           std::pair{desktopLink_, folder_ + "Zorvent.exe"},
       }) {
    const auto info = test::ReadShellLink(link);
    ASSERT_TRUE(info) << link;
    EXPECT_EQ(info->target, target) << link;
  }
}

// A product running beside the setup, started hidden (the check finds hidden windows too).
class Product {
 public:
  explicit Product(const char* program = "Zorvent.exe")
      : process_(test::QuotedProgramPath(program), SW_HIDE),
        window_(test::WaitForWindow(kHostClass, kProductTitle)) {}
  HWND window() const { return window_; }
  test::ChildProcess& process() { return process_; }

 private:
  test::ChildProcess process_;
  HWND window_;
};

// One run of a setup program.
class SetupRun {
 public:
  explicit SetupRun(const char* program = "ZorventSetup.exe")
      : process_(test::QuotedProgramPath(program)) {}

  // The window found, at its size, topmost, and its show effect over.
  ::testing::AssertionResult WaitShown() {
    if (!process_.Started()) return ::testing::AssertionFailure() << "not started";
    hwnd_ = test::WaitForWindow(kHostClass, kSetupTitle, 20000);
    if (!hwnd_) return ::testing::AssertionFailure() << "no setup window";
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd_, &owner);
    if (owner != process_.Id()) return ::testing::AssertionFailure() << "another copy's window";
    if (!WaitUntil([&] { return IsWindowVisible(hwnd_); })) {
      return ::testing::AssertionFailure() << "not shown";
    }
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!Settle()) return ::testing::AssertionFailure() << "did not settle";
    // The show effect holds input and its last frames look like the ready window, which may stay
    // on the screen for a while under load: the install button's hover look is the proof that the
    // window takes input, so that a click right after this is not lost.
    const Picture normal = Decode(uikit::embedded::InstallNormal());
    const Picture hover = Decode(uikit::embedded::InstallHover());
    Hover(kInstallButton);
    if (!WaitForLook([&](const Picture& s) { return Shown(s, hover, 300, 425) > 0.97; })) {
      return ::testing::AssertionFailure() << "takes no input";
    }
    Hover(kEmptySpace);
    if (!WaitForLook([&](const Picture& s) { return Shown(s, normal, 300, 425) > 0.97; }) ||
        !Settle()) {
      return ::testing::AssertionFailure() << "not back to the ready look";
    }
    return ::testing::AssertionSuccess();
  }

  // Waits until the window's pixels are the same in three captures in a row.
  bool Settle() {
    Picture previous;
    int same = 0;
    return WaitUntil([&] {
      Picture now = Shot();
      same = (now.width == kWidth && now.height == kHeight && now.argb == previous.argb) ? same + 1
                                                                                         : 0;
      previous = std::move(now);
      return same >= 2;
    });
  }

  HWND hwnd() const { return hwnd_; }
  RECT Rect() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r;
  }
  POINT Screen(POINT at) const {
    const RECT r = Rect();
    return {r.left + at.x, r.top + at.y};
  }
  Picture Shot() const { return testsupport::CaptureScreen(Rect()); }
  void Click(POINT at) { ClickAt(Screen(at)); }
  void Hover(POINT at) { MovePointer(Screen(at)); }
  // Waits until the shot shows what `look` asks for; answers the last shot in `last`.
  bool WaitForLook(const std::function<bool(const Picture&)>& look, Picture* last = nullptr,
                   DWORD ms = kWaitMs) {
    Picture shot;
    const bool seen = WaitUntil(
        [&] {
          shot = Shot();
          return shot.width == kWidth && look(shot);
        },
        ms);
    if (!seen) {
      // What the window showed instead, for the failure's message.
      static int unseen = 0;
      const std::string name = "setup_unseen_look_" + std::to_string(++unseen) + ".png";
      Keep(shot, name.c_str());
      ADD_FAILURE() << "not seen, last shot in " << name << " (" << shot.width << "x" << shot.height
                    << ", window " << IsWindow(hwnd_) << IsWindowVisible(hwnd_) << ", foreground "
                    << (GetForegroundWindow() == hwnd_) << ")";
    }
    if (last) *last = std::move(shot);
    return seen;
  }
  std::optional<Box> WaitForBox(DWORD ms = kWaitMs) {
    return setup::WaitForBox(process_.Id(), hwnd_, ms);
  }
  test::ChildProcess& process() { return process_; }

 private:
  test::ChildProcess process_;
  HWND hwnd_ = nullptr;
};

class SetupWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::EnsureKit();
    testsupport::UseUnmanagedWineWindows("ZorventSetup.exe");
    testsupport::UseUnmanagedWineWindows("ZorventSetupDamaged.exe");
  }
  void SetUp() override {
    installNormal_ = Decode(uikit::embedded::InstallNormal());
    installHover_ = Decode(uikit::embedded::InstallHover());
    finishNormal_ = Decode(uikit::embedded::FinishNormal());
    finishHover_ = Decode(uikit::embedded::FinishHover());
    browseNormal_ = Decode(uikit::embedded::BrowseNormal());
    browseHover_ = Decode(uikit::embedded::BrowseHover());
    field_ = Decode(uikit::embedded::FolderField());
    ASSERT_EQ(installNormal_.width, 125);
    // The hover pictures are visibly lighter: a check for one cannot pass on the other.
    ASSERT_LT(Shown(installHover_, installNormal_, 0, 0), 0.5);
    ASSERT_LT(Shown(browseHover_, browseNormal_, 0, 0), 0.5);
    ASSERT_LT(Shown(finishHover_, finishNormal_, 0, 0), 0.5);
  }
  void TearDown() override { MovePointer({1279, 799}); }

  bool Ready(const Picture& shot) const {
    return Shown(shot, installNormal_, 300, 425) > 0.97 &&
           Shown(shot, browseNormal_, 514, 380) > 0.97;
  }
  bool Installing(const Picture& shot) const {
    return Shown(shot, installNormal_, 300, 425) < 0.5 &&
           Shown(shot, browseNormal_, 514, 380) < 0.5;
  }
  // The finish button at y 400, in its normal look or (the pointer was last over the install
  // button, which kept its hover state while hidden) its hover look.
  bool Finished(const Picture& shot) const {
    return Shown(shot, finishNormal_, 300, 400) > 0.97 ||
           Shown(shot, finishHover_, 300, 400) > 0.97;
  }

  // From the click on the install button to the finished look, checking the progress on the way.
  void WatchInstallation(SetupRun& run, const char* installingShot, const char* finishedShot);

  Installed installed_;
  Picture installNormal_, installHover_, finishNormal_, finishHover_, browseNormal_, browseHover_,
      field_;
};

void SetupWindowTest::WatchInstallation(SetupRun& run, const char* installingShot,
                                        const char* finishedShot) {
  Picture shot;
  ASSERT_TRUE(run.WaitForLook([&](const Picture& s) { return Installing(s); }, &shot));
  // The bar grows while the files are written, and ends full.
  std::vector<int> lengths;
  bool kept = false;
  const bool finished = run.WaitForLook(
      [&](const Picture& s) {
        if (Finished(s)) return true;
        const int length = TealLength(s);
        if (length > 0 && (lengths.empty() || length != lengths.back())) lengths.push_back(length);
        if (!kept && length > 0 && installingShot) {
          Keep(s, installingShot);
          kept = true;
        }
        return false;
      },
      &shot, 20000);
  ASSERT_TRUE(finished);
  ASSERT_GE(lengths.size(), 2u) << "the bar did not grow";
  for (size_t i = 1; i < lengths.size(); ++i) EXPECT_GT(lengths[i], lengths[i - 1]) << i;
  EXPECT_GT(lengths.back(), 420);  // 100 %: the whole bar (450 wide, rounded ends)
  // Over the finish button and away: its hover look, then its normal look.
  run.Hover(kFinishButton);
  ASSERT_TRUE(run.WaitForLook(
      [&](const Picture& s) { return Shown(s, finishHover_, 300, 400) > 0.97; }, &shot));
  if (finishedShot) Keep(shot, "setup_finished_hover.png");
  run.Hover(kEmptySpace);
  ASSERT_TRUE(run.WaitForLook(
      [&](const Picture& s) { return Shown(s, finishNormal_, 300, 400) > 0.97; }, &shot));
  ASSERT_TRUE(run.Settle());
  shot = run.Shot();
  EXPECT_GT(Shown(shot, finishNormal_, 300, 400), 0.97);
  EXPECT_EQ(TealLength(shot), 0);  // the bar is hidden again
  if (finishedShot) Keep(shot, finishedShot);
}

TEST_F(SetupWindowTest, ReadyLookHoverAndSecondCopy) {
  SetupRun run;
  ASSERT_TRUE(run.WaitShown());
  const RECT r = run.Rect();
  EXPECT_EQ(r.right - r.left, kWidth);
  EXPECT_EQ(r.bottom - r.top, kHeight);
  EXPECT_EQ(TextOf(run.hwnd()), kSetupTitle);
  // Centred on the work area.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(r.left, work.left + (work.right - work.left - kWidth) / 2);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - kHeight) / 2);
  EXPECT_EQ(GetWindowLongW(run.hwnd(), GWL_STYLE) & 0x804B0, 0);

  const Picture ready = run.Shot();
  Keep(ready, "setup_ready.png");
  EXPECT_GT(Shown(ready, installNormal_, 300, 425), 0.97);
  EXPECT_GT(Shown(ready, browseNormal_, 514, 380), 0.97);
  EXPECT_GT(Shown(ready, field_, 140, 380, kFolderTextArea), 0.97);
  EXPECT_EQ(TealLength(ready), 0);

  // The caption buttons moved from where the host puts them (close at x 681, minimize at 653):
  // their glyphs are centred on x 676 + 39 / 2 and 648 + 28 / 2.
  const Picture artwork = Decode(uikit::embedded::SetupArtwork());
  double sum[2] = {}, count[2] = {};
  for (int y = kCaptionArea.top; y < kCaptionArea.bottom; ++y) {
    for (int x = kCaptionArea.left; x < kCaptionArea.right; ++x) {
      const int ink = testsupport::Luminance(ready.at(x, y)) -
                      testsupport::Luminance(artwork.at(x - 15, y - 9));
      if (std::abs(ink) < 40) continue;
      const int which = x >= 676 ? 0 : 1;
      sum[which] += x;
      count[which] += 1;
    }
  }
  ASSERT_GT(count[0], 10);
  ASSERT_GT(count[1], 3);
  EXPECT_NEAR(sum[0] / count[0], 676 + 39 / 2.0, 2.0);
  EXPECT_NEAR(sum[1] / count[1], 648 + 28 / 2.0, 2.0);

  // The folder text: the default install folder, dark on the field, as wide as GDI+ sets it with
  // the kit's font and the edit box's string format. (Wine's GDI+ draws the display form's tabs
  // without advancing to the tab stops, so its spaces take no room; Windows advances. The reference
  // is drawn the same way, so the check holds on both.)
  const std::string folder = installed_.folder();
  const testsupport::InkExtent ink = testsupport::DarkExtent(ready, kFolderTextArea, 170);
  ASSERT_FALSE(ink.Empty());
  EXPECT_LT(ink.left, 160);
  EXPECT_NEAR(ink.Width(), ReferenceTextWidth(folder), 2) << folder;
  // Hover: the lighter pictures while the pointer is over a button, and back.
  run.Hover(kInstallButton);
  Picture shot;
  EXPECT_TRUE(run.WaitForLook(
      [&](const Picture& s) { return Shown(s, installHover_, 300, 425) > 0.97; }, &shot));
  Keep(shot, "setup_hover_install.png");
  run.Hover(kBrowseButton);
  EXPECT_TRUE(run.WaitForLook(
      [&](const Picture& s) {
        return Shown(s, browseHover_, 514, 380) > 0.97 && Shown(s, installNormal_, 300, 425) > 0.97;
      },
      &shot));
  Keep(shot, "setup_hover_browse.png");
  run.Hover(kEmptySpace);
  EXPECT_TRUE(run.WaitForLook([&](const Picture& s) { return Ready(s); }));

  // A second copy tells that the setup runs and ends with code 0; the first one stays as it was.
  {
    test::ChildProcess second(test::QuotedProgramPath("ZorventSetup.exe"));
    ASSERT_TRUE(second.Started());
    const std::optional<Box> notice = WaitForBox(second.Id(), nullptr);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->caption, "提示：");
    Keep(testsupport::CaptureScreen(notice->rect), "setup_already_running.png");
    ClickAt(notice->Button(1));  // 确认
    EXPECT_EQ(second.Wait(kWaitMs), std::optional<DWORD>(0));
  }
  EXPECT_TRUE(run.process().Running());
  EXPECT_TRUE(IsWindowVisible(run.hwnd()));
  installed_.ExpectNothing();
}

TEST_F(SetupWindowTest, TheExitQuestion) {
  SetupRun run;
  ASSERT_TRUE(run.WaitShown());
  // Each way of not confirming keeps the setup open and ready.
  const struct {
    const char* what;
    bool byKeys;  // Alt+F4 asks, otherwise the close button
    std::function<void(const Box&)> answer;
  } keeps[] = {
      {"Escape", true, [](const Box& box) { PressKeys(box.hwnd, "Escape"); }},
      {"取消", false, [](const Box& box) { ClickAt(box.Button(1)); }},
      {"the box's close button", false, [](const Box& box) { ClickAt(box.CloseButton()); }},
  };
  for (const auto& keep : keeps) {
    if (keep.byKeys) {
      run.Hover(kEmptySpace);
      PressKeys(run.hwnd(), "alt+F4");
    } else {
      run.Click(kCloseButton);
    }
    const std::optional<Box> box = run.WaitForBox();
    ASSERT_TRUE(box) << keep.what;
    EXPECT_EQ(box->caption, "提示：") << keep.what;
    EXPECT_EQ(GetWindow(box->hwnd, GW_OWNER), run.hwnd()) << keep.what;
    // Centred on the setup window.
    const RECT r = run.Rect();
    EXPECT_NEAR((box->rect.left + box->rect.right) / 2, (r.left + r.right) / 2, 1) << keep.what;
    if (keep.byKeys) Keep(run.Shot(), "setup_exit_question.png");
    keep.answer(*box);
    ASSERT_TRUE(WaitUntil([&] { return BoxGone(*box); })) << keep.what;
    EXPECT_TRUE(run.process().Running()) << keep.what;
    EXPECT_TRUE(IsWindowVisible(run.hwnd())) << keep.what;
  }
  EXPECT_TRUE(run.WaitForLook([&](const Picture& s) { return Ready(s); }));
  // 确认 closes it.
  run.Click(kCloseButton);
  const std::optional<Box> box = run.WaitForBox();
  ASSERT_TRUE(box);
  ClickAt(box->Button(2));
  EXPECT_EQ(run.process().Wait(kWaitMs), std::optional<DWORD>(0));
  installed_.ExpectNothing();
}

// The folder dialog, driven with the keyboard in its tree and its own buttons.
class FolderDialog {
 public:
  // Clicks the browse button and waits for the dialog.
  explicit FolderDialog(SetupRun& run) : run_(run) {
    run.Click(kBrowseButton);
    WaitUntil([&] {
      for (HWND hwnd : test::ShownWindowsOf(run.process().Id())) {
        if (hwnd != run.hwnd() && GetWindow(hwnd, GW_OWNER) == run.hwnd()) dialog_ = hwnd;
      }
      return dialog_ != nullptr;
    });
    if (dialog_) EnumChildWindows(dialog_, FindTreeView, reinterpret_cast<LPARAM>(&tree_));
  }
  HWND hwnd() const { return dialog_; }
  bool Titled() const {
    bool titled = false;
    EnumChildWindows(dialog_, FindFolderDialogTitle, reinterpret_cast<LPARAM>(&titled));
    return titled;
  }
  // Moves the selection down with the arrow key until the item named `name` is selected.
  bool Select(const std::wstring& name) {
    for (int i = 0; i < 12; ++i) {
      const auto selected =
          reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0));
      if (TreeItemText(run_.process().Handle(), tree_, selected) == name) return true;
      PressKeys(dialog_, "Down");
      WaitUntil(
          [&] {
            return reinterpret_cast<HTREEITEM>(
                       SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)) != selected;
          },
          2000);
    }
    return false;
  }
  // Clicks 确定 (IDOK) or 取消 (IDCANCEL) and waits for the dialog to go.
  bool Press(int id) {
    HWND button = GetDlgItem(dialog_, id);
    if (!button) return false;
    ClickAt(CentreOf(button));
    return WaitUntil([&] { return !IsWindow(dialog_) || !IsWindowVisible(dialog_); });
  }

 private:
  SetupRun& run_;
  HWND dialog_ = nullptr;
  HWND tree_ = nullptr;
};

TEST_F(SetupWindowTest, TheFolderDialogAndTheChosenFolder) {
  SetupRun run;
  ASSERT_TRUE(run.WaitShown());
  const Picture before = run.Shot();
  // The folder text shows `folder` when its ink is as wide as GDI+ sets that text.
  auto shows = [&](const Picture& shot, const std::string& folder) {
    return std::abs(testsupport::DarkExtent(shot, kFolderTextArea, 170).Width() -
                    ReferenceTextWidth(folder)) <= 2;
  };
  ASSERT_TRUE(shows(before, installed_.folder()));

  // Owned by the setup, with its title; cancelling keeps the folder.
  {
    FolderDialog dialog(run);
    ASSERT_NE(dialog.hwnd(), nullptr);
    EXPECT_TRUE(dialog.Titled());
    Keep(run.Shot(), "setup_folder_dialog.png");
    ASSERT_TRUE(dialog.Press(IDCANCEL));
  }
  // The setup repaints where the dialog was when it gets to it: a few equal shots in a row are no
  // proof that it has (not under load), the shot as before is.
  EXPECT_TRUE(run.WaitForLook([&](const Picture& s) { return s.argb == before.argb; }));

  // Wine's desktop shows the Unix root as "/": a drive root, Z:\, gives Z:\Zorvent\.
  const std::string root = "Z:\\Zorvent\\";
  {
    FolderDialog dialog(run);
    ASSERT_NE(dialog.hwnd(), nullptr);
    ASSERT_TRUE(dialog.Select(L"/"));
    ASSERT_TRUE(dialog.Press(IDOK));
  }
  EXPECT_TRUE(run.WaitForLook([&](const Picture& s) { return shows(s, root); }));
  ASSERT_GT(std::abs(ReferenceTextWidth(root) - ReferenceTextWidth(installed_.folder())), 20);

  // A virtual folder has no path: the folder stays.
  {
    FolderDialog dialog(run);
    ASSERT_NE(dialog.hwnd(), nullptr);
    ASSERT_TRUE(dialog.Select(L"回收站"));
    ASSERT_TRUE(dialog.Press(IDOK));
  }
  ASSERT_TRUE(run.Settle());
  EXPECT_TRUE(shows(run.Shot(), root));

  // A folder without a closing backslash gets one before "Zorvent\", and the installation goes
  // there.
  const std::string documents = test::ShellFolder(CSIDL_PERSONAL) + "Zorvent\\";
  test::RemoveTree(documents);
  {
    FolderDialog dialog(run);
    ASSERT_NE(dialog.hwnd(), nullptr);
    ASSERT_TRUE(dialog.Select(L"文档"));
    ASSERT_TRUE(dialog.Press(IDOK));
  }
  EXPECT_TRUE(run.WaitForLook([&](const Picture& s) { return shows(s, documents); }));
  ASSERT_GT(std::abs(ReferenceTextWidth(root) - ReferenceTextWidth(documents)), 20);
  run.Click(kInstallButton);
  ASSERT_NO_FATAL_FAILURE(WatchInstallation(run, nullptr, nullptr));
  EXPECT_TRUE(test::FileExists(documents + "Zorvent.exe")) << documents;
  const auto location = test::QueryValue(HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation");
  ASSERT_TRUE(location);
  EXPECT_EQ(std::string(location->data.begin(), location->data.end()), documents + '\0');
  EXPECT_FALSE(test::FolderExists(installed_.folder()));
  run.Click(kCloseButton);
  EXPECT_EQ(run.process().Wait(kWaitMs), std::optional<DWORD>(0));
  test::RemoveTree(documents);
}

TEST_F(SetupWindowTest, InstallsWithOneClickAndStartsTheProduct) {
  SetupRun run;
  ASSERT_TRUE(run.WaitShown());
  const Picture ready = run.Shot();
  run.Click(kInstallButton);
  Picture installing;
  ASSERT_TRUE(run.WaitForLook([&](const Picture& s) { return Installing(s); }, &installing));
  // While installing: the close button is disabled (drawn otherwise) and neither it nor Alt+F4
  // closes the window or asks anything. The worker's first pause (1 s) leaves the time for both.
  run.Click(kCloseButton);
  PressKeys(run.hwnd(), "alt+F4");
  int changed = 0;
  for (int y = kCaptionArea.top; y < kCaptionArea.bottom; ++y)
    for (int x = 676; x < 715; ++x) changed += Near(ready.at(x, y), installing.at(x, y)) ? 0 : 1;
  EXPECT_GT(changed, 10) << "the close button looks as before";
  ASSERT_NO_FATAL_FAILURE(WatchInstallation(run, "setup_installing.png", "setup_finished.png"));
  EXPECT_FALSE(run.WaitForBox(300)) << "a box came up";
  EXPECT_TRUE(run.process().Running());
  installed_.ExpectComplete();

  // A click on the finish button: the installed product starts and the setup closes without a
  // question.
  run.Click(kFinishButton);
  EXPECT_EQ(run.process().Wait(kWaitMs), std::optional<DWORD>(0));
  HWND product = test::WaitForWindow(kHostClass, kProductTitle);
  ASSERT_NE(product, nullptr);
  DWORD productId = 0;
  GetWindowThreadProcessId(product, &productId);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, productId);
  ASSERT_NE(process, nullptr);
  char path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  EXPECT_TRUE(QueryFullProcessImageNameA(process, 0, path, &size));
  EXPECT_EQ(lstrcmpiA(path, (installed_.folder() + "Zorvent.exe").c_str()), 0) << path;
  SendMessageW(product, WM_DESTROY, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process, kWaitMs), static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(process);
}

TEST_F(SetupWindowTest, ProductRunningCancelEscapeAndRetryAfterClosingIt) {
  Product product;
  ASSERT_NE(product.window(), nullptr);
  SetupRun run;
  ASSERT_TRUE(run.WaitShown());
  // 取消 and Escape leave the setup ready and the product running.
  for (const char* answer : {"取消", "Escape"}) {
    run.Click(kInstallButton);
    const std::optional<Box> box = run.WaitForBox();
    ASSERT_TRUE(box) << answer;
    EXPECT_EQ(box->caption, "提示：");
    EXPECT_EQ(GetWindow(box->hwnd, GW_OWNER), run.hwnd());
    if (std::string(answer) == "取消") {
      Keep(run.Shot(), "setup_product_running.png");
      ClickAt(box->Button(1));
    } else {
      PressKeys(box->hwnd, "Escape");
    }
    ASSERT_TRUE(WaitUntil([&] { return BoxGone(*box); })) << answer;
    EXPECT_TRUE(run.WaitForLook([&](const Picture& s) { return Ready(s); })) << answer;
    EXPECT_TRUE(product.process().Running()) << answer;
  }
  // 重试 once the product has been closed meanwhile: the installation starts.
  run.Click(kInstallButton);
  const std::optional<Box> box = run.WaitForBox();
  ASSERT_TRUE(box);
  SendMessageW(product.window(), WM_DESTROY, 0, 0);
  ASSERT_EQ(product.process().Wait(kWaitMs), std::optional<DWORD>(0));
  ClickAt(box->Button(2));  // 重试
  ASSERT_NO_FATAL_FAILURE(WatchInstallation(run, nullptr, nullptr));
  installed_.ExpectComplete();
  // Finished: the close button closes at once.
  run.Click(kCloseButton);
  EXPECT_EQ(run.process().Wait(kWaitMs), std::optional<DWORD>(0));
}

TEST_F(SetupWindowTest, ProductRunningRetryAndForceCloseEndIt) {
  for (const int button : {2, 3}) {  // 重试 (still running), 强制关闭
    installed_.Remove();
    Product product;
    ASSERT_NE(product.window(), nullptr);
    SetupRun run;
    ASSERT_TRUE(run.WaitShown());
    run.Click(kInstallButton);
    const std::optional<Box> box = run.WaitForBox();
    ASSERT_TRUE(box) << button;
    ClickAt(box->Button(button));
    // Closed without a second question.
    EXPECT_EQ(product.process().Wait(kWaitMs), std::optional<DWORD>(0)) << button;
    ASSERT_NO_FATAL_FAILURE(WatchInstallation(run, nullptr, nullptr)) << button;
    installed_.ExpectComplete();
    run.Click(kCloseButton);
    EXPECT_EQ(run.process().Wait(kWaitMs), std::optional<DWORD>(0)) << button;
  }
}

TEST_F(SetupWindowTest, AProductThatWillNotCloseStopsTheInstallation) {
  Product product("stubborn_product.exe");
  ASSERT_NE(product.window(), nullptr);
  SetupRun run;
  ASSERT_TRUE(run.WaitShown());
  run.Click(kInstallButton);
  const std::optional<Box> box = run.WaitForBox();
  ASSERT_TRUE(box);
  const DWORD start = GetTickCount();
  ClickAt(box->Button(3));  // 强制关闭
  ASSERT_TRUE(WaitUntil([&] { return BoxGone(*box); }));
  // A click on the close button waits in the queue until the attempts end after a few seconds;
  // then the exit question comes: nothing was started.
  run.Click(kCloseButton);
  const std::optional<Box> question = run.WaitForBox();
  ASSERT_TRUE(question);
  const DWORD took = GetTickCount() - start;
  EXPECT_GE(took, 2900u);
  EXPECT_LT(took, 8000u);
  // The product counts the WM_DESTROY messages it got: one attempt about every 100 ms.
  const LONG_PTR attempts = GetWindowLongPtrW(product.window(), GWLP_USERDATA);
  EXPECT_GE(attempts, 10);
  EXPECT_LE(attempts, 40);
  EXPECT_TRUE(product.process().Running());
  ClickAt(question->Button(1));  // 取消
  ASSERT_TRUE(WaitUntil([&] { return BoxGone(*question); }));
  ASSERT_TRUE(run.Settle());
  EXPECT_TRUE(Ready(run.Shot()));
  installed_.ExpectNothing();
  SendMessageW(product.window(), WM_APP, 0, 0);  // it ends on this one
  EXPECT_EQ(product.process().Wait(kWaitMs), std::optional<DWORD>(attempts));
  run.Click(kCloseButton);
  const std::optional<Box> again = run.WaitForBox();
  ASSERT_TRUE(again);
  ClickAt(again->Button(2));  // 确认
  EXPECT_EQ(run.process().Wait(kWaitMs), std::optional<DWORD>(0));
}

TEST_F(SetupWindowTest, ADamagedPackageShowsCodeTwoWritesNothingAndCloses) {
  SetupRun run("ZorventSetupDamaged.exe");
  ASSERT_TRUE(run.WaitShown());
  run.Click(kInstallButton);
  const std::optional<Box> box = run.WaitForBox(15000);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, "安装失败 - 错误代码:2");
  EXPECT_EQ(GetWindow(box->hwnd, GW_OWNER), run.hwnd());
  // Centred on the work area.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(box->rect.left + box->rect.right, work.left + work.right, 1);
  Keep(run.Shot(), "setup_failure_box.png");
  installed_.ExpectNothing();
  ClickAt(box->Button(1));  // 确认
  EXPECT_EQ(run.process().Wait(kWaitMs), std::optional<DWORD>(0));
  installed_.ExpectNothing();
}

TEST_F(SetupWindowTest, AFileThatCannotBeWrittenShowsCodeThreeAndRegistersNothing) {
  ASSERT_TRUE(CreateDirectoryA(installed_.folder().c_str(), nullptr));
  const std::string held = installed_.folder() + "Zorvent.exe";
  HANDLE file = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetupRun run;
  ASSERT_TRUE(run.WaitShown());
  run.Click(kInstallButton);
  const std::optional<Box> box = run.WaitForBox(15000);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, "安装失败 - 错误代码:3");
  Keep(run.Shot(), "setup_write_failure_box.png");
  ClickAt(box->Button(1));
  EXPECT_EQ(run.process().Wait(kWaitMs), std::optional<DWORD>(0));
  CloseHandle(file);
  EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

}  // namespace
}  // namespace setup
