/*
 * Keeps one shared menu for the edit boxes. The accessor creates it empty on first use and returns
 * the same object afterwards, so the entries added at start-up are there for later callers.
 */
#include "uikit/text/edit_context_menu.h"

namespace uikit {

namespace {

constexpr char kCutText[] = "剪切(&T)";
constexpr char kCopyText[] = "复制(&C)";
constexpr char kPasteText[] = "粘贴(&P)";
constexpr char kSelectAllText[] = "全部选择(&A)";
// The id differs from the access key in the text: cut is marked T but sends 'X'.
constexpr UINT_PTR kCutCommand = 'X';        // 88
constexpr UINT_PTR kCopyCommand = 'C';       // 67
constexpr UINT_PTR kPasteCommand = 'V';      // 86
constexpr UINT_PTR kSelectAllCommand = 'A';  // 65

}  // namespace

UiMenu& EditContextMenu() {
  // Held by pointer, so no destructor runs for it at exit.
  static UiMenu* menu = new UiMenu();  // lives until the process ends, like the other resources
  return *menu;
}

void BuildEditContextMenu() {
  UiMenu& menu = EditContextMenu();
  menu.AddItem(kCutText, {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage, kCutCommand);
  menu.AddItem(kCopyText, {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage, kCopyCommand);
  menu.AddItem(kPasteText, {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage,
               kPasteCommand);
  menu.AddItem("", {}, kMenuItemNormal, kMenuItemSeparator, kMenuCommandMessage, 0);
  menu.AddItem(kSelectAllText, {}, kMenuItemNormal, kMenuItemCommand, kMenuCommandMessage,
               kSelectAllCommand);
}

}  // namespace uikit
