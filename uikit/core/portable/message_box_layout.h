// The message box's arithmetic, free of platform headers: its button sets and result codes, the
// icon picture's columns, the box and text rectangles and how a long text grows them, where the
// buttons sit, the three background bands and the Name a button carries back to its box.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

inline constexpr int kMessageBoxWidth = 320;
inline constexpr int kMessageBoxHeight = 150;
inline constexpr int kMessageButtonWidth = 70;
inline constexpr int kPlainMessageButtonHeight = 24;
inline constexpr int kGlowMessageButtonHeight = 26;
inline constexpr int kMessageBoxSetCount = 6;
// The icon picture: five 40 x 40 icons side by side, drawn at (30, 40).
inline constexpr int kMessageIconSize = 40;
inline constexpr RectF kMessageIconRect{30, 40, 40, 40};

// One button of a box: its caption (8-bit text), its result code and its position (1 = the
// rightmost).
struct MessageButtonSpec {
  std::string text;
  int code = 0;
  int position = 0;
};

// The buttons of a set in position order. Given texts replace the set's texts in that order, and
// then only as many buttons as texts are shown; texts beyond the set's buttons are not used. A set
// outside 0..5 shows set 0's button.
std::vector<MessageButtonSpec> MessageBoxButtons(
    int buttonSet, const std::optional<std::vector<std::string>>& texts = std::nullopt);

// Column of an icon code in the icon picture: 16 error at 0, 48 warning at 40, 32 question at 80,
// 64 information at 120, 128 success at 160, any other non-zero code the error's; nullopt for 0.
std::optional<int> MessageBoxIconColumn(int icon);

// A rectangle in whole pixels (screen coordinates for the box).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct MessageBoxLayout {
  PixelRect box;  // on the screen
  RectF text;     // in the box
  // The part of the box's width that is not text: 320 less the first text width.
  int margin = 0;
};

// 320 x 150 centred on `reference` (halves truncated), the text rectangle beside the icon or
// without one.
MessageBoxLayout InitialMessageBoxLayout(const PixelRect& reference, bool hasIcon);

// Grows the box for a text measured without a layout width: wider when the text is wider than its
// rectangle (the margins kept, centred again on `reference`), taller when it is higher; a text
// lower than 30 pixels moves down by 4.
void GrowMessageBox(MessageBoxLayout& layout, float measuredWidth, float measuredHeight,
                    const PixelRect& reference);

// Whether the box lies wholly inside the work area.
bool InsideWorkArea(const PixelRect& box, const PixelRect& workArea);
// A box grown wider than the work area becomes as wide as the work area, its text rectangle
// narrowing with it (the text then wraps in it). Answers whether the width changed.
bool FitMessageBoxWidth(MessageBoxLayout& layout, const PixelRect& workArea);
// The text's new height after it wrapped: the box grows as in GrowMessageBox, at most as high as
// the work area (the text rectangle then ends above the button band), and is moved inside it.
void FitMessageBoxHeight(MessageBoxLayout& layout, float wrappedHeight, const PixelRect& workArea);

// Button n of a box `width` x `height`: at x = width - 75n - 8, y = height - 35; after a size
// change OnResize puts it at x = width - 75n - 10.
int MessageButtonX(int boxWidth, int position);
int MessageButtonY(int boxHeight);
int ResizedMessageButtonX(int boxWidth, int position);

// The background strip's three bands: source rows of the 2 x 160 strip and where each is stretched
// in a box `width` x `height`: rows 0-95 over the top, the 21 rows up to row 97 over the middle
// (they are alike, so they are read downwards from row 76), rows 129-159 over the button band.
struct StripBand {
  RectF source;
  RectF destination;
};
std::vector<StripBand> MessageBoxBands(int width, int height);

// The Name of a box's button: "token|code|position"; the token names the box it belongs to.
std::string MessageButtonName(std::string_view token, int code, int position);
struct ParsedButtonName {
  std::string token;
  int code = 0;
  int position = 0;
};
// Three "|" fields with whole decimal numbers in the last two, else nullopt.
std::optional<ParsedButtonName> ParseMessageButtonName(std::string_view name);

}  // namespace uikit
