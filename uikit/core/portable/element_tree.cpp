/*
 * Works out how elements move, compose and animate, without touching any node. Each function takes
 * rects, flags and counters and returns a plan or a number for the caller to apply, keeping no
 * state between calls. A zero frame count is answered before any division by it.
 */
#include "uikit/core/portable/element_tree.h"

#include <algorithm>
#include <cmath>

#include "uikit/core/kit_messages.h"

namespace uikit {

MovePlan PlanMove(const RectF& current, std::optional<float> x, std::optional<float> y,
                  std::optional<float> width, std::optional<float> height) {
  MovePlan plan;
  plan.rect = {x.value_or(current.x), y.value_or(current.y), width.value_or(current.width),
               height.value_or(current.height)};
  plan.sizeChanged = !NearlyEqual(plan.rect.width, current.width) ||
                     !NearlyEqual(plan.rect.height, current.height);
  plan.changed = plan.sizeChanged || !NearlyEqual(plan.rect.x, current.x) ||
                 !NearlyEqual(plan.rect.y, current.y);
  // The offsets are exact differences, so they can be tiny but nonzero while changed is false;
  // test changed before shifting descendants.
  plan.dx = plan.rect.x - current.x;
  plan.dy = plan.rect.y - current.y;
  return plan;
}

ComposeStep PlanCompose(const ComposeInput& in) {
  if (!in.visible || !Overlaps(in.rect, in.clip)) return ComposeStep::Skip;
  // Tested before the transition, so a disabled element is composed as Disabled even while its
  // frame counter is mid-run.
  if (in.disabled) return ComposeStep::Disabled;
  if (!in.transitionIdle &&
      TransitionRunning(in.animationInterval, in.animationFrames, in.animationFrame))
    return ComposeStep::Transition;
  return ComposeStep::Plain;
}

RectF Intersection(const RectF& a, const RectF& b) {
  if (!Overlaps(a, b)) return {a.x, a.y, 0, 0};
  const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

bool RectHolds(const RectF& outer, const RectF& inner) {
  return !Less(inner.x, outer.x) && !Less(inner.y, outer.y) &&
         !Greater(inner.x + inner.width, outer.x + outer.width) &&
         !Greater(inner.y + inner.height, outer.y + outer.height);
}

RectF InkBounds(const RectF& r) {
  auto whole = [](float v) { return std::floor(v) == v; };
  if (whole(r.x) && whole(r.y) && whole(r.width) && whole(r.height)) return r;
  // For example, {0.5, 0, 10, 10} becomes {-1, -1, 13, 12}: the edges round outwards to 0, 0, 11
  // and 10, then each moves out one more.
  const float left = std::floor(r.x) - 1, top = std::floor(r.y) - 1;
  const float right = std::ceil(r.x + r.width) + 1, bottom = std::ceil(r.y + r.height) + 1;
  return {left, top, right - left, bottom - top};
}

double PlainOpacity(int alpha) {
  return std::clamp(alpha, 0, 255) / 255.0;
}

double DisabledOpacity(int alpha, bool classAnswered) {
  return PlainOpacity(alpha) * (classAnswered ? 1.0 : 0.5);
}

int CrossFadeBlendAlpha(int alpha, int frame, int frames) {
  if (frames == 0) return 0;
  // Multiplying as double before dividing keeps the fraction until the end: alpha 200 at frame 3
  // of 10 gives 60.
  return std::clamp(Truncate(static_cast<double>(std::clamp(alpha, 0, 255)) * frame / frames), 0,
                    255);
}

std::optional<PushLayout> PlanPush(int style, const RectF& rect, int frame, int frames) {
  if (frames == 0) return std::nullopt;
  PushLayout p{rect.x, rect.y, rect.x, rect.y};
  switch (style) {
    case kTransitionPushDown: {
      // The step per frame is cut to whole pixels before multiplying. With y 20, height 105 and
      // frame 3 of 10, the step is 10 and the offset 30, so snapshotY is 50 and surfaceY is -55,
      // the new picture ending exactly where the old one starts.
      float offset = static_cast<float>(frame * Truncate(rect.height / frames));
      p.snapshotY = rect.y + offset;
      p.surfaceY = p.snapshotY - rect.height;
      return p;
    }
    case kTransitionPushUp: {
      float offset = static_cast<float>(frame * Truncate(rect.height / frames));
      p.snapshotY = rect.y - offset;
      p.surfaceY = p.snapshotY + rect.height;
      return p;
    }
    case kTransitionPushRight: {
      float offset = static_cast<float>(frame * Truncate(rect.width / frames));
      p.snapshotX = rect.x + offset;
      p.surfaceX = p.snapshotX - rect.width;
      return p;
    }
    case kTransitionPushLeft: {
      float offset = static_cast<float>(frame * Truncate(rect.width / frames));
      p.snapshotX = rect.x - offset;
      p.surfaceX = p.snapshotX + rect.width;
      return p;
    }
    // The cross-fade style also lands here, since it moves neither picture.
    default:
      return std::nullopt;
  }
}

}  // namespace uikit
