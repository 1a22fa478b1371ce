// Redraw ordering: modes 0, 1, 2, re-entry while draining, one presentation per drain.
#include "uikit/core/portable/redraw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uikit {
namespace {

// Each test adds rectangles to a RedrawList and compares the sink's log with the exact sequence of
// calls expected. R puts a rectangle's identity in x, and Num prints it back. An Add on an idle
// list drains before it returns, so the tests queue several entries by calling Add from onCompose,
// inside the drain that the first Add started. The x == 1 test in those hooks keeps later entries
// from adding more.
RectF R(float x) {
  return {x, 0, 1, 1};
}

// Records what draining does, as "c<x>" (compose), "n<x>" (compose and present now), "P".
class Recorder : public RedrawSink {
 public:
  void ComposeAndPresent(const RectF& r) override { log.push_back("n" + Num(r)); }
  void Compose(const RectF& r) override {
    log.push_back("c" + Num(r));
    // Logging comes before the hook, so calls the hook causes appear after this entry, as in "c1",
    // "n7". Calling an empty std::function would throw, hence the test.
    if (onCompose) onCompose(r);
  }
  void PresentAll() override { log.push_back("P"); }
  static std::string Num(const RectF& r) { return std::to_string(static_cast<int>(r.x)); }
  std::vector<std::string> log;
  std::function<void(const RectF&)> onCompose;
};

using Log = std::vector<std::string>;

TEST(RedrawList, ThreeAppendsWhileBusyComposeInOrderThenPresentOnce) {
  RedrawList list;
  Recorder sink;
  sink.onCompose = [&](const RectF& r) {
    if (r.x == 1) {
      list.Add(R(2), RedrawMode::Append, sink);
      list.Add(R(3), RedrawMode::Append, sink);
      list.Add(R(4), RedrawMode::Append, sink);
      // Rectangle 1 has already left the queue but is still being composed, so the list is busy
      // with three pending.
      EXPECT_FALSE(list.IsIdle());
      EXPECT_EQ(list.Pending(), 3u);
    }
  };
  list.Add(R(1), RedrawMode::Append, sink);
  EXPECT_EQ(sink.log, (Log{"c1", "c2", "c3", "c4", "P"}));
  EXPECT_TRUE(list.IsIdle());
  EXPECT_EQ(list.Pending(), 0u);
}

TEST(RedrawList, ModeTwoGoesFirst) {
  RedrawList list;
  Recorder sink;
  sink.onCompose = [&](const RectF& r) {
    if (r.x == 1) {
      list.Add(R(2), RedrawMode::Append, sink);
      list.Add(R(3), RedrawMode::Append, sink);
      // Added last, 9 overtakes the waiting 2 and 3 but not 1, whose composing has begun.
      list.Add(R(9), RedrawMode::First, sink);
    }
  };
  list.Add(R(1), RedrawMode::Append, sink);
  EXPECT_EQ(sink.log, (Log{"c1", "c9", "c2", "c3", "P"}));
}

TEST(RedrawList, ModeOnePresentsAtOnceEvenWhileOthersWait) {
  RedrawList list;
  Recorder sink;
  sink.onCompose = [&](const RectF& r) {
    if (r.x == 1) {
      list.Add(R(2), RedrawMode::Append, sink);
      list.Add(R(7), RedrawMode::Now, sink);
      EXPECT_EQ(list.Pending(), 1u);  // 7 was not queued
    }
  };
  list.Add(R(1), RedrawMode::Append, sink);
  EXPECT_EQ(sink.log, (Log{"c1", "n7", "c2", "P"}));
}

TEST(RedrawList, ModeOneWhenIdleNeedsNoSecondPresentation) {
  RedrawList list;
  Recorder sink;
  list.Add(R(5), RedrawMode::Now, sink);
  EXPECT_EQ(sink.log, (Log{"n5"}));
  EXPECT_TRUE(list.IsIdle());
}

TEST(RedrawList, EachDrainPresentsOnce) {
  RedrawList list;
  Recorder sink;
  list.Add(R(1), RedrawMode::Append, sink);
  // The first Add has already drained, so First has nothing to overtake here.
  list.Add(R(2), RedrawMode::First, sink);
  list.Add(R(3), static_cast<RedrawMode>(42), sink);  // unknown modes append (0x2810 wParam)
  EXPECT_EQ(sink.log, (Log{"c1", "P", "c2", "P", "c3", "P"}));
}

TEST(RedrawList, ClearThenAddWorks) {
  RedrawList list;
  Recorder sink;
  sink.onCompose = [&](const RectF& r) {
    if (r.x == 1) {
      list.Add(R(2), RedrawMode::Append, sink);
      list.Clear();  // detaching mid-drain drops the rest and ends the drain
    }
  };
  list.Add(R(1), RedrawMode::Append, sink);
  // No "P" follows: a drain ended by Clear does not present, even though 1 was composed.
  EXPECT_EQ(sink.log, (Log{"c1"}));
  EXPECT_TRUE(list.IsIdle());
  EXPECT_EQ(list.Pending(), 0u);
  sink.log.clear();
  list.Clear();
  list.Drain(sink);
  EXPECT_TRUE(sink.log.empty());  // nothing left to compose
  list.Add(R(4), RedrawMode::Append, sink);
  EXPECT_EQ(sink.log, (Log{"c4", "P"}));
}

}  // namespace
}  // namespace uikit
