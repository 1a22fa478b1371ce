// UiElement: the base of every windowless control. An element is a rectangle inside one host
// window (UiWindow) with its own 32-bit ARGB surface into which its class paints; the host composes
// the surfaces of all visible elements, in tree order, into the window.
//
// Tree: each host keeps a list of top-level elements, each element the list of its children; list
// order is paint order (first painted first, last painted last and hit first).
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/core/element_compositor.h"
#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/element_tree.h"
#include "uikit/core/portable/kit_math.h"
#include "uikit/core/surface_dib.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

class UiWindow;
class UiElement;

// Element surfaces are premultiplied: the format GDI+ composes without converting every pixel of
// every draw. Code that reads or writes their pixels as straight ARGB uses StraightPixels
// (uikit/core/straight_pixels.h).
inline constexpr Gdiplus::PixelFormat kSurfacePixelFormat = PixelFormat32bppPARGB;

// Where an element lives: a kit host window (its HWND) or a parent element.
struct UiParent {
  UiParent(std::nullptr_t) {}             // NOLINT: the top level (SetParent(nullptr))
  UiParent(HWND h) : hwnd(h) {}           // NOLINT: implicit on purpose
  UiParent(UiElement* e) : element(e) {}  // NOLINT
  HWND hwnd = nullptr;
  UiElement* element = nullptr;
};

// An attached event handler. `parent` is set (the parent element, or the host HWND for an element
// moved to the top level with SetParent) when the element has one: the five-argument form.
struct EventCall {
  bool hasParent = false;
  UiElement* parentElement = nullptr;
  HWND parentHwnd = nullptr;
  UiElement* element = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
using EventHandler = std::function<void(const EventCall&)>;

// A cursor given to Create/Cursor: a handle, or a system cursor id loaded with LoadCursorW.
struct CursorSpec {
  static CursorSpec Handle(HCURSOR h) { return {h, 0}; }
  static CursorSpec System(int id) { return {nullptr, id}; }
  HCURSOR handle = nullptr;
  int systemId = 0;
};

// The paint record of one element's composition. PaintTransition (0x2808) gets the address of a
// copy in lParam; its event block is the first twelve words (up to clipY), the rest is ours.
struct PaintRecord {
  HDC backDc = nullptr;
  Gdiplus::GpGraphics* target = nullptr;
  HDC scratchDc = nullptr;
  Gdiplus::GpGraphics* scratchGraphics = nullptr;
  Gdiplus::GpBitmap* surface = nullptr;
  Gdiplus::GpBitmap* snapshot = nullptr;
  RectF rect;
  float clipX = 0, clipY = 0;
  float clipWidth = 0, clipHeight = 0;
  int frame = 0;
  int frames = 0;
};

// Where SetZOrder moves an element within its list (list order is paint order).
enum class ZOrder : int {
  Last = 1,   // the end: painted last, over its siblings, hit first
  First = 2,  // the front: painted first, under its siblings
};

class UiElement : public ElementTreeNode<UiElement> {
 public:
  UiElement();
  virtual ~UiElement();  // releases what the element owns (Destroy first when still created)
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;

  // Builds the element; returns this, or nullptr when the parent element belongs to another
  // window. A second Create on a live element returns it and changes nothing.
  UiElement* Create(UiParent parent, const RectF& rect, int kind, bool visible = true,
                    std::optional<bool> tabStop = std::nullopt, CursorSpec cursor = {},
                    std::optional<int> animationInterval = std::nullopt,
                    std::optional<int> animationFrames = std::nullopt,
                    std::optional<int> transitionStyle = std::nullopt);
  bool IsCreated() const { return created_; }
  // The element's own handle: itself while created, else nullptr.
  UiElement* GetHandle() { return created_ ? this : nullptr; }
  UiElement* Self() { return this; }

  HWND GetHostHwnd() const { return hwnd_; }
  UiWindow* Host() const { return host_; }
  // The parent element; nullptr for a top-level element (also after SetParent to the host).
  UiElement* GetParent() const;
  // SetParent(nullptr) or SetParent(host HWND) moves the element to the host's top level.
  void SetParent(UiParent parent);
  void Destroy();

  RectF Rect() const { return rect_; }
  RectF Rect(const RectF& rect);  // Move with all four values
  const RectF& PreviousRect() const { return previousRect_; }
  // The live rect, whose address Invalidate hands to the host.
  const RectF* RectBlock() const { return &rect_; }

  bool Visible() const { return visible_; }
  bool Visible(bool value);
  bool Disabled() const { return disabled_; }
  bool Disabled(bool value);
  bool TabStop() const { return tabStop_; }
  bool TabStop(bool value);
  bool HasFocus();
  void Redraw();
  void Invalidate();
  void Move(std::optional<float> x, std::optional<float> y, std::optional<float> width,
            std::optional<float> height, std::optional<bool> redraw = std::nullopt);

  std::string TipText() const { return tipText_; }
  std::string TipText(const std::string& text, bool apply = false);
  void ApplyTip(const std::string& text);

  void AttachEvent(UINT message, EventHandler handler);

  int Alpha() const { return alpha_; }
  int Alpha(int alpha, std::optional<bool> redraw = std::nullopt);
  int AnimationFrames(std::optional<int> frames, std::optional<int> interval = std::nullopt);
  int AnimationFrames() const { return animationFrames_; }
  int AnimationInterval() const { return animationInterval_; }
  int AnimationInterval(int ms);
  int AnimationFrame() const { return animationFrame_; }
  int TransitionStyle() const { return transitionStyle_; }
  int TransitionStyle(int style);

