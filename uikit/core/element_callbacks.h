// The element callbacks of a host window: the caller's functions told about presses, clicks,
// hover and focus. The setters carry the On names; the host's input routing and focus call them.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace uikit {

class UiElement;

// Every element callback gets (hwnd, element, wParam, lParam, element kind); element may be null.
using ElementCallback =
    std::function<void(HWND hwnd, UiElement* element, WPARAM wParam, LPARAM lParam, int kind)>;

enum class ElementCallbackSlot : std::size_t {
  MouseDown,    // left press taken by an element
  MouseUp,      // left release ending a press; element 0, kind 0
  Click,        // click by mouse, Enter, Space or access key
  DoubleClick,  // double click taken by an element
  RightDown,    // right press; element may be 0
  RightUp,      // right release; element may be 0
  MouseLeave,   // the mouse left an element
  MouseEnter,   // the mouse entered an element (element may be 0)
  Focus,        // an element gained focus by a mouse press
  Blur,         // an element lost focus by a mouse press elsewhere
  Count,
};

class ElementCallbacks {
 public:
  void OnMouseDown(ElementCallback cb) { Set(ElementCallbackSlot::MouseDown, std::move(cb)); }
  void OnMouseUp(ElementCallback cb) { Set(ElementCallbackSlot::MouseUp, std::move(cb)); }
  void OnClick(ElementCallback cb) { Set(ElementCallbackSlot::Click, std::move(cb)); }
  void OnDoubleClick(ElementCallback cb) { Set(ElementCallbackSlot::DoubleClick, std::move(cb)); }
  void OnRightDown(ElementCallback cb) { Set(ElementCallbackSlot::RightDown, std::move(cb)); }
  void OnRightUp(ElementCallback cb) { Set(ElementCallbackSlot::RightUp, std::move(cb)); }
  void OnMouseLeave(ElementCallback cb) { Set(ElementCallbackSlot::MouseLeave, std::move(cb)); }
  void OnMouseEnter(ElementCallback cb) { Set(ElementCallbackSlot::MouseEnter, std::move(cb)); }
  void OnFocus(ElementCallback cb) { Set(ElementCallbackSlot::Focus, std::move(cb)); }
  void OnBlur(ElementCallback cb) { Set(ElementCallbackSlot::Blur, std::move(cb)); }

  // Calls the slot's callback when one is set.
  void Call(ElementCallbackSlot slot, HWND hwnd, UiElement* element, WPARAM wParam, LPARAM lParam,
            int kind) const {
    const ElementCallback& cb = slots_[static_cast<std::size_t>(slot)];
    if (cb) cb(hwnd, element, wParam, lParam, kind);
  }

 private:
  void Set(ElementCallbackSlot slot, ElementCallback cb) {
    slots_[static_cast<std::size_t>(slot)] = std::move(cb);
  }
  std::array<ElementCallback, static_cast<std::size_t>(ElementCallbackSlot::Count)> slots_;
};

}  // namespace uikit
