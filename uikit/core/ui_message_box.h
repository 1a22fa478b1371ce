// The kit's modal message box.
//
// NOT YET SHOWING ANYTHING: this is the call's placeholder until the message box itself is built;
// it returns 1 (the answer of a box closed without a button) at once.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace uikit {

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

// Shows the box and returns the MessageBoxResult of the button that ended it. Blocks in the box's
// own message loop until the box is gone.
int ShowMessageBox(const MessageBoxOptions& options);

// The common case: `text` over `owner`, caption "提示：" when none is given.
int ShowMessageBox(HWND owner, const std::string& text, int buttonSet = 0,
                   std::optional<std::string> caption = std::nullopt, int icon = 0);

}  // namespace uikit
