// The edit box's context menu: a kit-wide resource made once at start-up (StartUiKit) and never
// released. Command ids are the letters' character codes, which the edit box takes as WM_COMMAND.
#pragma once

#include "uikit/text/ui_menu.h"

namespace uikit {

// Cut 88, copy 67, paste 86, a separator, select all 65 (empty before BuildEditContextMenu ran).
UiMenu& EditContextMenu();

// Fills EditContextMenu with its five items; the kit start-up's last step.
void BuildEditContextMenu();

}  // namespace uikit
