// The element tree without a window system: lists, hit testing, moving subtrees, event matching
// and the arithmetic of composition and transitions.
#include "uikit/core/portable/element_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace uikit {
namespace {

// Minimal node for the tests. The base holds the links, rect, flags and kind that TreeOps works
// on. Hit testing skips nodes that are not visible, so the constructor turns visible_ on. Tests
// keep nodes on the stack, and the lists merely link them.
struct Node : ElementTreeNode<Node> {
  explicit Node(std::string n, RectF r = {}, int kind = 0) : name(std::move(n)) {
    rect_ = r;
    visible_ = true;
    kind_ = kind;
  }
  void SetVisible(bool v) { visible_ = v; }
  void SetDisabled(bool v) { disabled_ = v; }
  const RectF& Rect() const { return rect_; }
  std::string name;
};

using Ops = TreeOps<Node>;

// A list held the way the host holds its top level.
struct List {
  // Append, Prepend and Remove take the pair by reference and update both ends. Both are null when
  // the list is empty, and the list owns no node.
  Node* first = nullptr;
  Node* last = nullptr;
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (Node* n = first; n; n = n->NextSibling()) out.push_back(n->name);
    return out;
  }
  // Walks from last over the previous links but inserts at the front, so the result reads in
  // forward order and must equal Names(). A difference means a wrong back link or a stale end.
  std::vector<std::string> NamesBackwards() const {
    std::vector<std::string> out;
    for (Node* n = last; n; n = n->PrevSibling()) out.insert(out.begin(), n->name);
    return out;
  }
};

TEST(ElementList, AppendPrependRemoveKeepBothDirectionsConsistent) {
  Node a("a"), b("b"), c("c"), d("d");
  List list;
  Ops::Append(list.first, list.last, &a);
  Ops::Append(list.first, list.last, &b);
  Ops::Prepend(list.first, list.last, &c);
  Ops::Append(list.first, list.last, &d);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"c", "a", "b", "d"}));
  EXPECT_EQ(list.NamesBackwards(), list.Names());

  EXPECT_TRUE(Ops::Remove(list.first, list.last, &c));  // the first
  EXPECT_TRUE(Ops::Remove(list.first, list.last, &d));  // the last
  EXPECT_TRUE(Ops::Remove(list.first, list.last, &a));  // itself the first now
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(list.first, &b);
  EXPECT_EQ(list.last, &b);
  // A removed node keeps no links, so it can be inserted elsewhere without dragging old neighbours
  // along.
  for (Node* n : {&a, &c, &d}) {
    EXPECT_EQ(n->PrevSibling(), nullptr);
    EXPECT_EQ(n->NextSibling(), nullptr);
  }
  EXPECT_TRUE(Ops::Remove(list.first, list.last, &b));
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
}

TEST(ElementList, RemovingANodeThatIsNotInTheListOnlyClearsItsLinks) {
  Node a("a"), b("b"), stray("stray"), other("other");
  List list, elsewhere;
  Ops::Append(list.first, list.last, &a);
  Ops::Append(list.first, list.last, &b);
  Ops::Append(elsewhere.first, elsewhere.last, &other);
  Ops::Append(elsewhere.first, elsewhere.last, &stray);  // stray now links back to other
  ASSERT_EQ(stray.PrevSibling(), &other);
  // Remove gets the ends of a list that does not hold stray. It reports false and leaves that list
  // alone, yet still resets the node's own links.
  EXPECT_FALSE(Ops::Remove(list.first, list.last, &stray));
  EXPECT_EQ(stray.PrevSibling(), nullptr);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(list.NamesBackwards(), list.Names());
}

// SetZOrder and SetParent are "unlink, then insert at the front or the end".
TEST(ElementList, TheOnlyNodeStaysFirstAndLastWhenMovedWithinItsList) {
  Node only("only");
  List list;
  Ops::Append(list.first, list.last, &only);
  // Unlinking the single node empties the list, so both kinds of insertion have to set first and
  // last together.
  for (bool front : {true, false, true}) {
    Ops::Remove(list.first, list.last, &only);
    if (front)
      Ops::Prepend(list.first, list.last, &only);
    else
      Ops::Append(list.first, list.last, &only);
    EXPECT_EQ(list.first, &only);
    EXPECT_EQ(list.last, &only);
    EXPECT_EQ(only.PrevSibling(), nullptr);
    EXPECT_EQ(only.NextSibling(), nullptr);
  }
  // Reparenting the only child into another node and back.
  Node p1("p1"), p2("p2");
  // The node is unlinked from its present place before it goes into the next one. Both ends of p1
  // must be null again once its single child has left.
  Ops::Remove(list.first, list.last, &only);
  Ops::AppendChild(&p1, &only);
  Ops::RemoveChild(&p1, &only);
  Ops::AppendChild(&p2, &only);
  EXPECT_EQ(p1.FirstChild(), nullptr);
  EXPECT_EQ(p1.LastChild(), nullptr);
  EXPECT_EQ(p2.FirstChild(), &only);
  EXPECT_EQ(p2.LastChild(), &only);
}

