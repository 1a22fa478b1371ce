// The element tree without any platform: sibling lists with first/last ends, hit testing with the
// kit's edge rules, moving a subtree, event-table matching, and the arithmetic of composition and
// transitions. UiElement builds on it; the native tests drive it with a plain node type.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/kit_math.h"

namespace uikit {

template <typename Node>
struct TreeOps;

// The part of an element that the tree logic reads and writes. Node is the derived class.
template <typename Node>
class ElementTreeNode {
 public:
  Node* FirstChild() const { return firstChild_; }
  Node* LastChild() const { return lastChild_; }
  Node* PrevSibling() const { return prevSibling_; }
  Node* NextSibling() const { return nextSibling_; }

 protected:
  friend struct TreeOps<Node>;

  Node* firstChild_ = nullptr;
  Node* lastChild_ = nullptr;
  Node* prevSibling_ = nullptr;
  Node* nextSibling_ = nullptr;
  RectF rect_;
  bool visible_ = false;
  bool disabled_ = false;
  int kind_ = 0;
};

// A point is inside when it is on or right of the left edge and strictly left of the right edge
// (likewise for top and bottom), all within 1e-7.
inline bool RectContainsPoint(const RectF& r, double x, double y) {
  return x - r.x >= -kEpsilon && y - r.y >= -kEpsilon && x - (r.x + r.width) < -kEpsilon &&
         y - (r.y + r.height) < -kEpsilon;
}

// List and tree operations. A list is a pair of ends (first, last) held by a parent node or by the
// host window; its nodes are doubly linked through their sibling links.
template <typename Node>
struct TreeOps {
  static bool Contains(const Node* first, const Node* node) {
    for (const Node* n = first; n; n = n->nextSibling_)
      if (n == node) return true;
    return false;
  }

  static void ClearLinks(Node* node) {
    node->prevSibling_ = nullptr;
    node->nextSibling_ = nullptr;
  }

  // The node becomes the last of the list (also the first when the list was empty).
  static void Append(Node*& first, Node*& last, Node* node) {
    node->nextSibling_ = nullptr;
    node->prevSibling_ = last;
    if (last) last->nextSibling_ = node;
    last = node;
    if (!first) first = node;
  }

  // The node becomes the first of the list (also the last when the list was empty).
  static void Prepend(Node*& first, Node*& last, Node* node) {
    node->prevSibling_ = nullptr;
    node->nextSibling_ = first;
    if (first) first->prevSibling_ = node;
    first = node;
    if (!last) last = node;
  }

  // Takes the node out of the list, joining its neighbours. A node that is not in the list only
  // has its sibling links cleared (the list is left alone). Returns whether it was in the list.
  static bool Remove(Node*& first, Node*& last, Node* node) {
    if (!Contains(first, node)) {
      ClearLinks(node);
      return false;
    }
    if (first == node) first = node->nextSibling_;
    if (last == node) last = node->prevSibling_;
    if (node->prevSibling_) node->prevSibling_->nextSibling_ = node->nextSibling_;
    if (node->nextSibling_) node->nextSibling_->prevSibling_ = node->prevSibling_;
    ClearLinks(node);
    return true;
  }

  static void AppendChild(Node* parent, Node* child) {
    Append(parent->firstChild_, parent->lastChild_, child);
  }
  static void PrependChild(Node* parent, Node* child) {
    Prepend(parent->firstChild_, parent->lastChild_, child);
  }
  static bool RemoveChild(Node* parent, Node* child) {
    return Remove(parent->firstChild_, parent->lastChild_, child);
  }

  // True when `node` is `ancestor` or lies below it.
  static bool IsWithin(const Node* node, const Node* ancestor) {
    if (node == ancestor) return true;
    for (const Node* c = ancestor->firstChild_; c; c = c->nextSibling_)
      if (IsWithin(node, c)) return true;
    return false;
  }

  // From `last` backwards: hidden and disabled nodes let the point fall through; the first node
  // containing the point answers with its deepest hit child, or itself.
  static Node* HitTest(Node* last, double x, double y) {
    for (Node* n = last; n; n = n->prevSibling_) {
      if (!n->visible_ || n->disabled_) continue;
      if (!RectContainsPoint(n->rect_, x, y)) continue;
      if (Node* child = HitTest(n->lastChild_, x, y)) return child;
      return n;
    }
    return nullptr;
  }

