// Layout arithmetic of the popup menu, free of platform headers: the menu's width and height from
// its items, where each item's element goes, where a popup and a sub-menu are placed against the
// work area, and which item the arrow keys select next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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

inline constexpr int kMenuMinimumWidth = 50;
// Width beyond the widest text (the stripe, the image and the margins), and what a sub-menu
// arrow adds to it.
inline constexpr int kMenuTextAllowance = 50;
inline constexpr int kMenuArrowAllowance = 15;
// Items start 8 pixels in from the top and the left and end 8 pixels before the bottom.
inline constexpr int kMenuEdge = 8;
inline constexpr int kMenuItemHeight = 22;
inline constexpr int kMenuSeparatorHeight = 3;
inline constexpr int kMenuSeparatorX = 33;
inline constexpr int kMenuSeparatorInset = 40;  // separator width = menu width - 40
inline constexpr int kMenuItemInset = 16;       // item width = menu width - 16

// What the layout needs of one item: its kind, its state and the width of its text as the
// screen DC measures it.
struct MenuEntry {
  int kind = kMenuItemCommand;
  int state = kMenuItemNormal;
  int textWidth = 0;
};

// A work area (left, top, width, height) and a window rectangle (left, top, right, bottom) in
// screen pixels.
struct MenuWorkArea {
  int left = 0, top = 0, width = 0, height = 0;
};
struct MenuScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The popup's width: a nonzero menuWidth (at least 50), or the widest visible text + 50 with 15
// more when an item opens a sub-menu. Never wider than the work area (a menu beyond the screen
// shows nothing more, and its buffers would grow with the text); 0 = no limit.
int PopupWidth(int menuWidth, std::span<const MenuEntry> entries, int workAreaWidth = 0);
// 8 + 3 per separator + 22 per other item + 8; hidden items take no space.
int PopupHeight(std::span<const MenuEntry> entries);

// The element of one item: its index in the entries and its rect in the popup's client area.
struct MenuSlot {
  std::size_t index = 0;
  RectF rect;
};
// Elements from y = 8 down, hidden items left out.
std::vector<MenuSlot> LayoutMenu(std::span<const MenuEntry> entries, int menuWidth);

struct MenuPosition {
  int x = 0, y = 0;
  bool toTheLeft = false;  // a sub-menu that opens to the left of its parent
};
// A top-level popup at the point (px, py): to the left of the point when it would pass the work
// area's right edge (its 5-pixel shadow margin may), above it (5 lower) when it would pass the
// bottom.
MenuPosition PlaceMenu(int px, int py, int width, int height, const MenuWorkArea& area);
// A sub-menu beside its parent popup `parent`, level with the opening item `item` (client
// coordinates of the parent): right of the parent, or left of it when it would pass the work
// area's right edge; moved up to end level with the item when it would pass the bottom.
MenuPosition PlaceSubMenu(const MenuScreenRect& parent, const RectF& item, int width, int height,
                          const MenuWorkArea& area);

// An item the keyboard may select: not a separator, not disabled, not hidden.
bool IsSelectableEntry(const MenuEntry& entry);
// The selectable item after (direction > 0) or before (direction < 0) `current`, wrapping around;
// without a current item the first (or the last) one. nullopt when no item is selectable.
std::optional<std::size_t> NextSelection(std::span<const MenuEntry> entries,
                                         std::optional<std::size_t> current, int direction);

// Painting of one item of width x height: the text's rect (after the stripe and the image, short
// of the arrow of a sub-menu item), vertically centred for a font `fontHeight` high, and the
// three corners of the sub-menu arrow.
RectF MenuItemTextRect(float width, float height, float fontHeight, bool subMenu);
struct MenuPoint {
  float x = 0, y = 0;
};
struct MenuArrow {
  MenuPoint points[3];
};
MenuArrow MenuItemArrow(float width, float height);
// Where an item's image (or its check mark) is drawn.
inline constexpr RectF kMenuItemImageRect{2, 1, 20, 20};

// An ARGB value as an RGB value (0x00BBGGRR), alpha dropped.
constexpr std::uint32_t RgbFromArgb(std::uint32_t argb) {
  return (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16;
}
// The ARGB value with its alpha multiplied by `factor` (truncated).
std::uint32_t ScaleAlpha(std::uint32_t argb, double factor);

}  // namespace uikit
