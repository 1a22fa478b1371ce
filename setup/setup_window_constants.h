// Texts, sizes and pictures' places of the setup window and its boxes (no windows.h).
#pragma once

#include <cstdint>

namespace setup {

// The window.
inline constexpr char kSetupWindowTitle[] = "岚羽帆网游加速器 - 安装程序";
constexpr int kSetupWindowWidth = 732;
constexpr int kSetupWindowHeight = 502;
constexpr std::uint32_t kSetupSkinColour = 0xDC885E;  // RGB
constexpr int kSetupCaptionFlags = 4 | 16;            // close and minimize buttons
constexpr int kSetupWindowAlpha = 255;
constexpr int kFramelessCorners = 1;
constexpr unsigned kRemovedStyleBits = 0x804B0;  // WS_SYSMENU among them
constexpr int kZoomEffect = 7;
constexpr int kSwellEffect = 2;
// The caption buttons: the first found goes to the right, the next one left of it.
constexpr int kFirstCaptionButtonX = 676;
constexpr int kSecondCaptionButtonX = 648;
constexpr int kCaptionButtonY = 10;

// Background: the shadow frame as a nine-grid, the artwork clipped inside it.
constexpr int kShadowCentreX = 15, kShadowCentreY = 9, kShadowCentreSize = 39;
constexpr int kArtworkX = 15, kArtworkY = 9;
constexpr int kArtworkClipShrinkW = 32, kArtworkClipShrinkH = 32;

// Elements (x, y, width, height).
struct ElementRect {
  int x, y, width, height;
};
constexpr ElementRect kFolderFrameRect{140, 380, 374, 35};
constexpr ElementRect kFolderTextRect{150, 387, 360, 24};
constexpr ElementRect kBrowseButtonRect{514, 380, 77, 35};
constexpr ElementRect kStatusLabelRect{140, 390, 450, 20};
constexpr ElementRect kProgressBarRect{140, 415, 450, 20};
constexpr ElementRect kInstallButtonRect{300, 425, 125, 35};
constexpr ElementRect kDesktopOptionRect{300, 418, 130, 26};
constexpr int kFinishButtonY = 400;
constexpr int kCursorHand = 32649;  // IDC_HAND
constexpr std::uint32_t kDarkTextRgb = 0x000000;
constexpr int kDarkTextAlpha = 153;
constexpr std::uint32_t kProgressRgb = 0xCCD131;
constexpr std::uint32_t kProgressTrackRgb = 0xEEEEEE;
constexpr int kProgressCornerSize = 16;
constexpr int kProgressPauseMs = 50;

inline constexpr char kStartingStatus[] = "正在开始安装...";
inline constexpr char kDesktopOptionText[] = "添加桌面快捷方式";

// The boxes.
inline constexpr char kExitQuestion[] = "确认退出安装程序?";
constexpr std::uint32_t kExitQuestionSkinColour = 0xEC884E;  // RGB
constexpr int kExitQuestionImagePlacement = 1;
inline constexpr char kFailureCaption[] = "安装失败 - 错误代码:";
inline constexpr char kProductRunningText[] =
    "检测到岚羽帆网游加速器正在运行,安装程序无法继续.\r\n请关闭后 \"重试\" 或 \"强制关闭\"";
// In the box's right-to-left order: they read 强制关闭, 重试, 取消 on screen.
inline constexpr char kProductRunningCancel[] = "取消";
inline constexpr char kProductRunningRetry[] = "重试";
inline constexpr char kProductRunningForceClose[] = "强制关闭";
constexpr int kProductRunningButtonSet = 2;
// Results of that box: the codes of set 2 by position.
constexpr int kChoiceForceClose = 2;
constexpr int kChoiceRetry = 3;
constexpr int kChoiceCancel = 4;

// Closing a running product: attempts pause between them and end after a bound (a product that
// ignores WM_DESTROY would otherwise keep the setup in a loop for ever).
constexpr unsigned kForceClosePauseMs = 100;
constexpr unsigned kForceCloseLimitMs = 3000;
constexpr unsigned kForceCloseSendTimeoutMs = 1000;  // per WM_DESTROY: a hung product

// The folder dialog.
inline constexpr char kFolderDialogTitle[] = "请选择安装路径：";
constexpr unsigned kFolderDialogFlags = 64;  // BIF_NEWDIALOGSTYLE
constexpr int kFolderDialogBuffer = 256;

}  // namespace setup
