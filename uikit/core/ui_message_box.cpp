#include "uikit/core/ui_message_box.h"

namespace uikit {

int ShowMessageBox(const MessageBoxOptions&) {
  return kResultCancel;  // placeholder: nothing is shown yet
}

int ShowMessageBox(HWND owner, const std::string& text, int buttonSet,
                   std::optional<std::string> caption, int icon) {
  MessageBoxOptions options;
  options.owner = owner;
  options.text = text;
  options.buttonSet = buttonSet;
  options.caption = std::move(caption);
  options.icon = icon;
  return ShowMessageBox(options);
}

}  // namespace uikit
