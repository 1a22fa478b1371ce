/*
 * Finds a menu's popups by window title and properties, reads their items and pixels, and drives
 * them while the menu's modal loop keeps the calling code blocked. Script does the driving: Start
 * sets a thread timer, the menu's own loop dispatches its ticks, and Run checks and performs the
 * steps. A file-level pointer leads from the timer callback to the script, so one script is driven
 * at a time. The tests share one opener and its list of received commands, which PopupTest empties
 * before and after a test.
 */
#include "popup_fixture.h"

#include <algorithm>

#include "tests/support/linux_program.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace menutest {

namespace {

constexpr std::uint32_t kTargetColour = 0xFF4070C0;
constexpr DWORD kStepTimeoutMs = 5000;
constexpr UINT kScriptTickMs = 10;

Script* g_running = nullptr;

struct ThreadPopups {
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectPopup(HWND hwnd, LPARAM lParam) {
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  if (IsWindowVisible(hwnd) && std::wstring(title) == uikit::kMenuWindowTitle)
    reinterpret_cast<ThreadPopups*>(lParam)->windows.push_back(hwnd);
  return TRUE;
}

}  // namespace

// Recording a command does not consume it: the result is kNotHandled for recorded messages too.
int CommandTarget::ElementProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) commands.push_back({wParam, lParam});
  if (message == uikit::kEventPaint && Graphics())
    gdip::GdipGraphicsClear(Graphics(), kTargetColour);
  return uikit::kNotHandled;
}

namespace {
uikit::AttachOptions OpenerOptions() {
  uikit::AttachOptions options;
  // Lit relies on this colour being clearly bluer than red, since the highlight takes it over.
  options.skinColour = testsupport::kSetupSkinColour;
  options.captionFlags = 0;
  return options;
}
}  // namespace

Opener::Opener()
    : host(OpenerOptions(), SIZE{kOpenerWidth, kOpenerHeight}, POINT{kOpenerX, kOpenerY}) {
  target.Create(host.hwnd, kTargetRect, uikit::kKindTextButton);
  host.window.Show(0);
  PumpUntil([&] { return IsWindowVisible(host.hwnd) != FALSE; });
}

POINT Opener::TargetPoint() const {
  // With the constants of the header: x = 80 + 40 + 200 / 2 = 220 and y = 80 + 60 + 120 / 2 = 200.
  return {kOpenerX + static_cast<int>(kTargetRect.x + kTargetRect.width / 2),
          kOpenerY + static_cast<int>(kTargetRect.y + kTargetRect.height / 2)};
}

Opener& TheOpener() {
  static Opener* opener = new Opener();  // shown once, taken down with the process
  return *opener;
}

void PopupTest::SetUp() {
  const POINT target = TheOpener().TargetPoint();
  ASSERT_TRUE(MoveCursor(target.x, target.y));
  TheOpener().target.commands.clear();
}

void PopupTest::TearDown() {
  EXPECT_TRUE(Popups().empty());
  TheOpener().target.commands.clear();
}

void MenuEnvironment::SetUp() {
  testsupport::EnsureKit();
  TheOpener();
}

void AddCommand(UiMenu& menu, const char* text, UINT_PTR id, int state,
                std::vector<std::uint8_t> image) {
  menu.AddItem(text, std::move(image), state, uikit::kMenuItemCommand, uikit::kMenuCommandMessage,
               id);
}

void AddSeparator(UiMenu& menu) {
  menu.AddItem("", {}, uikit::kMenuItemNormal, uikit::kMenuItemSeparator);
}

bool MoveCursor(int x, int y) {
  SetCursorPos(x, y);
  return PumpUntil([&] {
    POINT p{};
    GetCursorPos(&p);
    return p.x == x && p.y == y;
  });
}

// The top-level popup is the one whose host property names itself; the rest of the chain follows
// from the sub-menu property of one window to the next. Without such a window the chain starts
// empty and the popups found keep their enumeration order.
std::vector<HWND> Popups() {
  ThreadPopups found;
  EnumThreadWindows(GetCurrentThreadId(), &CollectPopup, reinterpret_cast<LPARAM>(&found));
  std::vector<HWND> chain;
  HWND top = nullptr;
  for (HWND w : found.windows) {
    if (GetPropW(w, uikit::kMenuHostProperty) == w) top = w;
  }
  for (HWND w = top; w; w = SubPopup(w)) chain.push_back(w);
  for (HWND w : found.windows) {  // any not in the chain (should not happen) at the end
    if (std::find(chain.begin(), chain.end(), w) == chain.end()) chain.push_back(w);
  }
  return chain;
}

HWND TopPopup() {
  std::vector<HWND> popups = Popups();
  return popups.empty() ? nullptr : popups.front();
}

bool TopPopupShown() {
  HWND top = TopPopup();
  return top && IsWindowVisible(top);
}

// The property alone is not enough: the window it names must still exist and be visible, so a
// sub-menu being made or taken down counts as none.
HWND SubPopup(HWND parent) {
  auto sub = static_cast<HWND>(GetPropW(parent, uikit::kMenuSubProperty));
  return sub && IsWindow(sub) && IsWindowVisible(sub) ? sub : nullptr;
}

UiWindow* HostOf(HWND popup) {
  return uikit::ElementOfWindow(popup);
}

