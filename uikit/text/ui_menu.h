// UiMenu: a popup menu's list of items and its menu-wide settings. Indices are 1-based; every
// per-item operation checks its index first and answers 0 / empty for an invalid one.
//
// Popping the menu up builds, for that one showing, a borderless layered kit window titled
// "Re_ZuraduZU_Menu" with one UiMenuItem element per item, runs a modal loop until that window is
// gone and then throws the window and its elements away. A chosen item sends WM_COMMAND(id) to
// the opener, addressed to the opener's element that was under the mouse, or calls a function.
#pragma once

#include <windows.h>

#include <objidl.h>  // IStream, needed before gdiplus.h

#include <gdiplus.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "uikit/core/portable/kit_math.h"
#include "uikit/text/portable/menu_layout.h"

namespace uikit {

class UiMenu;

// MenuItem::commandMode
inline constexpr int kMenuCommandCall = 0;     // choosing calls the item's function
inline constexpr int kMenuCommandMessage = 1;  // WM_COMMAND(id) to the opener

inline constexpr std::uint32_t kMenuItemTextColour = ArgbFromRgb(0x000000, 210);

// Title of every popup window.
inline constexpr wchar_t kMenuWindowTitle[] = L"Re_ZuraduZU_Menu";
// Window properties of a popup window.
inline constexpr wchar_t kMenuFlagsProperty[] = L"Ex_Wnd_Flags";     // 1 on every popup
inline constexpr wchar_t kMenuHostProperty[] = L"Re_ZuraduZU_Host";  // top-level popup of the chain
inline constexpr wchar_t kMenuEventProperty[] = L"Re_ZuraduZU_Event";  // opener's element
inline constexpr wchar_t kMenuStripeProperty[] = L"Re_ZuraduZU_pWnd";  // the stripe colour
inline constexpr wchar_t kMenuSubProperty[] = L"Re_ZuraduZU_Sub";      // open sub-menu window
inline constexpr wchar_t kMenuActProperty[] = L"Re_ZuraduZU_Act";      // item that opened it
inline constexpr int kMenuWindowFlag = 1;

struct MenuItem {
  std::wstring text;                // '&' marks the access key
  std::vector<std::uint8_t> image;  // encoded picture, may be empty
  int state = kMenuItemNormal;
  int kind = kMenuItemCommand;
  int commandMode = kMenuCommandMessage;
  UINT_PTR id = 0;                  // command id of WM_COMMAND (commandMode 1)
  std::function<void()> function;   // called when chosen (commandMode 0)
  const UiMenu* subMenu = nullptr;  // the menu a kind 2 item opens; it must outlive the showing
  std::uint32_t textColour = kMenuItemTextColour;
  int effect = 0;  // TextEffect
  std::uint32_t effectColour = 0;
  std::uint32_t highlightColour = 0;  // 0 = the opener's colour
};

// Look of an item beyond its text: text colour (default black at 210), TextEffect and its
// colour, and the highlight fill (0 = the opener's colour).
struct MenuItemLook {
  std::optional<std::uint32_t> textColour;
  int effect = 0;
  std::uint32_t effectColour = 0;
  std::uint32_t highlightColour = 0;
};

// Called after the popup window is built: (popup window, top-level flag).
using MenuOpenCallback = std::function<void(HWND popup, bool topLevel)>;
// Background painter of the popup window.
using MenuPainter =
    std::function<void(HWND popup, Gdiplus::GpGraphics* graphics, int width, int height)>;

class UiMenu {
 public:
  UiMenu() = default;
  virtual ~UiMenu() = default;
  UiMenu(const UiMenu&) = default;  // Clone: items are values (sub-menus are shared)
  UiMenu& operator=(const UiMenu&) = default;

  // Shows the menu as a top-level popup for `opener` (may be null) at (x, y) in screen pixels,
  // or at the cursor when both are 0, and returns when the popup window is gone. The opener's
  // element under the cursor gets the focus and, later, the chosen command. False when no popup
  // window could be made.
  bool Popup(HWND opener, int x = 0, int y = 0) const;
  // Shows the menu as a sub-menu beside the popup window `parentPopup` and its item that opens
  // it ("Re_ZuraduZU_Act"); returns when the sub-menu's window is gone. selectFirst: opened from
  // the keyboard, so its first selectable item is selected.
  bool PopupSub(HWND parentPopup, bool selectFirst = false) const;

  // Appends an item; text is 8-bit (system code page) and stored as UTF-16.
  void AddItem(const std::string& text, std::vector<std::uint8_t> image = {},
               int state = kMenuItemNormal, int kind = kMenuItemCommand,
               int commandMode = kMenuCommandMessage, UINT_PTR id = 0,
               std::optional<std::uint32_t> textColour = std::nullopt, int effect = 0,
               std::uint32_t effectColour = 0, std::uint32_t highlightColour = 0);
  // Appends an item that opens `subMenu` beside the popup (kind 2).
  void AddSubMenu(const std::string& text, const UiMenu* subMenu,
                  std::vector<std::uint8_t> image = {}, int state = kMenuItemNormal,
                  const MenuItemLook& look = {});
  // Appends a command that calls `function` when chosen (commandMode 0).
  void AddCall(const std::string& text, std::function<void()> function,
               std::vector<std::uint8_t> image = {}, int state = kMenuItemNormal,
               const MenuItemLook& look = {});
  bool RemoveItem(int index);
  void Clear();

  int ItemState(int index) const;
  int ItemState(int index, int state);
  std::string ItemText(int index) const;
  std::string ItemText(int index, const std::string& text);
  std::wstring ItemTextBytes(int index) const;
  std::wstring ItemTextBytes(int index, const std::wstring& text);
  std::vector<std::uint8_t> ItemImage(int index) const;
  std::vector<std::uint8_t> ItemImage(int index, std::vector<std::uint8_t> image);

  // stripeColour; a nonzero colour also becomes the highlight of every item that has none.
  void SetStripeColour(std::uint32_t argb);
  bool IsValidIndex(int index) const { return index >= 1 && index <= ItemCount(); }
  void SetWidth(int pixels) { menuWidth_ = pixels; }
  void SetOnOpen(MenuOpenCallback callback) { onOpen_ = std::move(callback); }
  void SetPainter(MenuPainter painter) { painter_ = std::move(painter); }

  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::vector<MenuItem>& Items() const { return items_; }
  const MenuItem* Item(int index) const {
    return IsValidIndex(index) ? &items_[index - 1] : nullptr;
  }
  int MenuWidth() const { return menuWidth_; }
  std::uint32_t StripeColour() const { return stripeColour_; }
  const MenuOpenCallback& OnOpen() const { return onOpen_; }
  const MenuPainter& Painter() const { return painter_; }

 private:
  MenuItem* MutableItem(int index) { return IsValidIndex(index) ? &items_[index - 1] : nullptr; }
  void Append(const std::string& text, std::vector<std::uint8_t> image, int state, int kind,
              int commandMode, const MenuItemLook& look);

  std::vector<MenuItem> items_;
  int menuWidth_ = 0;  // 0 = size to the texts
  MenuOpenCallback onOpen_;
  MenuPainter painter_;
  std::uint32_t stripeColour_ = 0;
};

}  // namespace uikit
