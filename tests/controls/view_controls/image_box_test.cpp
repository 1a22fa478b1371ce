// UiImageBox on a real host window: still and multi-frame pictures, the frame timer schedule,
// draw modes, icons and picture changes with a transition.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/support/pixels.h"
#include "uikit/controls/ui_image_box.h"

// Test pictures compiled in (tests/controls/view_controls/data, made by make-test-gifs.sh).
namespace uikit::embedded {
// The tests below count on this GIF having the frames red, lime and blue, in that order, with the
// delays 5, 20 and 5 in units of 10 ms. Changing the data means changing ShownFrame and the step
// table too.
std::span<const std::uint8_t> TestGifThreeFrames();
// Two frames whose stored delays are both 0.
std::span<const std::uint8_t> TestGifZeroDelays();
}  // namespace uikit::embedded

namespace {

using testsupport::Alpha;
using testsupport::Blue;
using testsupport::Capture;
using testsupport::Green;
using testsupport::KitHost;
using testsupport::kSetupSkinColour;
using testsupport::Pixel;
using testsupport::PumpUntil;
using testsupport::Red;
using testsupport::SolidPng;
using uikit::DispatchEvent;
using uikit::ImageBoxOptions;
using uikit::UiImageBox;

// The embedded data is a read-only view, while the tests pass pictures to the box as vectors, so
// this makes a copy.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) {
  return {s.begin(), s.end()};
}

// Which of the three GIF frames (red, lime, blue) the surface shows; 0 = none of them.
int ShownFrame(UiImageBox& box) {
  // One pixel is enough because each test frame is a single colour. The wide limits let scaling
  // shift a channel a little, while a mix of two frames or a half-transparent pixel gives 0 rather
  // than the nearest frame.
  const std::uint32_t c = Pixel(box.Surface(), 4, 4);
  if (Alpha(c) < 200) return 0;
  if (Red(c) > 200 && Green(c) < 60 && Blue(c) < 60) return 1;
  if (Green(c) > 200 && Red(c) < 60 && Blue(c) < 60) return 2;
  if (Blue(c) > 200 && Red(c) < 60 && Green(c) < 60) return 3;
  return 0;
}

// Counts the frame timer's ticks that reach the box.
class TickCountingBox : public UiImageBox {
 public:
  // Counts before the base class handles the message, so a tick that the box then ignores or
  // answers by killing its timer is counted as well.
  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == uikit::kEventTimer) ++ticks;
    return UiImageBox::ElementProc(message, wParam, lParam);
  }
  int ticks = 0;
};

// The three-frame GIF at (10, 10, 16, 16), playing.
bool CreatePlayingGif(KitHost& host, UiImageBox& box) {
  ImageBoxOptions options;
  options.playing = true;
  // Create returns the box's own address on success and null on failure, hence the comparison with
  // the address.
  return box.Create(host.hwnd, 10, 10, 16, 16, Bytes(uikit::embedded::TestGifThreeFrames()),
                    options) == &box;
}

// Hands the box a timer event directly, with its own timer id, instead of waiting for the system
// timer. The handler has run by the time this returns, so a test can check the result on the next
// line.
void Tick(UiImageBox& box) {
  DispatchEvent(&box, uikit::kEventTimer, box.TimerId(), 0);
}

