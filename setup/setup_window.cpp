#include "setup/setup_window.h"

namespace setup {

void RunSetupWindow() {
  // Placeholder: no window yet.
}

}  // namespace setup
