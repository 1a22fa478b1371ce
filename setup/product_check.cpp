#include "setup/product_check.h"

namespace setup {

HWND FindProductWindow() {
  return nullptr;
}  // placeholder

bool CheckProductRunning(bool, HWND, const char*) {
  return true;
}  // placeholder

bool ForceCloseProduct() {
  return true;
}  // placeholder

}  // namespace setup
