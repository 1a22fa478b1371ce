// The edit box driven for real on the harness's display: xdotool types, presses keys, clicks,
// drags and turns the wheel over one shown host window (one for the whole program: hiding or
// destroying a shown window costs about 2 s under Wine), and xclip is the other program on the X
// display that the clipboard is shared with. Every step waits for what it causes: xdotool's end,
// the box's text, the clipboard's contents. The program runs alone: a window of another program
// taking the activation would close the context menu, or take the keys.
//
// Under Wine GDI+ gives a tab no advance, and the box draws spaces as tabs: texts whose positions
// matter here hold no spaces.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/unmanaged_windows.h"
#include "tests/text/edit_test_support.h"
#include "tests/text/test_timers.h"
#include "tests/text/unix_tools.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"
#include "uikit/text/clipboard_text.h"
#include "uikit/text/edit_context_menu.h"
#include "uikit/text/ui_edit.h"
#include "uikit/text/ui_menu_item.h"

namespace uikit {
namespace {

using texttest::ArtefactDir;
using texttest::kInside;
using texttest::PlainEdit;
using texttest::RunShell;
using texttest::WindowsPath;
using texttest::Xdotool;

constexpr POINT kWindowAt{120, 120};
constexpr SIZE kWindowSize{520, 300};
constexpr int kWaitMs = 10000;

const std::string kZhongWen = "\xD6\xD0\xCE\xC4";  // 中文
const std::string kTest = "\xB2\xE2\xCA\xD4";      // 测试
const std::string kInstall = "\xB0\xB2\xD7\xB0";   // 安装
const std::string kZhong = "\xD6\xD0";             // 中

bool Until(const std::function<bool()>& done) {
  return testsupport::PumpUntil(done, kWaitMs);
}

std::string Utf8FromAnsi(const std::string& ansi) {
  const std::wstring wide = WideFromAnsi(ansi);
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

bool WriteFileBytes(const std::string& unixPath, const std::string& bytes) {
  FILE* file = _wfopen(WindowsPath(unixPath).c_str(), L"wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::string ReadFileBytes(const std::string& unixPath) {
  FILE* file = _wfopen(WindowsPath(unixPath).c_str(), L"rb");
  if (!file) return {};
  std::string bytes;
  char buffer[512];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

// The X clipboard as another program sees it, in UTF-8.
std::string XClipboard() {
  const std::string path = ArtefactDir() + "/xclip-out.txt";
  DeleteFileW(WindowsPath(path).c_str());
  if (!RunShell("/usr/bin/xclip -o -selection clipboard >" + path)) return {};
  return ReadFileBytes(path);
}

// Another program takes the X clipboard with a UTF-8 text (xclip keeps it until someone else
// takes the clipboard, then ends).
bool SetXClipboard(const std::string& utf8) {
  const std::string path = ArtefactDir() + "/xclip-in.txt";
  return WriteFileBytes(path, utf8) && RunShell("/usr/bin/xclip -i -selection clipboard " + path);
}

// Wine takes another X program's clipboard text in, in its own process, once X tells it of the
// new owner: it opens the Windows clipboard once (it gives up when this test holds it open) and
// gives the owner a short time to name its formats (xclip on a loaded machine can miss it).
// Either way it does not try again, and the Windows clipboard keeps what it had. So this
// waits on the clipboard's sequence number, which opens nothing, and reads only after it moved;
// when it never moved, the text provably did not come in, and xclip takes the clipboard once more
// (a new owner Wine is told of).
constexpr int kImportWaitMs = 5000;
bool XClipboardImported(const std::string& utf8) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD before = GetClipboardSequenceNumber();
    if (!SetXClipboard(utf8)) return false;
    if (testsupport::PumpUntil([&] { return GetClipboardSequenceNumber() != before; },
                               kImportWaitMs))
      return true;
  }
  return false;
}

bool PointerAt(POINT p) {
  POINT now{};
  GetCursorPos(&now);
  return now.x == p.x && now.y == p.y;
}

class EditRealInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AttachOptions options;
    options.skinColour = testsupport::kSetupSkinColour;
    options.windowAlpha = 255;
    options.captionFlags = 0;
    host_ = new testsupport::KitHost(options, kWindowSize, kWindowAt);
    host_->window.OnPaintBackground(
        [](HWND, Gdiplus::GpGraphics* g, int, int) { gdip::GdipGraphicsClear(g, 0xFFE8F0F8); });
    host_->window.SetSkin(std::nullopt, std::nullopt, 0, true);
    host_->window.Show(0);
    testsupport::PumpUntil([] { return IsWindowVisible(host_->hwnd) != FALSE; }, kWaitMs);
  }
  static void TearDownTestSuite() {
    Xdotool("mousemove 1279 799");
    delete host_;
    host_ = nullptr;
  }
  void TearDown() override { Xdotool("keyup ctrl shift mouseup 1"); }

