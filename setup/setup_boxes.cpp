/*
 * Fills in the options of the setup's message boxes and shows them through one replaceable
 * function. The functions that build options display nothing; a box appears only when a caller
 * passes its options to ShowSetupBox. The replacement is process-wide and has no lock.
 */
#include "setup/setup_boxes.h"

#include <utility>

#include "setup/setup_window_constants.h"

namespace setup {
namespace {

// A static inside a function is constructed on first use, so it is ready even for a caller that
// runs during static initialisation.
SetupBoxShower& Shower() {
  static SetupBoxShower shower;
  return shower;
}

}  // namespace

uikit::MessageBoxOptions ExitQuestionBox(HWND owner) {
  uikit::MessageBoxOptions box;
  box.owner = owner;
  box.text = kExitQuestion;
  box.buttonSet = 1;
  box.focusButton = 1;  // 取消
  box.icon = uikit::kMessageBoxIconQuestion;
  box.centreOnOwner = true;
  box.ownSkin = true;
  box.skinColour = kExitQuestionSkinColour;
  box.imagePlacement = kExitQuestionImagePlacement;
  box.showEffect = kZoomEffect;
  box.closeEffect = kSwellEffect;
  return box;
}

uikit::MessageBoxOptions FailureBox(HWND owner, int code, const std::string& text) {
  uikit::MessageBoxOptions box;
  box.owner = owner;
  box.text = text;
  box.caption = kFailureCaption + std::to_string(code);
  box.buttonSet = 0;
  box.icon = uikit::kMessageBoxIconError;
  box.centreOnOwner = false;
  return box;
}

uikit::MessageBoxOptions ProductRunningBox(HWND owner, const std::string& text) {
  uikit::MessageBoxOptions box;
  box.owner = owner;
  box.text = text;
  box.buttonSet = kProductRunningButtonSet;
  box.buttonTexts = {kProductRunningCancel, kProductRunningRetry, kProductRunningForceClose};
  box.icon = uikit::kMessageBoxIconInformation;
  box.centreOnOwner = false;
  return box;
}

int ShowSetupBox(const uikit::MessageBoxOptions& options) {
  const SetupBoxShower& shower = Shower();
  return shower ? shower(options) : uikit::ShowMessageBox(options);
}

SetupBoxShower SetSetupBoxShower(SetupBoxShower shower) {
  // The former function is moved out to the caller, who can pass it back later to restore it.
  return std::exchange(Shower(), std::move(shower));
}

}  // namespace setup
