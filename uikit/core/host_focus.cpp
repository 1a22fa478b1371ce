// Focus, Tab order, Enter/Space, access keys, keyboard messages for the focused element and the
// tooltip of a host window.
#include "uikit/core/host_focus.h"

#include "uikit/core/portable/host_layout.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/late_bind.h"

namespace uikit {

namespace {

constexpr LPARAM kMaxTipWidth = 1024;

// A null element gives null, which MoveFocusByTab relies on when nothing has the focus.
UiElement* TopLevelAncestor(UiElement* element) {
  while (element && element->GetParent()) element = element->GetParent();
  return element;
}

bool TakesFocusByTab(const UiElement* e) {
  return e->Visible() && e->TabStop() && !e->Disabled() && e->Kind() != kKindCaptionButton;
}

}  // namespace

HostFocus::HostFocus(UiWindow& window, const ElementCallbacks& callbacks)
    : window_(window), callbacks_(callbacks) {}

// An empty result means the message was not answered here, even if an element or a key action used
// it. Only a matched access key (0) and a registration (1) give a value.
std::optional<LRESULT> HostFocus::Route(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      HandleKey(message, wParam, lParam);
      break;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_IME_COMPOSITION:
    case WM_COMMAND:
    case WM_MOUSEWHEEL:
      DispatchEvent(focused_, message, wParam, lParam);
      break;
    case WM_SYSCHAR:
      // Only a character that clicked an element is answered; others stay unanswered.
      if (HandleAccessKey(message, wParam, lParam)) return 0;
      break;
    case kHostFocusRequest:
      if (lParam) SetFocusElement(reinterpret_cast<UiElement*>(lParam), false);
      break;
    case kHostAccessKey:
      return RegisterAccessKey(reinterpret_cast<UiElement*>(wParam), static_cast<int>(lParam));
    default:
      break;
  }
  return std::nullopt;
}

void HostFocus::HandleKey(UINT message, WPARAM key, LPARAM lParam) {
  // The focused element sees the key first. Any answer but kNotHandled suppresses the Tab, Enter
  // and Space actions below.
  if (focused_ && DispatchEvent(focused_, message, key, lParam) != kNotHandled) return;
  if (key == VK_TAB) {
    MoveFocusByTab();
  } else if (key == VK_RETURN || key == VK_SPACE) {
    // Read again, since the dispatch above may have moved or cleared the focus.
    UiElement* focused = focused_;
    if (focused && focused->Visible() && !focused->Disabled()) ClickByKey(focused, 0, 0);
  }
}

// Only top-level elements take the focus by Tab, and only forwards.
void HostFocus::MoveFocusByTab() {
  std::vector<UiElement*> topLevel;
  std::vector<bool> eligible;
  // Stays empty when no top-level element contains the focus.
  std::optional<std::size_t> start;
  UiElement* ancestor = TopLevelAncestor(focused_);
  for (UiElement* e = window_.FirstChild(); e; e = e->NextSibling()) {
    // With the focus in a child of the second top-level element, start is 1, so the search begins
    // from that parent's place.
    if (e == ancestor) start = topLevel.size();
    topLevel.push_back(e);
    // Ineligible elements are entered too, keeping both vectors parallel: the index found in one
    // picks the element in the other.
    eligible.push_back(TakesFocusByTab(e));
  }
  if (auto next = NextTabIndex(eligible, start)) SetFocusElement(topLevel[*next], true);
}

// The element's own click event comes before the host callback. The event carries zeros, while the
// callback gets the caller's values: zeros for Enter and Space, the character and lParam for an
// access key.
void HostFocus::ClickByKey(UiElement* element, WPARAM wParam, LPARAM lParam) {
  DispatchEvent(element, kEventClick, 0, 0);
  callbacks_.Call(ElementCallbackSlot::Click, window_.Hwnd(), element, wParam, lParam,
                  element->Kind());
}

int HostFocus::HandleAccessKey(UINT message, WPARAM character, LPARAM lParam) {
  // The focused element gets the character as well, but its answer does not stop the lookup.
  DispatchEvent(focused_, message, character, lParam);
  UiElement* element = accessKeys_.Find(static_cast<int>(character), [](UiElement* e) {
    // Tested at each lookup, so an element can keep its key while hidden or disabled and answers
    // again once shown and enabled.
    return e && e->Visible() && !e->Disabled();
  });
  if (!element) return 0;
  ClickByKey(element, character, lParam);
  return 1;
}

int HostFocus::RegisterAccessKey(UiElement* element, int code) {
  if (element) accessKeys_.Register(element, code);
  // The answer is 1 even for a null element, which registers nothing.
  return 1;
}

