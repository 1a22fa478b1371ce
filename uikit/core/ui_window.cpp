// Host window: buffers, composition and presentation, Attach, the window procedure, size changes,
// and the release at WM_DESTROY. Mouse input goes to HostInputRouter, keyboard, focus and the
// tooltip to HostFocus; the skin lives in ui_window_skin.cpp, the caption elements in
// ui_window_caption.cpp, Show and the window effects in ui_window_effects.cpp.
#include "uikit/core/ui_window.h"

#include <algorithm>

#include "uikit/core/element_compositor.h"
#include "uikit/core/host_parts.h"
#include "uikit/core/portable/element_tree.h"
#include "uikit/core/portable/host_layout.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window_effects.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

namespace {

constexpr DWORD kRemovedFrameStyles = WS_THICKFRAME | WS_DLGFRAME | WS_BORDER;

RECT WorkArea() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

bool TreeContains(const UiElement* first, const UiElement* element) {
  for (const UiElement* e = first; e; e = e->NextSibling()) {
    if (e == element || TreeContains(e->FirstChild(), element)) return true;
  }
  return false;
}

bool RectOfLiveElement(const UiElement* first, const RectF* rect) {
  for (const UiElement* e = first; e; e = e->NextSibling()) {
    if (e->RectBlock() == rect || RectOfLiveElement(e->FirstChild(), rect)) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PixelBuffer

PixelBuffer::~PixelBuffer() {
  Release();
}

bool PixelBuffer::Create(HDC compatible, int width, int height, bool withGraphics) {
  Release();
  if (width <= 0 || height <= 0) return false;
  dc_ = CreateCompatibleDC(compatible);
  if (!dc_) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (!bitmap_) {
    Release();
    return false;
  }
  oldBitmap_ = SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
  if (withGraphics) {
    if (gdip::GdipCreateFromHDC(dc_, &graphics_) != Gdiplus::Ok) {
      graphics_ = nullptr;
      Release();
      return false;
    }
    gdip::GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeAntiAlias);
    gdip::GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintAntiAliasGridFit);
  }
  return true;
}

void PixelBuffer::Release() {
  if (graphics_) gdip::GdipDeleteGraphics(graphics_);
  if (dc_) {
    if (oldBitmap_) SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  graphics_ = nullptr;
  dc_ = nullptr;
  bitmap_ = nullptr;
  oldBitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

PixelBuffer& KitScratchBuffer() {
  // Kit-wide and never released: it outlives every window, and GDI+ is never shut down.
  static PixelBuffer* scratch = new PixelBuffer;
  return *scratch;
}

void GrowKitScratchBuffer(int width, int height) {
  PixelBuffer& scratch = KitScratchBuffer();
  if (scratch.Dc() && width <= scratch.Width() && height <= scratch.Height()) return;
  int w = std::max(width, scratch.Width());
  int h = std::max(height, scratch.Height());
  HDC screen = GetDC(nullptr);
  scratch.Create(screen, w, h, true);
  ReleaseDC(nullptr, screen);
}

// ---------------------------------------------------------------------------------------------
// Free operations

HWND CreateHostWindow(HWND owner, const std::wstring& title, std::optional<int> x,
                      std::optional<int> y, std::optional<SIZE> size,
                      std::optional<std::wstring> className, std::optional<DWORD> style,
                      DWORD exStyle, bool show) {
  const int width = size ? static_cast<int>(size->cx) : kDefaultHostWidth;
  const int height = size ? static_cast<int>(size->cy) : kDefaultHostHeight;
  if (!x || !y) {
    RECT work = WorkArea();
    if (!x) x = CentredCoordinate(work.left, work.right - work.left, width);
    if (!y) y = CentredCoordinate(work.top, work.bottom - work.top, height);
  }
  static int creationWord = 0;
  const std::wstring cls = className.value_or(kHostClassName);
  HWND hwnd =
      CreateWindowExW(exStyle, cls.c_str(), title.c_str(), style.value_or(kDefaultHostStyle), *x,
                      *y, width, height, owner, nullptr, GetModuleHandleW(nullptr), &creationWord);
  if (!hwnd) return nullptr;
  auto small = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0));
  if (!small) small = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICONSM));
  auto big = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0));
  if (!big) big = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICON));
  SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (show) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
  }
  return hwnd;
}

