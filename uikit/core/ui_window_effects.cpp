// Show, the window effects and the skin fade of the host window.
#include "uikit/core/ui_window_effects.h"

#include <mmsystem.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "uikit/core/portable/effect_schedule.h"
#include "uikit/core/portable/skin_geometry.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/core/window_shape.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/late_bind.h"

namespace uikit {

namespace {

LateBound<decltype(&::GdiAlphaBlend)> gdiAlphaBlend{"gdi32.dll", "GdiAlphaBlend"};
// Pauses of a few milliseconds need a system timer finer than its default tick.
LateBound<decltype(&::timeBeginPeriod)> timeBeginPeriod_{"winmm.dll", "timeBeginPeriod"};
LateBound<decltype(&::timeEndPeriod)> timeEndPeriod_{"winmm.dll", "timeEndPeriod"};
constexpr UINT kTimerPeriodMs = 1;

class SystemFrameClock final : public FrameClock {
 public:
  double NowMs() override {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Ticks are scaled to milliseconds in floating point: 5,000,000 ticks at 10,000,000 per second
    // give 500.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
  }
  void WaitForMessages(double ms) override {
    // Rounded up, because a rest of 0.4 ms would otherwise become a wait of 0 and PauseFrame would
    // spin until its time was over. QS_ALLINPUT ends the wait early when a message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::ceil(ms)), QS_ALLINPUT);
  }
};

SystemFrameClock g_systemClock;
// Null stands for g_systemClock.
std::atomic<FrameClock*> g_clock{nullptr};

FrameClock& Clock() {
  FrameClock* clock = g_clock.load();
  return clock ? *clock : g_systemClock;
}

// The finer system timer while an effect runs on the system clock.
class FineTimer {
 public:
  // The choice is kept in active_, so the end call matches the begin call even if SetFrameClock
  // swaps the clock while the effect runs.
  FineTimer() : active_(g_clock.load() == nullptr) {
    if (active_) timeBeginPeriod_(kTimerPeriodMs);
  }
  ~FineTimer() {
    if (active_) timeEndPeriod_(kTimerPeriodMs);
  }
  FineTimer(const FineTimer&) = delete;
  FineTimer& operator=(const FineTimer&) = delete;