// Hidden items have no element, so an index into the result counts past them. A window without a
// host gives an empty list.
std::vector<UiMenuItem*> ItemsOf(HWND popup) {
  std::vector<UiMenuItem*> items;
  UiWindow* host = HostOf(popup);
  if (!host) return items;
  for (UiElement* e = host->FirstChild(); e; e = e->NextSibling()) {
    if (auto* item = dynamic_cast<UiMenuItem*>(e)) items.push_back(item);
  }
  return items;
}

UiMenuItem* FocusedItem(HWND popup) {
  UiWindow* host = HostOf(popup);
  return host ? dynamic_cast<UiMenuItem*>(host->Focused()) : nullptr;
}

std::string FocusedText(HWND popup) {
  UiMenuItem* item = FocusedItem(popup);
  return item ? uikit::AnsiFromWide(item->Item().text) : std::string();
}

// Compares the whole text, ampersand included ("打开(&O)"). With duplicate texts the first item
// wins; use ItemsOf and an index for the others.
UiMenuItem* ItemNamed(HWND popup, const char* text) {
  for (UiMenuItem* item : ItemsOf(popup)) {
    if (uikit::AnsiFromWide(item->Item().text) == text) return item;
  }
  return nullptr;
}

RECT ScreenRectOf(HWND popup, const UiElement* item) {
  RECT window{};
  GetWindowRect(popup, &window);
  // The item must not be null here. Its rect is relative to the popup: one at (4, 30) sized 100 x
  // 22 in a popup at (300, 200) gives 304, 230, 404, 252.
  const RectF r = item->Rect();
  const int left = window.left + static_cast<int>(r.x), top = window.top + static_cast<int>(r.y);
  return {left, top, left + static_cast<int>(r.width), top + static_cast<int>(r.height)};
}

std::uint32_t PopupPixel(HWND popup, int x, int y) {
  UiWindow* host = HostOf(popup);
  return host ? testsupport::BackPixel(*host, x, y) : 0xDEADBEEF;
}

int Luminance(std::uint32_t argb) {
  return (299 * testsupport::Red(argb) + 587 * testsupport::Green(argb) +
          114 * testsupport::Blue(argb)) /
         1000;
}

bool Lit(HWND popup, const UiElement* item) {
  if (!item) return false;
  const RectF r = item->Rect();
  const std::uint32_t p = PopupPixel(popup, static_cast<int>(r.x) + 25, static_cast<int>(r.y) + 11);
  // The margin tells the highlight from the white body: RGB 94, 136, 220 gives 220 > 154, while
  // white gives 255 against 315.
  return testsupport::Blue(p) > testsupport::Red(p) + 60;
}

Script& Script::Then(std::string what, Check ready, Action act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

void Script::Start() {
  // The latest script started receives the ticks, even if an earlier one is still in scope.
  g_running = this;
  next_ = 0;
  failure_.clear();
  stepStart_ = GetTickCount();
  timer_ = SetTimer(nullptr, 0, kScriptTickMs, &Script::Tick);
}

Script::~Script() {
  if (timer_) KillTimer(nullptr, timer_);
  // A later script may hold the pointer by now, and must not lose its ticks when an earlier one is
  // destroyed.
  if (g_running == this) g_running = nullptr;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_running) g_running->Run();
}

void Script::Run() {
  if (running_) return;  // an action that pumps must not start the next step inside it
  running_ = true;
  if (next_ < steps_.size()) {
    Step& step = steps_[next_];
    if (!step.ready || step.ready()) {
      // One step per tick: what it did gets dispatched before the next one looks.
      ++next_;
      // The next step's time starts before this action runs, so a slow action uses up part of the
      // next step's wait.
      stepStart_ = GetTickCount();
      if (step.act) step.act();
    } else if (GetTickCount() - stepStart_ > kStepTimeoutMs) {
      // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
      // 512 ms.
      failure_ = step.what;
      // Skips the remaining steps, which would otherwise act on popups that are closing.
      next_ = steps_.size();
      for (HWND popup : Popups()) PostMessageW(popup, WM_CLOSE, 0, 0);
    }
  }
  if (next_ >= steps_.size() && timer_) {
    KillTimer(nullptr, timer_);
    timer_ = 0;
  }
  running_ = false;
}

void ExpectOneCommand(WPARAM id) {
  const CommandTarget& target = TheOpener().target;
  // Stops this helper before the index below when no command arrived; the calling test itself runs
  // on.
  ASSERT_EQ(target.commands.size(), 1u);
  EXPECT_EQ(target.commands[0].id, id);
  EXPECT_EQ(target.commands[0].element, reinterpret_cast<LPARAM>(&target));
}

// xdotool's keys go to the X focus window. Wine moves the X focus to a window it activates, but
// stamps that request with the thread's last message time, which the X server refuses when it is
// older than its last focus change; on a loaded machine the X focus was seen on another window
// while the popup was the foreground one. The keys take the popup's X window the focus with them.
void KeysTo(HWND popup, const std::string& keys) {
  testsupport::KeysTo(popup, keys);
}

bool Foreground(HWND popup) {
  return popup && GetForegroundWindow() == popup;
}

// Needs no foreground window, unlike KeysTo. Keys posted one after the other to one popup are
// taken in that order.
void PostKey(HWND popup, WPARAM key) {
  PostMessageW(popup, WM_KEYDOWN, key, 1);
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
  return testsupport::PumpUntil(done, ms);
}

}  // namespace menutest