TEST(ImageBox, PngIsOneFrameWithoutTimerStretched) {
  KitHost host(320, 200, kSetupSkinColour);
  // 4 x 4 with a red top-left and a blue bottom-right quadrant.
  auto png = testsupport::MakePng(4, 4, [](int x, int y) {
    // The other two quadrants are green, so a picture that is mirrored or cut off shows the wrong
    // colour at the sampled points.
    return x < 2 && y < 2 ? 0xFFFF0000u : x >= 2 && y >= 2 ? 0xFF0000FFu : 0xFF00FF00u;
  });
  UiImageBox box;
  ASSERT_EQ(box.Create(host.hwnd, 10, 10, 40, 40, png), &box);
  EXPECT_EQ(box.Kind(), uikit::kKindImageBox);
  EXPECT_TRUE(box.TabStop());
  EXPECT_EQ(box.FrameCount(), 1);
  // A still picture gets the default delay of 10 units (100 ms), although no timer is ever set
  // from it.
  EXPECT_EQ(box.FrameDelays(), (std::vector<int>{10}));
  EXPECT_EQ(box.DrawMode(), uikit::kImageStretched);
  EXPECT_EQ(box.FrameTimerPeriod(), std::nullopt);
  EXPECT_EQ(box.ImageBytes(), png);
  // Stretched over the whole box: the blue quadrant reaches the bottom-right corner, opaque up to
  // the last pixel.
  EXPECT_GT(Blue(Pixel(box.Surface(), 36, 36)), 200);
  EXPECT_GT(Alpha(Pixel(box.Surface(), 39, 39)), 250);
  EXPECT_GT(Alpha(Pixel(box.Surface(), 39, 0)), 250);
  // 4 picture pixels over 40 box pixels is a factor of ten, so (3, 3) lies in picture pixel (0,
  // 0), which is red, and (36, 36) above lies in (3, 3), which is blue.
  EXPECT_GT(Red(Pixel(box.Surface(), 3, 3)), 200);
  // Ticks of a still picture never set a timer.
  Tick(box);
  EXPECT_EQ(box.FrameTimerPeriod(), std::nullopt);
}

TEST(ImageBox, GifFramesStayForTheDelayOfTheNextFrame) {
  KitHost host(320, 200, kSetupSkinColour);
  ImageBoxOptions options;
  options.playing = true;
  UiImageBox box;
  ASSERT_EQ(
      box.Create(host.hwnd, 10, 10, 16, 16, Bytes(uikit::embedded::TestGifThreeFrames()), options),
      &box);
  ASSERT_EQ(box.FrameCount(), 3);
  EXPECT_EQ(box.FrameDelays(), (std::vector<int>{5, 20, 5}));
  // {frame shown, timer period until the next frame}
  struct Step {
    int frame;
    // The period comes from the delay of the frame that follows, times 10 ms. Frame 1 waits for
    // frame 2's delay, 20 * 10 = 200; frame 2 for frame 3's, 5 * 10 = 50; frame 3 wraps round to
    // frame 1's, again 50.
    int periodMs;
  } steps[] = {{1, 200}, {2, 50}, {3, 50}, {1, 200}, {2, 50}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    // Step 0 checks what Create itself has drawn and scheduled; each later step is exactly one
    // tick.
    if (i > 0) Tick(box);
    EXPECT_EQ(ShownFrame(box), steps[i].frame) << "step " << i;
    EXPECT_EQ(box.FrameTimerPeriod(), steps[i].periodMs) << "step " << i;
  }
  // The real timer drives it too (no timing asserted, only that frames move on).
  const int before = ShownFrame(box);
  // The loop ends on frame 2 with a period of 50 ms, so the 2000 ms limit leaves ample room on a
  // slow machine.
  EXPECT_TRUE(PumpUntil([&] { return ShownFrame(box) != before; }, 2000));
}

TEST(ImageBox, ZeroDelaysAreFixedOnlyWhenAsked) {
  KitHost host(320, 200, kSetupSkinColour);
  ImageBoxOptions options;
  options.fixZeroDelays = true;
  UiImageBox fixed;
  ASSERT_TRUE(
      fixed.Create(host.hwnd, 0, 0, 8, 8, Bytes(uikit::embedded::TestGifZeroDelays()), options));
  EXPECT_EQ(fixed.FrameCount(), 2);
  // Each 0 becomes the default of 10 units, which is 100 ms per frame.
  EXPECT_EQ(fixed.FrameDelays(), (std::vector<int>{10, 10}));
  UiImageBox kept;
  ASSERT_TRUE(kept.Create(host.hwnd, 10, 0, 8, 8, Bytes(uikit::embedded::TestGifZeroDelays())));
  // Without options the zeros from the file are reported unchanged.
  EXPECT_EQ(kept.FrameDelays(), (std::vector<int>{0, 0}));
}

