// Host window arithmetic without a window system: attach flags, caption layout, minimum size,
// resize zones, centring and the Tab walk.
#include "uikit/core/portable/host_layout.h"

#include <gtest/gtest.h>

#include "uikit/core/portable/access_keys.h"

namespace uikit {
namespace {

// With no flags given the result starts from 1 | 2 | 4, and the box arguments add 8 and 16. A
// given value is kept as it is and the box arguments are ignored, so 4 with both boxes stays 4 |
// 512. Bit 1024 in the given value brings the defaults back in beside it.
TEST(AttachCaptionFlags, DefaultSetFollowsTheWindowStyle) {
  struct Case {
    // Optional because "not given" and 0 differ: the first yields the defaults, the second 512
    // alone.
    std::optional<int> given;
    bool maxBox, minBox;
    int expected;
  };
  const Case cases[] = {
      {std::nullopt, false, false, 1 | 2 | 4 | 512},
      {std::nullopt, true, false, 1 | 2 | 4 | 8 | 512},
      {std::nullopt, false, true, 1 | 2 | 4 | 16 | 512},
      {std::nullopt, true, true, 1 | 2 | 4 | 8 | 16 | 512},
      {1024, true, true, 1024 | 1 | 2 | 4 | 8 | 16 | 512},
      {1024 | 64, false, false, 1024 | 64 | 1 | 2 | 4 | 512},
      {0, true, true, 512},
      {4, true, true, 4 | 512},
      {2 | 8, false, false, 2 | 8 | 512},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttachCaptionFlags(c.given, c.maxBox, c.minBox), c.expected)
        << "given " << c.given.value_or(-1) << " max " << c.maxBox << " min " << c.minBox;
  }
}

TEST(AttachCaptionFlags, SysMenuUnlessGivenAsZero) {
  EXPECT_TRUE(AttachAddsSysMenu(std::nullopt));
  EXPECT_TRUE(AttachAddsSysMenu(4));
  EXPECT_FALSE(AttachAddsSysMenu(0));
}

// Close takes 40 from the right edge and each further button 28, so at width 732 the positions are
// 687, 659 and 631.
TEST(CaptionLayout, ButtonsFromTheRightWithCloseFirst) {
  const int flags = 1 | 2 | 4 | 8 | 16 | 512;
  CaptionLayoutResult layout = LayoutCaptionPositions(732.0f, flags, 3);
  ASSERT_EQ(layout.buttonX.size(), 3u);
  // Close: trunc(width - 5) - 40.
  EXPECT_EQ(layout.buttonX[0], 727 - 40);
  EXPECT_EQ(layout.buttonX[1], 727 - 40 - 28);
  EXPECT_EQ(layout.buttonX[2], 727 - 40 - 56);
  ASSERT_TRUE(layout.hasTitle);
  // Title from x 28 (icon) to the last r.
  EXPECT_EQ(layout.title.x, 28);
  EXPECT_EQ(layout.title.y, 10);
  EXPECT_EQ(layout.title.height, 20);
  // 727 - 12 - 84 is 631, the x of the leftmost button, so the title is 603 wide and ends where
  // the buttons begin.
  EXPECT_EQ(layout.title.width, (727 - 12 - 84) - 28);
}

// Without bit 4 the first button takes 28 rather than 40, and without bit 1 the title starts at 11
// rather than 28. The width is cut, not rounded: 296 would shift the button from 267 to 268.
TEST(CaptionLayout, WithoutCloseOrIconAndFractionalWidth) {
  CaptionLayoutResult layout = LayoutCaptionPositions(300.9f, 2 | 8, 1);
  ASSERT_EQ(layout.buttonX.size(), 1u);
  EXPECT_EQ(layout.buttonX[0], 295 - 28);  // trunc(295.9)
  EXPECT_EQ(layout.title.x, 11);
  EXPECT_EQ(layout.title.width, 295 - 28 - 11);
}

// Bit 512 alone counts as no caption, and the button count of 2 is then ignored.
TEST(CaptionLayout, NothingWithoutCaptionFlags) {
  for (int flags : {0, 512}) {
    CaptionLayoutResult layout = LayoutCaptionPositions(400, flags, 2);
    EXPECT_TRUE(layout.buttonX.empty());
    EXPECT_FALSE(layout.hasTitle);
  }
}

// The rectangles touch: close spans 349 to 388, and the next two start at 321 and 293. Bits 1 and
// 512 get no button.
TEST(CaptionLayout, CreateRectsRightToLeft) {
  auto rects = CaptionButtonCreateRects(400, 4 | 16 | 256);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0], (RectF{400 - 12 - 39, 7, 39, 19}));
  EXPECT_EQ(rects[1], (RectF{400 - 12 - 39 - 28, 7, 28, 19}));
  EXPECT_EQ(rects[2], (RectF{400 - 12 - 39 - 56, 7, 28, 19}));
  EXPECT_EQ(CaptionButtonBitsOf(4 | 16 | 256 | 1 | 512), (std::vector<int>{4, 16, 256}));
}

