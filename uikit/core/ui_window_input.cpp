// Host input routing: hover, press and capture, clicks and double clicks, window move and resize
// from the border, Tab/Enter/Space, access keys, focus and the tooltip.
#include <windowsx.h>

#include "uikit/core/portable/host_layout.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_window.h"

namespace uikit {

namespace {

// Callbacks get kind 0 when the pointer is over no element.
int KindOf(const UiElement* element) {
  return element ? element->Kind() : 0;
}

// The default serves the two remaining corners, top right and bottom left. ResizeHitTest has
// sorted out kZoneNone before it asks.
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

// Null gives null. HandleKey needs this because Tab walks the top-level elements, while the focus
// may sit in a nested one.
UiElement* TopLevelAncestor(UiElement* element) {
  while (element && element->GetParent()) element = element->GetParent();
  return element;
}

}  // namespace

void UiWindow::CallElementCallback(const ElementCallback& cb, UiElement* element, WPARAM wParam,
                                   LPARAM lParam, int kind) {
  if (cb) cb(hwnd_, element, wParam, lParam, kind);
}

// The element may be null when the pointer moves onto bare skin: the callback still runs, and
// SetTool then takes the old tip away. hot_ is left for OnMouse to update after the callbacks.
void UiWindow::EnterElement(UiElement* element, UiElement* previous, WPARAM wParam, LPARAM lParam) {
  DispatchEvent(element, kEventMouseEnter, wParam, reinterpret_cast<LPARAM>(previous));
  CallElementCallback(onMouseEnter_, element, wParam, lParam, KindOf(element));
  SetTool(element, std::nullopt);
}

// Acts as if a caption had been pressed. In the default Windows handling that runs the move loop,
// so the call returns when the drag is over.
void UiWindow::StartWindowMove() {
  SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void UiWindow::ToggleMaximize() {
  // The command is posted and waits in the queue, while the caption press below is sent and
  // handled before this function returns.
  PostMessageW(hwnd_, WM_SYSCOMMAND, IsZoomed(hwnd_) ? SC_RESTORE : SC_MAXIMIZE, 0);
  SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

// While an element is pressed, it gets the messages until the button comes up; otherwise the
// element under the pointer does. Callbacks may destroy elements or the window, so hwnd_ is tested
// again after them and element pointers are checked with Contains before they are kept.
void UiWindow::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd_ || Busy() || ResizeHitTest(message, lParam)) return;
  // The macros keep the sign, which matters under capture: a pointer left of or above the client
  // area has negative coordinates.
  const float x = static_cast<float>(GET_X_LPARAM(lParam));
  const float y = static_cast<float>(GET_Y_LPARAM(lParam));

  if (pressing_) {
    UiElement* pressed = pressed_;
    // The pressed element gets the message wherever the pointer is, and wParam carries the element
    // instead of the key flags.
    DispatchEvent(pressed, message, reinterpret_cast<WPARAM>(pressed), lParam);
    if (message != WM_LBUTTONUP) return;
    CallElementCallback(onMouseUp_, nullptr, wParam, lParam, 0);
    ReleaseCapture();
    if (!hwnd_) return;
    UiElement* r = HitTest(lastChild_, x, y);
    // A click needs the release over the element that was pressed. Released elsewhere, the pressed
    // element is left and the one under the pointer is entered, a change not reported during the
    // press.
    if (r && r == pressed) {
      DispatchEvent(r, kEventClick, reinterpret_cast<WPARAM>(r), lParam);
      CallElementCallback(onClick_, r, wParam, lParam, r->Kind());
    } else {
      if (pressed && Contains(pressed) && pressed->Visible()) {
        DispatchEvent(pressed, kEventMouseLeave, wParam, reinterpret_cast<LPARAM>(r));
        CallElementCallback(onMouseLeave_, pressed, wParam, lParam, KindOf(hot_));
      }
      EnterElement(r, hot_, wParam, lParam);
    }
    if (!hwnd_) return;  // a callback closed the window
    pressing_ = false;
    pressed_ = nullptr;
    // The click handlers may have destroyed the element, and hot_ must not keep a dead pointer.
    hot_ = Contains(r) ? r : nullptr;
    return;
  }

  UiElement* r = HitTest(lastChild_, x, y);
  if (hot_ && hot_ != r && hot_->Visible()) {
    DispatchEvent(hot_, kEventMouseLeave, wParam, reinterpret_cast<LPARAM>(r));
    CallElementCallback(onMouseLeave_, hot_, wParam, lParam, hot_->Kind());
  }

  if (message == WM_LBUTTONDOWN) {
    // A double click comes in as an ordinary button press whose wParam holds a mark instead of key
    // flags.
    const bool doubleClick = wParam == kDoubleClickMark;
    SetFocus(hwnd_);  // the window that had the focus gets WM_KILLFOCUS
    if (r) {
      bool taken = false;
      // An element takes the press if it answers the capture query or is a tab stop. Any other,
      // such as a plain label, behaves like the skin, so the window can be dragged by it.
      if (DispatchEvent(r, kEventQueryCapture, 0, 0) != kNotHandled || r->TabStop()) {
        CallElementCallback(onMouseDown_, r, wParam, lParam, r->Kind());
        pressing_ = true;
        pressed_ = r;
        if (r->TabStop() && r != focused_) {
          UiElement* old = focused_;
          // The new owner is stored before the events go out, so handlers already see it; the old
          // one travels along as a parameter.
          focused_ = r;
          // Focus gained by mouse shows no keyboard cue; SetFocusElement sets one for Tab.
          focusCue_ = nullptr;
          DispatchEvent(old, kEventKillFocus, wParam, reinterpret_cast<LPARAM>(r));
          if (old) CallElementCallback(onBlur_, old, wParam, lParam, old->Kind());
          DispatchEvent(r, kEventSetFocus, wParam, reinterpret_cast<LPARAM>(old));
          CallElementCallback(onFocus_, r, wParam, lParam, r->Kind());
        }
        if (doubleClick) CallElementCallback(onDoubleClick_, r, wParam, lParam, r->Kind());
        // Capture brings in the moves and the release even outside the window, without which the
        // press could not be ended.
        SetCapture(hwnd_);
        taken = true;
      } else if (doubleClick &&
                 (captionFlags_ & (kCaptionTitle | kCaptionMaximize)) ==
                     (kCaptionTitle | kCaptionMaximize) &&
                 r == titleLabel_.get()) {
        ToggleMaximize();
      }
      if (!taken && draggable_) StartWindowMove();
    } else if (doubleClick) {
      // Bare skin counts as caption in its top 30 pixels: y 29 toggles, y 30 does not.
      if (y < 30 && (captionFlags_ & kCaptionMaximize)) ToggleMaximize();
    } else if (draggable_) {
      StartWindowMove();
    }
    if (!hwnd_) return;
  } else if (message == WM_RBUTTONDOWN) {
    CallElementCallback(onRightDown_, r, wParam, lParam, KindOf(r));
  } else if (message == WM_RBUTTONUP) {
    CallElementCallback(onRightUp_, r, wParam, lParam, KindOf(r));
  } else if (message == WM_MOUSEMOVE && r != hot_) {
    EnterElement(r, hot_, wParam, lParam);
  }
  if (!hwnd_) return;
  if (r && !Contains(r)) r = nullptr;  // destroyed by a callback
  DispatchEvent(r, message, wParam, lParam);
  // The element may have been destroyed while handling its own message, so it is looked up again
  // before it becomes hot_.
  hot_ = Contains(r) ? r : nullptr;
}

// Answers the border zone under the pointer, or 0 when OnMouse should go on. Border sizing is off
// during a press, so that the pressed element keeps its messages, and for a maximized window.
int UiWindow::ResizeHitTest(UINT message, LPARAM lParam) {
  if (!resizable_ || pressing_ || (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN) ||
      IsZoomed(hwnd_)) {
    return 0;
  }
  ResizeZone zone = ResizeZoneAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), size_.cx, size_.cy);
  if (zone == kZoneNone) return 0;
  SetCursor(LoadCursorA(nullptr, ZoneCursor(zone)));
  // OnMouse stops after a border hit and does not reach its own leave handling, so the hover is
  // ended here.
  if (hot_) {
    DispatchEvent(hot_, kEventMouseLeave, 0, 0);
    hot_ = nullptr;
  }
  if (message == WM_LBUTTONDOWN) {
    // The low bits of the sizing command name the edge, so zone values must match the system's:
    // 0xF001 sizes from the left. The position is in screen coordinates, as the command expects.
    SendMessageW(hwnd_, WM_SYSCOMMAND, SC_SIZE | zone, static_cast<LPARAM>(GetMessagePos()));
  }
  return zone;
}