  static HWND hwnd() { return host_->hwnd; }
  // A host point on the screen.
  static POINT Screen(POINT p) { return {p.x + kWindowAt.x, p.y + kWindowAt.y}; }
  static std::string At(POINT p) {
    const POINT s = Screen(p);
    return std::to_string(s.x) + " " + std::to_string(s.y);
  }
  // The X pointer to a host point; once the host has seen it there.
  static bool MoveTo(POINT p) {
    return Xdotool("mousemove " + At(p)) && Until([&] { return PointerAt(Screen(p)); });
  }
  // A real click into the box, which takes the focus (the keys then go to the host window).
  static bool FocusByClick(UiEdit& edit, POINT p) {
    return MoveTo(p) && Xdotool("click 1") && Until([&] {
             return host_->window.Focused() == &edit && GetFocus() == hwnd() &&
                    !host_->window.Pressing();
           });
  }
  // One showing of the context menu for a real right click at `at`, choosing the item `choose`
  // ("": Escape); the items' disabled looks, none when no menu came and went.
  static std::vector<bool> VisitContextMenu(POINT at, const std::wstring& choose);
  // A rectangle of the host's back buffer, row by row.
  static std::vector<std::uint32_t> BackRows(int x0, int y0, int x1, int y1) {
    std::vector<std::uint32_t> pixels;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels.push_back(host_->BackPixel(x, y));
    return pixels;
  }
  static bool TextIs(UiEdit& edit, const std::string& text) {
    return Until([&] { return edit.Text() == text; });
  }

