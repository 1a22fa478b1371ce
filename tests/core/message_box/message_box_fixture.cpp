/*
 * Drives a message box from inside its own modal loop and reads its state while it is open.
 * ShowMessageBox returns only when the box has ended, so Steps::Run first starts a thread timer;
 * the loop dispatches its ticks, and each one reaches the running script through g_steps and tries
 * one step. The finders look the box up afresh by a window property and walk its host's child
 * elements. Clicks and keys go through xdotool in screen coordinates, so they take the path of
 * real input.
 */
#include "message_box_fixture.h"

#include <algorithm>

#include "tests/support/linux_program.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "tests/support/screen.h"
#include "uikit/core/portable/message_box_layout.h"
#include "uikit/platform/text_convert.h"

#ifndef ZV_MESSAGE_BOX_ARTEFACT_DIR
#error "ZV_MESSAGE_BOX_ARTEFACT_DIR names the folder the screenshots are kept in"
#endif

namespace boxtest {

namespace {

constexpr DWORD kStepTimeoutMs = 5000;
constexpr UINT kTickMs = 10;
// A timer procedure gets no pointer of the caller's, so Run leaves the running script here; one
// script runs at a time.
Steps* g_steps = nullptr;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM lParam) {
  if (IsWindowVisible(hwnd) &&
      reinterpret_cast<UINT_PTR>(GetPropW(hwnd, uikit::kWindowFlagsProperty)) ==
          uikit::kMessageBoxWindowFlag) {
    *reinterpret_cast<HWND*>(lParam) = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Sees only the calling thread's windows, so it has to be called on the thread that shows the box.
HWND OpenBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

UiWindow* HostOf(HWND box) {
  return box ? uikit::ElementOfWindow(box) : nullptr;
}

// Elements whose name does not parse are skipped. The button pointers are for use while the box is
// open; text and rect are copies and can be compared afterwards.
std::vector<BoxButton> Buttons(HWND box) {
  std::vector<BoxButton> buttons;
  UiWindow* host = HostOf(box);
  if (!host) return buttons;
  for (UiElement* e = host->FirstChild(); e; e = e->NextSibling()) {
    auto* button = dynamic_cast<UiTextButton*>(e);
    const auto name = uikit::ParseMessageButtonName(e->Name());
    if (!button || !name) continue;
    buttons.push_back({button, name->code, name->position, button->Text(), e->Rect()});
  }
  std::sort(buttons.begin(), buttons.end(),
            [](const BoxButton& a, const BoxButton& b) { return a.position < b.position; });
  return buttons;
}

std::string LeftToRight(HWND box) {
  std::vector<BoxButton> buttons = Buttons(box);
  std::sort(buttons.begin(), buttons.end(),
            [](const BoxButton& a, const BoxButton& b) { return a.rect.x < b.rect.x; });
  std::string texts;
  for (const BoxButton& b : buttons) texts += (texts.empty() ? "" : " ") + b.text;
  return texts;
}

UiLabel* Label(HWND box) {
  UiWindow* host = HostOf(box);
  for (UiElement* e = host ? host->FirstChild() : nullptr; e; e = e->NextSibling()) {
    auto* label = dynamic_cast<UiLabel*>(e);
    // The title label is the caption's, not an element of the tree.
    if (label && label->WordWrap()) return label;
  }
  return nullptr;
}

UiElement* CloseButton(HWND box) {
  UiWindow* host = HostOf(box);
  UiElement* close = nullptr;
  for (UiElement* e = host ? host->FirstChild() : nullptr; e; e = e->NextSibling()) {
    // The rightmost caption button is the close button.
    if (e->Kind() == uikit::kKindCaptionButton && (!close || e->Rect().x > close->Rect().x))
      close = e;
  }
  return close;
}

Steps& Steps::Then(std::string what, Check ready, Action act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

// Reads the real screen, so an unpainted or covered box does not count. In a box 150 high the
// point is at y 102, above buttons that start at 115.
bool OnScreen(HWND box) {
  RECT r{};
  if (!box || !GetWindowRect(box, &r)) return false;
  // The white body left of the button band, clear of the icon and the text.
  const COLORREF body = testsupport::ScreenPixel(r.left + 20, r.bottom - 48);
  return GetRValue(body) > 240 && GetGValue(body) > 240 && GetBValue(body) > 240;
}

Steps& Steps::Shown(Action act) {
  return Then(
      "the box shown on the screen", [] { return OnScreen(OpenBox()); }, std::move(act));
}

int Steps::Run(const MessageBoxOptions& options) {
  g_steps = this;
  next_ = 0;
  failure_.clear();
  // Unsigned tick differences stay right when the counter wraps: 0x10 - 0xFFFFFFF0 is 32 ms.
  since_ = GetTickCount();
  timer_ = SetTimer(nullptr, 0, kTickMs, &Steps::Tick);
  const int result = uikit::ShowMessageBox(options);
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  // A timed-out step has set failure_ already, and its message is kept.
  if (next_ < steps_.size() && failure_.empty())
    failure_ = "the box ended before: " + steps_[next_].what;
  g_steps = nullptr;
  return result;
}

Steps::~Steps() {
  if (timer_) KillTimer(nullptr, timer_);
  if (g_steps == this) g_steps = nullptr;
}

void CALLBACK Steps::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_steps) g_steps->Next();
}

void Steps::Next() {
  // A condition or action that dispatches messages can let another tick in; the next step must not
  // start inside it.
  if (busy_) return;
  if (next_ >= steps_.size()) {
    // Every step done: the box has to go by itself now.
    if (GetTickCount() - since_ > kStepTimeoutMs && failure_.empty()) {
      failure_ = "the box did not close";
      if (HWND box = OpenBox()) PostMessageW(box, WM_CLOSE, 0, 0);
    }
    return;
  }
  busy_ = true;
  // A running step must not call Then: growing steps_ could move the step being run.
  Step& step = steps_[next_];
  if (!step.ready || step.ready()) {
    ++next_;
    since_ = GetTickCount();
    if (step.act) step.act();
  } else if (GetTickCount() - since_ > kStepTimeoutMs) {
    failure_ = step.what;
    // Skips the remaining steps; with failure_ set, later ticks do nothing.
    next_ = steps_.size();
    if (HWND box = OpenBox()) PostMessageW(box, WM_CLOSE, 0, 0);
  }
  busy_ = false;
}

bool ClickAt(int x, int y) {
  return testsupport::Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) +
                              " click 1");
}

