// Mouse routing of a host window: hover, press and capture, clicks and double clicks, the right
// buttons, leave tracking, the cursor, window move and resize from the border.
#include "uikit/core/host_input_router.h"

#include <windowsx.h>

#include "uikit/core/host_focus.h"
#include "uikit/core/portable/host_layout.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_window.h"

namespace uikit {

namespace {

// A double click on empty space above this y toggles maximize.
constexpr float kMaximizeByDoubleClickBelow = 30;

// A null element counts as kind 0, so callbacks for empty space need no branch at the call.
int KindOf(const UiElement* element) {
  return element ? element->Kind() : 0;
}

// Opposite borders and opposite corners share a cursor, and the default serves the remaining
// diagonal. ResizeHitTest returns before calling this for kZoneNone, which would otherwise get a
// diagonal cursor too.
LPCSTR ZoneCursor(ResizeZone zone) {
  switch (zone) {
    case kZoneLeft:
    case kZoneRight:
      return IDC_SIZEWE;
    case kZoneTop:
    case kZoneBottom:
      return IDC_SIZENS;
    case kZoneTopLeft:
    case kZoneBottomRight:
      return IDC_SIZENWSE;
    default:
      return IDC_SIZENESW;
  }
}

}  // namespace

HostInputRouter::HostInputRouter(UiWindow& window, HostFocus& focus,
                                 const ElementCallbacks& callbacks)
    : window_(window), focus_(focus), callbacks_(callbacks) {}

// Only a cursor that was set and a double click are answered here. The other messages are handled
// and still passed on as nullopt, so the window's further processing sees them.
std::optional<LRESULT> HostInputRouter::Route(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      HandleActivate(wParam, lParam);
      break;
    case WM_SETCURSOR:
      if (HandleSetCursor(reinterpret_cast<HWND>(wParam))) return 1;
      break;
    case WM_MOUSEMOVE:
      // A TME_LEAVE request is used up by one WM_MOUSELEAVE, so it is armed on the first move of
      // each stay. If arming fails the flag stays false and the next move tries again.
      if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_.Hwnd(), 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
      }
      HandleMouse(message, wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      HandleMouse(message, wParam, lParam);
      break;
    case WM_LBUTTONDBLCLK:
      // A double click is a press whose wParam is the mark.
      SendMessageW(window_.Hwnd(), WM_LBUTTONDOWN, kDoubleClickMark, lParam);
      return 0;
    case WM_MOUSELEAVE:
      HandleMouseLeave(wParam, lParam);
      break;
    default:
      break;
  }
  return std::nullopt;
}

void HostInputRouter::Call(ElementCallbackSlot slot, UiElement* element, WPARAM wParam,
                           LPARAM lParam, int kind) const {
  callbacks_.Call(slot, window_.Hwnd(), element, wParam, lParam, kind);
}

// The event carries the element being left in its lParam, or null. A null element means empty
// space was entered, and SetTool then removes the tooltip. hot_ is not changed here; the callers
// set it once the callbacks are done.
void HostInputRouter::EnterElement(UiElement* element, UiElement* previous, WPARAM wParam,
                                   LPARAM lParam) {
  DispatchEvent(element, kEventMouseEnter, wParam, reinterpret_cast<LPARAM>(previous));
  Call(ElementCallbackSlot::MouseEnter, element, wParam, lParam, KindOf(element));
  focus_.SetTool(element, std::nullopt);
}

