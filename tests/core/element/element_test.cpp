// The element base on real host windows: real GDI+ surfaces, real messages through the host
// (0x2812 events, 0x2811 updates, 0x2810 invalidations), real timers for transitions, pixels read
// back from GDI+ bitmaps and from the host's back buffer.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "tests/support/gdiplus_watch.h"
#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "uikit/core/host_redraw_queue.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {
namespace {

constexpr UINT kLeftDown = WM_LBUTTONDOWN;
constexpr UINT kDoubleClick = WM_LBUTTONDBLCLK;

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// An element that records every event its class receives and can answer the queries.
class Probe : public UiElement {
 public:
  ~Probe() override { Destroy(); }  // before the object stops being a Probe

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.push_back({message, wParam, lParam});
    if (message == kEventQueryDisabledLook) return disabledLookAnswer;
    if (message == kEventPaintTransition) {
      transitionFrames.push_back(reinterpret_cast<const PaintRecord*>(lParam)->frame);
      return transitionAnswer;
    }
    if (message == kEventAnimationDone) doneAfterFrames = transitionFrames.size();
    return kNotHandled;
  }

  int Count(UINT message) const {
    return static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                          [&](const Seen& s) { return s.message == message; }));
  }
  const Seen* Last(UINT message) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }
  void Fill(Gdiplus::ARGB colour) { gdip::GdipGraphicsClear(Graphics(), colour); }

  std::vector<Seen> seen;
  int disabledLookAnswer = kNotHandled;
  int transitionAnswer = 0;  // below 1: the default transition is drawn
  std::vector<int> transitionFrames;
  std::size_t doneAfterFrames = 0;
};

void Pump(int ms) {
  testsupport::PumpFor(ms);
}
using testsupport::PumpUntil;

// A GDI+ 32bpp ARGB bitmap with a graphics on it, read back pixel by pixel.
struct Canvas {
  Canvas(int w, int h) {
    gdip::GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    gdip::GdipGetImageGraphicsContext(bitmap, &graphics);
    gdip::GdipGraphicsClear(graphics, 0);
  }
  ~Canvas() {
    gdip::GdipDeleteGraphics(graphics);
    gdip::GdipDisposeImage(bitmap);
  }
  Gdiplus::ARGB Pixel(int x, int y) const {
    gdip::GdipFlush(graphics, Gdiplus::FlushIntentionSync);
    Gdiplus::ARGB argb = 0;
    gdip::GdipBitmapGetPixel(bitmap, x, y, &argb);
    return argb;
  }
  Gdiplus::GpBitmap* bitmap = nullptr;
  Gdiplus::GpGraphics* graphics = nullptr;
};

int AlphaOf(Gdiplus::ARGB argb) {
  return static_cast<int>(argb >> 24);
}

// One host window for the suite: every test's elements are destroyed when the test ends, which
// leaves the host's lists empty for the next one.
class ElementTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AttachOptions options;
    options.captionFlags = 0;  // no caption elements: the element lists are ours alone
    options.skinColour = 0x404040;
    options.cornerMode = 1;
    options.edgeBlend = false;
    kitHost = new testsupport::KitHost(options, SIZE{320, 240});
    hwnd = kitHost->hwnd;
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(kitHost->attached);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    Pump(20);
  }

  static void TearDownTestSuite() { delete kitHost; }

  void SetUp() override {
    ASSERT_EQ(host.FirstChild(), nullptr);
    ASSERT_EQ(host.LastChild(), nullptr);
  }
  void TearDown() override { Pump(5); }

  static inline HWND hwnd = nullptr;
  static inline testsupport::KitHost* kitHost = nullptr;
  UiWindow& host = kitHost->window;
};

TEST_F(ElementTest, CreateBuildsASurfaceAndSendsCreateThenPaintOnce) {
  Probe e;
  ASSERT_EQ(e.Create(hwnd, {10, 20, 30, 40}, kKindLabel), &e);
  EXPECT_EQ(e.GetHandle(), &e);
  EXPECT_EQ(e.GetHostHwnd(), hwnd);
  EXPECT_EQ(e.Host(), &host);
  ASSERT_GE(e.seen.size(), 2u);
  EXPECT_EQ(e.seen[0].message, static_cast<UINT>(kEventCreate));
  EXPECT_EQ(e.seen[0].wParam, reinterpret_cast<WPARAM>(e.Surface()));
  EXPECT_EQ(e.seen[0].lParam, reinterpret_cast<LPARAM>(e.Graphics()));
  EXPECT_EQ(e.seen[1].message, static_cast<UINT>(kEventPaint));

  UINT w = 0, h = 0;
  Gdiplus::PixelFormat format = 0;
  gdip::GdipGetImageWidth(e.Surface(), &w);
  gdip::GdipGetImageHeight(e.Surface(), &h);
  gdip::GdipGetImagePixelFormat(e.Surface(), &format);
  EXPECT_EQ(w, 30u);
  EXPECT_EQ(h, 40u);
  EXPECT_EQ(format, PixelFormat32bppPARGB);  // premultiplied: composed without conversion
  Gdiplus::SmoothingMode smoothing{};
  Gdiplus::TextRenderingHint hint{};
  gdip::GdipGetSmoothingMode(e.Graphics(), &smoothing);
  gdip::GdipGetTextRenderingHint(e.Graphics(), &hint);
  EXPECT_EQ(smoothing, 4);
  EXPECT_EQ(hint, 3);
  EXPECT_EQ(e.Alpha(), 255);
  EXPECT_TRUE(e.TabStop());
  EXPECT_EQ(host.FirstChild(), &e);

  // Twice: the same element back, nothing changed, no events.
  const std::size_t events = e.seen.size();
  Gdiplus::GpBitmap* surface = e.Surface();
  EXPECT_EQ(e.Create(hwnd, {0, 0, 5, 5}, kKindButton, false), &e);
  EXPECT_EQ(e.seen.size(), events);
  EXPECT_EQ(e.Rect(), (RectF{10, 20, 30, 40}));
  EXPECT_EQ(e.Kind(), kKindLabel);
  EXPECT_TRUE(e.Visible());
  EXPECT_EQ(e.Surface(), surface);
}

