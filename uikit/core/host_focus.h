// HostFocus: the keyboard side of a host window. It keeps the focused element and the focus cue,
// walks the Tab order, clicks on Enter, Space and access keys, hands the other keyboard messages
// to the focused element, and shows the hot element's tooltip. The window owns one and passes it
// the keyboard part of its window procedure.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uikit/core/element_callbacks.h"
#include "uikit/core/portable/access_keys.h"

namespace uikit {

class UiElement;
class UiWindow;

class HostFocus {
 public:
  HostFocus(UiWindow& window, const ElementCallbacks& callbacks);
  HostFocus(const HostFocus&) = delete;
  HostFocus& operator=(const HostFocus&) = delete;

  UiElement* Focused() const { return focused_; }
  // The element that got the focus from the keyboard (controls draw a focus rectangle), or null.
  UiElement* FocusCue() const { return focusCue_; }
  HWND TooltipHwnd() const { return tooltipHwnd_; }
  const std::vector<std::pair<UiElement*, int>>& AccessKeys() const {
    return accessKeys_.Entries();
  }

  // Refused for a disabled, hidden, non-tab-stop or caption-button element; nothing when it has
  // the focus already. The focus events go through 0x2812 (the host's thread).
  void SetFocusElement(UiElement* element, bool fromKeyboard);
  // A left press that an element with tab stop took: it gets the focus with OnBlur and OnFocus.
  void FocusByPress(UiElement* element, WPARAM wParam, LPARAM lParam);
  // With a code: the element's entry is updated or appended; code 0 removes it. Answers 1.
  int RegisterAccessKey(UiElement* element, int code);
  // Shows the element's tooltip (nullopt: its own tip text); null removes the tool.
  void SetTool(UiElement* element, std::optional<std::string> text);
  // Disabled(true) on the focused element drops the focus without the focus events.
  void ClearFocused() { focused_ = nullptr; }

  // The keyboard part of the window procedure: nullopt passes the message on, a value answers it.
  std::optional<LRESULT> Route(UINT message, WPARAM wParam, LPARAM lParam);

  // The host's lifetime: the tooltip window made at Attach, and everything let go at WM_DESTROY.
  void CreateTooltip();
  void Release();
  // A destroyed element: neither focused, nor cued, nor reachable by its access key.
  void Forget(UiElement* element);

 private:
  void HandleKey(UINT message, WPARAM key, LPARAM lParam);
  // Nonzero when an access key clicked an element.
  int HandleAccessKey(UINT message, WPARAM character, LPARAM lParam);
  void MoveFocusByTab();
  void ClickByKey(UiElement* element, WPARAM wParam, LPARAM lParam);

  UiWindow& window_;
  const ElementCallbacks& callbacks_;
  UiElement* focused_ = nullptr;
  UiElement* focusCue_ = nullptr;
  AccessKeyList<UiElement*> accessKeys_;
  HWND tooltipHwnd_ = nullptr;
  TOOLINFOA toolInfo_{};
  std::string toolText_;
};

}  // namespace uikit
