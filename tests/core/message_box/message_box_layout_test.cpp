// The message box's arithmetic: button sets, icon columns, the box and text rectangles and their
// growth, the buttons' places, the background bands and the buttons' Names.
#include "uikit/core/portable/message_box_layout.h"

#include <gtest/gtest.h>

namespace uikit {
namespace {

// With this area the default 320 by 150 box centres at ((1280 - 320) / 2, (770 - 150) / 2) = (480,
// 310), the origin several cases below expect.
constexpr PixelRect kWork{0, 0, 1280, 770};

TEST(MessageBoxLayout, TheSixButtonSets) {
  struct Case {
    int set;
    // Listed from the right: position 1 is the rightmost button, so each set reads backwards on
    // screen.
    std::vector<std::string> texts;
    // Parallel to texts. A code belongs to the action and not to the place: 取消 is 1 in sets 1, 3
    // and 5, 重试 is 3 in sets 2 and 5.
    std::vector<int> codes;
  } cases[] = {
      {0, {"确认"}, {0}},
      {1, {"取消", "确认"}, {1, 0}},
      {2, {"忽略", "重试", "放弃"}, {4, 3, 2}},
      {3, {"取消", "否(&N)", "是(&Y)"}, {1, 6, 5}},
      {4, {"否(&N)", "是(&Y)"}, {6, 5}},
      {5, {"取消", "重试"}, {1, 3}},
      {6, {"确认"}, {0}},  // unknown sets show set 0
      {-1, {"确认"}, {0}},
  };
  for (const Case& c : cases) {
    const auto buttons = MessageBoxButtons(c.set);
    // Stops here on a wrong count, since the loop indexes the expected lists by the actual size.
    ASSERT_EQ(buttons.size(), c.texts.size()) << c.set;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i].text, c.texts[i]) << c.set << " " << i;
      EXPECT_EQ(buttons[i].code, c.codes[i]) << c.set << " " << i;
      EXPECT_EQ(buttons[i].position, static_cast<int>(i) + 1);
    }
  }
}

TEST(MessageBoxLayout, GivenTextsReplaceTheTextsAndKeepTheCodes) {
  const auto buttons = MessageBoxButtons(2, std::vector<std::string>{"取消", "重试", "强制关闭"});
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[2].text, "强制关闭");
  EXPECT_EQ(buttons[0].code, 4);
  EXPECT_EQ(buttons[2].code, 2);
  // Fewer texts: fewer buttons. More than the set has: only the set's number.
  EXPECT_EQ(MessageBoxButtons(2, std::vector<std::string>{"a"}).size(), 1u);
  const auto extra = MessageBoxButtons(1, std::vector<std::string>{"a", "b", "c", "d"});
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[1].text, "b");
  EXPECT_EQ(extra[1].code, 0);
}

TEST(MessageBoxLayout, IconColumns) {
  // No icon is nullopt and not 0, because 0 is itself a valid column. An unknown code such as 7
  // still gets an icon, that of column 0.
  EXPECT_EQ(MessageBoxIconColumn(0), std::nullopt);
  EXPECT_EQ(MessageBoxIconColumn(16), 0);
  EXPECT_EQ(MessageBoxIconColumn(48), 40);
  EXPECT_EQ(MessageBoxIconColumn(32), 80);
  EXPECT_EQ(MessageBoxIconColumn(64), 120);
  EXPECT_EQ(MessageBoxIconColumn(128), 160);
  EXPECT_EQ(MessageBoxIconColumn(7), 0);
}

TEST(MessageBoxLayout, CentredWithTheTextBesideTheIconOrWithoutOne) {
  // The odd sizes show the halves being dropped: (801 - 320) / 2 gives 240 and (601 - 150) / 2
  // gives 225.
  const MessageBoxLayout withIcon = InitialMessageBoxLayout({100, 50, 801, 601}, true);
  EXPECT_EQ(withIcon.box, (PixelRect{100 + 240, 50 + 225, 320, 150}));
  EXPECT_EQ(withIcon.text, (RectF{85, 43, 200, 50}));
  const MessageBoxLayout plain = InitialMessageBoxLayout(kWork, false);
  EXPECT_EQ(plain.box, (PixelRect{480, 310, 320, 150}));
  EXPECT_EQ(plain.text, (RectF{30, 43, 260, 50}));
}