// Used for Tab and for focus requests. It applies the same conditions as TakesFocusByTab and sends
// the two focus events, but not the Blur and Focus callbacks, which belong to presses.
void HostFocus::SetFocusElement(UiElement* element, bool fromKeyboard) {
  if (!element || element->Disabled() || !element->Visible() || !element->TabStop() ||
      element->Kind() == kKindCaptionButton || element == focused_) {
    return;
  }
  UiElement* old = focused_;
  // Stored before the events go out, so handlers already find the new element focused.
  focused_ = element;
  focusCue_ = nullptr;
  // Through 0x2812, so a caller on another thread still has them run on the host's thread.
  if (old) old->SendEvent(kEventKillFocus, 0, reinterpret_cast<LPARAM>(element));
  // Set between the two events: the cue is off while the old element handles its loss, and on when
  // the new one handles its gain.
  if (fromKeyboard) focusCue_ = element;
  element->SendEvent(kEventSetFocus, 0, reinterpret_cast<LPARAM>(old));
}

// Visibility, disabled state and tab stop are not tested here, unlike in SetFocusElement. The
// order is loss event, Blur, gain event, Focus, and each event carries the other element in
// lParam.
void HostFocus::FocusByPress(UiElement* element, WPARAM wParam, LPARAM lParam) {
  if (!element || element == focused_) return;
  const HWND hwnd = window_.Hwnd();
  UiElement* old = focused_;
  focused_ = element;
  focusCue_ = nullptr;
  DispatchEvent(old, kEventKillFocus, wParam, reinterpret_cast<LPARAM>(element));
  // On a first focus there is no old element whose kind could be read.
  if (old) callbacks_.Call(ElementCallbackSlot::Blur, hwnd, old, wParam, lParam, old->Kind());
  DispatchEvent(element, kEventSetFocus, wParam, reinterpret_cast<LPARAM>(old));
  callbacks_.Call(ElementCallbackSlot::Focus, hwnd, element, wParam, lParam, element->Kind());
}

void HostFocus::SetTool(UiElement* element, std::optional<std::string> text) {
  if (!tooltipHwnd_) return;
  // There is one tool at a time, so the previous one goes first; a null element therefore just
  // removes the tip.
  SendMessageA(tooltipHwnd_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
  if (!element) return;
  // A given text wins even when empty, which leaves no tip instead of falling back to TipText.
  toolText_ = text ? *text : element->TipText();
  if (toolText_.empty()) return;
  RectF r = element->Rect();
  const int left = Truncate(r.x), top = Truncate(r.y);
  // Position and size are truncated separately: x 10.6 with width 50.9 gives left 10 and right 60,
  // not 61.
  toolInfo_.rect = {left, top, left + Truncate(r.width), top + Truncate(r.height)};
  // Points into the member string, so the pointer stays valid after this call until toolText_
  // changes.
  toolInfo_.lpszText = toolText_.data();
  SendMessageA(tooltipHwnd_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
  SendMessageA(tooltipHwnd_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
  SendMessageA(tooltipHwnd_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
}

void HostFocus::CreateTooltip() {
  // Static, so the control classes are set up once for all hosts in the process.
  static bool commonControlsReady = false;
  if (!commonControlsReady) {
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    // comctl32 is not a known DLL: load it from the system folder before the late lookup.
    LoadSystemModule("comctl32.dll");
    static LateBound<InitFn> initCommonControlsEx{"comctl32.dll", "InitCommonControlsEx"};
    INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
    initCommonControlsEx(&init);
    commonControlsReady = true;
  }
  // Created without an owner window, so Release has to destroy it. If creation fails, SetTool does
  // nothing.
  tooltipHwnd_ = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (tooltipHwnd_) {
    SetWindowPos(tooltipHwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A maximum width also lets the tooltip break its text into several lines.
    SendMessageW(tooltipHwnd_, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  }
  toolInfo_ = {};
  toolInfo_.cbSize = TTTOOLINFOA_V2_SIZE;  // up to lParam: every comctl32 version takes it
  // The tooltip subclasses the host window to see its mouse messages, so none need relaying. The
  // window must exist by now, as its handle is stored below.
  toolInfo_.uFlags = TTF_SUBCLASS;
  toolInfo_.hwnd = window_.Hwnd();
}

void HostFocus::Release() {
  if (tooltipHwnd_) {
    SendMessageA(tooltipHwnd_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
    DestroyWindow(tooltipHwnd_);
  }
  tooltipHwnd_ = nullptr;
  // Dropped silently: no focus events or callbacks are sent, here or in Forget.
  focused_ = focusCue_ = nullptr;
  accessKeys_.Clear();
}

void HostFocus::Forget(UiElement* element) {
  if (!element) return;
  if (focused_ == element) focused_ = nullptr;
  if (focusCue_ == element) focusCue_ = nullptr;
  accessKeys_.Remove(element);  // a destroyed element's key must not click it
}

}  // namespace uikit