WPARAM RunMessageLoop() {
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return msg.wParam;
}

void RecomposeArea(HWND hwnd, const RectF& rect, UiWindow* window, Gdiplus::GpGraphics* target,
                   bool present) {
  if (!window || window->Busy() || !target || !window->BackDc()) return;
  {
    // Within the frame clip and the rect; the target's clip is back as it was afterwards, also
    // when this recomposition runs inside another one.
    ElementCompositor compositor(window, target, window->FrameClip());
    const int x = Truncate(rect.x), y = Truncate(rect.y);
    BitBlt(window->BackDc(), x, y, Truncate(rect.width), Truncate(rect.height),
           window->BackgroundDc(), x, y, SRCCOPY);
    compositor.Compose(window->FirstChild(), {rect, true, false});
  }
  gdip::GdipFlush(target, Gdiplus::FlushIntentionSync);
  if (present) PresentArea(hwnd, window, rect);
}

void PresentArea(HWND hwnd, UiWindow* window, const RectF& rect, int /*alpha: not used*/) {
  if (!window || window->Busy() || !window->BackDc()) return;
  if (!window->Layered()) {
    const int x = Truncate(rect.x), y = Truncate(rect.y);
    BitBlt(window->WindowDc(), x, y, Truncate(rect.width), Truncate(rect.height), window->BackDc(),
           x, y, SRCCOPY);
  } else {
    PushLayered(hwnd, window->BackDc(), window->Size());
  }
}

void PushLayered(HWND hwnd, HDC dc, SIZE size) {
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, dc, &source, 0, &blend, ULW_ALPHA);
}

// The window procedure of every attached window: the object comes from "Ex_Wnd_Control".
LRESULT CALLBACK HostWindowEntry(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = static_cast<UiWindow*>(GetPropW(hwnd, kWindowControlProperty));
  if (!window || window->hwnd_ != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// UiWindow

UiWindow::UiWindow() = default;

UiWindow::~UiWindow() {
  // Still attached when the object goes away: detach so the window no longer reaches it.
  if (hwnd_ && IsWindow(hwnd_)) HandleDestroy(hwnd_);
  ReleaseBuffers();
}

bool UiWindow::BuildBuffers() {
  HDC screen = windowDc_ ? windowDc_ : GetDC(nullptr);
  bool ok = back_.Create(screen, size_.cx, size_.cy, true) &&
            background_.Create(screen, size_.cx, size_.cy, false);
  if (!windowDc_) ReleaseDC(nullptr, screen);
  GrowKitScratchBuffer(size_.cx, size_.cy);
  return ok;
}

void UiWindow::ReleaseBuffers() {
  back_.Release();
  background_.Release();
  fade_.Release();
}

bool UiWindow::Attach(HWND hwnd, const AttachOptions& options) {
  // One window per object, one object per window.
  if (!hwnd || !IsWindow(hwnd) || hwnd_ || GetPropW(hwnd, kWindowControlProperty)) return false;
  // The redraw queue and the caption come from the controls layer (StartUiKit registers them).
  const HostParts* parts = RegisteredHostParts();
  if (!parts) return false;
  if (!redrawQueue_) redrawQueue_ = parts->CreateRedrawQueue();
  if (!redrawQueue_) return false;

  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  windowAlpha_ = options.windowAlpha.value_or(-1);
  imagePlacement_ = options.imagePlacement.value_or(0);
  cornerMode_ = options.cornerMode.value_or(7);
  furtherSetting_ = options.furtherSetting.value_or(1);
  resizable_ = options.resizable.value_or((style & WS_THICKFRAME) != 0);
  draggable_ = options.draggable.value_or(true);
  edgeBlend_ = options.edgeBlend.value_or(true);
  blurBehind_ = options.blurBehind.value_or(OsMajorVersion() == 6);
  nineGrid_ = options.nineGrid;
  skinSource_ = options.skinSource.value_or(nullptr);
  captionFlags_ = AttachCaptionFlags(options.captionFlags, (style & WS_MAXIMIZEBOX) != 0,
                                     (style & WS_MINIMIZEBOX) != 0);
  if (AttachAddsSysMenu(options.captionFlags)) style |= WS_SYSMENU;

  style |= WS_POPUP;
  hwnd_ = hwnd;
  SetPropW(hwnd, kWindowControlProperty, this);
  defaultCursor_ = uikit::DefaultCursor();

  style &= ~static_cast<LONG>(kRemovedFrameStyles);
  if (!(captionFlags_ & kCaptionMinimize)) style &= ~WS_MINIMIZEBOX;
  if (!(captionFlags_ & kCaptionMaximize)) style &= ~WS_MAXIMIZEBOX;
  SetWindowLongW(hwnd, GWL_STYLE, style);

  RECT rect{};
  GetWindowRect(hwnd, &rect);
  size_ = {rect.right - rect.left, rect.bottom - rect.top};
  windowDc_ = GetDC(hwnd);
  BuildBuffers();

  if (Layered()) {
    SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
  }
  redrawQueue_->Init(hwnd, this, back_.Graphics());

  previousProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostWindowEntry)));

  SetBusy(true);
  BuildCaption(*parts);
  SetBusy(false);

  SetSkin(options.skinPicture, options.skinColour, -1, false);
  if (Layered()) PresentAll();

  focus_.CreateTooltip();

  if (resizable_) SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) | WS_THICKFRAME);
  return true;
}

