// MenuPopup: one showing of a UiMenu. It builds the popup window (a layered kit host titled
// "Re_ZuraduZU_Menu" with one UiMenuItem per item), shows it, runs the modal loop until the
// window is gone and then throws the window and its elements away. The popup's message hook
// closes the chain when the activation leaves it and handles the keyboard.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "uikit/core/ui_window.h"
#include "uikit/text/portable/menu_layout.h"
#include "uikit/text/ui_menu.h"
#include "uikit/text/ui_menu_item.h"

namespace uikit {

inline constexpr int kMenuWindowAlpha = 240;
// Sub-menus wipe in over this long.
inline constexpr int kSubMenuShowMs = 100;

class MenuPopup {
 public:
  explicit MenuPopup(const UiMenu& menu);
  ~MenuPopup();
  MenuPopup(const MenuPopup&) = delete;
  MenuPopup& operator=(const MenuPopup&) = delete;

  // A top-level popup for `opener` (may be null) at (x, y), or at the cursor when both are 0.
  // Returns when the window is gone; false when it could not be made.
  bool RunTopLevel(HWND opener, int x, int y);
  // A sub-menu beside the popup window `parent`.
  bool RunSubMenu(HWND parent, bool selectFirst);

 private:
  struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
    bool toTheLeft = false;
  };
  Placement Measure() const;
  // Creates, marks and attaches the window, lays out the items; false when no window was made.
  bool Build(HWND owner, const Placement& at);
  void Run(const Placement& at, bool selectFirst);

  int Hook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  int OnKey(WPARAM key, LPARAM lParam);
  // The item the keyboard acts on: the focused item, else the one under the mouse.
  UiMenuItem* CurrentItem() const;
  void MoveSelection(int direction);
  void CloseAsSubMenu();

  const UiMenu& menu_;
  std::vector<MenuEntry> entries_;  // one per menu item, hidden ones too
  HWND hwnd_ = nullptr;
  bool topLevel_ = true;
  std::unique_ptr<UiWindow> host_;
  std::vector<std::unique_ptr<UiMenuItem>> items_;  // one per laid-out slot
  std::vector<std::size_t> entryOfItem_;            // the entry each element shows
};

// The popup's default background: a rounded white body with a four-outline soft shadow and the
// stripe in the chain colour down its left side.
void PaintMenuBackground(HWND popup, Gdiplus::GpGraphics* graphics, int width, int height);

}  // namespace uikit