TEST(ImageBox, PlayingOffShowsFrameOneAndStopsAtTheNextTick) {
  KitHost host(320, 200, kSetupSkinColour);
  UiImageBox box;
  ASSERT_TRUE(CreatePlayingGif(host, box));
  Tick(box);
  ASSERT_EQ(ShownFrame(box), 2);
  // Switching off redraws frame 1 at once but leaves the timer to the next tick, which is why the
  // picture is checked before that tick and the timer after it.
  box.Playing(false);
  EXPECT_EQ(ShownFrame(box), 1);
  Tick(box);  // a box that is not playing kills its timer at the next tick
  EXPECT_EQ(box.FrameTimerPeriod(), std::nullopt);
  // KillTimer returns FALSE when the window has no timer with that id. This asks the system
  // itself, so it would catch a timer that the box has merely forgotten in its own record.
  EXPECT_FALSE(KillTimer(host.hwnd, box.TimerId())) << "the frame timer still runs";
  EXPECT_EQ(ShownFrame(box), 1);
  // Playing again starts from frame 1 with the schedule of frame 2.
  box.Playing(true);
  EXPECT_EQ(ShownFrame(box), 1);
  // Frame 1 is showing, so the period is frame 2's delay: 20 * 10 ms.
  EXPECT_EQ(box.FrameTimerPeriod(), 200);
}

TEST(ImageBox, NotPlayingGifShowsFrameOne) {
  KitHost host(320, 200, kSetupSkinColour);
  UiImageBox box;
  ASSERT_TRUE(box.Create(host.hwnd, 10, 10, 16, 16, Bytes(uikit::embedded::TestGifThreeFrames())));
  EXPECT_FALSE(box.Playing());
  EXPECT_EQ(ShownFrame(box), 1);
  // A further paint must come back to frame 1 instead of moving on to frame 2.
  box.Redraw();
  EXPECT_EQ(ShownFrame(box), 1);
}

TEST(ImageBox, DrawModes) {
  KitHost host(320, 200, kSetupSkinColour);
  const auto png = SolidPng(10, 10, 0xFFFF0000);
  struct Case {
    const char* name;
    int drawMode;
    // Left, top, right and bottom in picture pixels. {3, 3, 7, 7} keeps a 3-pixel border of the 10
    // x 10 picture and stretches the middle; an empty grid leaves the picture at its natural size.
    uikit::GridRect grid;
    // The three points tell the modes apart in the 40 x 40 box. Centred, the picture starts at (40
    // - 10) / 2 = 15 and ends at 25, covering only (20, 20). At natural size it ends at 10,
    // covering only (5, 5). Stretched, it covers all three.
    bool topLeft, centre, corner;  // is (5, 5), (20, 20), (33, 33) covered
  } cases[] = {
      {"stretched", 1, {}, true, true, true},
      {"centred", 2, {}, false, true, false},
      {"nine-grid", 3, {3, 3, 7, 7}, true, true, true},
      {"nine-grid, empty grid", 3, {0, 0, 0, 0}, true, false, false},
      {"nine-grid, right < left", 3, {5, 5, 3, 15}, true, false, false},
      {"natural", 0, {}, true, false, false},
      {"natural (other value)", 9, {}, true, false, false},
  };
  for (const auto& c : cases) {
    ImageBoxOptions options;
    options.drawMode = c.drawMode;
    options.gridRect = c.grid;
    // A new box for each case, so no mode or grid carries over from the one before.
    UiImageBox box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 40, 40, png, options)) << c.name;
    auto p = Capture(box.Surface());
    EXPECT_EQ(Alpha(p.at(5, 5)) > 200, c.topLeft) << c.name;
    EXPECT_EQ(Alpha(p.at(20, 20)) > 200, c.centre) << c.name;
    // (33, 33): clear of the edge that a 4x stretch blends into transparency (wider under Wine).
    EXPECT_EQ(Alpha(p.at(33, 33)) > 200, c.corner) << c.name;
  }
}

TEST(ImageBox, UndecodableBytesDrawBackgroundOnly) {
  KitHost host(320, 200, kSetupSkinColour);
  ImageBoxOptions options;
  options.backgroundColour = 0xFE00FF00;
  UiImageBox box;
  // Bytes that cannot be decoded do not make Create fail: the box exists without an image or
  // frames and still paints its background.
  ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 20, 20, {1, 2, 3, 4, 5}, options));
  EXPECT_EQ(box.Image(), nullptr);
  EXPECT_EQ(box.FrameCount(), 0);
  EXPECT_GT(Green(Pixel(box.Surface(), 10, 10)), 200);
}

