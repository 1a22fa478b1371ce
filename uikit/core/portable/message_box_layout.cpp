/*
 * Computes a message box's buttons, rectangles and background bands, and packs a button's result
 * into its name and back. The layout is one MessageBoxLayout changed in steps:
 * InitialMessageBoxLayout fills it, GrowMessageBox enlarges it for the unwrapped text,
 * FitMessageBoxWidth caps it to the work area, and FitMessageBoxHeight takes the wrapped height
 * and moves the box inside. The steps build on each other's sizes, so their order matters. Button
 * places and bands depend only on the final box size.
 */
#include "uikit/core/portable/message_box_layout.h"

#include <algorithm>
#include <charconv>

namespace uikit {

namespace {

struct SetButton {
  const char* text;
  int code;
};
// By position, the rightmost first. Codes: 0 确认, 1 取消, 2 放弃, 3 重试, 4 忽略, 5 是, 6 否.
const std::vector<SetButton> kSets[kMessageBoxSetCount] = {
    {{"确认", 0}},
    {{"取消", 1}, {"确认", 0}},
    {{"忽略", 4}, {"重试", 3}, {"放弃", 2}},
    {{"取消", 1}, {"否(&N)", 6}, {"是(&Y)", 5}},
    {{"否(&N)", 6}, {"是(&Y)", 5}},
    {{"取消", 1}, {"重试", 3}},
};

// The margins cover both sides of the text: with an icon 85 on the left and 35 on the right,
// without one 30 and 30. The first text width is therefore 200 or 260.
constexpr int kTextX = 85, kTextXWithoutIcon = 30, kTextY = 43;
constexpr int kTextMargin = 120, kTextMarginWithoutIcon = 60, kTextHeight = 50;
// Growth: the text rectangle is 10 wider and 5 higher than the text; the box 100 higher.
constexpr float kGrownTextExtraWidth = 10, kGrownTextExtraHeight = 5;
constexpr int kGrownBoxExtraHeight = 100;
constexpr float kLowTextHeight = 30, kLowTextDrop = 4;
constexpr int kButtonPitch = 75, kButtonRight = 8, kResizedButtonRight = 10, kButtonBottom = 35;
constexpr float kBandX = 7, kBandInset = 14;

int Centred(int start, int extent, int size) {
  return start + (extent - size) / 2;
}

// Reads the box's current size, so the size has to be set before this is called.
void Recentre(MessageBoxLayout& layout, const PixelRect& reference) {
  layout.box.x = Centred(reference.x, reference.width, layout.box.width);
  layout.box.y = Centred(reference.y, reference.height, layout.box.height);
}

bool ParseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to stop at the very end rejects trailing characters such as "12a"; a
  // number too large for int fails through the error code.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::vector<MessageButtonSpec> MessageBoxButtons(
    int buttonSet, const std::optional<std::vector<std::string>>& texts) {
  const std::vector<SetButton>& set =
      kSets[buttonSet >= 0 && buttonSet < kMessageBoxSetCount ? buttonSet : 0];
  // An empty list of texts is still a given list and yields no buttons at all.
  const std::size_t count = texts ? std::min(texts->size(), set.size()) : set.size();
  std::vector<MessageButtonSpec> buttons;
  for (std::size_t i = 0; i < count; ++i) {
    // Only the caption is replaced; the code stays with its position. Set 3 with two texts gives
    // codes 1 and 6, and the button with code 5 is dropped.
    buttons.push_back(
        {texts ? (*texts)[i] : std::string(set[i].text), set[i].code, static_cast<int>(i) + 1});
  }
  return buttons;
}

std::optional<int> MessageBoxIconColumn(int icon) {
  switch (icon) {
    case 0:
      return std::nullopt;
    case 48:
      return 40;
    case 32:
      return 80;
    case 64:
      return 120;
    case 128:
      return 160;
    default:
      return 0;  // 16, and any other code, shows the error icon
  }
}

MessageBoxLayout InitialMessageBoxLayout(const PixelRect& reference, bool hasIcon) {
  MessageBoxLayout layout;
  layout.box = {0, 0, kMessageBoxWidth, kMessageBoxHeight};
  Recentre(layout, reference);
  const int margin = hasIcon ? kTextMargin : kTextMarginWithoutIcon;
  layout.text = {static_cast<float>(hasIcon ? kTextX : kTextXWithoutIcon),
                 static_cast<float>(kTextY), static_cast<float>(kMessageBoxWidth - margin),
                 static_cast<float>(kTextHeight)};
  layout.margin = margin;
  return layout;
}

// Each axis changes only when the text exceeds its current rectangle. With an icon, a text 500
// wide and 80 high gives a box of 620 x 180 and a text rectangle of 510 x 85.
void GrowMessageBox(MessageBoxLayout& layout, float measuredWidth, float measuredHeight,
                    const PixelRect& reference) {
  if (Greater(measuredWidth, layout.text.width)) {
    layout.box.width = Truncate(measuredWidth + static_cast<float>(layout.margin));
    layout.box.x = Centred(reference.x, reference.width, layout.box.width);
    layout.text.width = measuredWidth + kGrownTextExtraWidth;
  }
  if (Greater(measuredHeight, layout.text.height)) {
    layout.box.height = Truncate(measuredHeight) + kGrownBoxExtraHeight;
    layout.box.y = Centred(reference.y, reference.height, layout.box.height);
    layout.text.height = measuredHeight + kGrownTextExtraHeight;
  }
  // The drop is added to the current y, 43 to 47 the first time, so calling this again on the same
  // layout would move a low text further down.
  if (Less(measuredHeight, kLowTextHeight)) layout.text.y += kLowTextDrop;
}

bool InsideWorkArea(const PixelRect& box, const PixelRect& work) {
  return box.x >= work.x && box.y >= work.y && box.x + box.width <= work.x + work.width &&
         box.y + box.height <= work.y + work.height;
}

// Leaves box.x where it was; the clamp in FitMessageBoxHeight brings it back. A true result means
// the text rectangle changed, so the height has to be measured again at the new width.
bool FitMessageBoxWidth(MessageBoxLayout& layout, const PixelRect& work) {
  if (layout.box.width <= work.width) return false;
  layout.box.width = work.width;
  layout.text.width = static_cast<float>(work.width - layout.margin) + kGrownTextExtraWidth;
  return true;
}

void FitMessageBoxHeight(MessageBoxLayout& layout, float wrappedHeight, const PixelRect& work) {
  if (Greater(wrappedHeight, layout.text.height)) {
    layout.box.height = Truncate(wrappedHeight) + kGrownBoxExtraHeight;
    layout.text.height = wrappedHeight + kGrownTextExtraHeight;
  }
  // Runs after the growth so that the cap wins. Work height 300 and wrapped height 400: the box
  // goes from 500 to 300 and the text from 405 to 205, ending at 248 when it starts at 43, above
  // the button band at 258.
  if (layout.box.height > work.height) {
    layout.box.height = work.height;
    layout.text.height =
        static_cast<float>(work.height - kGrownBoxExtraHeight) + kGrownTextExtraHeight;
  }
  // std::clamp needs its upper bound not below the lower one. The cap above ensures that for the
  // height; for the width it relies on FitMessageBoxWidth having run first.
  layout.box.x = std::clamp(layout.box.x, work.x, work.x + work.width - layout.box.width);
  layout.box.y = std::clamp(layout.box.y, work.y, work.y + work.height - layout.box.height);
}

// Positions count from 1 at the right. The pitch is the 70-pixel button plus a gap of 5, so a
// 320-wide box has its buttons at 237, 162 and 87.
int MessageButtonX(int boxWidth, int position) {
  return boxWidth - kButtonPitch * position - kButtonRight;
}

int MessageButtonY(int boxHeight) {
  return boxHeight - kButtonBottom;
}

int ResizedMessageButtonX(int boxWidth, int position) {
  return boxWidth - kButtonPitch * position - kResizedButtonRight;
}

std::vector<StripBand> MessageBoxBands(int width, int height) {
  const float w = static_cast<float>(width) - kBandInset;
  const float h = static_cast<float>(height);
  return {
      {{0, 0, 2, 96}, {kBandX, 7, w, 96}},
      {{0, 76, 2, 21}, {kBandX, 103, w, h - 145}},
      {{0, 129, 2, 31}, {kBandX, h - 42, w, 35}},
  };
}

std::string MessageButtonName(std::string_view token, int code, int position) {
  std::string name(token);
  name.append("|").append(std::to_string(code)).append("|").append(std::to_string(position));
  return name;
}

std::optional<ParsedButtonName> ParseMessageButtonName(std::string_view name) {
  const std::size_t first = name.find('|');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = name.find('|', first + 1);
  // Exactly two separators are accepted, so a token that itself contains "|" does not survive the
  // round trip. An empty token does: "|5|2" parses to code 5, position 2.
  if (second == std::string_view::npos || name.find('|', second + 1) != std::string_view::npos)
    return std::nullopt;
  ParsedButtonName parsed;
  parsed.token = std::string(name.substr(0, first));
  if (!ParseInt(name.substr(first + 1, second - first - 1), parsed.code) ||
      !ParseInt(name.substr(second + 1), parsed.position)) {
    return std::nullopt;
  }
  return parsed;
}

}  // namespace uikit
