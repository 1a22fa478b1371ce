#include "uikit/core/ui_element.h"

#include <atomic>
#include <memory>

#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

namespace {

using Gdiplus::GpBitmap;
using Gdiplus::GpGraphics;

// Settings of every element graphics: anti-aliased shapes, anti-aliased grid-fitted text.
constexpr Gdiplus::SmoothingMode kElementSmoothing = Gdiplus::SmoothingModeAntiAlias;
constexpr Gdiplus::TextRenderingHint kElementTextHint = Gdiplus::TextRenderingHintAntiAliasGridFit;
static_assert(kElementSmoothing == 4 && kElementTextHint == 3);

bool OnThreadOf(HWND hwnd) {
  return GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId();
}

// Lives are numbered kit-wide, so no two lives of any elements share a number (0 = no life).
std::uint32_t NextLife() {
  static std::atomic<std::uint32_t> last{0};
  std::uint32_t life = ++last;
  return life != 0 ? life : ++last;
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
  life_ = NextLife();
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
  surfaceDib_.Release();
  const int w = Truncate(rect_.width), h = Truncate(rect_.height);
  if (w <= 0 || h <= 0) return;
  // Over a DIB section, so composition can blend the pixels with GDI; GDI+'s own memory when
  // there is none.
  GpBitmap* bitmap = nullptr;
  if (surfaceDib_.Create(w, h) &&
      (gdip::GdipCreateBitmapFromScan0(w, h, surfaceDib_.Stride(), kSurfacePixelFormat,
                                       surfaceDib_.Bits(), &bitmap) != Gdiplus::Ok ||
       !bitmap)) {
    bitmap = nullptr;
    surfaceDib_.Release();
  }
  if (!bitmap && (gdip::GdipCreateBitmapFromScan0(w, h, 0, kSurfacePixelFormat, nullptr, &bitmap) !=
                      Gdiplus::Ok ||
                  !bitmap))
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
  surfaceDib_.Release();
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
  if (!OnThreadOf(hwnd_) && IsWindow(hwnd_)) {
    // The tree, the timers and the surfaces belong to the host's thread, which may be drawing
    // this element right now: the host destroys it there.
    SendMessageW(hwnd_, kHostElementWork, reinterpret_cast<WPARAM>(this), kElementWorkDestroy);
    if (!created_) return;
  }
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
  // Work still queued for the element (a posted invalidation of its rect, a posted event) is
  // dropped by the host when it arrives; nothing is taken out of the queue here.
  host_->Retire(&rect_);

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
  transitionTimer_ = false;
  life_ = 0;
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
    // Only the host's thread touches surfaces: it may be composing this one right now.
    if (OnThreadOf(hwnd_) || !IsWindow(hwnd_))
      BuildSurface();
    else
      SendMessageW(hwnd_, kHostElementWork, reinterpret_cast<WPARAM>(this),
                   kElementWorkRebuildSurface);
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
  auto block = std::make_unique<HostEventBlock>(HostEventBlock{message, wParam, lParam, life_});
  return static_cast<int>(SendMessageW(hwnd_, kHostDispatchEvent, reinterpret_cast<WPARAM>(this),
                                       reinterpret_cast<LPARAM>(block.release())));
}

void UiElement::PostEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd_ || !ElementOfWindow(hwnd_)) return;
  auto block = std::make_unique<HostEventBlock>(HostEventBlock{message, wParam, lParam, life_});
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
  transitionTimer_ = SetTimer(hwnd_, TimerId() + 1, static_cast<UINT>(animationInterval_),
                              &AnimationTimerProc) != 0;
}

void UiElement::StopTransitionTimer() {
  if (hwnd_) KillTimer(hwnd_, TimerId() + 1);
  transitionTimer_ = false;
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

}  // namespace uikit
