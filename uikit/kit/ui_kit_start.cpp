/*
 * Registers the controls before the core starts; the edit menu is filled last.
 */
#include "uikit/kit/ui_kit_start.h"

#include "uikit/controls/control_parts.h"
#include "uikit/core/ui_kit.h"
#include "uikit/text/edit_context_menu.h"

namespace uikit {

void StartUiKit() {
  RegisterControls();
  StartKit();
  BuildEditContextMenu();
}

}  // namespace uikit