// The system treats this as a press on the title bar and runs its own move loop, so the call
// returns only when the drag is over.
void HostInputRouter::StartWindowMove() {
  SendMessageW(window_.Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

// The new state is chosen now, but the command is posted, so it runs when messages are next pumped
// and not inside this call.
void HostInputRouter::ToggleMaximize() {
  const HWND hwnd = window_.Hwnd();
  PostMessageW(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
  SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void HostInputRouter::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // ResizeHitTest stands last because it acts as well as tests: it can set the cursor, drop the
  // hot element and start a resize. A busy window must not get that far.
  if (!window_.Hwnd() || window_.Busy() || ResizeHitTest(message, lParam)) return;
  const float x = static_cast<float>(GET_X_LPARAM(lParam));
  const float y = static_cast<float>(GET_Y_LPARAM(lParam));

  // During a press there is no hit test: the pressed element gets every mouse message, wherever
  // the mouse is, with its own pointer as wParam. Hover stands still until the left button is
  // released.
  if (pressing_) {
    UiElement* pressed = pressed_;
    DispatchEvent(pressed, message, reinterpret_cast<WPARAM>(pressed), lParam);
    if (message == WM_LBUTTONUP) HandleRelease(wParam, lParam, x, y);
    return;
  }

  UiElement* r = HitTest(window_.LastChild(), x, y);
  // The old element is left before the new one is entered, and each is told of the other through
  // lParam. A hidden element gets no leave.
  if (hot_ && hot_ != r && hot_->Visible()) {
    DispatchEvent(hot_, kEventMouseLeave, wParam, reinterpret_cast<LPARAM>(r));
    Call(ElementCallbackSlot::MouseLeave, hot_, wParam, lParam, hot_->Kind());
  }

  if (message == WM_LBUTTONDOWN) {
    HandleLeftPress(r, wParam, lParam, y);
  } else if (message == WM_RBUTTONDOWN) {
    Call(ElementCallbackSlot::RightDown, r, wParam, lParam, KindOf(r));
  } else if (message == WM_RBUTTONUP) {
    Call(ElementCallbackSlot::RightUp, r, wParam, lParam, KindOf(r));
  } else if (message == WM_MOUSEMOVE && r != hot_) {
    EnterElement(r, hot_, wParam, lParam);
  }
  if (!window_.Hwnd()) return;                 // a callback closed the window
  if (r && !window_.Contains(r)) r = nullptr;  // destroyed by a callback
  DispatchEvent(r, message, wParam, lParam);
  // Handling the message may have removed the element as well, so membership is tested again
  // before the pointer is kept.
  hot_ = window_.Contains(r) ? r : nullptr;
}

// The release that ends a press: a click on the pressed element, else it is left and what lies
// under the mouse is entered.
void HostInputRouter::HandleRelease(WPARAM wParam, LPARAM lParam, float x, float y) {
  // The callbacks may destroy the element, and Forget then clears pressed_. This copy is therefore
  // only compared with the fresh hit or checked with Contains before it is used.
  UiElement* pressed = pressed_;
  Call(ElementCallbackSlot::MouseUp, nullptr, wParam, lParam, 0);
  ReleaseCapture();
  if (!window_.Hwnd()) return;
  UiElement* r = HitTest(window_.LastChild(), x, y);
  if (r && r == pressed) {
    DispatchEvent(r, kEventClick, reinterpret_cast<WPARAM>(r), lParam);
    Call(ElementCallbackSlot::Click, r, wParam, lParam, r->Kind());
  } else {
    if (pressed && window_.Contains(pressed) && pressed->Visible()) {
      DispatchEvent(pressed, kEventMouseLeave, wParam, reinterpret_cast<LPARAM>(r));
      Call(ElementCallbackSlot::MouseLeave, pressed, wParam, lParam, KindOf(hot_));
    }
    EnterElement(r, hot_, wParam, lParam);
  }
  if (!window_.Hwnd()) return;  // a callback closed the window
  // The press ends only after the callbacks. A mouse message pumped while one of them runs still
  // takes the press branch of HandleMouse, unless Forget has ended the press.
  pressing_ = false;
  pressed_ = nullptr;
  hot_ = window_.Contains(r) ? r : nullptr;
}

// The left press outside a press in progress (a double click when wParam is the mark).
void HostInputRouter::HandleLeftPress(UiElement* r, WPARAM wParam, LPARAM lParam, float y) {
  const bool doubleClick = wParam == kDoubleClickMark;
  const int captionFlags = window_.CaptionFlags();
  const HWND hwnd = window_.Hwnd();
  SetFocus(hwnd);  // the window that had the focus gets WM_KILLFOCUS
  // On empty space a double click at y 29 toggles maximize if the caption allows it, and one at y
  // 30 does nothing. A single press drags the window.
  if (!r) {
    if (doubleClick) {
      if (y < kMaximizeByDoubleClickBelow && (captionFlags & kCaptionMaximize)) ToggleMaximize();
    } else if (window_.Draggable()) {
      StartWindowMove();
    }
    return;
  }
  bool taken = false;
  // An element takes the press by answering the capture query with anything but kNotHandled, or
  // simply by being a tab stop.
  if (DispatchEvent(r, kEventQueryCapture, 0, 0) != kNotHandled || r->TabStop()) {
    Call(ElementCallbackSlot::MouseDown, r, wParam, lParam, r->Kind());
    // The MouseDown callback above still ran with no press in progress; from here on HandleMouse
    // sends everything to r. The capture set below brings in the release even when the mouse is
    // outside the window by then.
    pressing_ = true;
    pressed_ = r;
    if (r->TabStop()) focus_.FocusByPress(r, wParam, lParam);
    if (doubleClick) Call(ElementCallbackSlot::DoubleClick, r, wParam, lParam, r->Kind());
    SetCapture(hwnd);
    taken = true;
  } else if (doubleClick &&
             (captionFlags & (kCaptionTitle | kCaptionMaximize)) ==
                 (kCaptionTitle | kCaptionMaximize) &&
             r == window_.titleLabel_.get()) {
    // Both caption flags must be set; testing the mask for nonzero would accept either one alone.
    ToggleMaximize();
  }
  // An element that did not take the press, such as a plain label, drags the window just as empty
  // space does.
  if (!taken && window_.Draggable()) StartWindowMove();
}

// A nonzero answer ends HandleMouse, so elements under the border get neither the move nor the
// press. A press in progress and a maximized window rule resizing out.
int HostInputRouter::ResizeHitTest(UINT message, LPARAM lParam) {
  const HWND hwnd = window_.Hwnd();
  if (!window_.Resizable() || pressing_ || (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN) ||
      IsZoomed(hwnd)) {
    return 0;
  }
  const SIZE size = window_.Size();
  ResizeZone zone = ResizeZoneAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), size.cx, size.cy);
  if (zone == kZoneNone) return 0;
  SetCursor(LoadCursorA(nullptr, ZoneCursor(zone)));
  // With hot_ cleared, moving from the border back onto the same element counts as entering it
  // again.
  if (hot_) {
    DispatchEvent(hot_, kEventMouseLeave, 0, 0);
    hot_ = nullptr;
  }
  if (message == WM_LBUTTONDOWN) {
    // The low four bits of SC_SIZE name the edge to drag, so the zone values must equal the
    // system's edge codes. The position comes from GetMessagePos because this command expects
    // screen coordinates, while the mouse message holds client ones.
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE | zone, static_cast<LPARAM>(GetMessagePos()));
  }
  return zone;
}