TEST_F(ElementTest, CreateRefusesAWindowWithoutHostAndAnEmptySizeHasNoSurface) {
  HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(plain, nullptr);
  Probe orphan;
  EXPECT_EQ(orphan.Create(plain, {0, 0, 10, 10}, kKindLabel), nullptr);
  EXPECT_FALSE(orphan.IsCreated());
  EXPECT_EQ(orphan.GetHandle(), nullptr);
  DestroyWindow(plain);

  Probe empty;
  ASSERT_EQ(empty.Create(hwnd, {5, 5, 0, 12}, kKindLabel), &empty);
  EXPECT_EQ(empty.Surface(), nullptr);
  EXPECT_EQ(empty.Graphics(), nullptr);
  Canvas canvas(40, 40);
  PaintElements(&host, &empty, {0, 0, 40, 40}, canvas.graphics);  // draws nothing, no crash
  EXPECT_EQ(canvas.Pixel(6, 6), 0u);
}

TEST_F(ElementTest, MoveShiftsDescendantsWithoutTheirEvents) {
  Probe parent, child, grandchild;
  ASSERT_TRUE(parent.Create(hwnd, {10, 10, 100, 100}, kKindImageBox));
  ASSERT_TRUE(child.Create(&parent, {20, 30, 40, 40}, kKindLabel));
  ASSERT_TRUE(grandchild.Create(&child, {25, 35, 10, 10}, kKindLabel));
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_EQ(parent.FirstChild(), &child);
  child.seen.clear();
  grandchild.seen.clear();
  parent.seen.clear();

  parent.Move(15, 3, std::nullopt, std::nullopt);
  EXPECT_EQ(parent.Rect(), (RectF{15, 3, 100, 100}));
  EXPECT_EQ(parent.PreviousRect(), (RectF{10, 10, 100, 100}));
  EXPECT_EQ(child.Rect(), (RectF{25, 23, 40, 40}));
  EXPECT_EQ(grandchild.Rect(), (RectF{30, 28, 10, 10}));
  EXPECT_TRUE(child.seen.empty());
  EXPECT_TRUE(grandchild.seen.empty());
  // Same size: no Resized or paint, but the host was asked to update (0x2811 reaches the class).
  EXPECT_EQ(parent.Count(kEventResized), 0);
  EXPECT_EQ(parent.Count(kEventPaint), 0);
  EXPECT_EQ(parent.Count(kEventUpdate), 1);

  parent.Move(std::nullopt, std::nullopt, 60, 50.7f);
  ASSERT_NE(parent.Last(kEventResized), nullptr);
  EXPECT_EQ(parent.Last(kEventResized)->wParam, 60u);
  EXPECT_EQ(parent.Last(kEventResized)->lParam, 50);
  ASSERT_NE(parent.Last(kEventPaint), nullptr);
  EXPECT_EQ(parent.Last(kEventPaint)->wParam, 60u);
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(parent.Surface(), &w);
  gdip::GdipGetImageHeight(parent.Surface(), &h);
  EXPECT_EQ(w, 60u);
  EXPECT_EQ(h, 50u);
  EXPECT_EQ(child.Rect(), (RectF{25, 23, 40, 40}));  // a size change does not move them
}

TEST_F(ElementTest, MoveWithinTheEpsilonTouchesNeitherTheElementNorTheHost) {
  Probe e;
  ASSERT_TRUE(e.Create(hwnd, {0.5f, 8, 0.25f, 16}, kKindLabel));
  e.seen.clear();
  e.Move(std::nextafter(0.5f, 1.0f), 8, std::nextafter(0.25f, 1.0f), 16);
  e.Rect(RectF{0.5f, 8, 0.25f, 16});
  e.Left(0.5f);
  e.Height(16.00000001f);
  EXPECT_TRUE(e.seen.empty());  // not even the host's 0x2811 Update
  EXPECT_EQ(e.PreviousRect(), RectF{});

  EXPECT_EQ(e.Left(7.9f), 7);  // truncated
  EXPECT_EQ(e.Count(kEventUpdate), 1);
}

