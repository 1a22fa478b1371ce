// UiWindow: turns one ordinary top-level window into the host of an element tree. The host draws
// a skin into a 32-bit back buffer, composes the elements' surfaces over it and presents the result
// (UpdateLayeredWindow for a layered window, BitBlt otherwise); it replaces the system caption
// with its own icon, title and caption buttons and routes input to the elements.
#pragma once

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/core/element_callbacks.h"
#include "uikit/core/host_focus.h"
#include "uikit/core/host_input_router.h"
#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/kit_math.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

// Window property holding the UiWindow attached to a window (ElementOfWindow reads it).
inline constexpr wchar_t kWindowControlProperty[] = L"Ex_Wnd_Control";
inline constexpr wchar_t kHostClassName[] = L"Re_ZuraduZU";
inline constexpr int kDefaultHostWidth = 380;
inline constexpr int kDefaultHostHeight = 250;
inline constexpr DWORD kDefaultHostStyle =
    WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// SetSkin: a colour of -1 is no colour; present modes.
inline constexpr std::uint32_t kNoColour = 0xFFFFFFFF;
inline constexpr int kPresentWhole = 0;
inline constexpr int kPresentFade = 1;

// The block of a 0x2812 dispatch: lParam points to it. The sender makes it (both SendEvent and
// PostEvent) and hands it over with the message; the host owns it from then on and frees it
// after the dispatch. An event reaches the element only while it lives the life it was sent in
// (UiElement::Life).
struct HostEventBlock {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::uint32_t life = 0;
};
using HostEventBlockPtr = std::unique_ptr<HostEventBlock>;
// The block a 0x2812 message carries, taken over by the caller.
inline HostEventBlockPtr TakeEventBlock(LPARAM lParam) {
  return HostEventBlockPtr(reinterpret_cast<HostEventBlock*>(lParam));
}

class UiElement;
class UiWindow;
class HostParts;
class HostRedrawQueue;

// Callbacks of a host window (unset = not called).
using PaintBackgroundCallback =
    std::function<void(HWND hwnd, Gdiplus::GpGraphics* graphics, int width, int height)>;
using MessageCallback = std::function<int(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)>;
using ResizeCallback = std::function<void(HWND hwnd, int width, int height)>;

// Settings of Attach; a missing value takes the documented default.
struct AttachOptions {
  std::optional<std::vector<std::uint8_t>> skinPicture;  // encoded image
  std::optional<std::uint32_t> skinColour;               // RGB
  std::optional<int> captionFlags;
  std::optional<int> windowAlpha;     // -1 = not layered (default)
  std::optional<int> imagePlacement;  // 0
  std::optional<int> cornerMode;      // 7; 1 = frameless
  std::optional<int> furtherSetting;  // 1
  std::optional<bool> resizable;      // the window has WS_THICKFRAME
  std::optional<bool> draggable;      // true
  std::optional<bool> edgeBlend;      // true
  std::optional<bool> blurBehind;     // on only where the OS major version is 6
  RECT nineGrid{};                    // empty = no nine-grid
  std::optional<HWND> skinSource;
};

// A memory DC with a 32-bit bottom-up DIB section selected into it (and, where asked, a GDI+
// graphics on it). Released by its destructor.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
  bool Create(HDC compatible, int width, int height, bool withGraphics);
  void Release();
  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  void* Bits() const { return bits_; }
  Gdiplus::GpGraphics* Graphics() const { return graphics_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
  Gdiplus::GpGraphics* graphics_ = nullptr;
  int width_ = 0, height_ = 0;
};

// The kit's scratch buffer for cross-fades: grown to the largest window, never shrunk.
PixelBuffer& KitScratchBuffer();
void GrowKitScratchBuffer(int width, int height);

// Free operations of the host.
HWND CreateHostWindow(HWND owner, const std::wstring& title, std::optional<int> x = std::nullopt,
                      std::optional<int> y = std::nullopt, std::optional<SIZE> size = std::nullopt,
                      std::optional<std::wstring> className = std::nullopt,
                      std::optional<DWORD> style = std::nullopt, DWORD exStyle = 0,
                      bool show = false);
WPARAM RunMessageLoop();
void RecomposeArea(HWND hwnd, const RectF& rect, UiWindow* window, Gdiplus::GpGraphics* target,
                   bool present);