LRESULT UiWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = hwnd_;
  const WNDPROC previous = previousProc_;
  auto passOn = [&]() -> LRESULT {
    // A handler destroyed the window: its previous procedure may have let go of it already.
    if (!IsWindow(hwnd)) return 0;
    return CallWindowProcW(previous ? previous : DefWindowProcW, hwnd, message, wParam, lParam);
  };
  if (onMessage_) {
    int answer = onMessage_(hwnd, message, wParam, lParam);
    if (answer != kNotHandled) {
      // The callback took the dispatch; its block is still the host's to free.
      if (message == kHostDispatchEvent) TakeEventBlock(lParam);
      return answer;
    }
  }
  switch (message) {
    case WM_DESTROY:
      HandleDestroy(hwnd);
      break;
    case WM_SIZE:
      HandleSize(hwnd, wParam, lParam);
      break;
    case WM_SETTEXT: {
      LRESULT result = passOn();
      if (result == 1 && (captionFlags_ & kCaptionTitle) && lParam) {
        SetCaptionTitle(reinterpret_cast<const wchar_t*>(lParam));
      }
      return result;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
             ps.rcPaint.bottom - ps.rcPaint.top, back_.Dc(), ps.rcPaint.left, ps.rcPaint.top,
             SRCCOPY);
      EndPaint(hwnd, &ps);
      break;
    }
    case WM_CLOSE: {
      FinishSkinFade();  // its ticks would push between the effect's frames
      const bool madeLayered =
          PlayCloseEffect(hwnd, back_.Dc(), windowAlpha_, closeEffect_, blurBehind_, cornerMode_);
      ShowWindow(hwnd, SW_HIDE);
      LRESULT result = passOn();
      // Still there (the previous procedure kept it): its former style comes back.
      if (madeLayered && IsWindow(hwnd)) {
        SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
      }
      return result;
    }
    case WM_NCACTIVATE:
      return 1;
    case WM_GETMINMAXINFO:
      HandleMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_STYLECHANGED: {
      LONG style = GetWindowLongW(hwnd, GWL_STYLE);
      if (style & (WS_DLGFRAME | WS_BORDER)) {
        SetWindowLongW(hwnd, GWL_STYLE, style & ~static_cast<LONG>(WS_DLGFRAME | WS_BORDER));
      }
      break;
    }
    case WM_NCCALCSIZE:
      if (wParam == TRUE) return 1;  // the proposed rect stays: no non-client area
      break;
    case WM_TIMER: {
      // Only ids that name a live element of this host are element timers.
      auto* element = reinterpret_cast<UiElement*>(wParam);
      if (Contains(element)) DispatchEvent(element, kEventTimer, wParam, lParam);
      break;
    }
    case kHostPresent:
      if (back_.Dc()) PushLayered(hwnd, back_.Dc(), size_);
      break;
    case kHostInvalidate: {
      const auto* rect = reinterpret_cast<const RectF*>(lParam);
      if (rect && !IsRetired(rect)) QueueRedraw(*rect, static_cast<RedrawMode>(wParam));
      if (static_cast<RedrawMode>(wParam) == RedrawMode::Now) return 0;
      break;
    }
    case kHostUpdateElement: {
      auto* element = reinterpret_cast<UiElement*>(wParam);
      DispatchEvent(element, kEventUpdate, 0, 0);
      if (lParam != 1) return 1;
      if (Busy()) return 0;
      if (element) {
        RecomposeArea(hwnd, element->PreviousRect(), this, back_.Graphics(), true);
        RecomposeArea(hwnd, element->Rect(), this, back_.Graphics(), true);
      }
      return 1;
    }
    case kHostDispatchEvent: {
      const HostEventBlockPtr block = TakeEventBlock(lParam);
      auto* element = reinterpret_cast<UiElement*>(wParam);
      // Posted before the element was destroyed (it may be gone, or another one in its place).
      if (!block || !Contains(element) || element->Life() != block->life) return 0;
      return DispatchEvent(element, block->message, block->wParam, block->lParam);
    }
    case kHostElementGone: {
      auto found = std::find(retired_.begin(), retired_.end(), reinterpret_cast<RectF*>(lParam));
      if (found != retired_.end()) retired_.erase(found);
      return 0;
    }
    case kHostElementWork: {
      auto* element = reinterpret_cast<UiElement*>(wParam);
      if (!Contains(element)) return 0;
      if (lParam == kElementWorkDestroy) element->Destroy();
      if (lParam == kElementWorkRebuildSurface) element->BuildSurface();
      return 1;
    }
    default:
      if (auto answer = input_.Route(message, wParam, lParam)) return *answer;
      if (auto answer = focus_.Route(message, wParam, lParam)) return *answer;
      break;
  }
  return passOn();
}

