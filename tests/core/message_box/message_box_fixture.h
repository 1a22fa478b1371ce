// What the message box tests share: finding the open box and its elements, a list of steps that
// runs inside the box's modal loop, real input through xdotool, and screenshots kept as artefacts.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "uikit/controls/ui_label.h"
#include "uikit/controls/ui_text_button.h"
#include "uikit/core/ui_message_box.h"
#include "uikit/core/ui_window.h"

namespace boxtest {

using uikit::MessageBoxOptions;
using uikit::UiElement;
using uikit::UiLabel;
using uikit::UiTextButton;
using uikit::UiWindow;

// The shown message box of this thread, or nullptr.
HWND OpenBox();
UiWindow* HostOf(HWND box);
// The box is on the screen: its white body shows there.
bool OnScreen(HWND box);

// A button of a box with what its Name says.
struct BoxButton {
  UiTextButton* button = nullptr;
  int code = 0;
  int position = 0;
  std::string text;  // 8-bit
  uikit::RectF rect;
};
// The box's buttons in position order (position 1, the rightmost, first).
std::vector<BoxButton> Buttons(HWND box);
// Their texts from left to right, joined by spaces.
std::string LeftToRight(HWND box);
UiLabel* Label(HWND box);
UiElement* CloseButton(HWND box);

// Steps run one per tick from a thread timer while a box is open: each waits for its condition,
// then acts. A step that waits more than 5 s fails the script, which then closes the box; so does
// a box still open 5 s after the last step.
class Steps {
 public:
  using Check = std::function<bool()>;
  using Action = std::function<void()>;
  Steps& Then(std::string what, Check ready, Action act = {});
  // The common first step: the box is on the screen (OnScreen).
  Steps& Shown(Action act);
  // Runs the steps around ShowMessageBox(options); returns the box's result.
  int Run(const MessageBoxOptions& options);
  std::string Failure() const { return failure_; }
  ~Steps();

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Next();
  struct Step {
    std::string what;
    Check ready;
    Action act;
  };
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  DWORD since_ = 0;
  UINT_PTR timer_ = 0;
  bool busy_ = false;
  std::string failure_;
};

// xdotool: a click on an element's centre, a key ("Escape", "Return").
bool ClickOn(HWND box, const UiElement* element);
bool ClickAt(int screenX, int screenY);
bool Key(const char* key);
// Moves the real pointer and waits until the system reports it there.
bool MovePointer(int x, int y);

// The box as the screen shows it, kept as build/.../tests/core/message_box/<name>.
bool SaveScreenshot(HWND window, const std::string& name);

bool PumpUntil(const std::function<bool()>& done, int ms = 3000);

}  // namespace boxtest