TEST_F(ElementTest, HitTestEdgesAndDisabledElementsFallThrough) {
  Probe below, above, child;
  ASSERT_TRUE(below.Create(hwnd, {0, 0, 200, 200}, kKindImageBox));
  ASSERT_TRUE(above.Create(hwnd, {50, 50, 40, 30}, kKindTextButton));
  ASSERT_TRUE(child.Create(&above, {60, 60, 10, 10}, kKindLabel));

  struct Case {
    float x, y;
    UiElement* expected;
  };
  const Case cases[] = {
      {50, 50, &above},   {89.9f, 79.9f, &above}, {90, 60, &below},  // right edge excluded
      {60, 80, &below},   {60, 60, &child},       {70, 65, &above},  // child's right edge
      {300, 10, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitTest(host.LastChild(), c.x, c.y), c.expected) << c.x << "," << c.y;

  above.Disabled(true);
  EXPECT_EQ(HitTest(host.LastChild(), 60, 60), &below);  // the disabled parent takes its child too
  above.Disabled(false);
  child.Disabled(true);
  EXPECT_EQ(HitTest(host.LastChild(), 62, 62), &above);
}

TEST_F(ElementTest, DisabledElementsAreComposedAtHalfOpacityUnlessTheyAnswer) {
  Probe plain, answering, translucent;
  ASSERT_TRUE(plain.Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  ASSERT_TRUE(answering.Create(hwnd, {10, 0, 10, 10}, kKindLabel));
  ASSERT_TRUE(translucent.Create(hwnd, {20, 0, 10, 10}, kKindLabel));
  for (Probe* p : {&plain, &answering, &translucent}) p->Fill(0xFFFF0000);
  answering.disabledLookAnswer = 0;
  translucent.Alpha(128);

  Canvas enabled(40, 10);
  PaintElements(&host, host.FirstChild(), {0, 0, 40, 10}, enabled.graphics);
  EXPECT_EQ(enabled.Pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(enabled.Pixel(15, 5), 0xFFFF0000u);
  EXPECT_NEAR(AlphaOf(enabled.Pixel(25, 5)), 128, 1);
  EXPECT_EQ(plain.Count(kEventQueryDisabledLook), 0);

  for (Probe* p : {&plain, &answering, &translucent}) p->Disabled(true);
  Canvas disabled(40, 10);
  PaintElements(&host, host.FirstChild(), {0, 0, 40, 10}, disabled.graphics);
  EXPECT_NEAR(AlphaOf(disabled.Pixel(5, 5)), 128, 1);  // 255 x 0.5
  EXPECT_EQ(disabled.Pixel(15, 5), 0xFFFF0000u);       // its class answered 0x280E
  EXPECT_NEAR(AlphaOf(disabled.Pixel(25, 5)), 64, 1);  // 128 x 0.5
  EXPECT_EQ(disabled.Pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  ASSERT_NE(plain.Last(kEventQueryDisabledLook), nullptr);
  EXPECT_EQ(plain.Last(kEventQueryDisabledLook)->lParam, 1);
}

TEST_F(ElementTest, HiddenAndOutsideElementsAreSkippedAndChildrenAreClippedToTheirParent) {
  Probe parent, child, hidden;
  ASSERT_TRUE(parent.Create(hwnd, {0, 0, 20, 20}, kKindImageBox));
  ASSERT_TRUE(child.Create(&parent, {10, 10, 20, 20}, kKindLabel));  // half outside its parent
  ASSERT_TRUE(hidden.Create(hwnd, {30, 0, 10, 10}, kKindLabel, false));
  parent.Fill(0xFF0000FF);
  child.Fill(0xFF00FF00);
  hidden.Fill(0xFFFF0000);
  Canvas canvas(40, 40);
  PaintElements(&host, host.FirstChild(), {0, 0, 40, 40}, canvas.graphics);
  EXPECT_EQ(canvas.Pixel(5, 5), 0xFF0000FFu);
  EXPECT_EQ(canvas.Pixel(15, 15), 0xFF00FF00u);
  EXPECT_EQ(canvas.Pixel(25, 25), 0u);  // the child outside its parent is clipped away
  EXPECT_EQ(canvas.Pixel(35, 5), 0u);   // hidden
  // The clip is back as it was: a later draw outside the parent still lands.
  Gdiplus::GpSolidFill* brush = nullptr;
  gdip::GdipCreateSolidFill(0xFFFFFFFF, &brush);
  gdip::GdipFillRectangle(canvas.graphics, brush, 30, 30, 5, 5);
  gdip::GdipDeleteBrush(brush);
  EXPECT_EQ(canvas.Pixel(32, 32), 0xFFFFFFFFu);
}

TEST_F(ElementTest, HandlersDoubleClickReplacementAndArgumentForms) {
  Probe parent, child;
  ASSERT_TRUE(parent.Create(hwnd, {0, 0, 100, 100}, kKindImageBox));
  ASSERT_TRUE(child.Create(&parent, {10, 10, 20, 20}, kKindTextButton));

  std::vector<EventCall> calls;
  auto record = [&](const EventCall& c) { calls.push_back(c); };
  child.AttachEvent(kDoubleClick, record);
  DispatchEvent(&child, kLeftDown, MK_LBUTTON, 0);
  DispatchEvent(&child, kDoubleClick, 0, 0);
  EXPECT_TRUE(calls.empty());
  // Through the host's dispatch message as well.
  child.SendEvent(kLeftDown, kDoubleClickMark, MAKELPARAM(12, 13));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].message, kLeftDown);
  EXPECT_EQ(calls[0].wParam, kDoubleClickMark);
  EXPECT_EQ(calls[0].element, &child);
  // Five arguments: the parent first.
  EXPECT_TRUE(calls[0].hasParent);
  EXPECT_EQ(calls[0].parentElement, &parent);
  // The class saw the marked press before the handler ran.
  EXPECT_EQ(child.Last(kLeftDown)->wParam, kDoubleClickMark);

  // A second handler for the same message replaces the first.
  int first = 0, second = 0;
  parent.AttachEvent(kEventClick, [&](const EventCall&) { ++first; });
  parent.AttachEvent(kEventClick, [&](const EventCall& c) {
    ++second;
    EXPECT_FALSE(c.hasParent);  // top level: four arguments
    EXPECT_EQ(c.parentElement, nullptr);
    EXPECT_EQ(c.parentHwnd, nullptr);
  });
  EXPECT_EQ(parent.SendEvent(kEventClick, 0, 0), kNotHandled);  // the class's answer
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Moved to the top level with the host HWND: five arguments with the HWND first.
  calls.clear();
  child.AttachEvent(kEventClick, record);
  child.SetParent(hwnd);
  EXPECT_EQ(child.GetParent(), nullptr);
  EXPECT_EQ(host.LastChild(), &child);
  DispatchEvent(&child, kEventClick, 0, 0);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].hasParent);
  EXPECT_EQ(calls[0].parentHwnd, hwnd);
  EXPECT_EQ(calls[0].parentElement, nullptr);
  child.SetParent(nullptr);  // plain top level: four arguments
  DispatchEvent(&child, kEventClick, 0, 0);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[1].hasParent);
}