  texttest::TestTimers timers;  // the caret's blink stays still; clicks are timed by the system
  static testsupport::KitHost* host_;
};
testsupport::KitHost* EditRealInput::host_ = nullptr;

TEST_F(EditRealInput, TypingAndEditingKeys) {
  UiEdit single, multi, integer, decimal;
  ASSERT_TRUE(single.CreateEdit(hwnd(), 20, 20, 240, 24, PlainEdit("")));
  ASSERT_TRUE(multi.CreateEdit(hwnd(), 20, 60, 240, 90, PlainEdit("", true)));
  ASSERT_TRUE(integer.CreateEdit(hwnd(), 280, 20, 200, 24, PlainEdit("", false, kEditInteger)));
  ASSERT_TRUE(decimal.CreateEdit(hwnd(), 280, 60, 200, 24, PlainEdit("", false, kEditDecimal)));

  ASSERT_TRUE(FocusByClick(single, {100, 32}));
  ASSERT_TRUE(Xdotool("type --delay 20 Zorvent-1~"));
  ASSERT_TRUE(TextIs(single, "Zorvent-1~"));
  ASSERT_TRUE(Xdotool("key BackSpace Left Left shift+Left shift+Left Delete"));
  ASSERT_TRUE(TextIs(single, "Zorve-1"));
  EXPECT_EQ(single.Caret(), (TextPosition{1, 5}));
  // Delete without a selection does nothing.
  ASSERT_TRUE(Xdotool("key Home Delete End BackSpace"));
  ASSERT_TRUE(TextIs(single, "Zorve-"));

  ASSERT_TRUE(FocusByClick(multi, {100, 100}));
  ASSERT_TRUE(Xdotool("type --delay 20 ab"));
  ASSERT_TRUE(Xdotool("key Return"));
  ASSERT_TRUE(Xdotool("type --delay 20 cd"));
  ASSERT_TRUE(TextIs(multi, "ab\r\ncd"));
  // Up from the end of line 2, then Right at the end of line 1: the start of line 2; Backspace
  // there joins the lines.
  ASSERT_TRUE(Xdotool("key Up Right"));
  ASSERT_TRUE(Until([&] { return multi.Caret() == TextPosition{2, 0}; }));
  ASSERT_TRUE(Xdotool("key BackSpace"));
  ASSERT_TRUE(TextIs(multi, "abcd"));
  EXPECT_EQ(multi.Caret(), (TextPosition{1, 2}));
  // Up on line 1 goes to its start, where Backspace does nothing.
  ASSERT_TRUE(Xdotool("key Up BackSpace"));
  ASSERT_TRUE(Until([&] { return multi.Caret() == TextPosition{1, 0}; }));
  ASSERT_TRUE(Xdotool("type --delay 20 X"));
  ASSERT_TRUE(TextIs(multi, "Xabcd"));

  ASSERT_TRUE(FocusByClick(integer, {380, 32}));
  ASSERT_TRUE(Xdotool("type --delay 20 7-4.5a-"));
  ASSERT_TRUE(TextIs(integer, "7-45-"));
  ASSERT_TRUE(FocusByClick(decimal, {380, 72}));
  ASSERT_TRUE(Xdotool("type --delay 20 1/2.5.6"));
  ASSERT_TRUE(TextIs(decimal, "1/2.56"));
}

// Text goes both ways between the box and another program on the X display, Chinese included.
TEST_F(EditRealInput, ClipboardWithAnotherProgram) {
  UiEdit edit, readOnly;
  ASSERT_TRUE(edit.CreateEdit(hwnd(), 20, 20, 300, 24, PlainEdit("")));
  ASSERT_TRUE(
      readOnly.CreateEdit(hwnd(), 20, 60, 300, 24, PlainEdit("folder", false, kEditReadOnly)));
  ASSERT_TRUE(FocusByClick(edit, {100, 32}));

  // In: xclip holds the text; Wine's clipboard takes it from X when it is asked for.
  const std::string in = kZhongWen + kTest + "-x1";
  ASSERT_TRUE(XClipboardImported(Utf8FromAnsi(in)));
  ASSERT_TRUE(Until([&] { return ReadClipboardText(hwnd()) == in; }));
  ASSERT_TRUE(Xdotool("key ctrl+v"));
  ASSERT_TRUE(TextIs(edit, in));
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 7}));

  // A read-only box pastes nothing.
  ASSERT_TRUE(FocusByClick(readOnly, {250, 72}));
  ASSERT_TRUE(Xdotool("key ctrl+v Home"));
  ASSERT_TRUE(Until([&] { return readOnly.Caret() == TextPosition{1, 0}; }));  // both handled
  EXPECT_EQ(readOnly.Text(), "folder");

  // Out: select "安装" typed in and the two characters before it, copy, and xclip reads them.
  ASSERT_TRUE(FocusByClick(edit, {250, 32}));
  edit.Text(kInstall + "C:" + kZhong, true);
  ASSERT_TRUE(Xdotool("key shift+Home ctrl+c"));
  ASSERT_TRUE(Until([&] { return ReadClipboardText(hwnd()) == kInstall + "C:" + kZhong; }));
  const std::string out = Utf8FromAnsi(kInstall + "C:" + kZhong);
  std::string seen;
  ASSERT_TRUE(Until([&] { return (seen = XClipboard()) == out; })) << seen;
  // Cut takes the selection out of the box too.
  ASSERT_TRUE(Xdotool("key ctrl+a ctrl+x"));
  ASSERT_TRUE(TextIs(edit, ""));
  EXPECT_EQ(XClipboard(), out);
}

TEST_F(EditRealInput, MouseDragDoubleAndTripleClick) {
  // The box times a third click by the test's clock: each gesture below starts a second after
  // the one before, its clicks at one moment.
  DWORD now = GetTickCount();
  auto later = [&] {
    now += 1000;
    timers.SetTime(now);
  };
  later();
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(hwnd(), 20, 20, 400, 90,
                              PlainEdit("ABCDEFGH\r\nwords_and-" + kZhong + "-more", true)));
  // Drag from in front of B to behind F, with the button held by xdotool. (The focusing click is
  // far from there, or the press would make a double click with it.)
  ASSERT_TRUE(FocusByClick(edit, {300, 90}));
  ASSERT_TRUE(MoveTo(texttest::CaretPoint(edit, 1, 1, kInside)));
  ASSERT_TRUE(Xdotool("mousedown 1"));
  ASSERT_TRUE(Until([&] { return host_->window.Pressing(); }));
  ASSERT_TRUE(Xdotool("mousemove " + At(texttest::CaretPoint(edit, 1, 4, kInside))));
  ASSERT_TRUE(Until([&] { return edit.SelectedText() == "BCD"; })) << edit.SelectedText();
  ASSERT_TRUE(Xdotool("mousemove " + At(texttest::CaretPoint(edit, 1, 6, -kInside))));
  ASSERT_TRUE(Xdotool("mouseup 1"));
  ASSERT_TRUE(Until([&] { return !host_->window.Pressing(); }));
  EXPECT_EQ(edit.SelectedText(), "BCDEF");

  // A double click on "and" selects the word ('_' and '-' are not word characters)...
  ASSERT_TRUE(MoveTo(texttest::CaretPoint(edit, 2, 7, kInside)));
  later();
  ASSERT_TRUE(Xdotool("click --repeat 2 --delay 60 1"));
  ASSERT_TRUE(Until([&] { return edit.SelectedText() == "and"; })) << edit.SelectedText();
  // ...and on the Chinese character exactly that character.
  ASSERT_TRUE(MoveTo(texttest::CaretPoint(edit, 2, 10, kInside)));
  later();
  ASSERT_TRUE(Xdotool("click --repeat 2 --delay 60 1"));
  ASSERT_TRUE(Until([&] { return edit.SelectedText() == kZhong; })) << edit.SelectedText();
  // A triple click selects the line.
  ASSERT_TRUE(MoveTo(texttest::CaretPoint(edit, 1, 2, kInside)));
  later();
  ASSERT_TRUE(Xdotool("click --repeat 3 --delay 60 1"));
  ASSERT_TRUE(Until([&] { return edit.SelectedText() == "ABCDEFGH"; })) << edit.SelectedText();
  EXPECT_EQ(edit.Anchor(), (TextPosition{1, 0}));
}

