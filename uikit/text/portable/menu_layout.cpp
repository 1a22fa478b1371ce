#include "uikit/text/portable/menu_layout.h"

#include <algorithm>

namespace uikit {

namespace {

// The part of the popup's edge that is shadow: it may hang over the work area's right edge.
constexpr int kShadowMargin = 5;
// A sub-menu overlaps its parent by 10 pixels and sits 7 above the opening item, so that the
// item rows line up across the two bodies.
constexpr int kSubMenuOverlap = 10;
constexpr int kSubMenuRise = 7;
// An item's text starts after the stripe and the image; a sub-menu item keeps room for its arrow.
constexpr float kTextLeft = 30;
constexpr float kArrowAllowance = 12;

bool IsHidden(const MenuEntry& entry) {
  return entry.state == kMenuItemHidden;
}

}  // namespace

int PopupWidth(int menuWidth, std::span<const MenuEntry> entries, int workAreaWidth) {
  int width = 0;
  if (menuWidth != 0) {
    width = std::max(menuWidth, kMenuMinimumWidth);
  } else {
    // An empty menu is as wide as an item with an empty text.
    width = kMenuTextAllowance;
    bool subMenu = false;
    for (const MenuEntry& entry : entries) {
      if (entry.kind == kMenuItemSubMenu) subMenu = true;
      if (IsHidden(entry) || entry.kind == kMenuItemSeparator) continue;
      width = std::max(width, entry.textWidth + kMenuTextAllowance);
    }
    if (subMenu) width += kMenuArrowAllowance;
  }
  if (workAreaWidth > 0) width = std::min(width, std::max(workAreaWidth, kMenuMinimumWidth));
  return width;
}

int PopupHeight(std::span<const MenuEntry> entries) {
  int height = 2 * kMenuEdge;
  for (const MenuEntry& entry : entries) {
    if (IsHidden(entry)) continue;
    height += entry.kind == kMenuItemSeparator ? kMenuSeparatorHeight : kMenuItemHeight;
  }
  return height;
}

std::vector<MenuSlot> LayoutMenu(std::span<const MenuEntry> entries, int menuWidth) {
  std::vector<MenuSlot> slots;
  float y = kMenuEdge;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const MenuEntry& entry = entries[i];
    if (IsHidden(entry)) continue;
    if (entry.kind == kMenuItemSeparator) {
      slots.push_back({i,
                       {static_cast<float>(kMenuSeparatorX), y,
                        static_cast<float>(menuWidth - kMenuSeparatorInset),
                        static_cast<float>(kMenuSeparatorHeight)}});
      y += kMenuSeparatorHeight;
    } else {
      slots.push_back(
          {i,
           {static_cast<float>(kMenuEdge), y, static_cast<float>(menuWidth - kMenuItemInset),
            static_cast<float>(kMenuItemHeight)}});
      y += kMenuItemHeight;
    }
  }
  return slots;
}

MenuPosition PlaceMenu(int px, int py, int width, int height, const MenuWorkArea& area) {
  MenuPosition at{px, py, false};
  if (Greater(px + width - kShadowMargin, area.left + area.width)) {
    at.x = px - width;
    at.toTheLeft = true;
  }
  if (Greater(py + height, area.top + area.height)) at.y = py - height + kShadowMargin;
  return at;
}

MenuPosition PlaceSubMenu(const MenuScreenRect& parent, const RectF& item, int width, int height,
                          const MenuWorkArea& area) {
  MenuPosition at;
  at.x = parent.right - kSubMenuOverlap;
  at.y = Truncate(parent.top + item.y - kSubMenuRise);
  if (Greater(at.x + width - kShadowMargin, area.left + area.width)) {
    at.x = parent.left - width + kSubMenuOverlap;
    at.toTheLeft = true;
  }
  if (Greater(at.y + height, area.top + area.height)) {
    at.y = Truncate(parent.top + item.y + item.height - height + kSubMenuRise);
  }
  return at;
}

RectF MenuItemTextRect(float width, float height, float fontHeight, bool subMenu) {
  const float top = static_cast<float>(Truncate((height - fontHeight) / 2 + 1));
  const float arrow = subMenu ? kArrowAllowance : 0;
  return {kTextLeft, top, width - kTextLeft - arrow, height - top};
}

MenuArrow MenuItemArrow(float width, float height) {
  const float middle = height / 2;
  return {{{width - 8, middle - 4.5f}, {width - 5, middle - 1}, {width - 8, middle + 2.5f}}};
}

std::uint32_t ScaleAlpha(std::uint32_t argb, double factor) {
  const auto alpha = static_cast<std::uint32_t>(Truncate((argb >> 24) * factor)) & 0xFF;
  return alpha << 24 | (argb & 0xFFFFFF);
}

bool IsSelectableEntry(const MenuEntry& entry) {
  return entry.kind != kMenuItemSeparator && entry.state != kMenuItemDisabled && !IsHidden(entry);
}

std::optional<std::size_t> NextSelection(std::span<const MenuEntry> entries,
                                         std::optional<std::size_t> current, int direction) {
  const std::size_t count = entries.size();
  if (count == 0) return std::nullopt;
  const bool down = direction >= 0;
  // Start one step before the first candidate, so that the loop's first step reaches it.
  std::size_t at = 0;
  if (current && *current < count)
    at = *current;
  else
    at = down ? count - 1 : 0;
  for (std::size_t step = 0; step < count; ++step) {
    at = down ? (at + 1) % count : (at + count - 1) % count;
    if (IsSelectableEntry(entries[at])) return at;
  }
  return std::nullopt;
}

}  // namespace uikit