// Each button bit adds 28 to a base of 36, and close adds 11 more because it is 39 wide.
TEST(MinTrackSize, FromCaptionFlags) {
  EXPECT_EQ(MinTrackSize(4 | 8 | 16 | 512), (SizeI{3 * 28 + 11 + 36, 38}));
  EXPECT_EQ(MinTrackSize(4 | 8 | 16 | 512).width, 131);
  EXPECT_EQ(MinTrackSize(1 | 2 | 512), (SizeI{36, 38}));
  EXPECT_EQ(MinTrackSize(8 | 32), (SizeI{2 * 28 + 36, 38}));
  EXPECT_EQ(MinTrackSize(0), (SizeI{21, 20}));
  EXPECT_EQ(MinTrackSize(512), (SizeI{21, 20}));
}

// The cases sit on both sides of each limit, as the bands are uneven: the left side ends at x 7,
// but the left corners reach x 9. On the right, both side and corners start at 391, where w - x
// drops below 10.
TEST(ResizeZone, BorderTable) {
  const int w = 400, h = 300;
  struct Case {
    int x, y;
    ResizeZone zone;
  };
  const Case cases[] = {
      // top band y <= 7
      {0, 0, kZoneTopLeft},
      {9, 7, kZoneTopLeft},
      {10, 7, kZoneTop},
      {200, 0, kZoneTop},
      {390, 7, kZoneTop},
      {391, 7, kZoneTopRight},
      {399, 0, kZoneTopRight},
      // sides 8 <= y, h - y >= 10
      {0, 8, kZoneLeft},
      {7, 150, kZoneLeft},
      {8, 150, kZoneNone},
      {200, 150, kZoneNone},
      {390, 150, kZoneNone},
      {391, 150, kZoneRight},
      {7, 290, kZoneLeft},
      {391, 290, kZoneRight},
      // bottom band h - y < 10
      {0, 291, kZoneBottomLeft},
      {9, 299, kZoneBottomLeft},
      {10, 291, kZoneBottom},
      {390, 299, kZoneBottom},
      {391, 291, kZoneBottomRight},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResizeZoneAt(c.x, c.y, w, h), c.zone) << c.x << "," << c.y;
  }
}

// The arguments are start, extent and window size; the second is a length, not an end coordinate.
TEST(Centring, OnTheWorkArea) {
  EXPECT_EQ(CentredCoordinate(0, 1280, 380), 450);
  EXPECT_EQ(CentredCoordinate(0, 771, 250), 260);         // (771 - 250) / 2 = 260.5 truncated
  EXPECT_EQ(CentredCoordinate(60, 1220, 380), 60 + 420);  // taskbar at the left
  EXPECT_EQ(CentredCoordinate(40, 760, 502), 40 + 129);   // taskbar at the top
  // -201 / 2 is cut towards zero; rounding down would give -101.
  EXPECT_EQ(CentredCoordinate(0, 300, 501), -100);        // larger than the work area
}

// The walk starts after the current index and tries that index last, so it ends even when nothing
// is eligible.
TEST(TabWalk, ForwardWrappingOncePerElement) {
  const std::vector<bool> eligible = {true, false, true, false};
  EXPECT_EQ(NextTabIndex(eligible, std::nullopt), 2u);  // from the first: its next
  EXPECT_EQ(NextTabIndex(eligible, 0), 2u);
  EXPECT_EQ(NextTabIndex(eligible, 1), 2u);
  EXPECT_EQ(NextTabIndex(eligible, 2), 0u);  // wraps
  EXPECT_EQ(NextTabIndex(eligible, 3), 0u);
  EXPECT_EQ(NextTabIndex({false, false, false}, 1), std::nullopt);
  EXPECT_EQ(NextTabIndex({}, std::nullopt), std::nullopt);
  EXPECT_EQ(NextTabIndex({true}, 0), 0u);  // only itself: the walk ends on it
  // No current index counts as index 0, which is reached again only after index 1 is refused.
  EXPECT_EQ(NextTabIndex({true, false}, std::nullopt), 0u);
}

// Entries stay in registration order and the first usable match wins; key 0 removes an element.
TEST(AccessKeys, RegisterUpdateRemoveAndFind) {
  AccessKeyList<int> keys;
  keys.Register(1, 'a');
  keys.Register(2, 'B');
  keys.Register(3, 'A');
  keys.Register(2, 'x');  // update keeps the place
  ASSERT_EQ(keys.Entries().size(), 3u);
  // The key is stored as given; case is ignored when comparing, so 'X' finds this entry.
  EXPECT_EQ(keys.Entries()[1], (std::pair<int, int>{2, 'x'}));
  auto any = [](int) { return true; };
  EXPECT_EQ(keys.Find('A', any), 1);
  EXPECT_EQ(keys.Find('a', any), 1);
  EXPECT_EQ(keys.Find('X', any), 2);
  EXPECT_EQ(keys.Find('b', any), 0);
  EXPECT_EQ(keys.Find('a', [](int e) { return e != 1; }), 3);  // unusable first entry skipped
  keys.Register(1, 0);
  EXPECT_EQ(keys.Entries().size(), 2u);
  EXPECT_EQ(keys.Find('a', any), 3);
  keys.Register(9, 0);  // removing an unknown element changes nothing
  EXPECT_EQ(keys.Entries().size(), 2u);
  EXPECT_TRUE(SameAccessKey('z', 'Z'));
  // These two differ only in bit 0x20, as 'A' and 'a' do, so case folding must be limited to
  // letters.
  EXPECT_FALSE(SameAccessKey('[', '{'));
  EXPECT_TRUE(SameAccessKey(0xB0, 0xB0));
}

}  // namespace
}  // namespace uikit