  // Rects are absolute, so moving a node moves every descendant by the same offset. Only the
  // rects are written: descendants get no event.
  static void ShiftDescendants(Node* node, float dx, float dy) {
    for (Node* c = node->firstChild_; c; c = c->nextSibling_) {
      c->rect_.x += dx;
      c->rect_.y += dy;
      ShiftDescendants(c, dx, dy);
    }
  }

  // The first candidate, then (with searchSiblings) the first candidate or later sibling of the
  // given kind.
  static Node* FindFrom(Node* candidate, int kind, bool searchSiblings) {
    if (!searchSiblings) return candidate;
    for (Node* n = candidate; n; n = n->nextSibling_)
      if (n->kind_ == kind) return n;
    return nullptr;
  }
};

// WM_LBUTTONDOWN and WM_LBUTTONDBLCLK (the tree has no windows.h).
inline constexpr unsigned kMessageLeftDown = 0x0201;
inline constexpr unsigned kMessageLeftDoubleClick = 0x0203;

// An entry registered for a double click matches the host's marked press, never a real 515.
inline bool EventEntryMatches(unsigned entry, unsigned message, std::uintptr_t wParam) {
  if (entry == kMessageLeftDoubleClick)
    return message == kMessageLeftDown && wParam == kDoubleClickMark;
  return entry == message;
}

// At most one handler per message; a second one replaces the first in its place.
template <typename Handler>
class EventTable {
 public:
  void Attach(unsigned message, Handler handler) {
    for (auto& entry : entries_) {
      if (entry.first == message) {
        entry.second = std::move(handler);
        return;
      }
    }
    entries_.emplace_back(message, std::move(handler));
  }

  // The first entry in table order that matches the event, or nullptr.
  const Handler* Find(unsigned message, std::uintptr_t wParam) const {
    for (const auto& entry : entries_)
      if (EventEntryMatches(entry.first, message, wParam)) return &entry.second;
    return nullptr;
  }

  std::size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::pair<unsigned, Handler>> entries_;
};

// The outcome of Move's arguments against the current rect.
struct MovePlan {
  bool changed = false;      // false: nothing at all happens
  bool sizeChanged = false;  // the surface is rebuilt and Resized/paint are sent
  RectF rect;                // the new rect
  float dx = 0, dy = 0;      // offset for the descendants
};

MovePlan PlanMove(const RectF& current, std::optional<float> x, std::optional<float> y,
                  std::optional<float> width, std::optional<float> height);

// How one element of a list is composed.
enum class ComposeStep { Skip, Disabled, Transition, Plain };

struct ComposeInput {
  bool visible = false;
  bool disabled = false;
  RectF rect;
  RectF clip;
  int animationInterval = 0;
  int animationFrames = 0;
  int animationFrame = 0;
  // Neither a picture to start from nor a running timer: the transition has ended (its frame is
  // back at 0) or never started, whatever the frame counter says.
  bool transitionIdle = false;
};

ComposeStep PlanCompose(const ComposeInput& in);

// True while the frame counter stands inside a transition: a timing and a frame count are set and
// the last frame has not been reached.
inline bool TransitionRunning(int interval, int frames, int frame) {
  return interval != 0 && frames != 0 && frame != frames;
}

// The part of `a` that lies in `b`; empty (zero width and height at a's origin) when they do not
// overlap.
RectF Intersection(const RectF& a, const RectF& b);
// Whether `inner` lies wholly inside `outer` (edges may touch, within 1e-7).
bool RectHolds(const RectF& outer, const RectF& inner);
// The pixels that drawing a picture into `r` may touch: `r` itself when it lies on whole pixels,
// else `r` grown to whole pixels and by one more on every side (interpolated edges spill over).
RectF InkBounds(const RectF& r);

// Opacity (0..1) of an element drawn disabled: half its own unless its class answered the query.
double DisabledOpacity(int alpha, bool classAnswered);
// Opacity (0..1) of an element drawn plainly; alpha is clamped to 0..255.
double PlainOpacity(int alpha);

// Constant alpha of the cross-fade's blend for frame f of n.
int CrossFadeBlendAlpha(int alpha, int frame, int frames);

// Top-left corners of the old picture (snapshot) and of the new one (surface) in a push
// transition; std::nullopt for a style that is not a push.
struct PushLayout {
  float snapshotX = 0, snapshotY = 0;
  float surfaceX = 0, surfaceY = 0;
};
std::optional<PushLayout> PlanPush(int style, const RectF& rect, int frame, int frames);

}  // namespace uikit
