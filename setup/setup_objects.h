// The setup window's kit objects. They exist before the kit starts and live until the exit
// clean-up; the setup window fills them in (Create, Attach) when it is built.
#pragma once

#include <windows.h>

#include "uikit/controls/ui_button.h"
#include "uikit/controls/ui_check_box.h"
#include "uikit/controls/ui_image_box.h"
#include "uikit/controls/ui_label.h"
#include "uikit/controls/ui_progress_bar.h"
#include "uikit/core/ui_window.h"
#include "uikit/text/ui_edit.h"

namespace setup {

struct SetupObjects {
  uikit::UiWindow window;
  uikit::UiImageBox folderFrame;
  uikit::UiEdit folderText;
  uikit::UiButton browseButton;
  uikit::UiLabel statusLabel;
  uikit::UiProgressBar progressBar;
  uikit::UiButton installButton;
  uikit::UiCheckBox desktopOption;
};

// The objects of SetupContext from construction to the exit clean-up: constructing it makes
// them (nothing created yet); its end destroys them and frees installDir.
class SetupObjectsScope {
 public:
  SetupObjectsScope();
  SetupObjectsScope(const SetupObjectsScope&) = delete;
  SetupObjectsScope& operator=(const SetupObjectsScope&) = delete;
  ~SetupObjectsScope();
};

}  // namespace setup