void UiWindow::HandleMinMaxInfo(MINMAXINFO* info) {
  if (!info) return;
  RECT work = WorkArea();
  info->ptMaxSize = {work.right - work.left + 2 * kMaximizedOverhang,
                     work.bottom - work.top + 2 * kMaximizedOverhang};
  info->ptMaxPosition = {work.left - kMaximizedOverhang, work.top - kMaximizedOverhang};
  SizeI minimum = MinTrackSize(captionFlags_);
  info->ptMinTrackSize = {minimum.width, minimum.height};
}

void UiWindow::HandleSize(HWND hwnd, WPARAM wParam, LPARAM /*lParam*/) {
  if (wParam == SIZE_MINIMIZED || hwnd != hwnd_) return;
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  SIZE size{rect.right - rect.left, rect.bottom - rect.top};
  if (size.cx == size_.cx && size.cy == size_.cy) return;
  size_ = size;
  if (onResize_) onResize_(hwnd, size.cx, size.cy);
  BuildBuffers();
  SetSkin(std::nullopt, skinColour_, 0, true);
}

void UiWindow::QueueRedraw(const RectF& rect, RedrawMode mode) {
  if (redrawQueue_) redrawQueue_->Add(rect, mode);
}

void UiWindow::PresentAll(std::optional<RectF> rect) {
  PresentArea(
      hwnd_, this,
      rect.value_or(RectF{0, 0, static_cast<float>(size_.cx), static_cast<float>(size_.cy)}));
}