  // SendMessageW / PostMessageW of 0x2812 to the host: the event runs on the host's thread.
  int SendEvent(UINT message, WPARAM wParam, LPARAM lParam);
  void PostEvent(UINT message, WPARAM wParam, LPARAM lParam);

  HCURSOR Cursor() const { return cursor_; }
  HCURSOR Cursor(CursorSpec cursor);
  std::string Name() const { return name_; }
  std::string Name(const std::string& name);

  int Left() const { return Truncate(rect_.x); }
  int Top() const { return Truncate(rect_.y); }
  int Width() const { return Truncate(rect_.width); }
  int Height() const { return Truncate(rect_.height); }
  int Left(float v);
  int Top(float v);
  int Width(float v);
  int Height(float v);

  // To the end of its list unless ZOrder::First is given.
  void SetZOrder(std::optional<ZOrder> where = std::nullopt,
                 std::optional<bool> redraw = std::nullopt);
  void Unlink();
  void DisableAnimation() { animationEnabled_ = false; }
  void EnableAnimation() { animationEnabled_ = true; }
  bool AnimationEnabled() const { return animationEnabled_; }
  // One frame of a running transition (timer id = element id + 1).
  void AnimationTick();
  // TIMERPROC of transition timers: finds the element from the timer id and calls AnimationTick.
  static void CALLBACK AnimationTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
  // Starts (or restarts) the transition timer on the host window with the animation interval;
  // stops it. Used by the paint pass.
  void StartTransitionTimer();
  void StopTransitionTimer();
  // No snapshot to start from and no transition timer running: whatever the frame counter says,
  // there is no transition to draw (it ended, or it never started).
  bool TransitionIdle() const { return !snapshot_ && !transitionTimer_; }
  // Hooks called at the start and end of a paint pass; empty in the base.
  virtual void Reserved1(void* paintContext);
  virtual void Reserved2(void* paintContext);

  // The class's own event handler; -1 = not handled (where a query asks).
  virtual int ElementProc(UINT message, WPARAM wParam, LPARAM lParam);

  int Kind() const { return kind_; }
  void SetKind(int kind) { kind_ = kind; }  // classes that overwrite their kind after creation

  // Tree links (FirstChild, LastChild, PrevSibling, NextSibling) come from ElementTreeNode.

  // Surface and its graphics (smoothing anti-alias, text hint anti-alias grid fit).
  Gdiplus::GpBitmap* Surface() const { return surface_.get(); }
  Gdiplus::GpGraphics* Graphics() const { return graphics_.get(); }
  // The surface's memory as a DIB section in a DC of its own, for blending it with GDI; nullptr
  // when there is no surface or its memory is GDI+'s own (no DIB section could be made).
  const SurfaceDib* SurfaceMemory() const {
    return surface_ && surfaceDib_.Dc() ? &surfaceDib_ : nullptr;
  }
  Gdiplus::GpBitmap* Snapshot() const { return snapshot_.get(); }
  void SetSnapshot(Gdiplus::GpBitmap* snapshot);  // takes ownership, releases the old one
  void SetAnimationFrame(int frame) { animationFrame_ = frame; }

  // Timer id used for the element's transition timer and its host timers.
  UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }
  // A number of this element's present life, new at every Create (0 while not created): work
  // queued for an element before it was destroyed does not reach what is created in its place.
  std::uint32_t Life() const { return life_; }

 protected:
  friend class UiWindow;
  friend int DispatchEvent(UiElement*, UINT, WPARAM, LPARAM);

  // Tree fields (links, rect_, visible_, disabled_, kind_) live in ElementTreeNode.
  HWND hwnd_ = nullptr;
  bool created_ = false;
  UiElement* parent_ = nullptr;  // parent element
  bool parentIsHost_ = false;    // SetParent to the host HWND: top level, handlers get the HWND
  bool tabStop_ = true;
  bool animationEnabled_ = true;
  HCURSOR cursor_ = nullptr;
  EventTable<EventHandler> eventTable_;
  std::string tipText_;
  std::string name_;
  int animationFrame_ = 0;
  SurfaceDib surfaceDib_;  // the surface's memory: outlives the bitmap and graphics made over it
  GdipBitmapPtr surface_;
  GraphicsPtr graphics_;
  UiWindow* host_ = nullptr;
  int alpha_ = 255;
  GdipBitmapPtr snapshot_;
  int animationInterval_ = 0;
  RectF previousRect_;
  int animationFrames_ = 0;
  int transitionStyle_ = 0;
  bool transitionTimer_ = false;
  std::uint32_t life_ = 0;

 private:
  using Tree = TreeOps<UiElement>;
  // Builds the surface and its graphics at the rect's (truncated) size; empty when GDI+ refuses.
  void BuildSurface();
  void ReleaseOwned();
  // Invalidate that hands the host the rect at once (used where the element is going away).
  void InvalidateNow();
};

// The delivery path of every event: the class's ElementProc, then at most one attached handler
// (a handler for 515 runs on a 513 whose wParam is the double-click mark). Returns ElementProc's
// answer; 0 for a null element.
int DispatchEvent(UiElement* element, UINT message, WPARAM wParam, LPARAM lParam);

// The first candidate is the sibling after `start`, else the parent's first child, else the
// host's first top-level element; with searchSiblings the candidates are followed until one has
// the given kind.
UiElement* FindElement(UiParent hostOrParent, UiElement* start, int kind, bool searchSiblings);

// Hit test from `last` backwards through previous siblings (hidden and disabled elements are
// skipped; right and bottom edges excluded), descending into children.
UiElement* HitTest(UiElement* last, float x, float y);

// The host object attached to a window (window property "Ex_Wnd_Control"), or nullptr.
UiWindow* ElementOfWindow(HWND hwnd);

}  // namespace uikit