void PresentArea(HWND hwnd, UiWindow* window, const RectF& rect, int alpha = 255);
void PushLayered(HWND hwnd, HDC dc, SIZE size);

// The element callbacks (OnClick, OnMouseDown ...) are set through the ElementCallbacks base; the
// window's input routing (HostInputRouter) and focus (HostFocus) call them.
class UiWindow : public ElementCallbacks {
 public:
  UiWindow();
  virtual ~UiWindow();
  UiWindow(const UiWindow&) = delete;
  UiWindow& operator=(const UiWindow&) = delete;

  void QueueRedraw(const RectF& rect, RedrawMode mode);
  // nullopt = the element's own tip text; a null element removes the tool.
  void SetTool(UiElement* element, std::optional<std::string> text) {
    focus_.SetTool(element, std::move(text));
  }
  void SkinFadeTick();
  int RegisterAccessKey(UiElement* element, int code) {
    return focus_.RegisterAccessKey(element, code);
  }
  bool Attach(HWND hwnd, const AttachOptions& options = {});
  bool Draggable() const { return draggable_; }
  bool Draggable(bool value);
  int CornerMode() const { return cornerMode_; }
  int CornerMode(int value);
  // Present mode 0 presents the whole window, 1 fades the new skin in, other values nothing. A
  // picture that is given replaces the old one (empty or undecodable: no picture); a colour other
  // than kNoColour then replaces the skin colour.
  void SetSkin(std::optional<std::vector<std::uint8_t>> picture,
               std::optional<std::uint32_t> colour, int presentMode, bool quiet);
  void LayoutCaption();
  void SetShadowColour(std::uint32_t rgb) { shadowColour_ = static_cast<int>(rgb); }
  void SetFocusElement(UiElement* element, bool fromKeyboard) {
    focus_.SetFocusElement(element, fromKeyboard);
  }
  void PresentAll(std::optional<RectF> rect = std::nullopt);
  void Show(int effect, std::optional<int> durationMs = std::nullopt);
  void SetCloseEffect(int effect) { closeEffect_ = effect; }
  void SetDefaultCursor(HCURSOR cursor) { defaultCursor_ = cursor; }
  void SetDefaultCursor(int systemCursorId);

  void OnPaintBackground(PaintBackgroundCallback cb) { onPaintBackground_ = std::move(cb); }
  void OnMessage(MessageCallback cb) { onMessage_ = std::move(cb); }
  void OnResize(ResizeCallback cb) { onResize_ = std::move(cb); }

  // State read by elements and controls.
  HWND Hwnd() const { return hwnd_; }
  bool Busy() const { return busy_.load() != 0; }
  void SetBusy(bool busy) { busy_.store(busy ? 1 : 0); }
  UiElement* Focused() const { return focus_.Focused(); }
  UiElement* Hot() const { return input_.Hot(); }
  UiElement* Pressed() const { return input_.Pressed(); }
  bool Pressing() const { return input_.Pressing(); }
  UiElement* FocusCue() const { return focus_.FocusCue(); }
  UiElement* FirstChild() const { return firstChild_; }
  UiElement* LastChild() const { return lastChild_; }
  std::uint32_t SkinColour() const { return skinColour_; }  // RGB
  int WindowAlpha() const { return windowAlpha_; }
  bool Layered() const { return windowAlpha_ != -1; }
  int CaptionFlags() const { return captionFlags_; }
  SIZE Size() const { return size_; }
  HDC BackDc() const { return back_.Dc(); }
  HBITMAP BackBitmap() const { return back_.Bitmap(); }
  Gdiplus::GpGraphics* BackGraphics() const { return back_.Graphics(); }
  HDC BackgroundDc() const { return background_.Dc(); }
  // Made by the registered HostParts at the first Attach.
  HostRedrawQueue* RedrawQueue() const { return redrawQueue_.get(); }

  bool IsAttached() const { return hwnd_ != nullptr; }
  HDC WindowDc() const { return windowDc_; }
  bool Resizable() const { return resizable_; }
  bool TrackingLeave() const { return input_.TrackingLeave(); }
  HWND TooltipHwnd() const { return focus_.TooltipHwnd(); }
  Gdiplus::GpRegion* FrameClip() const { return frameClip_.get(); }
  int FurtherSetting() const { return furtherSetting_; }
  HCURSOR DefaultCursor() const { return defaultCursor_; }
  int ImagePlacement() const { return imagePlacement_; }
  bool EdgeBlend() const { return edgeBlend_; }
  bool BlurBehind() const { return blurBehind_; }
  int CloseEffect() const { return closeEffect_; }
  const std::vector<std::pair<UiElement*, int>>& AccessKeys() const { return focus_.AccessKeys(); }