TEST_F(ElementTest, TheOnlyElementStaysFirstAndLast) {
  Probe only;
  ASSERT_TRUE(only.Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  auto alone = [&](UiElement* first, UiElement* last) {
    return first == &only && last == &only && !only.PrevSibling() && !only.NextSibling();
  };
  only.SetZOrder(ZOrder::First);
  EXPECT_TRUE(alone(host.FirstChild(), host.LastChild()));
  only.SetZOrder();
  EXPECT_TRUE(alone(host.FirstChild(), host.LastChild()));
  only.SetParent(hwnd);
  EXPECT_TRUE(alone(host.FirstChild(), host.LastChild()));
  only.SetParent(nullptr);
  EXPECT_TRUE(alone(host.FirstChild(), host.LastChild()));

  Probe parent;
  ASSERT_TRUE(parent.Create(hwnd, {0, 0, 50, 50}, kKindImageBox));
  only.SetParent(&parent);
  EXPECT_EQ(host.FirstChild(), &parent);
  EXPECT_EQ(host.LastChild(), &parent);
  EXPECT_TRUE(alone(parent.FirstChild(), parent.LastChild()));
  only.SetZOrder(ZOrder::First, false);
  EXPECT_TRUE(alone(parent.FirstChild(), parent.LastChild()));
  only.SetZOrder(ZOrder::Last);
  EXPECT_TRUE(alone(parent.FirstChild(), parent.LastChild()));

  // A parent cannot become its own descendant's child.
  parent.SetParent(&only);
  EXPECT_EQ(parent.GetParent(), nullptr);
  EXPECT_EQ(only.GetParent(), &parent);
}

TEST_F(ElementTest, ZOrderMovesWithinTheListAndFindElementWalksIt) {
  Probe a, b, c;
  ASSERT_TRUE(a.Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  ASSERT_TRUE(b.Create(hwnd, {0, 0, 10, 10}, kKindTextButton));
  ASSERT_TRUE(c.Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  a.SetZOrder();  // to the end: painted last, hit first
  EXPECT_EQ(host.FirstChild(), &b);
  EXPECT_EQ(host.LastChild(), &a);
  EXPECT_EQ(HitTest(host.LastChild(), 5, 5), &a);
  a.SetZOrder(ZOrder::First);
  EXPECT_EQ(host.FirstChild(), &a);
  EXPECT_EQ(a.NextSibling(), &b);
  EXPECT_EQ(host.LastChild(), &c);

  EXPECT_EQ(FindElement(hwnd, nullptr, kKindTextButton, false), &a);
  EXPECT_EQ(FindElement(hwnd, nullptr, kKindTextButton, true), &b);
  EXPECT_EQ(FindElement(hwnd, &b, kKindLabel, true), &c);
  EXPECT_EQ(FindElement(hwnd, &c, kKindLabel, true), nullptr);
  EXPECT_EQ(ElementOfWindow(hwnd), &host);
  EXPECT_EQ(ElementOfWindow(nullptr), nullptr);
}

TEST_F(ElementTest, PropertiesSendTheirEvents) {
  Probe e;
  ASSERT_TRUE(e.Create(hwnd, {0, 0, 10, 10}, kKindTextButton));
  e.seen.clear();
  e.Visible(false);
  e.Visible(false);  // no change: nothing
  e.Visible(true);
  EXPECT_EQ(e.Count(kEventHidden), 1);
  EXPECT_EQ(e.Count(kEventShown), 1);

  EXPECT_EQ(e.Alpha(90, false), 90);
  ASSERT_NE(e.Last(kEventAlphaChanged), nullptr);
  EXPECT_EQ(e.Last(kEventAlphaChanged)->lParam, 90);

  e.Redraw();
  EXPECT_EQ(e.Last(kEventPaint)->wParam, 0u);

  // The host's focus decides while the class has no answer of its own.
  EXPECT_FALSE(e.HasFocus());
  host.SetFocusElement(&e, false);
  EXPECT_TRUE(e.HasFocus());
  e.seen.clear();
  e.Disabled(true);
  EXPECT_EQ(host.Focused(), nullptr);
  EXPECT_EQ(e.Count(kEventKillFocus), 0);  // posted: arrives with the message loop
  Pump(30);
  EXPECT_EQ(e.Count(kEventKillFocus), 1);
  EXPECT_EQ(e.Count(kEventMouseLeave), 1);

  EXPECT_EQ(e.AnimationFrames(4, 25), 4);
  EXPECT_EQ(e.AnimationInterval(), 25);
  EXPECT_EQ(e.TransitionStyle(3), 3);
  EXPECT_EQ(e.Name("名字"), "名字");
  EXPECT_EQ(e.TipText("提示"), "提示");
  EXPECT_EQ(e.Cursor(CursorSpec::System(32649)), LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));
}

TEST_F(ElementTest, PostEventArrivesThroughTheLoopAndDestroyDropsWhatIsStillQueued) {
  auto e = std::make_unique<Probe>();
  ASSERT_TRUE(e->Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  e->PostEvent(0x2900, 7, 8);
  EXPECT_EQ(e->Count(0x2900), 0);
  Pump(20);
  ASSERT_EQ(e->Count(0x2900), 1);
  EXPECT_EQ(e->Last(0x2900)->wParam, 7u);

  // Queued work that names an element must not reach it once it is gone: the host drops it when
  // it arrives (here after the element's memory is freed).
  e->PostEvent(0x2900, 1, 1);
  e->Invalidate();
  e.reset();
  Pump(20);

  // Nor does it reach an element created in its place (the same address, a new life).
  alignas(Probe) unsigned char storage[sizeof(Probe)];
  Probe* first = new (storage) Probe;
  ASSERT_TRUE(first->Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  first->PostEvent(0x2900, 1, 1);
  first->Invalidate();
  first->~Probe();
  Probe* second = new (storage) Probe;
  ASSERT_TRUE(second->Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  Pump(20);
  EXPECT_EQ(second->Count(0x2900), 0);
  second->PostEvent(0x2900, 2, 2);  // its own work does arrive
  Pump(20);
  EXPECT_EQ(second->Count(0x2900), 1);
  second->~Probe();
}

TEST_F(ElementTest, DestroyLeavesOtherQueuedWorkInItsOrderAndRunsNoneOfIt) {
  Probe gone, other;
  ASSERT_TRUE(gone.Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  ASSERT_TRUE(other.Create(hwnd, {20, 0, 10, 10}, kKindLabel));
  Pump(20);
  std::vector<UINT> arrived;
  host.OnMessage([&](HWND, UINT m, WPARAM w, LPARAM) {
    const bool others = m == kHostDispatchEvent && w == reinterpret_cast<WPARAM>(&other);
    if (m == WM_APP + 1 || m == WM_APP + 2 || others) arrived.push_back(m);
    return kNotHandled;
  });
  PostMessageW(hwnd, WM_APP + 1, 0, 0);
  gone.Invalidate();
  gone.PostEvent(0x2900, 0, 0);
  other.PostEvent(0x2901, 0, 0);
  PostMessageW(hwnd, WM_APP + 2, 0, 0);
  gone.Destroy();
  EXPECT_TRUE(arrived.empty());  // nothing of the queue ran inside Destroy
  Pump(20);
  host.OnMessage(nullptr);
  EXPECT_EQ(arrived, (std::vector<UINT>{WM_APP + 1, kHostDispatchEvent, WM_APP + 2}));
  EXPECT_EQ(other.Count(0x2901), 1);
  EXPECT_EQ(gone.Count(0x2900), 0);
}

// An element that runs a step of the test when its class is told it is being destroyed.
struct Signalling : Probe {
  std::function<void()> onDestroy;
  DWORD destroyThread = 0;
  int ElementProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == kEventDestroy) {
      destroyThread = GetCurrentThreadId();
      if (onDestroy) onDestroy();
    }
    return Probe::ElementProc(m, w, l);
  }
  ~Signalling() override { Destroy(); }
};

TEST_F(ElementTest, DestroyDoesNotRunWhatAnotherThreadSendsMeanwhile) {
  Signalling e;
  ASSERT_TRUE(e.Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  Pump(20);
  std::atomic<bool> inDestroy{false}, sent{false};
  bool ranInsideDestroy = false;
  host.OnMessage([&](HWND, UINT m, WPARAM, LPARAM) {
    if (m == WM_APP + 3) ranInsideDestroy = inDestroy.load();
    return kNotHandled;
  });
  std::thread worker;
  e.onDestroy = [&] {
    inDestroy = true;
    worker = std::thread([&] {
      SendMessageW(hwnd, WM_APP + 3, 0, 0);
      sent = true;
    });
    // Until the worker's message waits for this thread; the rest of Destroy then runs.
    const DWORD start = GetTickCount();
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) &&
           GetTickCount() - start < 2000)
      Sleep(1);
  };
  e.Destroy();
  inDestroy = false;
  EXPECT_TRUE(PumpUntil([&] { return sent.load(); }, 2000));
  worker.join();
  host.OnMessage(nullptr);
  EXPECT_FALSE(e.IsCreated());
  EXPECT_FALSE(ranInsideDestroy);
}

TEST_F(ElementTest, DestroyFromAnotherThreadRunsOnTheHostThread) {
  Signalling root, child;
  ASSERT_TRUE(root.Create(hwnd, {0, 0, 40, 40}, kKindImageBox));
  ASSERT_TRUE(child.Create(&root, {5, 5, 10, 10}, kKindLabel));
  root.AnimationFrames(4, 20);
  root.StartTransitionTimer();
  std::atomic<bool> done{false};
  std::thread other([&] {
    root.Destroy();
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 2000));
  other.join();
  EXPECT_EQ(root.destroyThread, GetCurrentThreadId());
  EXPECT_EQ(child.destroyThread, GetCurrentThreadId());
  EXPECT_FALSE(root.IsCreated());
  EXPECT_FALSE(child.IsCreated());
  EXPECT_EQ(host.FirstChild(), nullptr);
  EXPECT_FALSE(KillTimer(hwnd, root.TimerId() + 1));  // killed by the thread that owns it
}

TEST_F(ElementTest, MoveFromAnotherThreadRebuildsTheSurfaceOnTheHostThread) {
  testsupport::GdiplusWatch::Install();
  Probe e;
  ASSERT_TRUE(e.Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  Pump(20);
  testsupport::GdiplusWatch::WatchThread(GetCurrentThreadId());
  std::atomic<bool> done{false};
  std::thread mover([&] {
    e.Move(std::nullopt, std::nullopt, 30, 20);
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 2000));
  mover.join();
  // The old surface was released and the new one made where the host draws them.
  EXPECT_EQ(testsupport::GdiplusWatch::CallsOffThread(), 0);
  testsupport::GdiplusWatch::WatchThread(0);
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(e.Surface(), &w);
  gdip::GdipGetImageHeight(e.Surface(), &h);
  EXPECT_EQ(w, 30u);
  EXPECT_EQ(h, 20u);
  EXPECT_EQ(e.Last(kEventPaint)->wParam, 30u);
}

TEST_F(ElementTest, DestroyGoesDepthFirstAndTheRecordCanBeCreatedAgain) {
  std::vector<UiElement*> order;
  struct Tracked : Probe {
    std::vector<UiElement*>* order = nullptr;
    int ElementProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == kEventDestroy && order) order->push_back(this);
      return Probe::ElementProc(m, w, l);
    }
    ~Tracked() override { Destroy(); }
  };
  Tracked root, a, a1, b;
  for (Tracked* t : {&root, &a, &a1, &b}) t->order = &order;
  ASSERT_TRUE(root.Create(hwnd, {0, 0, 100, 100}, kKindImageBox));
  ASSERT_TRUE(a.Create(&root, {0, 0, 10, 10}, kKindLabel));
  ASSERT_TRUE(a1.Create(&a, {0, 0, 5, 5}, kKindLabel));
  ASSERT_TRUE(b.Create(&root, {20, 0, 10, 10}, kKindLabel));
  bool handlerSawDestroy = false;
  root.AttachEvent(kEventDestroy, [&](const EventCall&) { handlerSawDestroy = true; });
  a.AnimationFrames(4, 20);
  a.StartTransitionTimer();

  root.Destroy();
  EXPECT_EQ(order, (std::vector<UiElement*>{&a1, &a, &b, &root}));
  EXPECT_FALSE(handlerSawDestroy);  // ElementProc is called directly
  for (Tracked* t : {&root, &a, &a1, &b}) {
    EXPECT_FALSE(t->IsCreated());
    EXPECT_EQ(t->Surface(), nullptr);
    EXPECT_EQ(t->GetHostHwnd(), nullptr);
    EXPECT_EQ(t->Rect(), RectF{});
  }
  EXPECT_EQ(host.FirstChild(), nullptr);
  EXPECT_EQ(host.LastChild(), nullptr);
  EXPECT_FALSE(KillTimer(hwnd, a.TimerId() + 1));  // Destroy killed the transition timer

  root.Destroy();  // not created: nothing
  ASSERT_EQ(root.Create(hwnd, {1, 2, 3, 4}, kKindLabel), &root);
  EXPECT_EQ(host.FirstChild(), &root);
  EXPECT_NE(root.Surface(), nullptr);
}

// Pixels of the host's back buffer (RGB; the DIB is read through GDI).
COLORREF BackPixel(const UiWindow& host, int x, int y) {
  return GetPixel(host.BackDc(), x, y);
}

void NearRgb(COLORREF c, int r, int g, int b, int tolerance = 2) {
  EXPECT_NEAR(GetRValue(c), r, tolerance);
  EXPECT_NEAR(GetGValue(c), g, tolerance);
  EXPECT_NEAR(GetBValue(c), b, tolerance);
}

TEST_F(ElementTest, InvalidateRecomposesTheLiveRectThroughTheHost) {
  Probe e;
  ASSERT_TRUE(e.Create(hwnd, {100, 100, 20, 20}, kKindLabel));
  Pump(20);
  e.Fill(0xFF00FF00);
  e.Invalidate();
  EXPECT_EQ(BackPixel(host, 110, 110), GetPixel(host.BackgroundDc(), 110, 110));  // posted: not yet
  Pump(20);
  NearRgb(BackPixel(host, 110, 110), 0, 255, 0);
}

// Element surfaces are premultiplied; the pixels that reach the back buffer are those the former
// straight surfaces gave: a straight ARGB bitmap drawn as the compositor drew it (opacity 1, 128 /
// 255, and 0.5 for the disabled look) against an element of the same colour composed now, over an
// opaque, a transparent and a translucent back buffer, each channel within 1.
TEST_F(ElementTest, PremultipliedSurfacesComposeAsTheStraightOnesDid) {
  const int alphas[] = {0, 1, 127, 128, 254, 255};
  const std::uint32_t colours[] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x3070C0, 0x010203, 0x000000};
  const std::uint32_t backgrounds[] = {0xFF204060, 0x00000000, 0x80336699};
  struct Look {
    const char* name;
    int alpha;
    bool disabled;
    double straightOpacity;
  };
  const Look looks[] = {{"plain", 255, false, 1.0},
                        {"alpha 128", 128, false, 128 / 255.0},
                        {"disabled", 255, true, 0.5}};
  constexpr int kSize = 4;
  PixelBuffer before, after;
  ASSERT_TRUE(before.Create(nullptr, kSize, kSize, true));
  ASSERT_TRUE(after.Create(nullptr, kSize, kSize, true));
  auto pixel = [](const PixelBuffer& b) {
    return static_cast<const std::uint32_t*>(b.Bits())[kSize + 1];
  };
  Probe element;
  ASSERT_TRUE(element.Create(hwnd, {0, 0, kSize, kSize}, kKindLabel));
  Canvas straight(kSize, kSize);
  int worst = 0;
  for (const Look& look : looks) {
    element.Alpha(look.alpha, false);
    element.Disabled(look.disabled);
    std::printf("%-9s alpha  colour  | background  straight  premult\n", look.name);
    for (std::uint32_t background : backgrounds) {
      for (int a : alphas) {
        for (std::uint32_t colour : colours) {
          const std::uint32_t argb = static_cast<std::uint32_t>(a) << 24 | colour;
          gdip::GdipGraphicsClear(straight.graphics, argb);
          element.Fill(argb);
          for (PixelBuffer* b : {&before, &after})
            gdip::GdipGraphicsClear(b->Graphics(), background);
          DrawSurfaceWithOpacity(before.Graphics(), straight.bitmap, {0, 0, kSize, kSize},
                                 look.straightOpacity);
          PaintElements(&host, &element, {0, 0, kSize, kSize}, after.Graphics());
          for (PixelBuffer* b : {&before, &after})
            gdip::GdipFlush(b->Graphics(), Gdiplus::FlushIntentionSync);
          const std::uint32_t old = pixel(before), now = pixel(after);
          int diff = 0;
          for (int shift = 0; shift < 32; shift += 8)
            diff = std::max(diff, std::abs(static_cast<int>((old >> shift) & 0xFF) -
                                           static_cast<int>((now >> shift) & 0xFF)));
          worst = std::max(worst, diff);
          EXPECT_LE(diff, 1) << look.name << " " << std::hex << argb << " over " << background
                             << ": " << old << " then, " << now << " now";
          if (colour == colours[0] || colour == colours[3])
            std::printf("          %3d  %06X  | %08X    %08X  %08X\n", a, colour, background, old,
                        now);
        }
      }
    }
  }
  std::printf("largest difference of a channel: %d\n", worst);
  element.Disabled(false);
}

// An element at full opacity, unclipped, at its own size and inside the back buffer is blended
// straight from its surface's memory: the back buffer gets exactly what GDI+ gives when it draws
// the same surface there, inside the rect and around it, over opaque, transparent and translucent
// backgrounds.
TEST_F(ElementTest, ASurfaceBlendedFromItsMemoryGivesTheBackBufferThePixelsOfGdiPlus) {
  const int alphas[] = {0, 1, 127, 128, 254, 255};
  const std::uint32_t colours[] = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x3070C0, 0x010203, 0x000000};
  const std::uint32_t backgrounds[] = {0xFF204060, 0x00000000, 0x80336699};
  constexpr float kAt = 8, kSize = 4;
  Probe element;
  ASSERT_TRUE(element.Create(hwnd, {kAt, kAt, kSize, kSize}, kKindLabel));
  ASSERT_NE(element.SurfaceMemory(), nullptr);
  const SIZE size = host.Size();
  PixelBuffer gdiplus;
  ASSERT_TRUE(gdiplus.Create(nullptr, size.cx, size.cy, true));
  auto reference = [&](int x, int y) {  // bottom-up, as the back buffer
    return static_cast<const std::uint32_t*>(gdiplus.Bits())[(size.cy - 1 - y) * size.cx + x];
  };
  Gdiplus::GpGraphics* back = host.BackGraphics();
  gdip::GdipResetClip(back);  // unclipped, as the blend asks
  const POINT probes[] = {{9, 9}, {8, 11}, {11, 8}, {7, 9}, {12, 12}};
  for (std::uint32_t background : backgrounds) {
    for (int a : alphas) {
      for (std::uint32_t colour : colours) {
        const std::uint32_t argb = static_cast<std::uint32_t>(a) << 24 | colour;
        element.Fill(argb);
        gdip::GdipGraphicsClear(back, background);
        gdip::GdipGraphicsClear(gdiplus.Graphics(), background);
        ElementCompositor(&host, back).Compose(&element, {std::nullopt, false, false});
        gdip::GdipDrawImageRect(gdiplus.Graphics(), element.Surface(), kAt, kAt, kSize, kSize);
        gdip::GdipFlush(back, Gdiplus::FlushIntentionSync);
        gdip::GdipFlush(gdiplus.Graphics(), Gdiplus::FlushIntentionSync);
        for (const POINT& p : probes) {
          EXPECT_EQ(kitHost->BackPixel(p.x, p.y), reference(p.x, p.y))
              << std::hex << argb << " over " << background << " at " << std::dec << p.x << ","
              << p.y;
        }
      }
    }
  }
  // The back buffer as the tests after this one find it: the background cache.
  BitBlt(host.BackDc(), 0, 0, size.cx, size.cy, host.BackgroundDc(), 0, 0, SRCCOPY);
}