TEST(ImageBox, FromIcon) {
  KitHost host(320, 200, kSetupSkinColour);
  // With a null instance this loads a shared system icon, which the caller must not destroy, so
  // there is no cleanup.
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  ASSERT_NE(icon, nullptr);
  UiImageBox box;
  ASSERT_EQ(box.CreateFromIcon(host.hwnd, 0, 0, 32, 32, icon), &box);
  ASSERT_NE(box.Image(), nullptr);
  EXPECT_EQ(uikit::ImageWidth(box.Image()), 32);
  EXPECT_EQ(box.FrameCount(), 1);
  EXPECT_EQ(box.FrameDelays(), (std::vector<int>{10}));
  EXPECT_FALSE(box.Playing());
  // An icon arrives as a handle, not as encoded picture data, so there are no bytes to report.
  EXPECT_TRUE(box.ImageBytes().empty());
  // Asks only that something visible was drawn, 50 of 1024 pixels, and so does not depend on how
  // the icon looks on a given system.
  EXPECT_GT(Capture(box.Surface()).CountOpaque(128), 50);
}

TEST(ImageBox, SetImageWithTransitionHoldsFrameTicksUntilDone) {
  KitHost host(320, 200, kSetupSkinColour);
  UiImageBox box;
  ASSERT_TRUE(CreatePlayingGif(host, box));
  const auto gif = Bytes(uikit::embedded::TestGifThreeFrames());
  // SetImage returns the bytes the box holds after the call. The 3 and the 20 come back below as
  // the animation's frame count and interval.
  auto bytes = box.SetImage(gif, uikit::ImageTransition{uikit::kTransitionPushLeft, 3, 20});
  EXPECT_EQ(bytes, gif);
  EXPECT_EQ(box.PendingTransition(), uikit::kTransitionPushLeft);
  EXPECT_EQ(box.TransitionStyle(), uikit::kTransitionPushLeft);
  EXPECT_EQ(box.AnimationFrames(), 3);
  EXPECT_EQ(box.AnimationInterval(), 20);
  // The value itself does not matter, and may be 0 in the middle of the push; it only serves for
  // comparison with what the ticks do.
  const int shown = ShownFrame(box);
  Tick(box);  // ignored while the change is shown
  EXPECT_EQ(ShownFrame(box), shown);
  // AnimationDone ends the change and switches the transition off for frame changes.
  ASSERT_TRUE(PumpUntil([&] { return box.PendingTransition() == -1; }, 3000));
  EXPECT_EQ(box.AnimationFrames(), 0);
  Tick(box);
  // The same call that had no effect during the change now moves the picture on.
  EXPECT_NE(ShownFrame(box), shown);
}

TEST(ImageBox, SetImageWithoutBytesKeepsThePicture) {
  KitHost host(320, 200, kSetupSkinColour);
  const auto red = SolidPng(4, 4, 0xFFFF0000);
  const auto blue = SolidPng(4, 4, 0xFF0000FF);
  UiImageBox box;
  ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 8, 8, red));
  // Passing nullopt makes SetImage a pure query: it returns the current bytes and leaves the
  // picture alone.
  EXPECT_EQ(box.SetImage(std::nullopt), red);
  EXPECT_GT(Red(Pixel(box.Surface(), 4, 4)), 200);
  EXPECT_EQ(box.SetImage(blue), blue);
  // -1 means that no change is in progress. Without a transition the new picture is on the surface
  // as soon as SetImage returns, so no messages are pumped before the pixel check.
  EXPECT_EQ(box.PendingTransition(), -1);
  EXPECT_GT(Blue(Pixel(box.Surface(), 4, 4)), 200);
}