TEST_F(EditRealInput, WheelScrollsThreeLinesAtATime) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += (i > 1 ? "\r\nLINE" : "LINE") + std::to_string(i);
  UiEdit edit;
  ASSERT_TRUE(edit.CreateEdit(hwnd(), 20, 20, 200, 150, PlainEdit(text, true)));
  const int h = edit.Buffer().LineHeight();
  ASSERT_GT(h, 10);
  ASSERT_TRUE(FocusByClick(edit, {100, 60}));
  const std::vector<std::uint32_t> top = BackRows(22, 23, 200, 23 + 3 * h);
  // One notch down: the text moves up by three lines, so what was line 4 is at the top.
  ASSERT_TRUE(Xdotool("click 5"));
  ASSERT_TRUE(Until([&] { return edit.ScrollY() == -3 * h; })) << edit.ScrollY();
  EXPECT_NE(BackRows(22, 23, 200, 23 + 3 * h), top);
  // Up twice, then down once: the second notch up went nowhere beyond the first line.
  ASSERT_TRUE(Xdotool("click 4 click 4 click 5"));
  ASSERT_TRUE(Until([&] { return edit.ScrollY() == -3 * h; })) << edit.ScrollY();
  ASSERT_TRUE(Xdotool("click 4"));
  ASSERT_TRUE(Until([&] { return edit.ScrollY() == 0; }));
  EXPECT_EQ(BackRows(22, 23, 200, 23 + 3 * h), top);
  // Down far: the last line ends at the bottom of the area.
  ASSERT_TRUE(Xdotool("click --repeat 12 5"));
  const int bottom = -(edit.Buffer().TotalHeight() - Truncate(edit.ClipRect().height));
  ASSERT_TRUE(Until([&] { return edit.ScrollY() == bottom; })) << edit.ScrollY();
  EXPECT_EQ(edit.LastVisibleLine(), 25);
}

// One showing of the shared context menu, opened by a real right click: once its popup is built,
// the disabled look of its items is recorded, and a thread waits until the popup shows, moves the
// real pointer onto the item to choose and clicks it, or presses Escape over the separator.
class ContextMenuVisit {
 public:
  explicit ContextMenuVisit(std::wstring choose) : choose_(std::move(choose)) {
    EditContextMenu().SetOnOpen([this](HWND popup, bool) { Opened(popup); });
  }
  ~ContextMenuVisit() {
    EditContextMenu().SetOnOpen({});
    if (driver_.joinable()) driver_.join();
  }
  ContextMenuVisit(const ContextMenuVisit&) = delete;
  ContextMenuVisit& operator=(const ContextMenuVisit&) = delete;

  int opened = 0;
  std::vector<bool> disabled;  // the items in order, the separator too
  // The popup has come and gone.
  bool Done() const { return opened > 0 && finished_ && !FindWindowW(nullptr, kMenuWindowTitle); }

