// The popup menu's layout arithmetic: sizes, element rects, placement against the work area and
// keyboard selection.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "uikit/text/portable/menu_layout.h"

namespace uikit {
namespace {

// Checks the popup menu's geometry and keyboard stepping as plain arithmetic, with no window or
// font involved. Small builders make entries from a kind, a state and a text width already in
// pixels, and the tests pass lists of them to the sizing, slot and selection functions. Width,
// height and slot rectangles have to agree with one another, since they describe the same popup.
// Placement is tested apart from them, with sizes given directly.
MenuEntry Command(int textWidth, int state = kMenuItemNormal) {
  return {kMenuItemCommand, state, textWidth};
}
MenuEntry Separator() {
  return {kMenuItemSeparator, kMenuItemNormal, 0};
}
MenuEntry SubMenu(int textWidth, int state = kMenuItemNormal) {
  return {kMenuItemSubMenu, state, textWidth};
}

TEST(MenuLayout, WidthFromTheSettingOrTheWidestVisibleText) {
  const std::vector<MenuEntry> texts = {Command(40), Separator(), Command(70)};
  struct Case {
    const char* what;
    int menuWidth;
    std::vector<MenuEntry> entries;
    // 0 sets no upper limit; otherwise the result is capped at this width.
    int workArea;
    int expected;
  };
  // Automatic width is the widest visible text + 50, and + 15 more if the list holds a sub-menu
  // item: 70 + 50 + 15 = 135. The sub-menu's own text may be narrower than the others, as 10 is
  // here.
  const Case cases[] = {
      {"a set width below the minimum is raised to 50", 30, texts, 0, 50},
      {"a set width is used as it is", 120, texts, 0, 120},
      {"a set width ignores the texts", 60, {Command(400)}, 0, 60},
      {"0 sizes to the widest text + 50", 0, texts, 0, 120},
      {"a sub-menu item adds 15", 0, {Command(40), SubMenu(10), Command(70)}, 0, 135},
      {"a hidden item's text does not count",
       0,
       {Command(40), Command(300, kMenuItemHidden)},
       0,
       90},
      {"a hidden sub-menu item still adds its arrow room",
       0,
       {Command(40), SubMenu(10, kMenuItemHidden)},
       0,
       105},
      {"a disabled item's text counts", 0, {Command(40), Command(90, kMenuItemDisabled)}, 0, 140},
      {"an empty menu is 50 wide", 0, {}, 0, 50},
      {"separators alone", 0, {Separator(), Separator()}, 0, 50},
      {"a long text grows the menu", 0, {Command(40), Command(900)}, 1280, 950},
      {"no wider than the work area", 0, {Command(40), Command(5000)}, 1280, 1280},
      {"a set width is kept inside the work area too", 3000, texts, 1280, 1280},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PopupWidth(c.menuWidth, c.entries, c.workArea), c.expected) << c.what;
  }
}

TEST(MenuLayout, HeightCountsSeparatorsAndItemsButNotHiddenOnes) {
  // The edge case of a five-item menu with one separator: 8 + 4 x 22 + 3 + 8.
  const std::vector<MenuEntry> five = {Command(1), Command(1), Command(1), Separator(), Command(1)};
  EXPECT_EQ(PopupHeight(five), 107);
  std::vector<MenuEntry> withHidden = five;
  // One hidden entry goes into the middle and a hidden separator at the end; neither may add to
  // the 107.
  withHidden.insert(withHidden.begin() + 1, Command(1, kMenuItemHidden));
  withHidden.push_back({kMenuItemSeparator, kMenuItemHidden, 0});
  EXPECT_EQ(PopupHeight(withHidden), 107);
  // An empty menu keeps its top and bottom margins, 8 + 8.
  EXPECT_EQ(PopupHeight({}), 16);
}

TEST(MenuLayout, ElementsFromTheTopWithoutHiddenItems) {
  const std::vector<MenuEntry> entries = {Command(1), Separator(), Command(1, kMenuItemHidden),
                                          SubMenu(1), Command(1, kMenuItemDisabled)};
  const std::vector<MenuSlot> slots = LayoutMenu(entries, 150);
  // Four slots come from five entries, and the size is asserted first because the lines below
  // index into the result.
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[0].index, 0u);
  // Items are inset by 8 on both sides: 150 - 16 = 134.
  EXPECT_EQ(slots[0].rect, (RectF{8, 8, 134, 22}));
  EXPECT_EQ(slots[1].index, 1u);
  // The separator starts further in, at 33, and moves the next top down by only 3: 8 + 22 = 30,
  // then 30 + 3 = 33.
  EXPECT_EQ(slots[1].rect, (RectF{33, 30, 110, 3}));
  // A slot's index refers to the entry list, not to the slot's own place, so a hit on the third
  // slot still leads to entry 3.
  EXPECT_EQ(slots[2].index, 3u);  // the hidden item takes no space
  EXPECT_EQ(slots[2].rect, (RectF{8, 33, 134, 22}));
  EXPECT_EQ(slots[3].index, 4u);
  EXPECT_EQ(slots[3].rect, (RectF{8, 55, 134, 22}));
  // The last element ends 8 above the popup's bottom edge.
  EXPECT_EQ(slots[3].rect.y + slots[3].rect.height + 8, PopupHeight(entries));
}

