#include "uikit/core/ui_message_box.h"

namespace uikit {

namespace {
constexpr int kClosedWithoutButton = 1;
}  // namespace

int ShowMessageBox(HWND, const std::string&, int, std::optional<std::string>, int) {
  return kClosedWithoutButton;  // placeholder: nothing is shown yet
}

}  // namespace uikit