bool HostInputRouter::HandleSetCursor(HWND cursorWindow) {
  // The message also arrives for child windows, which keep their own cursor. For the host itself
  // the answer 1 stops default processing, which would put the class cursor back.
  if (cursorWindow != window_.Hwnd()) return false;
  HCURSOR cursor = hot_ && hot_->Cursor() ? hot_->Cursor() : window_.DefaultCursor();
  SetCursor(cursor);
  return true;
}

void HostInputRouter::HandleActivate(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0) {
    DispatchEvent(pressed_, kEventSetFocus, wParam, lParam);
    return;
  }
  DispatchEvent(hot_, kEventMouseLeave, 0, lParam);
  if (pressing_) {
    DispatchEvent(pressed_, kEventKillFocus, 0, 0);
    ReleaseCapture();
    // pressed_ is kept on purpose of the branch above: the next activation sends that element
    // kEventSetFocus. With pressing_ false, a late release makes no click.
    pressing_ = false;
  }
}

void HostInputRouter::HandleMouseLeave(WPARAM wParam, LPARAM lParam) {
  trackingLeave_ = false;
  if (GetCapture() == window_.Hwnd()) ReleaseCapture();
  if (UiElement* hot = hot_) {
    DispatchEvent(hot, kEventMouseLeave, wParam, lParam);
    Call(ElementCallbackSlot::MouseLeave, hot, 0, 0, hot->Kind());
    hot_ = nullptr;
  }
}

// pressed_ can outlast its press after a deactivation, so pressing_ is tested separately and the
// capture is released only when this window holds it.
void HostInputRouter::Forget(UiElement* element) {
  if (!element) return;
  if (pressed_ == element) {
    pressed_ = nullptr;
    const HWND hwnd = window_.Hwnd();
    if (pressing_ && hwnd && GetCapture() == hwnd) ReleaseCapture();
    pressing_ = false;
  }
  if (hot_ == element) {
    hot_ = nullptr;
    focus_.SetTool(nullptr, std::nullopt);  // its tool would outlive it
  }
}

// The flags are cleared before the capture is released, so messages caused by the release find no
// press. A second call changes nothing.
void HostInputRouter::Release(HWND hwnd) {
  if (pressing_ || trackingLeave_) {
    pressing_ = false;
    trackingLeave_ = false;
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  pressed_ = hot_ = nullptr;
}

}  // namespace uikit