// Element rects count from the window's corner: {237, 115, 70, 24} is clicked at 272, 127 from it.
bool ClickOn(HWND box, const UiElement* element) {
  if (!box || !element) return false;
  RECT window{};
  GetWindowRect(box, &window);
  const uikit::RectF r = element->Rect();
  return ClickAt(window.left + static_cast<int>(r.x + r.width / 2),
                 window.top + static_cast<int>(r.y + r.height / 2));
}

bool Key(const char* key) {
  return testsupport::Xdotool(std::string("key ") + key);
}

bool MovePointer(int x, int y) {
  testsupport::Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
  return PumpUntil([&] {
    POINT p{};
    GetCursorPos(&p);
    return p.x == x && p.y == y;
  });
}

bool SaveScreenshot(HWND window, const std::string& name) {
  const std::string path = std::string(ZV_MESSAGE_BOX_ARTEFACT_DIR) + "/" + name;
  // Wine's Z: drive is the Unix root, so /a/b.png becomes Z:\a\b.png. Bytes are widened singly, so
  // the path has to be ASCII.
  std::wstring wide = L"Z:";
  for (char c : path) wide += static_cast<wchar_t>(c == '/' ? '\\' : c);
  return testsupport::SavePng(testsupport::CaptureWindow(window), wide);
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
  return testsupport::PumpUntil(done, ms);
}

}  // namespace boxtest