 private:
  bool active_;
};

// With no per-pixel format given, the constant weighs every channel alike, alpha included. Over a
// buffer cleared to zero, 51 leaves a fifth (51/255) of the source, so premultiplied pixels stay
// premultiplied.
BLENDFUNCTION ConstantAlpha(int alpha) {
  return {AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
}

SIZE WindowSize(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// The temporary buffer of one effect and how its frames reach the screen.
class EffectPlayer {
 public:
  // The screen DC is needed just to create the buffer. Creation can fail, so callers must ask
  // Ready before Draw or Push.
  EffectPlayer(HWND hwnd, HDC backDc, SIZE size) : hwnd_(hwnd), backDc_(backDc), size_(size) {
    HDC screen = GetDC(nullptr);
    ready_ = buffer_.Create(screen, size.cx, size.cy, true);
    ReleaseDC(nullptr, screen);
  }
  bool Ready() const { return ready_; }

  // Clears the buffer, blends the frame's parts of the back buffer into it.
  void Draw(const EffectFrame& frame) {
    gdip::GdipGraphicsClear(buffer_.Graphics(), frame.clearArgb);
    // The clear goes through GDI+ and the blends through GDI on the same pixels; without this
    // flush the clear could land after them.
    gdip::GdipFlush(buffer_.Graphics(), Gdiplus::FlushIntentionSync);
    for (const EffectBlend& b : frame.blends) {
      gdiAlphaBlend(buffer_.Dc(), b.destination.x, b.destination.y, b.destination.width,
                    b.destination.height, backDc_, b.source.x, b.source.y, b.source.width,
                    b.source.height, ConstantAlpha(b.alpha));
    }
    // GDI batches its calls, so they are completed here before the buffer is used further.
    GdiFlush();
  }
  void Push() { PushLayered(hwnd_, buffer_.Dc(), size_); }

 private:
  HWND hwnd_;
  HDC backDc_;
  SIZE size_;
  PixelBuffer buffer_;
  bool ready_ = false;
};

// The host is still the one the effect began with (pumped messages may have destroyed it).
bool StillHosted(HWND hwnd, const UiWindow* host) {
  // A handle can be reused for another window, so the element behind it must match too. The host
  // pointer is merely compared, since it may already be dangling.
  return IsWindow(hwnd) && ElementOfWindow(hwnd) == host;
}

void AddLayered(HWND hwnd) {
  SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
}

}  // namespace

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageW has taken the quit request off the queue, so it is posted again for the outer
      // loop. The loop must then stop, or it would fetch its own request over and over.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The caller keeps ownership. A clock must outlive any pause that began with it, because
// PauseFrame holds the same reference until it ends.
FrameClock* SetFrameClock(FrameClock* clock) {
  return g_clock.exchange(clock);
}

void PauseFrame(int ms) {
  FrameClock& clock = Clock();
  // The end is fixed once, so time spent in message handlers counts towards the pause: if handlers
  // use 4 of 10 ms, about 6 are left to wait. A slow handler can overrun it, and even a pause of 0
  // pumps once.
  const double end = clock.NowMs() + ms;
  for (;;) {
    PumpPending();
    const double left = end - clock.NowMs();
    if (left <= 0) break;
    clock.WaitForMessages(left);
  }
}

void PlayShowEffect(HWND hwnd, HDC backDc, int windowAlpha, int effect, bool blurBehind,
                    int cornerMode, int durationMs) {
  UiWindow* host = ElementOfWindow(hwnd);
  const SIZE size = WindowSize(hwnd);
  const std::vector<EffectFrame> frames = ShowEffectFrames(effect, size.cx, size.cy, durationMs);
  EffectPlayer player(hwnd, backDc, size);
  // With no host, no frames or no buffer the window is still shown, just without the effect.
  if (!host || frames.empty() || !player.Ready()) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return;
  }
  const FineTimer timer;
  host->SetBusy(true);
  const bool layered = windowAlpha != -1;
  // Remembers whether the style is added here, so that the end takes away just what this function
  // added and leaves a style that was there before.
  const bool addLayered = !layered && !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  if (!layered) {
    if (addLayered) AddLayered(hwnd);
    if (IsFramed(cornerMode)) ApplyWindowRegion(hwnd, size.cx, size.cy, cornerMode);
  }
  const bool blur = BlurBehindApplies(blurBehind, layered, cornerMode, OsMajorVersion());

  // On screen but invisible, then the frames.
  player.Draw(frames.front());
  // The first frame is pushed before ShowWindow, so the window does not flash up with its full
  // picture.
  player.Push();
  ShowWindow(hwnd, SW_SHOWNORMAL);
  if (blur) ApplyBlurBehind(hwnd, size.cx, size.cy, true);
  for (std::size_t i = 1; i < frames.size(); ++i) {
    // The pause of the last round may have destroyed the window. In that case host must not be
    // touched, not even to clear its busy mark.
    if (!StillHosted(hwnd, host)) return;
    player.Draw(frames[i]);
    player.Push();
    // A frame with no pause goes straight on to the next one without pumping messages.
    if (frames[i].pauseMs > 0) PauseFrame(frames[i].pauseMs);
  }
  if (!StillHosted(hwnd, host)) return;
  if (blur) ApplyBlurBehind(hwnd, size.cx, size.cy, false);
  if (addLayered) {
    // Without the style the pushed picture no longer counts and the window paints normally again,
    // which is why Show presents and redraws everything afterwards.
    SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  }
  host->SetBusy(false);
}

// Follows the pattern of PlayShowEffect, but a layered style added here stays and is reported to
// the caller. False also covers the cases where nothing was played.
bool PlayCloseEffect(HWND hwnd, HDC backDc, int windowAlpha, int effect, bool blurBehind,
                     int cornerMode) {
  UiWindow* host = ElementOfWindow(hwnd);
  const SIZE size = WindowSize(hwnd);
  const std::vector<EffectFrame> frames = CloseEffectFrames(effect, size.cx, size.cy);
  if (!host || frames.empty()) return false;
  const bool layered = windowAlpha != -1;
  if (BlurBehindApplies(blurBehind, layered, cornerMode, OsMajorVersion())) {
    ApplyBlurBehind(hwnd, size.cx, size.cy, true);
  }
  EffectPlayer player(hwnd, backDc, size);
  if (!player.Ready()) return false;
  const FineTimer timer;
  host->SetBusy(true);
  player.Draw(frames.front());
  // A window that has just become layered shows nothing until its first push, so the first frame
  // is drawn beforehand and pushed right after.
  const bool addLayered = !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  if (addLayered) AddLayered(hwnd);
  player.Push();
  for (std::size_t i = 1; i < frames.size(); ++i) {
    // Even when the window has gone during a pause, the answer still tells whether the style was
    // added.
    if (!StillHosted(hwnd, host)) return addLayered;
    player.Draw(frames[i]);
    player.Push();
    if (frames[i].pauseMs > 0) PauseFrame(frames[i].pauseMs);
  }
  if (StillHosted(hwnd, host)) host->SetBusy(false);
  return addLayered;
}

void UiWindow::Show(int effect, std::optional<int> durationMs) {
  if (!hwnd_) return;
  PumpPending();
  if (!hwnd_) return;  // the pumped messages destroyed the window
  if (effect != kEffectNone) {
    FinishSkinFade();  // its ticks would push between the effect's frames
    PlayShowEffect(hwnd_, back_.Dc(), windowAlpha_, effect, blurBehind_, cornerMode_,
                   durationMs.value_or(kDefaultShowDurationMs));
    if (!hwnd_) return;
    PresentAll();
    // Repaints the window and its children before returning, so the pointer check that follows
    // meets a finished window.
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    FollowPointer();
  } else {
    if (BlurBehindApplies(blurBehind_, Layered(), cornerMode_, OsMajorVersion())) {
      ApplyBlurBehind(hwnd_, size_.cx, size_.cy, false);
    }
    ShowWindow(hwnd_, SW_SHOWNORMAL);
  }
}

// A window that appears under a resting pointer may get no mouse move of its own. This sends one
// with the current buttons, modifier keys and client position, so OnMouse can set the hover state.
// It does nothing if another window, a child included, lies under the pointer.
void UiWindow::FollowPointer() {
  POINT cursor{};
  if (!GetCursorPos(&cursor) || WindowFromPoint(cursor) != hwnd_) return;
  if (!ScreenToClient(hwnd_, &cursor)) return;
  WPARAM keys = 0;
  // A negative state means that the key is down.
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  SendMessageW(hwnd_, WM_MOUSEMOVE, keys, MAKELPARAM(cursor.x, cursor.y));
}

void UiWindow::SkinFadeTick() {
  if (!fadeRunning_ || !back_.Dc()) return;
  fadeAlpha_ = NextSkinFadeAlpha(fadeAlpha_);
  const int w = size_.cx, h = size_.cy;
  if (Layered()) {
    // What the last tick blended, then this tick's blend for the next one.
    if (fade_.Dc()) {
      PushLayered(hwnd_, fade_.Dc(), size_);
      // The blends build on each other in fade_: two at alpha 128 would leave about a quarter of
      // the old picture, not half.
      gdiAlphaBlend(fade_.Dc(), 0, 0, w, h, back_.Dc(), 0, 0, w, h, ConstantAlpha(fadeAlpha_));
    }
  } else {
    // The old picture is still on the window itself, so no extra buffer is needed here.
    gdiAlphaBlend(windowDc_, 0, 0, w, h, back_.Dc(), 0, 0, w, h, ConstantAlpha(fadeAlpha_));
  }
  // In the layered case the pushes run one blend behind, so the finished back buffer is pushed
  // once more at the end, after fade_ has been released.
  if (fadeAlpha_ >= kSkinFadeEnd) {
    StopSkinFade();
    if (Layered()) PushLayered(hwnd_, back_.Dc(), size_);
    SetBusy(false);
  }
}

void CALLBACK UiWindow::SkinFadeTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  UiWindow* window = ElementOfWindow(hwnd);
  // The timer id is the address of the window object that started it, so a tick meant for another
  // object is dropped.
  if (window && reinterpret_cast<UINT_PTR>(window) == id) window->SkinFadeTick();
}

// Ends a running fade early and, for a layered window, presents the new skin at once. Without a
// running fade it leaves the busy mark alone.
void UiWindow::FinishSkinFade() {
  if (!fadeRunning_) return;
  StopSkinFade();
  SetBusy(false);
  if (Layered()) PresentAll();
}

void UiWindow::StopSkinFade() {
  // KillTimer does not take back a tick already in the queue; SkinFadeTick turns that one away by
  // testing fadeRunning_. The busy mark is left to the callers.
  if (fadeRunning_ && hwnd_) KillTimer(hwnd_, reinterpret_cast<UINT_PTR>(this));
  fadeRunning_ = false;
  fade_.Release();
}

}  // namespace uikit
