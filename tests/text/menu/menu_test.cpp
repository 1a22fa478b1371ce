// The menu's item list and the edit box's context menu that the kit start-up builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/kit_host.h"
#include "uikit/text/edit_context_menu.h"
#include "uikit/text/ui_menu.h"

namespace uikit {
namespace {

using testsupport::EnsureKit;

// Checks the item list behind a menu: what the shared edit menu holds, how items are added, read,
// changed and removed, and what a copy shares. The edit menu is built by the kit's start-up, so
// that has to run before the menu is fetched. Items are numbered from 1, and the text and state
// accessors double as setters when given a second argument. Calls with an index outside the list
// return an empty or zero value, or false, and change nothing.
TEST(EditContextMenu, FourCommandsByCharacterCodeAndASeparator) {
  EnsureKit();
  const UiMenu& menu = EditContextMenu();
  ASSERT_EQ(menu.ItemCount(), 5);
  struct Expected {
    const char* text;
    int kind;
    UINT_PTR id;
  };
  // The ids are the codes of the letters X, C, V and A, the usual Ctrl shortcuts for these
  // commands.
  const Expected expected[] = {{"剪切(&T)", kMenuItemCommand, 88},
                               {"复制(&C)", kMenuItemCommand, 67},
                               {"粘贴(&P)", kMenuItemCommand, 86},
                               {"", kMenuItemSeparator, 0},
                               {"全部选择(&A)", kMenuItemCommand, 65}};
  for (int i = 1; i <= 5; ++i) {
    const MenuItem* item = menu.Item(i);
    // Fatal, because the item is dereferenced just below.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(menu.ItemText(i), expected[i - 1].text) << i;
    EXPECT_EQ(item->kind, expected[i - 1].kind) << i;
    // A separator runs no command, so its id and command mode are left unchecked.
    if (item->kind == kMenuItemCommand) {
      EXPECT_EQ(item->id, expected[i - 1].id) << i;
      EXPECT_EQ(item->commandMode, kMenuCommandMessage) << i;
    }
    EXPECT_EQ(item->state, kMenuItemNormal) << i;
    EXPECT_EQ(item->textColour, 0xD2000000u) << i;  // black at 210
  }
  // The item stores its text as wide characters, while ItemText returns it converted to a narrow
  // string.
  EXPECT_EQ(menu.Item(1)->text, L"剪切(&T)");
}

TEST(UiMenu, ItemListOperationsCheckTheirIndex) {
  UiMenu menu;
  // Even 0 is invalid, in an empty list as in a filled one, because numbering starts at 1.
  EXPECT_FALSE(menu.IsValidIndex(0));
  EXPECT_FALSE(menu.IsValidIndex(1));
  menu.AddItem("一", {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage, 11);
  menu.AddItem("二", {1, 2, 3}, kMenuItemDisabled, kMenuItemCommand, kMenuCommandMessage, 12,
               0xFF112233u, 4, 0x80000000u, 0);
  menu.AddItem("三", {}, kMenuItemChecked, kMenuItemCommand, kMenuCommandMessage, 13, std::nullopt,
               0, 0, 0xFF00FF00u);
  EXPECT_TRUE(menu.IsValidIndex(1));
  EXPECT_TRUE(menu.IsValidIndex(3));
  EXPECT_FALSE(menu.IsValidIndex(4));
  EXPECT_FALSE(menu.IsValidIndex(-1));

  EXPECT_EQ(menu.ItemState(2), kMenuItemDisabled);
  // The setting form returns the new state; the plain read after it shows that the change was
  // stored.
  EXPECT_EQ(menu.ItemState(2, kMenuItemHidden), kMenuItemHidden);
  EXPECT_EQ(menu.ItemState(2), kMenuItemHidden);
  EXPECT_EQ(menu.ItemState(9), 0);
  // Setting a state on a missing item returns 0, not the value passed in.
  EXPECT_EQ(menu.ItemState(9, 4), 0);

  EXPECT_EQ(menu.ItemText(1), "一");
  EXPECT_EQ(menu.ItemText(1, "全部"), "全部");
  EXPECT_EQ(menu.ItemTextBytes(1), L"全部");
  EXPECT_EQ(menu.ItemText(0), "");
  EXPECT_EQ(menu.ItemText(4, "x"), "");
  EXPECT_EQ(menu.ItemImage(2), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(menu.ItemImage(5).empty());
  EXPECT_EQ(menu.Item(2)->textColour, 0xFF112233u);
  EXPECT_EQ(menu.Item(2)->effect, 4);

  // A stripe colour fills in only the highlights not set.
  menu.SetStripeColour(0xFF0000FFu);
  EXPECT_EQ(menu.Item(1)->highlightColour, 0xFF0000FFu);
  // This item was added with a highlight of its own, so the stripe colour passes it by.
  EXPECT_EQ(menu.Item(3)->highlightColour, 0xFF00FF00u);
  EXPECT_EQ(menu.StripeColour(), 0xFF0000FFu);

  EXPECT_FALSE(menu.RemoveItem(0));
  EXPECT_FALSE(menu.RemoveItem(4));
  // Removal moves the later items down one place, so the second item, with id 12, becomes number
  // 1. An index held across a removal then names a different item.
  EXPECT_TRUE(menu.RemoveItem(1));
  ASSERT_EQ(menu.ItemCount(), 2);
  EXPECT_EQ(menu.ItemText(1), "二");
  EXPECT_EQ(menu.Item(1)->id, 12u);
  menu.Clear();
  EXPECT_EQ(menu.ItemCount(), 0);
  EXPECT_FALSE(menu.IsValidIndex(1));
}

TEST(UiMenu, SubMenuAndFunctionItems) {
  // The menu keeps the address of this object, so it is declared first and outlives both the menu
  // and its copy.
  UiMenu sub;
  int calls = 0;
  UiMenu menu;
  menu.AddSubMenu("更多", &sub, {}, kMenuItemDisabled, {0xFF102030u, 3, 0, 0xFF0000FFu});
  menu.AddCall("运行", [&] { ++calls; });
  ASSERT_EQ(menu.ItemCount(), 2);
  const MenuItem* more = menu.Item(1);
  EXPECT_EQ(more->kind, kMenuItemSubMenu);
  EXPECT_EQ(more->subMenu, &sub);
  EXPECT_EQ(more->state, kMenuItemDisabled);
  EXPECT_EQ(more->textColour, 0xFF102030u);
  EXPECT_EQ(more->effect, 3);
  EXPECT_EQ(more->highlightColour, 0xFF0000FFu);
  const MenuItem* run = menu.Item(2);
  EXPECT_EQ(run->kind, kMenuItemCommand);
  // A function item has the same kind as a message command; the command mode alone tells whether
  // to call the function or send the id.
  EXPECT_EQ(run->commandMode, kMenuCommandCall);
  EXPECT_EQ(run->textColour, 0xD2000000u);
  ASSERT_TRUE(run->function);
  run->function();
  EXPECT_EQ(calls, 1);
  // A copy shares the sub-menu and the function.
  UiMenu copy = menu;
  EXPECT_EQ(copy.Item(1)->subMenu, &sub);
  copy.Item(2)->function();
  // The copied function still refers to the same counter, so calling it through the copy raises
  // the count from 1 to 2.
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace uikit