// What a drain composes on a plain (not layered) window reaches the window itself. Read through
// the window's own DC: under Wine that reads the window surface the X window is drawn from.
TEST_F(ElementTest, ADrainOnAPlainWindowReachesTheWindow) {
  ASSERT_FALSE(host.Layered());
  Probe e;
  ASSERT_TRUE(e.Create(hwnd, {150, 150, 20, 20}, kKindLabel));
  Pump(20);
  HDC window = GetDC(hwnd);
  const COLORREF before = GetPixel(window, 160, 160);
  e.Fill(0xFF00FF00);
  host.QueueRedraw(e.Rect(),
                   uikit::RedrawMode::Append);  // appended: composed and shown by the drain
  EXPECT_TRUE(host.RedrawQueue()->IsIdle());
  const COLORREF after = GetPixel(window, 160, 160);
  ReleaseDC(hwnd, window);
  EXPECT_NE(before, after);
  NearRgb(after, 0, 255, 0);
}

TEST_F(ElementTest, MoveWaitsForABusyHostOnlyFromAnotherThread) {
  Probe e;
  ASSERT_TRUE(e.Create(hwnd, {0, 0, 10, 10}, kKindLabel));
  e.seen.clear();

  // On the host's own thread nothing could clear the flag: one try, no hang.
  host.SetBusy(true);
  e.Move(3, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(e.Count(kEventUpdate), 1);

  std::atomic<bool> done{false};
  std::thread mover([&] {
    e.Move(6, std::nullopt, std::nullopt, std::nullopt);
    done = true;
  });
  Pump(50);
  EXPECT_FALSE(done.load());  // retrying every millisecond while busy
  host.SetBusy(false);
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 2000));
  mover.join();
  EXPECT_GT(e.Count(kEventUpdate), 2);  // the host saw the retries
  EXPECT_EQ(e.Left(), 6);
}

