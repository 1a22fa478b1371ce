#include "uikit/core/ui_element.h"

#include <memory>
#include <vector>

#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/late_bind.h"

namespace uikit {

void DrawSurfaceWithOpacity(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& r,
                            double opacity) {
  if (!graphics || !image) return;
  if (opacity >= 1.0) {
    gdip::GdipDrawImageRect(graphics, image, r.x, r.y, r.width, r.height);
    return;
  }
  Gdiplus::ColorMatrix matrix{};
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
  matrix.m[3][3] = static_cast<float>(opacity);
  Gdiplus::GpImageAttributes* raw = nullptr;
  if (gdip::GdipCreateImageAttributes(&raw) != Gdiplus::Ok) return;
  ImageAttributesPtr attributes(raw);
  gdip::GdipSetImageAttributesColorMatrix(raw, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix,
                                          nullptr, Gdiplus::ColorMatrixFlagsDefault);
  gdip::GdipDrawImageRectRect(graphics, image, r.x, r.y, r.width, r.height, 0, 0, r.width, r.height,
                              Gdiplus::UnitPixel, raw, nullptr, nullptr);
}

namespace {

using Gdiplus::GpBitmap;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;

// Settings of every element graphics: anti-aliased shapes, anti-aliased grid-fitted text.
constexpr Gdiplus::SmoothingMode kElementSmoothing = Gdiplus::SmoothingModeAntiAlias;
constexpr Gdiplus::TextRenderingHint kElementTextHint = Gdiplus::TextRenderingHintAntiAliasGridFit;
static_assert(kElementSmoothing == 4 && kElementTextHint == 3);

// The cross-fade blends with a constant alpha; not imported (older systems name it differently).
LateBound<decltype(&::GdiAlphaBlend)> gdiAlphaBlend{"gdi32.dll", "GdiAlphaBlend"};

bool OnThreadOf(HWND hwnd) {
  return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

// Natural-size draw with its top-left at (x, y).
void DrawAt(GpGraphics* graphics, GpImage* image, float x, float y, double opacity) {
  if (!graphics || !image) return;
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(image, &w);
  gdip::GdipGetImageHeight(image, &h);
  DrawSurfaceWithOpacity(graphics, image, {x, y, static_cast<float>(w), static_cast<float>(h)},
                         opacity);
}

// The default transition of one frame (cross-fade or one of the pushes).
void DrawDefaultTransition(const PaintRecord& rec, int alpha, int style) {
  const double opacity = PlainOpacity(alpha);
  if (style == kTransitionCrossFade) {
    if (!rec.backDc || !rec.scratchDc || !rec.scratchGraphics) return;
    const int x = Truncate(rec.clipX), y = Truncate(rec.clipY);
    const int w = Truncate(rec.clipWidth), h = Truncate(rec.clipHeight);
    if (w <= 0 || h <= 0) return;
    // GDI and GDI+ share these DCs: pending GDI+ drawing must land before each GDI copy.
    gdip::GdipFlush(rec.target, Gdiplus::FlushIntentionSync);
    BitBlt(rec.scratchDc, x, y, w, h, rec.backDc, x, y, SRCCOPY);
    DrawSurfaceWithOpacity(rec.target, rec.snapshot, rec.rect, opacity);
    DrawSurfaceWithOpacity(rec.scratchGraphics, rec.surface, rec.rect, opacity);
    gdip::GdipFlush(rec.target, Gdiplus::FlushIntentionSync);
    gdip::GdipFlush(rec.scratchGraphics, Gdiplus::FlushIntentionSync);
    BLENDFUNCTION blend{AC_SRC_OVER, 0,
                        static_cast<BYTE>(CrossFadeBlendAlpha(alpha, rec.frame, rec.frames)), 0};
    gdiAlphaBlend(rec.backDc, x, y, w, h, rec.scratchDc, x, y, w, h, blend);
    return;
  }
  if (auto push = PlanPush(style, rec.rect, rec.frame, rec.frames)) {
    DrawAt(rec.target, rec.snapshot, push->snapshotX, push->snapshotY, opacity);
    DrawAt(rec.target, rec.surface, push->surfaceX, push->surfaceY, opacity);
  }
}

// Posted work that names this element would reach it after it is gone: take it out of this
// thread's queue (other messages keep their order among themselves).
void DropPostedWork(HWND hwnd, const UiElement* element, const RectF* rect) {
  if (!hwnd || !OnThreadOf(hwnd)) return;
  std::vector<MSG> keep;
  MSG msg;
  while (PeekMessageW(&msg, hwnd, kHostInvalidate, kHostInvalidate, PM_REMOVE | PM_NOYIELD)) {
    if (reinterpret_cast<const RectF*>(msg.lParam) != rect) keep.push_back(msg);
  }
  while (PeekMessageW(&msg, hwnd, kHostDispatchEvent, kHostDispatchEvent, PM_REMOVE | PM_NOYIELD)) {
    if (reinterpret_cast<const UiElement*>(msg.wParam) == element)
      TakeEventBlock(msg.lParam).reset();  // nobody will dispatch it now
    else
      keep.push_back(msg);
  }
  for (const MSG& m : keep) PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
}

}  // namespace

UiElement::UiElement() = default;

UiElement::~UiElement() {
  Destroy();
  ReleaseOwned();
}

UiElement* UiElement::Create(UiParent parent, const RectF& rect, int kind, bool visible,
                             std::optional<bool> tabStop, CursorSpec cursor,
                             std::optional<int> animationInterval,
                             std::optional<int> animationFrames,
                             std::optional<int> transitionStyle) {
  if (created_) return this;
  UiElement* parentElement = parent.element;
  HWND hwnd = parent.hwnd;
  UiWindow* host = nullptr;
  if (parentElement) {
    // The parent's host must still be the object attached to the parent's window.
    if (parentElement == this || !parentElement->created_) return nullptr;
    hwnd = parentElement->hwnd_;
    host = parentElement->host_;
    if (!host || host != ElementOfWindow(hwnd)) return nullptr;
  } else {
    host = ElementOfWindow(hwnd);
    if (!host) return nullptr;  // not a kit window: there is no list to join
  }

  created_ = true;
  hwnd_ = hwnd;
  host_ = host;
  rect_ = rect;
  cursor_ = cursor.systemId != 0 ? LoadCursorW(nullptr, MAKEINTRESOURCEW(cursor.systemId))
                                 : cursor.handle;
  tipText_.clear();
  parent_ = nullptr;
  parentIsHost_ = false;
  alpha_ = 255;
  kind_ = kind;
  visible_ = visible;
  tabStop_ = tabStop.value_or(true);
  disabled_ = false;
  animationEnabled_ = true;
  Tree::ClearLinks(this);

  if (parentElement)
    SetParent(parentElement);
  else
    host_->AppendTopLevel(this);

  BuildSurface();
  animationInterval_ = animationInterval.value_or(0);
  animationFrames_ = animationFrames.value_or(0);
  transitionStyle_ = transitionStyle.value_or(0);
  animationFrame_ = 0;

  auto surface = reinterpret_cast<WPARAM>(Surface());
  auto graphics = reinterpret_cast<LPARAM>(Graphics());
  SendEvent(kEventCreate, surface, graphics);
  SendEvent(kEventPaint, surface, graphics);
  return this;
}

void UiElement::BuildSurface() {
  graphics_.reset();
  surface_.reset();
  const int w = Truncate(rect_.width), h = Truncate(rect_.height);
  if (w <= 0 || h <= 0) return;
  GpBitmap* bitmap = nullptr;
  if (gdip::GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap) !=
          Gdiplus::Ok ||
      !bitmap)
    return;
  surface_.reset(bitmap);
  GpGraphics* graphics = nullptr;
  if (gdip::GdipGetImageGraphicsContext(bitmap, &graphics) != Gdiplus::Ok || !graphics) return;
  graphics_.reset(graphics);
  gdip::GdipSetSmoothingMode(graphics, kElementSmoothing);
  gdip::GdipSetTextRenderingHint(graphics, kElementTextHint);
}

void UiElement::ReleaseOwned() {
  tipText_.clear();
  name_.clear();
  graphics_.reset();
  surface_.reset();
  snapshot_.reset();
  eventTable_.Clear();
}

UiElement* UiElement::GetParent() const {
  return parent_;
}

void UiElement::SetParent(UiParent parent) {
  if (!created_ || !host_) return;
  UiElement* q = parent.element;
  const bool toTop = q == nullptr;
  if (toTop) {
    if (parent.hwnd && parent.hwnd != hwnd_) return;  // another window's top level: refused
    const bool toHost = parent.hwnd != nullptr;
    if (!parent_ && parentIsHost_ == toHost) return;
  } else {
    if (q == parent_) return;
    // The tree stays one tree of one host: no parent from elsewhere, no cycles.
    if (!q->created_ || q->host_ != host_ || Tree::IsWithin(q, this)) return;
  }
  Unlink();
  if (toTop)
    host_->AppendTopLevel(this);
  else
    Tree::AppendChild(q, this);
  parent_ = q;
  parentIsHost_ = toTop && parent.hwnd != nullptr;
  Invalidate();
}

void UiElement::Unlink() {
  if (parent_) {
    Tree::RemoveChild(parent_, this);
    return;
  }
  if (!host_ || !Tree::Contains(host_->FirstChild(), this)) {
    Tree::ClearLinks(this);
    return;
  }
  host_->RemoveTopLevel(this);
}

void UiElement::Destroy() {
  if (!created_ || !host_) return;
  visible_ = false;
  InvalidateNow();
  while (UiElement* child = firstChild_) {
    child->Destroy();
    if (firstChild_ == child) Tree::RemoveChild(this, child);  // not created: unlink it anyway
  }
  ElementProc(kEventDestroy, 0, 0);  // directly: attached handlers do not see it
  StopTransitionTimer();
  host_->ClearElementState(this);
  host_->RegisterAccessKey(this, 0);
  Unlink();
  ReleaseOwned();
  DropPostedWork(hwnd_, this, &rect_);

  hwnd_ = nullptr;
  created_ = false;
  parent_ = nullptr;
  parentIsHost_ = false;
  visible_ = false;
  disabled_ = false;
  tabStop_ = false;
  animationEnabled_ = false;
  cursor_ = nullptr;
  rect_ = {};
  kind_ = 0;
  firstChild_ = lastChild_ = nullptr;
  Tree::ClearLinks(this);
  animationFrame_ = 0;
  host_ = nullptr;
  alpha_ = 0;
  animationInterval_ = 0;
  previousRect_ = {};
  animationFrames_ = 0;
  transitionStyle_ = 0;
}

RectF UiElement::Rect(const RectF& rect) {
  Move(rect.x, rect.y, rect.width, rect.height);
  return rect_;
}

bool UiElement::Visible(bool value) {
  if (value == visible_) return visible_;
  visible_ = value;
  SendEvent(value ? kEventShown : kEventHidden, 0, 0);
  Invalidate();
  return visible_;
}

bool UiElement::Disabled(bool value) {
  if (value == disabled_) return disabled_;
  disabled_ = value;
  if (HasFocus()) {
    if (host_) host_->ClearFocused();
    PostEvent(kEventKillFocus, 0, 0);
  }
  PostEvent(kEventMouseLeave, 0, 0);
  Invalidate();
  return disabled_;
}

bool UiElement::TabStop(bool value) {
  tabStop_ = value;
  return tabStop_;
}

bool UiElement::HasFocus() {
  const int answer = SendEvent(kEventQueryFocus, 0, 0);
  if (answer == 1) return true;
  if (answer == kNotHandled) return host_ && host_->Focused() == this;
  return false;
}

void UiElement::Redraw() {
  SendEvent(kEventPaint, 0, 0);
}

void UiElement::Invalidate() {
  if (!hwnd_) return;
  PostMessageW(hwnd_, kHostInvalidate, static_cast<WPARAM>(RedrawMode::Now),
               reinterpret_cast<LPARAM>(&rect_));
}

// The host copies the rect while handling the message, so a sent (not posted) message is safe
// even when the element goes away right after.
void UiElement::InvalidateNow() {
  if (!hwnd_ || !IsWindow(hwnd_)) return;
  SendMessageW(hwnd_, kHostInvalidate, static_cast<WPARAM>(RedrawMode::Now),
               reinterpret_cast<LPARAM>(&rect_));
}

void UiElement::Move(std::optional<float> x, std::optional<float> y, std::optional<float> width,
                     std::optional<float> height, std::optional<bool> redraw) {
  const MovePlan plan = PlanMove(rect_, x, y, width, height);
  if (!plan.changed) return;
  previousRect_ = rect_;
  rect_ = plan.rect;
  Tree::ShiftDescendants(this, plan.dx, plan.dy);
  if (!created_) return;
  if (plan.sizeChanged) {
    BuildSurface();
    SendEvent(kEventResized, static_cast<WPARAM>(Width()), static_cast<LPARAM>(Height()));
    SendEvent(kEventPaint, static_cast<WPARAM>(Width()), static_cast<LPARAM>(Height()));
  }
  const LPARAM update = (!redraw.has_value() || *redraw) && visible_ ? 1 : 0;
  // The host answers 0 while its composition is suspended. Only another thread can wait for that
  // to end; on the host's own thread nothing would ever clear it, so one try is all there is.
  const bool sameThread = OnThreadOf(hwnd_);
  while (SendMessageW(hwnd_, kHostUpdateElement, reinterpret_cast<WPARAM>(this), update) != 1) {
    if (sameThread || !IsWindow(hwnd_) || ElementOfWindow(hwnd_) != host_) break;
    Sleep(1);
  }
}

std::string UiElement::TipText(const std::string& text, bool apply) {
  tipText_ = text;
  if (apply) ApplyTip(text);
  return tipText_;
}

void UiElement::ApplyTip(const std::string& text) {
  if (host_) host_->SetTool(this, text);
}

void UiElement::AttachEvent(UINT message, EventHandler handler) {
  eventTable_.Attach(message, std::move(handler));
}

int UiElement::Alpha(int alpha, std::optional<bool> redraw) {
  alpha_ = alpha;
  SendEvent(kEventAlphaChanged, 0, alpha);
  if (!redraw.has_value() || *redraw) Invalidate();
  return alpha_;
}

int UiElement::AnimationFrames(std::optional<int> frames, std::optional<int> interval) {
  if (frames) animationFrames_ = *frames;
  if (interval) animationInterval_ = *interval;
  return animationFrames_;
}

int UiElement::AnimationInterval(int ms) {
  animationInterval_ = ms;
  return animationInterval_;
}

int UiElement::TransitionStyle(int style) {
  transitionStyle_ = style;
  return transitionStyle_;
}

int UiElement::SendEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a live kit host nobody would free the block.
  if (!hwnd_ || !IsWindow(hwnd_) || !ElementOfWindow(hwnd_)) return 0;
  // The host takes the block over as soon as it handles the message.
  auto block = std::make_unique<HostEventBlock>(HostEventBlock{message, wParam, lParam});
  return static_cast<int>(SendMessageW(hwnd_, kHostDispatchEvent, reinterpret_cast<WPARAM>(this),
                                       reinterpret_cast<LPARAM>(block.release())));
}

