// UiMenu: a popup menu's list of items and its menu-wide settings. Indices are 1-based; every
// per-item operation checks its index first and answers 0 / empty for an invalid one.
//
// This file holds the item list; popping the menu up (the "Re_ZuraduZU_Menu" window with one
// UiMenuItem element per item) is built on top of it.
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

namespace uikit {

// MenuItem::state
inline constexpr int kMenuItemNormal = 0;  // 1 is normal too
inline constexpr int kMenuItemDisabled = -1;
inline constexpr int kMenuItemChecked = 4;
inline constexpr int kMenuItemHidden = 5;
// MenuItem::kind
inline constexpr int kMenuItemCommand = 0;
inline constexpr int kMenuItemSeparator = 1;
inline constexpr int kMenuItemSubMenu = 2;
// MenuItem::commandMode
inline constexpr int kMenuCommandCall = 0;     // id is a function with no arguments
inline constexpr int kMenuCommandMessage = 1;  // WM_COMMAND(id) to the opener
inline constexpr int kMenuMinimumWidth = 50;

inline constexpr std::uint32_t kMenuItemTextColour = ArgbFromRgb(0x000000, 210);

struct MenuItem {
  std::wstring text;                // '&' marks the access key
  std::vector<std::uint8_t> image;  // encoded picture, may be empty
  int state = kMenuItemNormal;
  int kind = kMenuItemCommand;
  int commandMode = kMenuCommandMessage;
  UINT_PTR id = 0;  // command id, function (mode 0) or the sub-menu's UiMenu* (kind 2)
  std::uint32_t textColour = kMenuItemTextColour;
  int effect = 0;  // TextEffect
  std::uint32_t effectColour = 0;
  std::uint32_t highlightColour = 0;  // 0 = the opener's colour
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
  UiMenu(const UiMenu&) = default;  // Clone: items are values
  UiMenu& operator=(const UiMenu&) = default;

  // Appends an item; text is 8-bit (system code page) and stored as UTF-16.
  void AddItem(const std::string& text, std::vector<std::uint8_t> image = {},
               int state = kMenuItemNormal, int kind = kMenuItemCommand,
               int commandMode = kMenuCommandMessage, UINT_PTR id = 0,
               std::optional<std::uint32_t> textColour = std::nullopt, int effect = 0,
               std::uint32_t effectColour = 0, std::uint32_t highlightColour = 0);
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

  std::vector<MenuItem> items_;
  int menuWidth_ = 0;  // 0 = size to the texts
  MenuOpenCallback onOpen_;
  MenuPainter painter_;
  std::uint32_t stripeColour_ = 0;
};

}  // namespace uikit