// An element showing red with a blue snapshot: the old picture is blue, the new one red.
void PrepareTransition(Probe& e, int style) {
  e.Fill(0xFF0000FF);
  Gdiplus::GpBitmap* snapshot = nullptr;
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(e.Surface(), &w);
  gdip::GdipGetImageHeight(e.Surface(), &h);
  gdip::GdipCloneBitmapArea(0, 0, static_cast<float>(w), static_cast<float>(h),
                            PixelFormat32bppARGB, e.Surface(), &snapshot);
  e.SetSnapshot(snapshot);
  e.Fill(0xFFFF0000);
  e.TransitionStyle(style);
  e.AnimationFrames(4, 15);
}

TEST_F(ElementTest, AFourFrameTransitionComposesThreeFramesThenThePlainPictureThenDone) {
  Probe e;
  ASSERT_TRUE(e.Create(hwnd, {20, 20, 40, 40}, kKindLabel));
  Pump(20);  // let the creation's invalidations settle
  PrepareTransition(e, kTransitionCrossFade);
  e.transitionFrames.clear();
  e.seen.clear();
  e.SetAnimationFrame(0);
  e.StartTransitionTimer();
  ASSERT_TRUE(PumpUntil([&] { return e.Count(kEventAnimationDone) == 1; }, 3000));
  EXPECT_EQ(e.transitionFrames, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(e.doneAfterFrames, 3u);  // 0x2818 after the plain fourth frame
  EXPECT_EQ(e.AnimationFrame(), 0);
  EXPECT_EQ(e.Snapshot(), nullptr);
  NearRgb(BackPixel(host, 30, 30), 255, 0, 0);     // the final picture
  EXPECT_FALSE(KillTimer(hwnd, e.TimerId() + 1));  // the last tick killed the timer
  // The counter is back at 0 with the frame count still set: an ended transition, drawn plainly
  // by every later composition (not as frame 0 of a cross-fade from a snapshot that is gone).
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 30, 30), 255, 0, 0);
  EXPECT_EQ(e.transitionFrames.size(), 3u);  // and the class is not asked for a frame
}