void UiElement::PostEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd_ || !ElementOfWindow(hwnd_)) return;
  auto block = std::make_unique<HostEventBlock>(HostEventBlock{message, wParam, lParam});
  // Once posted the block travels with the message; if posting fails it is still ours.
  if (PostMessageW(hwnd_, kHostDispatchEvent, reinterpret_cast<WPARAM>(this),
                   reinterpret_cast<LPARAM>(block.get())))
    block.release();
}

HCURSOR UiElement::Cursor(CursorSpec cursor) {
  cursor_ = cursor.systemId != 0 ? LoadCursorW(nullptr, MAKEINTRESOURCEW(cursor.systemId))
                                 : cursor.handle;
  return cursor_;
}

std::string UiElement::Name(const std::string& name) {
  name_ = name;
  return name_;
}

int UiElement::Left(float v) {
  if (!NearlyEqual(v, rect_.x)) Move(v, std::nullopt, std::nullopt, std::nullopt);
  return Left();
}
int UiElement::Top(float v) {
  if (!NearlyEqual(v, rect_.y)) Move(std::nullopt, v, std::nullopt, std::nullopt);
  return Top();
}
int UiElement::Width(float v) {
  if (!NearlyEqual(v, rect_.width)) Move(std::nullopt, std::nullopt, v, std::nullopt);
  return Width();
}
int UiElement::Height(float v) {
  if (!NearlyEqual(v, rect_.height)) Move(std::nullopt, std::nullopt, std::nullopt, v);
  return Height();
}

