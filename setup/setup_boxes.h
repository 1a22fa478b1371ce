// The setup's message boxes: what each one shows, and the one call through which the setup
// shows them (a test puts its own in place to answer them).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "uikit/core/ui_message_box.h"

namespace setup {

// "确认退出安装程序?" over the setup window: 确认 and 取消 (focus on 取消), the question icon, a
// skin of its own, zoomed in and swelling out.
uikit::MessageBoxOptions ExitQuestionBox(HWND owner);

// The worker's failure: its text, the caption "安装失败 - 错误代码:" with the code, one 确认, the
// error icon, centred on the work area with the owner's skin.
uikit::MessageBoxOptions FailureBox(HWND owner, int code, const std::string& text);

// The product runs: 强制关闭, 重试, 取消 (focus on 取消), the information icon, centred on the
// work area with the owner's skin.
uikit::MessageBoxOptions ProductRunningBox(HWND owner, const std::string& text);

// Shows a box and answers its MessageBoxResult (uikit::ShowMessageBox unless a test replaced it).
int ShowSetupBox(const uikit::MessageBoxOptions& options);

// Replaces what ShowSetupBox calls (an empty function puts the kit's box back); answers the one
// it replaces.
using SetupBoxShower = std::function<int(const uikit::MessageBoxOptions&)>;
SetupBoxShower SetSetupBoxShower(SetupBoxShower shower);

}  // namespace setup
