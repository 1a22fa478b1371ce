/*
 * Keeps a popup menu's items in one vector and edits them by position, while each showing is
 * handed to a temporary MenuPopup. The adding methods share one append step and then fill in what
 * is special to their kind of item. 8-bit text is converted to UTF-16 on the way in and back on
 * the way out. The getters return copies, so changing a result leaves the menu as it was.
 */
#include "uikit/text/ui_menu.h"

#include "uikit/platform/text_convert.h"
#include "uikit/text/menu_popup.h"

namespace uikit {

bool UiMenu::Popup(HWND opener, int x, int y) const {
  MenuPopup popup(*this);
  return popup.RunTopLevel(opener, x, y);
}

bool UiMenu::PopupSub(HWND parentPopup, bool selectFirst) const {
  MenuPopup popup(*this);
  return popup.RunSubMenu(parentPopup, selectFirst);
}

// Puts the item last, which lets the callers reach it through items_.back() straight afterwards.
// An absent text colour takes the default, but an explicit 0 is kept as given.
void UiMenu::Append(const std::string& text, std::vector<std::uint8_t> image, int state, int kind,
                    int commandMode, const MenuItemLook& look) {
  MenuItem item;
  item.text = WideFromAnsi(text);
  item.image = std::move(image);
  item.state = state;
  item.kind = kind;
  item.commandMode = commandMode;
  item.textColour = look.textColour.value_or(kMenuItemTextColour);
  item.effect = look.effect;
  item.effectColour = look.effectColour;
  item.highlightColour = look.highlightColour;
  items_.push_back(std::move(item));
}

void UiMenu::AddItem(const std::string& text, std::vector<std::uint8_t> image, int state, int kind,
                     int commandMode, UINT_PTR id, std::optional<std::uint32_t> textColour,
                     int effect, std::uint32_t effectColour, std::uint32_t highlightColour) {
  Append(text, std::move(image), state, kind, commandMode,
         {textColour, effect, effectColour, highlightColour});
  items_.back().id = id;
}

void UiMenu::AddSubMenu(const std::string& text, const UiMenu* subMenu,
                        std::vector<std::uint8_t> image, int state, const MenuItemLook& look) {
  Append(text, std::move(image), state, kMenuItemSubMenu, kMenuCommandMessage, look);
  // Only the pointer is stored, so later changes to the sub-menu show through this item.
  items_.back().subMenu = subMenu;
}

void UiMenu::AddCall(const std::string& text, std::function<void()> function,
                     std::vector<std::uint8_t> image, int state, const MenuItemLook& look) {
  Append(text, std::move(image), state, kMenuItemCommand, kMenuCommandCall, look);
  items_.back().function = std::move(function);
}

bool UiMenu::RemoveItem(int index) {
  if (!IsValidIndex(index)) return false;
  // Index 1 erases element 0. Later items move down by one, so indices and Item() pointers held
  // for them no longer fit.
  items_.erase(items_.begin() + (index - 1));
  return true;
}

void UiMenu::Clear() {
  items_.clear();
}

int UiMenu::ItemState(int index) const {
  const MenuItem* item = Item(index);
  return item ? item->state : 0;
}

// An answer of 0 can mean a bad index or a stored state of 0.
int UiMenu::ItemState(int index, int state) {
  MenuItem* item = MutableItem(index);
  if (!item) return 0;
  item->state = state;
  return item->state;
}

std::string UiMenu::ItemText(int index) const {
  const MenuItem* item = Item(index);
  return item ? AnsiFromWide(item->text) : std::string();
}

std::string UiMenu::ItemText(int index, const std::string& text) {
  MenuItem* item = MutableItem(index);
  if (!item) return {};
  item->text = WideFromAnsi(text);
  return AnsiFromWide(item->text);
}

std::wstring UiMenu::ItemTextBytes(int index) const {
  const MenuItem* item = Item(index);
  return item ? item->text : std::wstring();
}

std::wstring UiMenu::ItemTextBytes(int index, const std::wstring& text) {
  MenuItem* item = MutableItem(index);
  if (!item) return {};
  item->text = text;
  return item->text;
}

std::vector<std::uint8_t> UiMenu::ItemImage(int index) const {
  const MenuItem* item = Item(index);
  return item ? item->image : std::vector<std::uint8_t>();
}

std::vector<std::uint8_t> UiMenu::ItemImage(int index, std::vector<std::uint8_t> image) {
  MenuItem* item = MutableItem(index);
  if (!item) return {};
  item->image = std::move(image);
  return item->image;
}

void UiMenu::SetStripeColour(std::uint32_t argb) {
  stripeColour_ = argb;
  // Zero resets only the menu's own colour; highlights filled in earlier stay.
  if (argb == 0) return;
  // Only items present now are filled, and only once: after 0xFF112233 and then 0xFF445566, an
  // item that began at 0 keeps 0xFF112233.
  for (MenuItem& item : items_)
    if (item.highlightColour == 0) item.highlightColour = argb;
}

}  // namespace uikit