void UiElement::SetZOrder(std::optional<ZOrder> where, std::optional<bool> redraw) {
  if (!created_ || !host_) return;
  const bool front = where == ZOrder::First;
  Unlink();
  if (parent_) {
    if (front)
      Tree::PrependChild(parent_, this);
    else
      Tree::AppendChild(parent_, this);
  } else if (front) {
    host_->InsertTopLevelFront(this);
  } else {
    host_->AppendTopLevel(this);
  }
  if (!redraw.has_value() || *redraw) Invalidate();
}

void UiElement::AnimationTick() {
  ++animationFrame_;
  if (host_) RecomposeArea(hwnd_, rect_, host_, host_->BackGraphics(), true);
  if (animationFrame_ >= animationFrames_) {
    StopTransitionTimer();
    snapshot_.reset();
    animationFrame_ = 0;
    DispatchEvent(this, kEventAnimationDone, 0, 0);
  }
}

void CALLBACK UiElement::AnimationTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  // The id names the element; tick only one that is still in this window's tree.
  auto* element = reinterpret_cast<UiElement*>(id - 1);
  UiWindow* host = ElementOfWindow(hwnd);
  if (!host || !host->Contains(element)) {
    KillTimer(hwnd, id);
    return;
  }
  element->AnimationTick();
}