TEST(ImageBox, DestroyStopsTheFrameTimerAndEmptiesTheBox) {
  KitHost host(320, 200, kSetupSkinColour);
  UiImageBox box;
  ASSERT_TRUE(CreatePlayingGif(host, box));
  // Makes sure a timer is running first; otherwise the checks after Destroy would pass without
  // proving anything.
  ASSERT_TRUE(box.FrameTimerPeriod().has_value());
  box.Destroy();
  EXPECT_EQ(box.FrameTimerPeriod(), std::nullopt);
  EXPECT_FALSE(KillTimer(host.hwnd, box.TimerId())) << "the frame timer outlived the box";
  EXPECT_EQ(box.FrameCount(), 0);
  // An empty box reports frame 0, not 1, since frames are numbered from 1.
  EXPECT_EQ(box.CurrentFrame(), 0);
  EXPECT_FALSE(box.Playing());
  EXPECT_EQ(box.Image(), nullptr);
  EXPECT_TRUE(box.ImageBytes().empty());
  EXPECT_TRUE(box.FrameDelays().empty());
}

TEST(ImageBox, AStillPictureStopsTheFrameTimerOfAPlayingBox) {
  KitHost host(320, 200, kSetupSkinColour);
  TickCountingBox box;
  ASSERT_TRUE(CreatePlayingGif(host, box));
  ASSERT_TRUE(box.FrameTimerPeriod().has_value());
  box.SetImage(SolidPng(4, 4, 0xFFFF0000));
  EXPECT_EQ(box.FrameCount(), 1);
  // Playing is a setting that outlives the picture; a single frame alone is enough to keep the
  // timer off.
  EXPECT_TRUE(box.Playing());
  EXPECT_EQ(box.FrameTimerPeriod(), std::nullopt);
  // The last frame period was 200 ms: a timer still set would tick within this.
  box.ticks = 0;
  // 450 ms holds two full periods of 200 ms, so a leftover timer would have more than one chance
  // to tick.
  testsupport::PumpFor(450);
  EXPECT_EQ(box.ticks, 0) << "a still picture keeps a frame timer";
  EXPECT_FALSE(KillTimer(host.hwnd, box.TimerId()));
}

TEST(ImageBox, AFailedCreateKeepsNothing) {
  KitHost host(320, 200, kSetupSkinColour);
  ImageBoxOptions options;
  options.playing = true;
  options.backgroundColour = 0xFE00FF00;
  UiImageBox box;
  // No kit window to live in.
  EXPECT_EQ(
      box.Create(nullptr, 0, 0, 16, 16, Bytes(uikit::embedded::TestGifThreeFrames()), options),
      nullptr);
  EXPECT_EQ(box.Image(), nullptr);
  EXPECT_TRUE(box.ImageBytes().empty());
  EXPECT_EQ(box.FrameCount(), 0);
  EXPECT_EQ(box.CurrentFrame(), 0);
  EXPECT_TRUE(box.FrameDelays().empty());
  EXPECT_FALSE(box.Playing());
  // The options of a failed call are dropped as well: neither the colour nor the playing flag
  // passed above may remain.
  EXPECT_EQ(box.BackgroundColour(), 0u);
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  // The icon route has to fail on a null window in the same way, without leaving the one frame and
  // default delay that an icon otherwise gets.
  EXPECT_EQ(box.CreateFromIcon(nullptr, 0, 0, 16, 16, icon), nullptr);
  EXPECT_EQ(box.Image(), nullptr);
  EXPECT_EQ(box.FrameCount(), 0);
  EXPECT_TRUE(box.FrameDelays().empty());
  // The same object still becomes a box later.
  ASSERT_EQ(box.Create(host.hwnd, 0, 0, 16, 16, SolidPng(4, 4, 0xFFFF0000)), &box);
  EXPECT_EQ(box.FrameCount(), 1);
  // This Create was given no options, so a playing flag left over from the failed call would show
  // here.
  EXPECT_FALSE(box.Playing());
  EXPECT_GT(Red(Pixel(box.Surface(), 8, 8)), 200);
}

TEST(ImageBox, DisabledBoxOnlyCountsFrames) {
  KitHost host(320, 200, kSetupSkinColour);
  UiImageBox box;
  ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 8, 8, SolidPng(4, 4, 0xFFFF0000)));
  box.Disabled(true);
  // Read after Disabled, so that a paint caused by the state change itself would not upset the
  // count.
  const int frame = box.CurrentFrame();
  // A direct call, so exactly one paint lies between the two readings; the frame counter must move
  // even though the box is disabled.
  box.Paint();
  EXPECT_EQ(box.CurrentFrame(), frame + 1);
}

}  // namespace