void UiWindow::HandleDestroy(HWND hwnd) {
  if (!previousProc_ || hwnd != hwnd_) return;
  SetBusy(true);
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));

  redrawQueue_->Clear();
  while (UiElement* element = firstChild_) {
    element->Destroy();
    if (firstChild_ == element) RemoveTopLevel(element);  // not created: unlink it anyway
  }
  frameClip_.reset();
  StopSkinFade();
  skinImage_.reset();

  // The tooltip, the focus and the access keys; a press or leave tracking, with the capture.
  focus_.Release();
  input_.Release(hwnd);
  firstChild_ = lastChild_ = nullptr;
  captionFlags_ = 0;

  ReleaseBuffers();
  if (windowDc_) ReleaseDC(hwnd, windowDc_);
  windowDc_ = nullptr;
  ReleaseCaption();
  retired_.clear();  // what was queued for this window goes with it
  RemovePropW(hwnd, kWindowControlProperty);
  // Nothing is posted to the window from now on; what is still queued for it would reach no
  // host (the previous procedure, or nobody once the window is gone): its blocks are freed here.
  // Posted messages only: no message sent from another thread runs in the middle of this.
  // PeekMessage hands out a pending WM_QUIT whatever the filter says (it comes only once no posted
  // message matches): it belongs to the program's loop, so it is posted again.
  MSG queued;
  while (PeekMessageW(&queued, hwnd, kHostDispatchEvent, kHostDispatchEvent,
                      PM_REMOVE | PM_QS_POSTMESSAGE)) {
    if (queued.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(queued.wParam));
      break;
    }
    TakeEventBlock(queued.lParam);
  }
  previousProc_ = nullptr;
  hwnd_ = nullptr;
  size_ = {};
  SetBusy(false);
}

bool UiWindow::Draggable(bool value) {
  draggable_ = value;
  return draggable_;
}

int UiWindow::CornerMode(int value) {
  cornerMode_ = value;
  return cornerMode_;
}

void UiWindow::SetDefaultCursor(int systemCursorId) {
  defaultCursor_ = LoadCursorW(nullptr, MAKEINTRESOURCEW(systemCursorId));
}

// ---------------------------------------------------------------------------------------------
// Top-level list, kept for UiElement

void UiWindow::AppendTopLevel(UiElement* element) {
  if (element) TreeOps<UiElement>::Append(firstChild_, lastChild_, element);
}

void UiWindow::InsertTopLevelFront(UiElement* element) {
  if (element) TreeOps<UiElement>::Prepend(firstChild_, lastChild_, element);
}

void UiWindow::RemoveTopLevel(UiElement* element) {
  if (element) TreeOps<UiElement>::Remove(firstChild_, lastChild_, element);
}

void UiWindow::ClearElementState(UiElement* element) {
  input_.Forget(element);
  focus_.Forget(element);
}

bool UiWindow::Contains(const UiElement* element) const {
  return element && TreeContains(firstChild_, element);
}

void UiWindow::Retire(const RectF* rect) {
  if (!hwnd_ || !rect) return;
  retired_.push_back(rect);
  // Arrives behind everything posted so far, the element's own invalidations included.
  if (!PostMessageW(hwnd_, kHostElementGone, 0, reinterpret_cast<LPARAM>(rect)))
    retired_.pop_back();
}

bool UiWindow::IsRetired(const RectF* rect) const {
  if (std::find(retired_.begin(), retired_.end(), rect) == retired_.end()) return false;
  // Created again in the same place: the block is live once more.
  return !RectOfLiveElement(firstChild_, rect);
}

}  // namespace uikit