void UiElement::StartTransitionTimer() {
  if (!hwnd_) return;
  SetTimer(hwnd_, TimerId() + 1, static_cast<UINT>(animationInterval_), &AnimationTimerProc);
}

void UiElement::StopTransitionTimer() {
  if (hwnd_) KillTimer(hwnd_, TimerId() + 1);
}

void UiElement::Reserved1(void*) {}
void UiElement::Reserved2(void*) {}

int UiElement::ElementProc(UINT, WPARAM, LPARAM) {
  return kNotHandled;
}

void UiElement::SetSnapshot(Gdiplus::GpBitmap* snapshot) {
  snapshot_.reset(snapshot);
}

int DispatchEvent(UiElement* element, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!element) return 0;
  const int result = element->ElementProc(message, wParam, lParam);
  if (const EventHandler* found = element->eventTable_.Find(message, wParam)) {
    EventCall call;
    call.hasParent = element->parent_ != nullptr || element->parentIsHost_;
    call.parentElement = element->parent_;
    call.parentHwnd = element->parentIsHost_ ? element->hwnd_ : nullptr;
    call.element = element;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    // A copy: the handler may replace itself (AttachEvent) while it runs.
    EventHandler handler = *found;
    if (handler) handler(call);
  }
  return result;
}

UiElement* FindElement(UiParent hostOrParent, UiElement* start, int kind, bool searchSiblings) {
  UiElement* candidate = nullptr;
  if (start) {
    candidate = start->NextSibling();
  } else if (hostOrParent.element) {
    candidate = hostOrParent.element->FirstChild();
  } else if (UiWindow* host = ElementOfWindow(hostOrParent.hwnd)) {
    candidate = host->FirstChild();
  }
  return TreeOps<UiElement>::FindFrom(candidate, kind, searchSiblings);
}