TEST(MenuLayout, TopLevelPopupStaysInTheWorkArea) {
  // A work area is given as x, y, width and height.
  const MenuWorkArea screen{0, 0, 1280, 800};
  struct Case {
    const char* what;
    int px, py;
    MenuWorkArea area;
    int x, y;
    bool left;
  };
  // The popup is 100 x 100. It may pass the right edge by 5, so 1185 + 100 = 1285 still fits 1280
  // and 1286 does not; the bottom edge has no such allowance. Flipping up gives 760 - 100 + 5 =
  // 665. In the last case the edges are 1100 and 550, so both directions flip.
  const Case cases[] = {
      {"room on both sides: at the point", 300, 200, screen, 300, 200, false},
      {"20 pixels from the right edge: left of the cursor", 1260, 200, screen, 1160, 200, true},
      {"the shadow margin may pass the right edge", 1185, 200, screen, 1185, 200, false},
      {"one pixel more does not", 1186, 200, screen, 1086, 200, true},
      {"near the bottom: above the cursor, 5 lower", 300, 760, screen, 300, 665, false},
      {"ending on the bottom edge fits", 300, 700, screen, 300, 700, false},
      {"a corner flips both ways", 1270, 790, screen, 1170, 695, true},
      {"a work area away from the origin", 1010, 500, {100, 50, 1000, 500}, 910, 405, true},
  };
  for (const Case& c : cases) {
    const MenuPosition at = PlaceMenu(c.px, c.py, 100, 100, c.area);
    EXPECT_EQ(at.x, c.x) << c.what;
    EXPECT_EQ(at.y, c.y) << c.what;
    // The flag reports the sideways flip alone; a menu moved above the point leaves it false.
    EXPECT_EQ(at.toTheLeft, c.left) << c.what;
  }
}

TEST(MenuLayout, SubMenuBesideItsParent) {
  const MenuWorkArea screen{0, 0, 1280, 800};
  // The parent is given by its edges, left, top, right and bottom, while the item's rectangle is
  // relative to the parent's top left corner.
  const MenuScreenRect parent{100, 100, 250, 207};
  const RectF item{8, 30, 134, 22};
  // Right of the parent, overlapping it by 10, 7 above the item.
  MenuPosition at = PlaceSubMenu(parent, item, 120, 80, screen);
  // 250 - 10 = 240 across, and 100 + 30 - 7 = 123 down.
  EXPECT_EQ(at.x, 240);
  EXPECT_EQ(at.y, 123);
  EXPECT_FALSE(at.toTheLeft);

  // No room on the right: left of the parent, overlapping it by 10.
  const MenuScreenRect nearRight{1100, 100, 1250, 207};
  at = PlaceSubMenu(nearRight, item, 120, 80, screen);
  // On the right it would end at 1240 + 120 = 1360, past 1280, so it goes to 1100 - 120 + 10 =
  // 990.
  EXPECT_EQ(at.x, 990);
  EXPECT_TRUE(at.toTheLeft);

  // No room below: it ends 7 below the item's bottom edge.
  const MenuScreenRect nearBottom{100, 700, 250, 807};
  at = PlaceSubMenu(nearBottom, item, 120, 80, screen);
  // Level with the item it would start at 723 and end at 803, 3 past the bottom edge.
  EXPECT_EQ(at.y, 700 + 30 + 22 - 80 + 7);

  // A work area that does not start at the screen's origin (a task bar on the left or the top):
  // its right and bottom edges are where it ends, not its size less its origin.
  const MenuWorkArea shifted{200, 100, 1080, 700};
  // The edges are 200 + 1080 = 1280 and 100 + 700 = 800. The sub-menu ends at 1160 and 703, so
  // neither direction flips.
  at = PlaceSubMenu({900, 600, 1050, 707}, item, 120, 80, shifted);
  EXPECT_EQ(at.x, 1040);
  EXPECT_FALSE(at.toTheLeft);
  EXPECT_EQ(at.y, 623);
}

