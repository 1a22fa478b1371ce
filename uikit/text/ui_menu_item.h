// UiMenuItem: the element (kind 20) of one menu item inside a popup window. It keeps its own copy
// of the MenuItem, paints it (highlight fill, image or check mark, text, sub-menu arrow or a
// separator line), opens and closes the sub-menu beside it and carries out the choice.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>

#include "uikit/controls/ui_string_format.h"
#include "uikit/core/ui_element.h"
#include "uikit/text/ui_menu.h"

namespace uikit {

// The hover time before a sub-menu opens, and before a sub-menu the mouse has left is replaced.
inline constexpr UINT kMenuHoverMs = 500;
inline constexpr UINT kMenuSubMenuSwitchMs = 300;
// Private event of a menu item: open the sub-menu now (wParam 1: from the keyboard, select its
// first item). Posted, so that the sub-menu's modal loop runs from the popup's own loop and not
// inside the input handling of the press that asked for it.
inline constexpr UINT kEventOpenSubMenu = 0x2830;

// Who asks CheckSubMenu to open the sub-menu: the hover timer (only when the mouse is still on
// the item), a click, or the keyboard (a click that also selects the sub-menu's first item).
enum class SubMenuRequest { Hover, Click, Keyboard };

class UiMenuItem : public UiElement {
 public:
  UiMenuItem();
  ~UiMenuItem() override;

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Copies the item, makes the string format (no wrap, near, ellipsis, hotkey prefix shown) and
  // creates the element: kind 20, tab stop, no cursor, no animation. nullptr when not created.
  UiMenuItem* CreateMenuItem(HWND popup, int x, int y, int width, int height, const MenuItem& item,
                             bool visible = true);

  const MenuItem& Item() const { return item_; }
  const MenuItem& Item(const MenuItem& item);  // repaints

  // Opens the item's sub-menu, or closes another one that is open beside the popup when the
  // mouse has left it (`now`: then at once, otherwise after 300 ms).
  void CheckSubMenu(bool now, SubMenuRequest request = SubMenuRequest::Hover);

  // Repaints the surface; a sub-menu item that has the focus is highlighted regardless.
  void PaintItem(bool highlight);
  bool LastHighlight() const { return lastHighlight_; }

 private:
  void Choose();
  void StartTimer(UINT ms);

  MenuItem item_;
  bool lastHighlight_ = false;
  UiStringFormat stringFormat_;
};

// Makes `format` the string format of an item's text: no wrap, near, ellipsis, hotkey prefix
// shown.
void MakeMenuItemFormat(UiStringFormat& format);

// The top-level popup of the chain a popup belongs to ("Re_ZuraduZU_Host"; the popup itself
// when it has none).
HWND MenuChainTop(HWND popup);

// The colour of a popup chain (RGB): the popup's stripe colour, or the skin colour of the window
// that opened the chain when the stripe colour is 0.
std::uint32_t MenuChainColour(HWND popup);

}  // namespace uikit
