// HostInputRouter: the mouse side of a host window. It keeps the hot element (under the mouse),
// the pressed element and the press with its mouse capture, turns mouse messages into element
// events and callbacks (hover, leave, press, click, double click, right buttons), resizes the
// window from its border, moves it by a press that no element takes and maximizes it by a double
// click on the title. The window owns one and passes it the mouse part of its window procedure.
#pragma once

#include <windows.h>

#include <optional>

#include "uikit/core/element_callbacks.h"

namespace uikit {

class UiElement;
class UiWindow;
class HostFocus;

class HostInputRouter {
 public:
  HostInputRouter(UiWindow& window, HostFocus& focus, const ElementCallbacks& callbacks);
  HostInputRouter(const HostInputRouter&) = delete;
  HostInputRouter& operator=(const HostInputRouter&) = delete;

  UiElement* Hot() const { return hot_; }
  UiElement* Pressed() const { return pressed_; }
  bool Pressing() const { return pressing_; }
  // TrackMouseEvent(TME_LEAVE) is armed for the present stay of the mouse.
  bool TrackingLeave() const { return trackingLeave_; }

  // The mouse part of the window procedure (mouse messages, WM_SETCURSOR, WM_ACTIVATE):
  // nullopt passes the message on, a value answers it.
  std::optional<LRESULT> Route(UINT message, WPARAM wParam, LPARAM lParam);

  // A destroyed element is neither hot nor pressed; its tooltip goes with it.
  void Forget(UiElement* element);
  // WM_DESTROY: a press or leave tracking ends (with the capture) and nothing is hot or pressed.
  void Release(HWND hwnd);

 private:
  void HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleRelease(WPARAM wParam, LPARAM lParam, float x, float y);
  void HandleLeftPress(UiElement* r, WPARAM wParam, LPARAM lParam, float y);
  // The resize zone under the mouse, claimed for the window (0: none).
  int ResizeHitTest(UINT message, LPARAM lParam);
  void HandleMouseLeave(WPARAM wParam, LPARAM lParam);
  void HandleActivate(WPARAM wParam, LPARAM lParam);
  bool HandleSetCursor(HWND cursorWindow);
  void EnterElement(UiElement* element, UiElement* previous, WPARAM wParam, LPARAM lParam);
  void StartWindowMove();
  void ToggleMaximize();
  void Call(ElementCallbackSlot slot, UiElement* element, WPARAM wParam, LPARAM lParam,
            int kind) const;

  UiWindow& window_;
  HostFocus& focus_;
  const ElementCallbacks& callbacks_;
  UiElement* hot_ = nullptr;
  UiElement* pressed_ = nullptr;
  bool pressing_ = false;
  bool trackingLeave_ = false;
};

}  // namespace uikit