// The focused element has first claim on the key; Tab, Enter and Space get their general meaning
// if it leaves the key unhandled.
void UiWindow::HandleKey(UINT message, WPARAM key, LPARAM lParam) {
  if (focused_ && DispatchEvent(focused_, message, key, lParam) != kNotHandled) return;
  if (key == VK_TAB) {
    std::vector<UiElement*> topLevel;
    std::vector<bool> eligible;
    std::optional<std::size_t> start;
    UiElement* ancestor = TopLevelAncestor(focused_);
    // Elements that cannot take the focus are listed too, so that both lists share one index. With
    // the focus inside a child of the second element, start is 1; without focus it stays empty.
    for (UiElement* e = firstChild_; e; e = e->NextSibling()) {
      if (e == ancestor) start = topLevel.size();
      topLevel.push_back(e);
      eligible.push_back(e->Visible() && e->TabStop() && !e->Disabled() &&
                         e->Kind() != kKindCaptionButton);
    }
    if (auto next = NextTabIndex(eligible, start)) SetFocusElement(topLevel[*next], true);
  } else if (key == VK_RETURN || key == VK_SPACE) {
    // The copy keeps the callback on the element that was clicked, even if its click event moves
    // the focus.
    UiElement* focused = focused_;
    if (focused && focused->Visible() && !focused->Disabled()) {
      DispatchEvent(focused, kEventClick, 0, 0);
      CallElementCallback(onClick_, focused, 0, 0, focused->Kind());
    }
  }
}