TEST(ElementList, MovingToTheFrontOrEndOfALongerList) {
  Node a("a"), b("b"), c("c");
  List list;
  for (Node* n : {&a, &b, &c}) Ops::Append(list.first, list.last, n);
  // The three moves take the last node to the front, the first to the end and the middle to the
  // end, so Remove has to repair the links at either end and between two neighbours.
  Ops::Remove(list.first, list.last, &c);
  Ops::Prepend(list.first, list.last, &c);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"c", "a", "b"}));
  Ops::Remove(list.first, list.last, &c);
  Ops::Append(list.first, list.last, &c);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"a", "b", "c"}));
  Ops::Remove(list.first, list.last, &b);
  Ops::Append(list.first, list.last, &b);
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(list.NamesBackwards(), list.Names());
}

// The first argument is the node looked for, the second the root of the subtree. A node counts as
// within itself, and swapping the arguments of a true descendant gives false.
TEST(ElementTree, IsWithinFindsSelfAndDescendantsOnly) {
  Node root("root"), child("child"), grandchild("grandchild"), other("other");
  Ops::AppendChild(&root, &child);
  Ops::AppendChild(&child, &grandchild);
  EXPECT_TRUE(Ops::IsWithin(&root, &root));
  EXPECT_TRUE(Ops::IsWithin(&grandchild, &root));
  EXPECT_FALSE(Ops::IsWithin(&root, &grandchild));
  EXPECT_FALSE(Ops::IsWithin(&other, &root));
}

// A point in the same coordinates as the rect, with the answer expected from both the plain rect
// test and the tree's hit test.
struct EdgeCase {
  double x, y;
  bool hit;
};

TEST(HitTest, LeftAndTopEdgesHitRightAndBottomEdgesDoNot) {
  // Rect (10, 20, 30, 40): right edge 40, bottom edge 60.
  const EdgeCase cases[] = {
      {10, 20, true},         {39.9, 59.9, true},     {40, 30, false},
      {20, 60, false},        {40, 60, false},        {9.99, 30, false},
      {20, 19.99, false},     {10 - 5e-8, 20, true},  {39.9999998, 30, true},  // within 1e-7
      {40 - 5e-8, 30, false}, {20, 60 - 5e-8, false}, {25, 40, true},
  };
  // A coordinate within 1e-7 of an edge counts as lying on it: 40 - 5e-8 is on the right edge and
  // misses, while 39.9999998 is 2e-7 short of it and hits. The points must stay double, since a
  // float would round 39.9999998 to 40.
  Node n("n", {10, 20, 30, 40});
  for (const EdgeCase& c : cases) {
    EXPECT_EQ(RectContainsPoint(n.Rect(), c.x, c.y), c.hit) << c.x << "," << c.y;
    // With no siblings or children the hit test can return just this node or null, so it has to
    // agree with the rect test.
    EXPECT_EQ(Ops::HitTest(&n, c.x, c.y) == &n, c.hit) << c.x << "," << c.y;
  }
}