UiElement* HitTest(UiElement* last, float x, float y) {
  return TreeOps<UiElement>::HitTest(last, x, y);
}

UiWindow* ElementOfWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  return static_cast<UiWindow*>(GetPropW(hwnd, kWindowControlProperty));
}

void PaintElements(UiWindow* window, UiElement* first, const RectF& clip,
                   Gdiplus::GpGraphics* target) {
  if (!target) return;
  PixelBuffer& scratch = KitScratchBuffer();
  for (UiElement* e = first; e; e = e->NextSibling()) {
    ComposeInput in;
    in.visible = e->Visible();
    in.disabled = e->Disabled();
    in.rect = e->Rect();
    in.clip = clip;
    in.animationInterval = e->AnimationInterval();
    in.animationFrames = e->AnimationFrames();
    in.animationFrame = e->AnimationFrame();
    const ComposeStep step = PlanCompose(in);
    if (step == ComposeStep::Skip) continue;

    PaintRecord rec;
    rec.backDc = window ? window->BackDc() : nullptr;
    rec.target = target;
    rec.scratchDc = scratch.Dc();
    rec.scratchGraphics = scratch.Graphics();
    rec.surface = e->Surface();
    rec.snapshot = e->Snapshot();
    rec.rect = in.rect;
    Gdiplus::RectF bounds{};
    gdip::GdipGetVisibleClipBounds(target, &bounds);
    rec.clipX = bounds.X;
    rec.clipY = bounds.Y;
    rec.clipWidth = bounds.Width;
    rec.clipHeight = bounds.Height;
    rec.frame = e->AnimationFrame();
    rec.frames = e->AnimationFrames();

    switch (step) {
      case ComposeStep::Disabled: {
        const bool answered = DispatchEvent(e, kEventQueryDisabledLook, 0, 1) != kNotHandled;
        DrawSurfaceWithOpacity(target, rec.surface, rec.rect,
                               DisabledOpacity(e->Alpha(), answered));
        break;
      }
      case ComposeStep::Transition: {
        PaintRecord block = rec;  // the class may scribble on its copy
        if (DispatchEvent(e, kEventPaintTransition, 0, reinterpret_cast<LPARAM>(&block)) < 1)
          DrawDefaultTransition(rec, e->Alpha(), e->TransitionStyle());
        break;
      }
      default:
        DrawSurfaceWithOpacity(target, rec.surface, rec.rect, PlainOpacity(e->Alpha()));
        break;
    }

    if (e->FirstChild()) {
      // Children are clipped to their parent; the clip is put back as it was (a region, so a
      // rounded frame clip survives).
      Gdiplus::GpRegion* raw = nullptr;
      gdip::GdipCreateRegion(&raw);
      RegionPtr saved(raw);
      if (raw) gdip::GdipGetClip(target, raw);
      gdip::GdipSetClipRect(target, rec.rect.x, rec.rect.y, rec.rect.width, rec.rect.height,
                            Gdiplus::CombineModeIntersect);
      PaintElements(window, e->FirstChild(), clip, target);
      if (raw)
        gdip::GdipSetClipRegion(target, raw, Gdiplus::CombineModeReplace);
      else
        gdip::GdipSetClipRect(target, rec.clipX, rec.clipY, rec.clipWidth, rec.clipHeight,
                              Gdiplus::CombineModeReplace);
    }
  }
}

}  // namespace uikit