TEST(MenuLayout, KeyboardSkipsSeparatorsDisabledAndHiddenItems) {
  const std::vector<MenuEntry> entries = {
      Separator(),                    // 0
      Command(1),                     // 1
      Command(1, kMenuItemDisabled),  // 2
      Command(1, kMenuItemHidden),    // 3
      SubMenu(1),                     // 4
      Command(1, kMenuItemChecked),   // 5 (checked items are selectable)
      Separator(),                    // 6
  };
  // With nothing selected, stepping forward starts at the first selectable entry and stepping back
  // at the last.
  EXPECT_EQ(NextSelection(entries, std::nullopt, 1), 1u);
  EXPECT_EQ(NextSelection(entries, 1u, 1), 4u);
  EXPECT_EQ(NextSelection(entries, 4u, 1), 5u);
  EXPECT_EQ(NextSelection(entries, 5u, 1), 1u);  // wraps
  EXPECT_EQ(NextSelection(entries, std::nullopt, -1), 5u);
  EXPECT_EQ(NextSelection(entries, 1u, -1), 5u);  // wraps
  EXPECT_EQ(NextSelection(entries, 5u, -1), 4u);
  EXPECT_EQ(NextSelection(entries, 0u, 1), 1u);  // from a separator the Tab key focused
  // An index past the end, such as one kept from a longer list, must not be used to read an entry;
  // the search lands on the first selectable one.
  EXPECT_EQ(NextSelection(entries, 99u, 1), 1u);

  const std::vector<MenuEntry> one = {Separator(), Command(1)};
  // The sole selectable entry is found again after a full turn, in both directions.
  EXPECT_EQ(NextSelection(one, 1u, 1), 1u);
  EXPECT_EQ(NextSelection(one, 1u, -1), 1u);
  const std::vector<MenuEntry> none = {Separator(), Command(1, kMenuItemDisabled),
                                       Command(1, kMenuItemHidden)};
  // With nothing to select, the search has to end after one turn and return no value instead of
  // circling on.
  EXPECT_EQ(NextSelection(none, std::nullopt, 1), std::nullopt);
  EXPECT_EQ(NextSelection({}, std::nullopt, -1), std::nullopt);
}

TEST(MenuLayout, ItemTextRectAndArrow) {
  // WenQuanYi at 12 pixels is 14.07 high: the text starts 4 below the item's top.
  EXPECT_EQ(MenuItemTextRect(134, 22, 14.07f, false), (RectF{30, 4, 104, 18}));
  // With the last argument true the text ends at 30 + 92 = 122, clear of the arrow that begins at
  // 126.
  EXPECT_EQ(MenuItemTextRect(134, 22, 14.07f, true), (RectF{30, 4, 92, 18}));
  EXPECT_EQ(MenuItemTextRect(134, 22, 12.0f, false), (RectF{30, 6, 104, 16}));
  const MenuArrow arrow = MenuItemArrow(134, 22);
  // The triangle points right, 3 wide and 7 high. Its tip is 5 from the item's right edge and, at
  // y 10, one pixel above the middle.
  EXPECT_FLOAT_EQ(arrow.points[0].x, 126);
  EXPECT_FLOAT_EQ(arrow.points[0].y, 6.5f);
  EXPECT_FLOAT_EQ(arrow.points[1].x, 129);
  EXPECT_FLOAT_EQ(arrow.points[1].y, 10);
  EXPECT_FLOAT_EQ(arrow.points[2].x, 126);
  EXPECT_FLOAT_EQ(arrow.points[2].y, 13.5f);
}

TEST(MenuLayout, Colours) {
  // The alpha byte is dropped and red and blue change places, giving the byte order of a GDI
  // COLORREF.
  EXPECT_EQ(RgbFromArgb(0x80112233u), 0x332211u);
  EXPECT_EQ(RgbFromArgb(0xFF0000FFu), 0xFF0000u);  // blue
  // Only the alpha byte is scaled: 255 x 0.82 = 209.1 gives 0xD1, and 225 x 0.8 = 180 gives 0xB4.
  EXPECT_EQ(ScaleAlpha(0xFF102030u, 0.82), 0xD1102030u);
  EXPECT_EQ(ScaleAlpha(0xE1102030u, 0.8), 0xB4102030u);
  EXPECT_EQ(ScaleAlpha(0x00102030u, 0.82), 0x00102030u);
}

}  // namespace
}  // namespace uikit