TEST(MessageBoxLayout, GrowsForAWideOrHighTextKeepingTheMargins) {
  MessageBoxLayout low = InitialMessageBoxLayout(kWork, false);
  GrowMessageBox(low, 100, 14, kWork);  // fits; a low text moves down by 4
  EXPECT_EQ(low.box, (PixelRect{480, 310, 320, 150}));
  EXPECT_EQ(low.text, (RectF{30, 47, 260, 50}));

  MessageBoxLayout wide = InitialMessageBoxLayout(kWork, true);
  // The box becomes the text width plus 120 for the icon and margins, in whole pixels (470), while
  // the text rectangle keeps the fraction and gets 10 spare.
  GrowMessageBox(wide, 350.5f, 40, kWork);
  EXPECT_EQ(wide.box, (PixelRect{(1280 - 470) / 2, 310, 470, 150}));
  EXPECT_EQ(wide.text, (RectF{85, 43, 360.5f, 50}));

  MessageBoxLayout high = InitialMessageBoxLayout(kWork, true);
  // Height works likewise: 84.3 + 100 is cut to 184 for the box, and the text rectangle gets 5
  // spare.
  GrowMessageBox(high, 150, 84.3f, kWork);
  EXPECT_EQ(high.box, (PixelRect{480, (770 - 184) / 2, 320, 184}));
  EXPECT_EQ(high.text, (RectF{85, 43, 200, 89.3f}));
}

TEST(MessageBoxLayout, AGrownBoxStaysInsideTheWorkArea) {
  MessageBoxLayout layout = InitialMessageBoxLayout(kWork, true);
  GrowMessageBox(layout, 3000, 20, kWork);
  EXPECT_FALSE(InsideWorkArea(layout.box, kWork));
  // True means the width was cut to the work area, so the text wraps and needs a new height for
  // the next call.
  ASSERT_TRUE(FitMessageBoxWidth(layout, kWork));
  EXPECT_EQ(layout.box.width, 1280);
  EXPECT_FLOAT_EQ(layout.text.width, 1280 - 120 + 10);
  FitMessageBoxHeight(layout, 2000, kWork);  // wrapped: far too high
  EXPECT_EQ(layout.box, (PixelRect{0, 0, 1280, 770}));
  EXPECT_FLOAT_EQ(layout.text.height, 770 - 100 + 5);
  EXPECT_TRUE(InsideWorkArea(layout.box, kWork));

  // Only high: the width stays, the box moves inside.
  MessageBoxLayout high = InitialMessageBoxLayout({900, 600, 320, 150}, false);
  // Centring a 400 high box on this small area puts its top at 600 + (150 - 400) / 2 = 475 and its
  // bottom at 875, below kWork's 770.
  GrowMessageBox(high, 100, 300, {900, 600, 320, 150});
  EXPECT_FALSE(FitMessageBoxWidth(high, kWork));
  FitMessageBoxHeight(high, 300, kWork);
  EXPECT_EQ(high.box, (PixelRect{900, 770 - 400, 320, 400}));
}

TEST(MessageBoxLayout, ButtonPlaces) {
  EXPECT_EQ(MessageButtonX(320, 1), 237);
  EXPECT_EQ(MessageButtonX(320, 3), 87);
  EXPECT_EQ(MessageButtonY(150), 115);
  // Resized buttons step by 80 from the right edge, 320 - 2 * 80, where MessageButtonX steps by 75
  // after a margin of 8.
  EXPECT_EQ(ResizedMessageButtonX(320, 2), 160);
}

TEST(MessageBoxLayout, BackgroundBands) {
  // The destinations must meet without a gap: 7 + 96 = 103, 103 + 5 = 108, and 108 + 35 = 143
  // leaves the 7 pixel frame at the bottom. The sources may overlap, as rows 76 to 95 do.
  const auto bands = MessageBoxBands(320, 150);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].source, (RectF{0, 0, 2, 96}));
  EXPECT_EQ(bands[0].destination, (RectF{7, 7, 306, 96}));
  EXPECT_EQ(bands[1].source, (RectF{0, 76, 2, 21}));
  EXPECT_EQ(bands[1].destination, (RectF{7, 103, 306, 5}));
  EXPECT_EQ(bands[2].source, (RectF{0, 129, 2, 31}));
  EXPECT_EQ(bands[2].destination, (RectF{7, 108, 306, 35}));
}

TEST(MessageBoxLayout, ButtonNamesCarryTheTokenCodeAndPosition) {
  EXPECT_EQ(MessageButtonName("box1", 3, 2), "box1|3|2");
  const auto parsed = ParseMessageButtonName("box1|3|2");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->token, "box1");
  EXPECT_EQ(parsed->code, 3);
  EXPECT_EQ(parsed->position, 2);
  // A name needs exactly three fields, with the last two numeric to their final character.
  for (const char* bad : {"", "a|1", "a|1|2|3", "a|x|2", "a|1|", "a||2", "a|1|2x"}) {
    EXPECT_FALSE(ParseMessageButtonName(bad)) << bad;
  }
}

}  // namespace
}  // namespace uikit
