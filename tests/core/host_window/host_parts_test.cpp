// The seam between the core and the controls: a host window takes its redraw queue, its caption
// elements and its skin regions from the registered HostParts, and does not attach without them.
#include <vector>

#include "host_test_support.h"
#include "uikit/controls/ui_label.h"
#include "uikit/core/host_parts.h"

namespace hosttest {
namespace {

using uikit::HostParts;
using uikit::HostRedrawQueue;

// Counts what the host asks for and hands each request on to the kit's own parts.
class CountingParts final : public HostParts {
 public:
  explicit CountingParts(const HostParts& kit) : kit_(kit) {}
  std::unique_ptr<HostRedrawQueue> CreateRedrawQueue() const override {
    ++queues;
    return kit_.CreateRedrawQueue();
  }
  std::unique_ptr<UiElement> CreateIconBox(HWND host, int x, int y, int width, int height,
                                           HICON icon) const override {
    ++iconBoxes;
    return kit_.CreateIconBox(host, x, y, width, height, icon);
  }
  std::unique_ptr<UiElement> CreateTitleLabel(HWND host, int x, int y, int width, int height,
                                              std::uint32_t argb,
                                              const std::wstring& text) const override {
    titles.push_back(text);
    return kit_.CreateTitleLabel(host, x, y, width, height, argb, text);
  }
  void SetTitleText(UiElement& title, const std::wstring& text) const override {
    titles.push_back(text);
    kit_.SetTitleText(title, text);
  }
  std::unique_ptr<UiElement> CreateCaptionButton(HWND host, int x, int y, int width, int height,
                                                 uikit::CaptionButtonKind kind) const override {
    captionKinds.push_back(kind);
    return kit_.CreateCaptionButton(host, x, y, width, height, kind);
  }
  uikit::RegionPtr RegionFromHrgn(HRGN region) const override {
    ++regions;
    return kit_.RegionFromHrgn(region);
  }
  void DrawFrameBorder(Gdiplus::GpGraphics* graphics, const uikit::RectF& rect, int corner,
                       std::uint32_t argb) const override {
    ++borders;
    kit_.DrawFrameBorder(graphics, rect, corner, argb);
  }
  void FillGradient(Gdiplus::GpGraphics* graphics, const uikit::RectF& rect, std::uint32_t from,
                    std::uint32_t to, bool vertical) const override {
    kit_.FillGradient(graphics, rect, from, to, vertical);
  }

  mutable int queues = 0;
  mutable int iconBoxes = 0;
  mutable std::vector<std::wstring> titles;
  mutable std::vector<uikit::CaptionButtonKind> captionKinds;
  mutable int regions = 0;
  mutable int borders = 0;

 private:
  const HostParts& kit_;
};

// Puts the kit's own parts back however the test ends.
struct KitPartsRestored {
  const HostParts* kit = uikit::RegisteredHostParts();
  ~KitPartsRestored() { uikit::RegisterHostParts(kit); }
};

TEST(HostParts, AttachTakesTheQueueCaptionAndFrameRegionsFromTheRegisteredParts) {
  KitPartsRestored restore;
  ASSERT_NE(restore.kit, nullptr) << "StartUiKit registers the controls' parts";
  CountingParts counting(*restore.kit);
  uikit::RegisterHostParts(&counting);

  // No caption flags given: icon, title and close (the default style has no boxes here).
  KitHost host(uikit::AttachOptions{}, {300, 200}, {10, 10}, WS_POPUP);
  ASSERT_TRUE(host.attached);
  EXPECT_EQ(counting.queues, 1);
  ASSERT_NE(host.window.RedrawQueue(), nullptr);
  EXPECT_EQ(host.window.RedrawQueue()->Hwnd(), host.hwnd);
  EXPECT_EQ(counting.iconBoxes, 1);
  EXPECT_EQ(counting.titles, std::vector<std::wstring>{testsupport::kHostTitle});
  EXPECT_EQ(counting.captionKinds,
            std::vector<uikit::CaptionButtonKind>{uikit::CaptionButtonKind::Close});
  // The framed skin's clip and the frame clip kept for composition.
  EXPECT_GE(counting.regions, 2);
  EXPECT_NE(host.window.FrameClip(), nullptr);
  // The two frame lines (not layered: no shadow rings).
  EXPECT_EQ(counting.borders, 2);

  // A new window text reaches the title label through the parts.
  ASSERT_TRUE(SetWindowTextW(host.hwnd, L"新标题"));
  ASSERT_EQ(counting.titles.size(), 2u);
  EXPECT_EQ(counting.titles.back(), L"新标题");
  uikit::UiLabel* title = nullptr;
  for (UiElement* e = host.window.FirstChild(); e; e = e->NextSibling())
    if (e->Kind() == uikit::kKindLabel) title = static_cast<uikit::UiLabel*>(e);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->TextBytes(), L"新标题");
}

TEST(HostParts, WithoutRegisteredPartsAttachFailsAndLeavesTheWindowAlone) {
  KitPartsRestored restore;
  uikit::RegisterHostParts(nullptr);
  HWND hwnd = uikit::CreateHostWindow(nullptr, L"no parts", 10, 10, SIZE{200, 100});
  ASSERT_NE(hwnd, nullptr);
  const LONG_PTR proc = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  UiWindow window;
  EXPECT_FALSE(window.Attach(hwnd, PlainOptions()));
  EXPECT_FALSE(window.IsAttached());
  EXPECT_EQ(window.RedrawQueue(), nullptr);
  EXPECT_EQ(GetPropW(hwnd, uikit::kWindowControlProperty), nullptr);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), proc);
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE), style);
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace hosttest