TEST_F(ElementTest, DefaultTransitionsDrawTheCrossFadeAndThePushes) {
  Probe e;
  ASSERT_TRUE(e.Create(hwnd, {20, 20, 40, 40}, kKindLabel));
  Pump(20);

  // Cross-fade, frame 2 of 4: red over blue with constant alpha trunc(255 x 2 / 4) = 127.
  PrepareTransition(e, kTransitionCrossFade);
  e.SetAnimationFrame(2);
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 30, 30), 127, 0, 128);
  e.SetAnimationFrame(1);
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 30, 30), 63, 0, 192);

  // A class that draws its own frame (answer 1) gets no default drawing: the area keeps the skin.
  e.transitionAnswer = 1;
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  const COLORREF skin = GetPixel(host.BackgroundDc(), 30, 30);
  EXPECT_EQ(BackPixel(host, 30, 30), skin);
  e.transitionAnswer = 0;

  // Push down, frame 1 of 4: step 10; the old picture 10 px lower, the new one above it.
  PrepareTransition(e, kTransitionPushDown);
  e.SetAnimationFrame(1);
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 30, 25), 255, 0, 0);  // rows 20..29: the new picture's bottom
  NearRgb(BackPixel(host, 30, 35), 0, 0, 255);  // rows 30..59: the old picture
  EXPECT_EQ(BackPixel(host, 30, 62), GetPixel(host.BackgroundDc(), 30, 62));  // clipped to rect

  // Push left, frame 3 of 4: the old picture 30 px to the left, the new one beside it.
  PrepareTransition(e, kTransitionPushLeft);
  e.SetAnimationFrame(3);
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 25, 30), 0, 0, 255);  // columns 20..29: the old picture's right part
  NearRgb(BackPixel(host, 40, 30), 255, 0, 0);

  // Push up and push right, frame 2 of 4: half and half.
  PrepareTransition(e, kTransitionPushUp);
  e.SetAnimationFrame(2);
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 30, 25), 0, 0, 255);
  NearRgb(BackPixel(host, 30, 45), 255, 0, 0);
  PrepareTransition(e, kTransitionPushRight);
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 25, 30), 255, 0, 0);
  NearRgb(BackPixel(host, 45, 30), 0, 0, 255);

  // Any other style draws nothing for the frame.
  e.TransitionStyle(9);
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  EXPECT_EQ(BackPixel(host, 30, 30), skin);

  // Composed with more around it, a push still stays inside the element's rect.
  PrepareTransition(e, kTransitionPushDown);
  e.SetAnimationFrame(1);
  RecomposeArea(hwnd, {0, 0, 320, 240}, &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 30, 35), 0, 0, 255);
  EXPECT_EQ(BackPixel(host, 30, 65), GetPixel(host.BackgroundDc(), 30, 65));
  EXPECT_EQ(BackPixel(host, 30, 15), GetPixel(host.BackgroundDc(), 30, 15));

  // The last frame is plain.
  e.SetAnimationFrame(4);
  RecomposeArea(hwnd, e.Rect(), &host, host.BackGraphics(), false);
  NearRgb(BackPixel(host, 30, 30), 255, 0, 0);
}

}  // namespace
}  // namespace uikit