  // Disabled(true) on the focused element drops the focus without the focus algorithm's events.
  void ClearFocused() { focus_.ClearFocused(); }
  // True when the element is in this host's tree (top level or below).
  bool Contains(const UiElement* element) const;

 private:
  friend LRESULT CALLBACK HostWindowEntry(HWND, UINT, WPARAM, LPARAM);
  friend class HostInputRouter;  // the title label: a double click on it maximizes
  // The element keeps the host's top-level list and element state consistent.
  friend class UiElement;
  void ClearElementState(UiElement* element);  // pressed/focused/hot/focus cue where they are it
  void AppendTopLevel(UiElement* element);
  void RemoveTopLevel(UiElement* element);
  void InsertTopLevelFront(UiElement* element);
  // A destroyed element's rect block: invalidations of it still queued are dropped.
  void Retire(const RectF* rect);
  // The window procedure and the window's own message handlers; input goes to input_ and focus_.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleDestroy(HWND hwnd);
  void HandleSize(HWND hwnd, WPARAM wParam, LPARAM lParam);
  void HandleMinMaxInfo(MINMAXINFO* info);
  bool IsRetired(const RectF* rect) const;
  bool BuildBuffers();
  void ReleaseBuffers();
  // The caption elements (ui_window_caption.cpp).
  void BuildCaption(const HostParts& parts);
  void ReleaseCaption();
  void SetCaptionTitle(const std::wstring& text);
  // Skin pieces (ui_window_skin.cpp).
  void RepaintElements(UiElement* first, Gdiplus::GpGraphics* graphics, bool notify);
  // Skin fade (ui_window_effects.cpp): the timer procedure, stopping a fade that runs, and
  // jumping to its end (the new skin presented, composition going on).
  static void CALLBACK SkinFadeTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
  void StopSkinFade();
  void FinishSkinFade();
  // After a show effect, which held the mouse input: the hover follows where the pointer is now.
  void FollowPointer();

  HWND hwnd_ = nullptr;
  WNDPROC previousProc_ = nullptr;
  // Focus before input: the router hands presses to the focus. Both outlive the caption
  // elements below, whose destruction still clears the element state they keep.
  HostFocus focus_{*this, *this};
  HostInputRouter input_{*this, focus_, *this};
  std::atomic<int> busy_{0};
  HDC windowDc_ = nullptr;
  PixelBuffer back_;
  PixelBuffer background_;
  HWND skinSource_ = nullptr;
  // Shared with the windows that take their skin from this one.
  std::shared_ptr<Gdiplus::GpBitmap> skinImage_;
  std::uint32_t skinColour_ = 0;
  UiElement* firstChild_ = nullptr;
  UiElement* lastChild_ = nullptr;
  int captionFlags_ = 0;
  int cornerMode_ = 7;
  int windowAlpha_ = -1;
  int imagePlacement_ = 0;
  int shadowColour_ = -1;
  bool resizable_ = false;
  bool draggable_ = true;
  bool edgeBlend_ = true;
  int closeEffect_ = 0;
  SIZE size_{};
  RegionPtr frameClip_;
  bool blurBehind_ = false;
  int furtherSetting_ = 1;
  HCURSOR defaultCursor_ = nullptr;
  RECT nineGrid_{};
  PixelBuffer fade_;
  int fadeAlpha_ = 0;
  bool fadeRunning_ = false;
  std::vector<const RectF*> retired_;  // rect blocks of destroyed elements, until kHostElementGone
  // Caption elements made by BuildCaption through the registered HostParts (caption buttons, icon
  // box, title label), held through their base: the core names no control class.
  std::vector<std::unique_ptr<UiElement>> captionButtons_;
  std::unique_ptr<UiElement> iconBox_;
  std::unique_ptr<UiElement> titleLabel_;
  std::unique_ptr<HostRedrawQueue> redrawQueue_;
  PaintBackgroundCallback onPaintBackground_;
  MessageCallback onMessage_;
  ResizeCallback onResize_;
};

}  // namespace uikit
