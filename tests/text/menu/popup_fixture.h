// What the popup menu tests share: one shown opener window with a target element for the whole
// program, finding the popups on screen, a script of steps that runs inside the menu's modal loop,
// and real input through xdotool.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/linux_program.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_window.h"
#include "uikit/text/ui_menu.h"
#include "uikit/text/ui_menu_item.h"

namespace menutest {

using uikit::RectF;
using uikit::UiElement;
using uikit::UiMenu;
using uikit::UiMenuItem;
using uikit::UiWindow;

// An element of the opener that records the WM_COMMAND it is sent.
class CommandTarget : public UiElement {
 public:
  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  struct Command {
    WPARAM id;
    LPARAM element;
  };
  std::vector<Command> commands;
};

// The opener: a shown kit window at (kOpenerX, kOpenerY) with the target element on it, made
// once per program (a shown window is costly to take down under Wine).
inline constexpr int kOpenerX = 80, kOpenerY = 80, kOpenerWidth = 640, kOpenerHeight = 480;
inline constexpr RectF kTargetRect{40, 60, 200, 120};
struct Opener {
  testsupport::KitHost host;
  CommandTarget target;
  Opener();
  HWND hwnd() const { return host.hwnd; }
  // The target's centre on the screen.
  POINT TargetPoint() const;
};
Opener& TheOpener();

// A test of popups: the pointer rests on the opener's target, so that it is the element the
// menus open for; no popup may be left when it ends.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

class MenuEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
};

// Appends a command (WM_COMMAND id) or a separator.
void AddCommand(UiMenu& menu, const char* text, UINT_PTR id, int state = uikit::kMenuItemNormal,
                std::vector<std::uint8_t> image = {});
void AddSeparator(UiMenu& menu);

// Moves the real pointer and waits until the system reports it there.
bool MoveCursor(int x, int y);

// Visible popup windows of this thread ("Re_ZuraduZU_Menu"), top-level first.
std::vector<HWND> Popups();
HWND TopPopup();
bool TopPopupShown();
HWND SubPopup(HWND parent);  // its open sub-menu, or nullptr
UiWindow* HostOf(HWND popup);
// The items of a popup in display order.
std::vector<UiMenuItem*> ItemsOf(HWND popup);
UiMenuItem* FocusedItem(HWND popup);
UiMenuItem* ItemNamed(HWND popup, const char* text);  // 8-bit text
std::string FocusedText(HWND popup);                  // 8-bit text of the focused item, "" for none
// An item's rect on the screen.
RECT ScreenRectOf(HWND popup, const UiElement* item);
// Pixel of a popup's back buffer (0xAARRGGBB, premultiplied).
std::uint32_t PopupPixel(HWND popup, int x, int y);
int Luminance(std::uint32_t argb);
// A lit item shows the highlight fill (the opener's blue) between its image box and its text.
bool Lit(HWND popup, const UiElement* item);

// Steps run one after the other from a timer while the menu's modal loop runs: each waits for its
// condition, then acts. A step that waits too long fails the script, which then closes every popup
// so the call returns.
class Script {
 public:
  using Check = std::function<bool()>;
  using Action = std::function<void()>;
  Script& Then(std::string what, Check ready, Action act = {});
  // Starts the timer; Popup then runs the steps.
  void Start();
  bool Done() const { return next_ >= steps_.size(); }
  // The step that did not come, "" when all did.
  std::string Failure() const { return failure_; }
  ~Script();

 private:
  struct Step {
    std::string what;
    Check ready;
    Action act;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Run();
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  DWORD stepStart_ = 0;
  UINT_PTR timer_ = 0;
  std::string failure_;
  bool running_ = false;
};

using testsupport::RunLinuxProgram;
using testsupport::Xdotool;

// xdotool's keys ("Down Right") for `popup` once it is the foreground window (see the source).
void KeysTo(HWND popup, const std::string& keys);
// The popup is the foreground window, where the keys go.
bool Foreground(HWND popup);

// Posts a key press (WM_KEYDOWN) straight into a popup's queue.
void PostKey(HWND popup, WPARAM key);

// The opener's target got exactly one command, `id`, addressed to itself.
void ExpectOneCommand(WPARAM id);

// Pumps until `done` holds or `ms` pass.
bool PumpUntil(const std::function<bool()>& done, int ms = 3000);

}  // namespace menutest