 private:
  void Opened(HWND popup) {
    ++opened;
    RECT window{};
    GetWindowRect(popup, &window);
    POINT target{};
    UiWindow* host = ElementOfWindow(popup);
    for (UiElement* e = host ? host->FirstChild() : nullptr; e; e = e->NextSibling()) {
      auto* item = dynamic_cast<UiMenuItem*>(e);
      if (!item) continue;
      disabled.push_back(item->Disabled());
      const bool separator = item->Item().kind == kMenuItemSeparator;
      if ((choose_.empty() && separator) || (!choose_.empty() && item->Item().text == choose_))
        target = {window.left + Truncate(e->Rect().x + e->Rect().width / 2),
                  window.top + Truncate(e->Rect().y + e->Rect().height / 2)};
    }
    const std::string action = choose_.empty() ? " key Escape" : " click 1";
    driver_ = std::thread([this, popup, target, action] {
      for (int i = 0; i < 2000 && !IsWindowVisible(popup); ++i) Sleep(5);
      Xdotool("mousemove " + std::to_string(target.x) + " " + std::to_string(target.y) + action);
      finished_ = true;
    });
  }

  std::wstring choose_;
  std::thread driver_;
  std::atomic<bool> finished_{false};
};

std::vector<bool> EditRealInput::VisitContextMenu(POINT at, const std::wstring& choose) {
  ContextMenuVisit visit(choose);
  if (!MoveTo(at) || !Xdotool("click 3") || !Until([&] { return visit.Done(); })) return {};
  return visit.disabled;
}

TEST_F(EditRealInput, ContextMenuStatesAndCommands) {
  UiEdit edit, readOnly, password;
  ASSERT_TRUE(edit.CreateEdit(hwnd(), 20, 20, 300, 24, PlainEdit("abcdef")));
  ASSERT_TRUE(
      readOnly.CreateEdit(hwnd(), 20, 60, 300, 24, PlainEdit("folder", false, kEditReadOnly)));
  ASSERT_TRUE(
      password.CreateEdit(hwnd(), 20, 100, 300, 24, PlainEdit("secret", false, kEditPassword)));
  ASSERT_TRUE(FocusByClick(edit, {250, 32}));
  ASSERT_TRUE(WriteClipboardText(hwnd(), "XY"));
  const POINT onEdit{120, 32}, onReadOnly{250, 72};
  using Looks = std::vector<bool>;  // disabled: cut, copy, paste, the separator, select all

  // Each command of a normal box with a selection and clipboard text.
  edit.Select({1, 1}, {1, 4});
  EXPECT_EQ(VisitContextMenu(onEdit, L"复制(&C)"), (Looks{false, false, false, false, false}));
  EXPECT_EQ(ReadClipboardText(hwnd()), "bcd");
  EXPECT_FALSE(VisitContextMenu(onEdit, L"剪切(&T)").empty());
  EXPECT_EQ(edit.Text(), "aef");
  EXPECT_EQ(ReadClipboardText(hwnd()), "bcd");
  // Without a selection only Paste and Select all are offered.
  EXPECT_EQ(VisitContextMenu(onEdit, L"粘贴(&P)"), (Looks{true, true, false, false, false}));
  EXPECT_EQ(edit.Text(), "abcdef");
  EXPECT_FALSE(VisitContextMenu(onEdit, L"全部选择(&A)").empty());
  EXPECT_EQ(edit.SelectedText(), "abcdef");

  // A read-only box with a selection offers Copy and Select all; the menu gives it the focus.
  readOnly.Select({1, 0}, {1, 3});
  EXPECT_EQ(VisitContextMenu(onReadOnly, L"复制(&C)"), (Looks{true, false, true, false, false}));
  EXPECT_EQ(host_->window.Focused(), &readOnly);
  EXPECT_EQ(ReadClipboardText(hwnd()), "fol");

  // An empty box and an empty clipboard: everything greyed; Escape closes without a command.
  edit.Text("");
  ASSERT_TRUE(WriteClipboardText(hwnd(), ""));
  EXPECT_EQ(VisitContextMenu(onEdit, L""), (Looks{true, true, true, false, true}));
  EXPECT_EQ(edit.Text(), "");

  // A password box shows no menu: the click after the right click finds none open.
  ContextMenuVisit visit(L"");
  ASSERT_TRUE(MoveTo({120, 112}));
  ASSERT_TRUE(Xdotool("click 3"));
  ASSERT_TRUE(FocusByClick(edit, {250, 32}));
  EXPECT_EQ(visit.opened, 0);
}

}  // namespace
}  // namespace uikit

int main(int argc, char** argv) {
  testsupport::UseUnmanagedWineWindows();  // before the first window
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