TEST(HitTest, LastSiblingWinsAndHiddenOrDisabledLetThePointThrough) {
  // bottom covers everything; panel sits above it with a child button; top overlaps the panel.
  Node bottom("bottom", {0, 0, 200, 200});
  Node panel("panel", {10, 10, 100, 100});
  // Child rects share the coordinates of their parents and are not relative to them: the button
  // spans 20 to 50, so (25, 25) hits it.
  Node button("button", {20, 20, 30, 30});
  Node top("top", {40, 40, 50, 50});
  List list;
  for (Node* n : {&bottom, &panel, &top}) Ops::Append(list.first, list.last, n);
  Ops::AppendChild(&panel, &button);

  // The search starts at the last sibling and goes backwards. (45, 45) also lies in button, panel
  // and bottom, but top comes later in the list.
  EXPECT_EQ(Ops::HitTest(list.last, 45, 45), &top);       // last painted, hit first
  EXPECT_EQ(Ops::HitTest(list.last, 25, 25), &button);    // descends into children
  EXPECT_EQ(Ops::HitTest(list.last, 15, 15), &panel);     // inside the parent, no child
  EXPECT_EQ(Ops::HitTest(list.last, 150, 150), &bottom);  //
  EXPECT_EQ(Ops::HitTest(list.last, 250, 250), nullptr);

  // The flags set from here on add up, each taking away the node that answered before, so the
  // order of these steps matters.
  top.SetDisabled(true);
  EXPECT_EQ(Ops::HitTest(list.last, 45, 45), &button);  // falls through to what lies below
  button.SetDisabled(true);
  EXPECT_EQ(Ops::HitTest(list.last, 25, 25), &panel);  // the disabled child's parent
  panel.SetDisabled(true);
  EXPECT_EQ(Ops::HitTest(list.last, 25, 25), &bottom);  // the parent's sibling below
  panel.SetDisabled(false);
  panel.SetVisible(false);
  EXPECT_EQ(Ops::HitTest(list.last, 25, 25), &bottom);  // hidden: its children go with it
}

TEST(HitTest, AChildOutsideItsParentIsNotHit) {
  Node parent("parent", {0, 0, 50, 50});
  Node child("child", {60, 60, 10, 10});
  Ops::AppendChild(&parent, &child);
  // The point lies in the child (60 to 70) but beyond the parent's edge at 50. Children are
  // considered only after their parent contains the point.
  EXPECT_EQ(Ops::HitTest(&parent, 65, 65), nullptr);
}

TEST(ElementTree, ShiftMovesEveryDescendantButNotTheNodeItself) {
  Node root("root", {0, 0, 100, 100});
  Node a("a", {10, 10, 10, 10}), b("b", {30, 30, 5, 5}), deep("deep", {12, 14, 2, 2});
  Ops::AppendChild(&root, &a);
  Ops::AppendChild(&root, &b);
  Ops::AppendChild(&a, &deep);
  // The offset reaches deep once, not once per level: 12 + 5.5 = 17.5 and 14 - 3 = 11. The root's
  // own rect is left to the caller.
  Ops::ShiftDescendants(&root, 5.5f, -3);
  EXPECT_EQ(root.Rect(), (RectF{0, 0, 100, 100}));
  EXPECT_EQ(a.Rect(), (RectF{15.5f, 7, 10, 10}));
  EXPECT_EQ(b.Rect(), (RectF{35.5f, 27, 5, 5}));
  EXPECT_EQ(deep.Rect(), (RectF{17.5f, 11, 2, 2}));
}

TEST(ElementTree, FindFromFollowsSiblingsToTheKind) {
  Node a("a", {}, 3), b("b", {}, 2), c("c", {}, 3);
  List list;
  for (Node* n : {&a, &b, &c}) Ops::Append(list.first, list.last, n);
  EXPECT_EQ(Ops::FindFrom(&a, 2, false), &a);  // the candidate whatever its kind
  // With true, the search includes the starting node and follows the next links until the kind
  // matches, giving null at the end of the list or for a null start.
  EXPECT_EQ(Ops::FindFrom(&a, 2, true), &b);
  EXPECT_EQ(Ops::FindFrom(b.NextSibling(), 3, true), &c);
  EXPECT_EQ(Ops::FindFrom(&b, 9, true), nullptr);
  EXPECT_EQ(Ops::FindFrom(nullptr, 3, true), nullptr);
}

