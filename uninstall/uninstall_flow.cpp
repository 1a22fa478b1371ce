#include "uninstall/uninstall_flow.h"

#include <windows.h>

#include "setup/product_check.h"
#include "setup/setup_boxes.h"
#include "uikit/kit/ui_kit_start.h"
#include "uninstall/self_removal.h"
#include "uninstall/uninstall_constants.h"

namespace uninstall {
namespace {

// The look of the setup's own question (its skin, its effects), centred on the work area: the
// uninstaller has no window of its own.
uikit::MessageBoxOptions SetupLookBox(const std::string& text, int icon) {
  uikit::MessageBoxOptions box = setup::ExitQuestionBox(nullptr);
  box.text = text;
  box.icon = icon;
  box.buttonSet.reset();  // one 确认
  box.focusButton.reset();
  return box;
}

bool Confirmed() {
  uikit::MessageBoxOptions box = SetupLookBox(kConfirmText, uikit::kMessageBoxIconQuestion);
  box.buttonSet = 1;    // 确认 取消
  box.focusButton = 1;  // 取消, the rightmost
  return setup::ShowSetupBox(box) == uikit::kResultConfirm;
}

int RunInteractive() {
  uikit::StartUiKit();
  if (!Confirmed()) return kExitDone;
  const std::string self = RunningProgramPath();
  const std::string installDir = FolderOf(self);
  ProductRemoval removal(installDir, self);
  if (!removal.ReadList()) return ReportOutcome({RemovalStatus::kListUnusable, {}, false});
  if (!setup::CheckProductRunning(true, nullptr, kProductRunningText)) return kExitDone;
  if (RelaunchFromTemp(installDir)) return kExitDone;  // the copy goes on
  // No copy could run: this program's file goes at the next restart instead.
  return ReportOutcome(removal.Run());
}

int RunFromTemp(const TempRun& run) {
  WaitForStarter(run.starter);
  uikit::StartUiKit();
  const RemovalOutcome outcome = ProductRemoval(run.installDir, RunningProgramPath()).Run();
  ScheduleOwnDeletion();
  return ReportOutcome(outcome);
}

}  // namespace

std::string OutcomeText(const RemovalOutcome& outcome) {
  switch (outcome.status) {
    case RemovalStatus::kRemoved:
      return kRemovedText;
    case RemovalStatus::kListUnusable:
      return kListUnusableText;
    case RemovalStatus::kFileKept:
      break;
  }
  return kFileKeptText + outcome.keptPath;
}

int ReportOutcome(const RemovalOutcome& outcome) {
  const bool removed = outcome.status == RemovalStatus::kRemoved;
  setup::ShowSetupBox(SetupLookBox(
      OutcomeText(outcome), removed ? uikit::kMessageBoxIconSuccess : uikit::kMessageBoxIconError));
  if (removed) return kExitDone;
  return outcome.status == RemovalStatus::kListUnusable ? kExitListUnusable : kExitFileKept;
}

int RunUninstaller(const std::vector<std::wstring>& arguments) {
  if (arguments.empty()) return RunInteractive();
  if (const auto run = ParseTempRun(arguments)) return RunFromTemp(*run);
  return kExitDone;  // any other argument: nothing at all, as the setup does
}

}  // namespace uninstall