// The focused element sees the character first, but its answer does not stop the search. Returns 1
// if a visible, enabled element was clicked through its key, otherwise 0.
int UiWindow::HandleAccessKey(UINT message, WPARAM character, LPARAM lParam) {
  DispatchEvent(focused_, message, character, lParam);
  UiElement* element = accessKeys_.Find(static_cast<int>(character), [](UiElement* e) {
    return e && e->Visible() && !e->Disabled();
  });
  if (!element) return 0;
  DispatchEvent(element, kEventClick, 0, 0);
  CallElementCallback(onClick_, element, character, lParam, element->Kind());
  return 1;
}

int UiWindow::RegisterAccessKey(UiElement* element, int code) {
  if (element) accessKeys_.Register(element, code);
  return 1;
}

// Ignores elements that cannot take the focus, and the one that already has it, so no events are
// repeated.
void UiWindow::SetFocusElement(UiElement* element, bool fromKeyboard) {
  if (!element || element->Disabled() || !element->Visible() || !element->TabStop() ||
      element->Kind() == kKindCaptionButton || element == focused_) {
    return;
  }
  UiElement* old = focused_;
  focused_ = element;
  focusCue_ = nullptr;
  // Through 0x2812, so a caller on another thread still has them run on the host's thread.
  if (old) old->SendEvent(kEventKillFocus, 0, reinterpret_cast<LPARAM>(element));
  // Set between the two events, so the element knows of the cue when it hears that it has the
  // focus.
  if (fromKeyboard) focusCue_ = element;
  element->SendEvent(kEventSetFocus, 0, reinterpret_cast<LPARAM>(old));
}

// A given text replaces the element's own tip. With no element, or with an empty text, the old tip
// is removed and none is added.
void UiWindow::SetTool(UiElement* element, std::optional<std::string> text) {
  if (!tooltipHwnd_) return;
  SendMessageA(tooltipHwnd_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
  if (!element) return;
  // Kept in a member because toolInfo_ points into it after this call returns.
  toolText_ = text ? *text : element->TipText();
  if (toolText_.empty()) return;
  RectF r = element->Rect();
  const int left = Truncate(r.x), top = Truncate(r.y);
  // The tooltip wants edges, not a size: x 10 with width 20 gives left 10 and right 30.
  toolInfo_.rect = {left, top, left + Truncate(r.width), top + Truncate(r.height)};
  toolInfo_.lpszText = toolText_.data();
  SendMessageA(tooltipHwnd_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
  SendMessageA(tooltipHwnd_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
  SendMessageA(tooltipHwnd_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&toolInfo_));
}

// A wParam of 0 means the window is being deactivated. A press is then broken off without a click,
// as the release may go to another window.
void UiWindow::OnActivate(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0) {
    DispatchEvent(pressed_, kEventSetFocus, wParam, lParam);
    return;
  }
  DispatchEvent(hot_, kEventMouseLeave, 0, lParam);
  if (pressing_) {
    DispatchEvent(pressed_, kEventKillFocus, 0, 0);
    ReleaseCapture();
    pressing_ = false;
  }
}

void UiWindow::OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam) {
  // Windows ends leave tracking when it reports the leave, so it has to be requested anew for the
  // next visit.
  trackingLeave_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (UiElement* hot = hot_) {
    DispatchEvent(hot, kEventMouseLeave, wParam, lParam);
    CallElementCallback(onMouseLeave_, hot, 0, 0, hot->Kind());
    hot_ = nullptr;
  }
}

}  // namespace uikit