TEST(Move, ValuesEqualWithinTheEpsilonChangeNothing) {
  const RectF current{0.5f, 10, 0.25f, 20};
  // One float step above 0.5 is 6e-8 and above 0.25 is 3e-8: both within 1e-7.
  const float nearHalf = std::nextafter(0.5f, 1.0f);
  const float nearQuarter = std::nextafter(0.25f, 1.0f);
  EXPECT_FALSE(PlanMove(current, nearHalf, 10, nearQuarter, 20).changed);
  // An absent value keeps the current one, so a plan with no values at all is no change.
  EXPECT_FALSE(PlanMove(current, std::nullopt, std::nullopt, std::nullopt, std::nullopt).changed);

  // A difference of about 1e-6 is above the epsilon. Moving x alone leaves the size flag off and
  // carries y over.
  MovePlan moved = PlanMove(current, 0.5f + 1e-6f, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(moved.changed);
  EXPECT_FALSE(moved.sizeChanged);
  EXPECT_EQ(moved.rect.y, 10);

  // The arguments are x, y, width and height. The width is absent and stays 0.25; dx and dy are
  // new minus old position: 5 - 0.5 = 4.5 and 7 - 10 = -3.
  MovePlan resized = PlanMove(current, 5, 7, std::nullopt, 30);
  EXPECT_TRUE(resized.changed);
  EXPECT_TRUE(resized.sizeChanged);
  EXPECT_EQ(resized.rect, (RectF{5, 7, 0.25f, 30}));
  EXPECT_FLOAT_EQ(resized.dx, 4.5f);
  EXPECT_FLOAT_EQ(resized.dy, -3);
}

TEST(EventTable, ASecondHandlerForTheSameMessageReplacesTheFirstInPlace) {
  EventTable<std::string> table;
  table.Attach(0x2804, "first click");
  table.Attach(15, "paint");
  table.Attach(0x2804, "second click");
  EXPECT_EQ(table.Size(), 2u);
  // Find gives null when nothing matches, so this has to stop the test before the next line
  // dereferences the result.
  ASSERT_NE(table.Find(0x2804, 0), nullptr);
  EXPECT_EQ(*table.Find(0x2804, 0), "second click");
  EXPECT_EQ(*table.Find(15, 0), "paint");
  EXPECT_EQ(table.Find(16, 0), nullptr);
}

TEST(EventTable, ADoubleClickHandlerRunsOnTheMarkedPressOnly) {
  EventTable<std::string> table;
  // The handler is stored under the double-click message but is found through a left press whose
  // wParam carries the mark. The double-click message itself finds nothing, even with the mark.
  table.Attach(kMessageLeftDoubleClick, "double");
  struct Case {
    unsigned message;
    std::uintptr_t wParam;
    bool found;
  };
  const Case cases[] = {
      {kMessageLeftDown, kDoubleClickMark, true},
      {kMessageLeftDown, 1, false},         // a plain press (MK_LBUTTON)
      {kMessageLeftDoubleClick, 0, false},  // a real 515 never
      {kMessageLeftDoubleClick, kDoubleClickMark, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(table.Find(c.message, c.wParam) != nullptr, c.found) << c.message << " " << c.wParam;

  // With a press handler registered first, the marked press reaches that one (table order).
  EventTable<std::string> both;
  both.Attach(kMessageLeftDown, "press");
  both.Attach(kMessageLeftDoubleClick, "double");
  // Both entries would match the marked press, and Find returns a single handler, so the
  // double-click one is not reached here.
  EXPECT_EQ(*both.Find(kMessageLeftDown, kDoubleClickMark), "press");
  EXPECT_EQ(*both.Find(kMessageLeftDown, 0), "press");
}

TEST(Compose, StepsFollowVisibilityOverlapDisabledAndTransition) {
  // The base case, a visible rect wholly inside the clip. The variants below copy it and change
  // what they test.
  ComposeInput in;
  in.visible = true;
  in.rect = {10, 10, 20, 20};
  in.clip = {0, 0, 100, 100};
  EXPECT_EQ(PlanCompose(in), ComposeStep::Plain);

  ComposeInput hidden = in;
  hidden.visible = false;
  EXPECT_EQ(PlanCompose(hidden), ComposeStep::Skip);

  ComposeInput touching = in;
  // The rect ends at 10 + 20 = 30, where this clip begins. An overlap of zero width counts as
  // none.
  touching.clip = {30, 0, 10, 100};  // shares only the edge x = 30
  EXPECT_EQ(PlanCompose(touching), ComposeStep::Skip);

  ComposeInput running = in;
  running.animationInterval = 60;
  running.animationFrames = 4;
  running.animationFrame = 2;
  EXPECT_EQ(PlanCompose(running), ComposeStep::Transition);
  running.disabled = true;
  EXPECT_EQ(PlanCompose(running), ComposeStep::Disabled);  // the disabled look comes first
  // The disabled flag is cleared first, or it would still decide the step and hide the effect of
  // the zero interval.
  running.disabled = false;
  running.animationInterval = 0;
  EXPECT_EQ(PlanCompose(running), ComposeStep::Plain);  // no timing, no transition
}

TEST(Compose, AFourFrameTransitionRunsForFramesOneToThree) {
  std::vector<bool> running;
  // A transition runs while the frame is below the frame count, so frame 4 of 4 is already the
  // end.
  for (int frame = 1; frame <= 4; ++frame) running.push_back(TransitionRunning(60, 4, frame));
  EXPECT_EQ(running, (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(TransitionRunning(60, 0, 0));
}

TEST(Compose, AnEndedTransitionIsComposedPlainly) {
  // AnimationTick ends a transition with the counter back at 0 and the frame count kept.
  ComposeInput ended;
  ended.visible = true;
  ended.rect = {10, 10, 20, 20};
  ended.clip = {0, 0, 100, 100};
  ended.animationInterval = 60;
  ended.animationFrames = 3;
  ended.animationFrame = 0;
  ComposeInput started = ended;  // just started by a paint pass: frame 0 with its snapshot
  // Interval, frame count and frame are equal in both inputs, so this flag alone tells them apart.
  // The copy must be made before it is set.
  ended.transitionIdle = true;
  EXPECT_EQ(PlanCompose(ended), ComposeStep::Plain);
  EXPECT_EQ(PlanCompose(started), ComposeStep::Transition);
}

TEST(Compose, ClipArithmetic) {
  EXPECT_EQ(Intersection({0, 0, 20, 20}, {10, 5, 20, 5}), (RectF{10, 5, 10, 5}));
  // Without a common area the result is the all-zero rect, not an empty one placed at x = 20.
  EXPECT_EQ(Intersection({0, 0, 20, 20}, {20, 0, 5, 5}), (RectF{0, 0, 0, 0}));  // edges only
  EXPECT_TRUE(RectHolds({0, 0, 20, 20}, {0, 0, 20, 20}));
  EXPECT_TRUE(RectHolds({0, 0, 20, 20}, {5, 5, 2, 2}));
  // The first rect is the outer one and may equal the inner. Here 5 + 15.5 = 20.5 passes the right
  // edge at 20.
  EXPECT_FALSE(RectHolds({0, 0, 20, 20}, {5, 5, 15.5f, 2}));
  EXPECT_FALSE(RectHolds({0, 0, 20, 20}, {-0.5f, 5, 2, 2}));
  // Whole pixels ink only themselves; anything else may touch one more pixel on every side.
  EXPECT_EQ(InkBounds({3, 4, 10, 5}), (RectF{3, 4, 10, 5}));
  // One fractional value widens all four sides. Horizontally 3.5 to 13.5 rounds out to 3 to 14,
  // and a pixel more on either side gives 2 to 15, a width of 13. Vertically 4 to 9 becomes 3 to
  // 10.
  EXPECT_EQ(InkBounds({3.5f, 4, 10, 5}), (RectF{2, 3, 13, 7}));
  EXPECT_EQ(InkBounds({3, 4, 10.25f, 5}), (RectF{2, 3, 13, 7}));
}

TEST(Colour, PremultipliedRoundTrips) {
  EXPECT_EQ(Premultiply(0x80FFFFFF), 0x80808080u);
  // Channels are rounded to nearest, not cut off: 0x30 is 48, and 48 * 127 / 255 = 23.9 becomes
  // 24, or 0x18.
  EXPECT_EQ(Premultiply(0x7F3070C0), 0x7F183860u);
  EXPECT_EQ(Premultiply(0x00FFFFFF), 0x00000000u);
  EXPECT_EQ(Unpremultiply(0x80808080), 0x80FFFFFFu);
  EXPECT_EQ(Unpremultiply(0x00123456), 0x00000000u);  // no alpha, no colour
  EXPECT_EQ(Unpremultiply(0x10FF0000), 0x10FF0000u);  // more colour than the alpha holds: clamped
  // Alpha starts at 1 because alpha 0 discards the colour and cannot be reversed.
  for (std::uint32_t a = 1; a < 256; ++a) {
    for (std::uint32_t c = 0; c < 256; ++c) {
      // Green falls while red and blue rise, so all three channels pass through 0 to 255 and a
      // mix-up of green with a neighbour shows.
      const std::uint32_t argb = a << 24 | c << 16 | (255 - c) << 8 | c;
      const std::uint32_t back = Unpremultiply(Premultiply(argb));
      // Every colour at alpha 255; at any alpha within what the alpha leaves room for.
      if (a == 255) {
        ASSERT_EQ(back, argb);
      }
      for (int shift = 0; shift < 24; shift += 8) {
        // Both sides become int before the subtraction, since an unsigned difference would wrap
        // when the result is the smaller one.
        const int d =
            static_cast<int>((back >> shift) & 0xFF) - static_cast<int>((argb >> shift) & 0xFF);
        // Rounding to a premultiplied step loses up to half a step, which the division by alpha
        // magnifies to about 127.5 / a, and the second rounding adds up to a half. The bound is
        // 129 at alpha 1 and 2 at alpha 128.
        ASSERT_LE(std::abs(d), static_cast<int>(128 / a) + 1) << std::hex << argb;
      }
    }
    // Channels of 0 and 255 survive at any alpha.
    const std::uint32_t red = a << 24 | 0xFF0000;
    EXPECT_EQ(Unpremultiply(Premultiply(red)), red);
  }
}

TEST(Compose, DisabledElementsAreHalfAsOpaqueUnlessTheirClassAnswers) {
  EXPECT_DOUBLE_EQ(DisabledOpacity(255, false), 0.5);
  EXPECT_DOUBLE_EQ(DisabledOpacity(255, true), 1.0);
  // 102 / 255 = 0.4, then halved. Passing true as the second argument leaves out the halving.
  EXPECT_DOUBLE_EQ(DisabledOpacity(102, false), 0.2);
  EXPECT_DOUBLE_EQ(PlainOpacity(51), 0.2);
  // Values outside 0 to 255 are clamped to fully opaque or fully transparent.
  EXPECT_DOUBLE_EQ(PlainOpacity(300), 1.0);
  EXPECT_DOUBLE_EQ(PlainOpacity(-4), 0.0);
}

TEST(Transition, CrossFadeAlphaGrowsWithTheFrame) {
  // The alpha is scaled by frame / frames and truncated: 255 * 1 / 4 = 63.75 gives 63.
  EXPECT_EQ(CrossFadeBlendAlpha(255, 1, 4), 63);
  EXPECT_EQ(CrossFadeBlendAlpha(255, 2, 4), 127);
  EXPECT_EQ(CrossFadeBlendAlpha(255, 3, 4), 191);
  EXPECT_EQ(CrossFadeBlendAlpha(200, 1, 3), 66);  // truncated
  EXPECT_EQ(CrossFadeBlendAlpha(255, 0, 4), 0);
  // A frame count of zero gives 0 instead of a division by zero.
  EXPECT_EQ(CrossFadeBlendAlpha(255, 1, 0), 0);
}

TEST(Transition, PushesPlaceTheOldAndNewPicturesOneSizeApart) {
  const RectF r{10, 20, 40, 30};  // frame 1 of 4: steps trunc(30/4) = 7 and trunc(40/4) = 10
  struct Case {
    int style;
    // In order: x and y of the snapshot (the old picture), then x and y of the surface (the new
    // one). For push down the snapshot is at 20 + 7 = 27 and the surface one height above it, 27 -
    // 30 = -3. The other axis keeps the rect's own position.
    PushLayout expected;
  };
  const Case cases[] = {
      {kTransitionPushDown, {10, 27, 10, -3}},
      {kTransitionPushUp, {10, 13, 10, 43}},
      {kTransitionPushRight, {20, 20, -20, 20}},
      {kTransitionPushLeft, {0, 20, 40, 20}},
  };
  for (const Case& c : cases) {
    auto p = PlanPush(c.style, r, 1, 4);
    ASSERT_TRUE(p.has_value()) << c.style;
    EXPECT_FLOAT_EQ(p->snapshotX, c.expected.snapshotX) << c.style;
    EXPECT_FLOAT_EQ(p->snapshotY, c.expected.snapshotY) << c.style;
    EXPECT_FLOAT_EQ(p->surfaceX, c.expected.surfaceX) << c.style;
    EXPECT_FLOAT_EQ(p->surfaceY, c.expected.surfaceY) << c.style;
  }
  // The step is truncated before it is multiplied: 3 * 7 = 21, whereas truncating 3 * 30 / 4 at
  // the end would give 22.
  auto third = PlanPush(kTransitionPushDown, r, 3, 4);
  ASSERT_TRUE(third);
  EXPECT_FLOAT_EQ(third->snapshotY, 41);  // 20 + 3 * 7
  // Styles that are not pushes, cross fade and the unlisted 7 alike, yield no layout, so callers
  // must test the result before using it.
  EXPECT_FALSE(PlanPush(kTransitionCrossFade, r, 1, 4));
  EXPECT_FALSE(PlanPush(7, r, 1, 4));
}

}  // namespace
}  // namespace uikit
