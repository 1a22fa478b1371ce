// The kit's modal message box: a small kit host window with an icon, a word-wrapped text and one
// to three buttons, centred on its owner or the work area, skinned from its own settings, its
// owner's host or the kit's default, shown topmost. It blocks in its own message loop, which drops
// keyboard and mouse input meant for other windows but serves everything else (the owner keeps
// painting; messages sent from other threads arrive), until a button, Escape or its close button
// ends it, and returns the code of the button pressed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace uikit {

// Window properties of a box: "Ex_Wnd_Flags" marks it as a message box, "Re_ZuraduZU_MsgBox" holds
// its icon code.
inline constexpr wchar_t kWindowFlagsProperty[] = L"Ex_Wnd_Flags";
inline constexpr wchar_t kMessageBoxProperty[] = L"Re_ZuraduZU_MsgBox";
inline constexpr int kMessageBoxWindowFlag = 3;

// Icon codes (also the sound passed to MessageBeep).
constexpr int kMessageBoxIconError = 16;
constexpr int kMessageBoxIconQuestion = 32;
constexpr int kMessageBoxIconWarning = 48;
constexpr int kMessageBoxIconInformation = 64;
constexpr int kMessageBoxIconSuccess = 128;

// The code of the button that ended the box.
enum MessageBoxResult : int {
  kResultConfirm = 0,  // 确认
  kResultCancel = 1,   // 取消, and a box closed without a button
  kResultAbort = 2,    // 放弃
  kResultRetry = 3,    // 重试
  kResultIgnore = 4,   // 忽略
  kResultYes = 5,      // 是(&Y)
  kResultNo = 6,       // 否(&N)
};

// Called with the box window and its size just before the box is shown.
using MessageBoxInitCallback = std::function<void(HWND box, int width, int height)>;

// Every setting of a box; an unset value takes its default.
struct MessageBoxOptions {
  HWND owner = nullptr;  // centred on and skinned from; none = the work area and the default skin
  std::string text;      // code page 936; "\r\n" breaks lines
  std::optional<int> buttonSet;                         // 0..5
  std::optional<std::string> caption;                   // "提示："
  std::optional<int> icon;                              // 0 = none
  MessageBoxInitCallback initCallback;                  // unset = not called
  std::optional<bool> beep;                             // true
  std::optional<bool> centreOnOwner;                    // false: centred on the work area
  std::optional<int> captionFlags;                      // title and close button
  std::optional<std::vector<std::string>> buttonTexts;  // replace the set's texts, in its order
  std::optional<int> focusButton;                       // 1 = the rightmost
  // Own skin (used only when ownSkin is true).
  bool ownSkin = false;
  std::optional<std::vector<std::uint8_t>> skinPicture;  // encoded image
  std::optional<std::uint32_t> skinColour;               // RGB
  std::optional<int> windowAlpha;                        // -1 = not layered
  std::optional<int> imagePlacement;
  std::optional<int> cornerMode;  // 0 = square corners
  std::optional<bool> edgeBlend;
  std::optional<bool> blurBehind;
  RECT nineGridRect{};              // empty = no nine-grid
  std::optional<int> showEffect;    // 0 = plain show
  std::optional<int> closeEffect;   // unset = the host's default
  std::optional<bool> glowButtons;  // false: plain text buttons
};

// Shows the box and returns the MessageBoxResult of the button that ended it (1 when it was closed
// without a button, or could not be made). Blocks in the box's own message loop until the box is
// gone; a quit request that arrives meanwhile ends the box and is posted again for the program's
// own loop. A text too large for the work area keeps the box inside it: the text wraps at the
// work area's width, and lines beyond its height are cut off above the buttons.
int ShowMessageBox(const MessageBoxOptions& options);

// The common case: `text` over `owner`, caption "提示：" when none is given.
int ShowMessageBox(HWND owner, const std::string& text, int buttonSet = 0,
                   std::optional<std::string> caption = std::nullopt, int icon = 0);

}  // namespace uikit
