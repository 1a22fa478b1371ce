// Message numbers, element kinds and other codes shared across the kit.
#pragma once

namespace uikit {

// Element events (delivered by DispatchEvent). Win32 numbers are reused for ordinary input and
// lifetime: 1 create, 2 destroy, 15 paint, 275 timer, the keyboard and mouse messages.
enum ElementEvent : unsigned {
  kEventCreate = 1,
  kEventDestroy = 2,
  kEventPaint = 15,
  kEventTimer = 275,
  kEventSetFocus = 0x2800,
  kEventKillFocus = 0x2801,
  kEventMouseEnter = 0x2802,
  kEventMouseLeave = 0x2803,
  kEventClick = 0x2804,
  kEventResized = 0x2805,
  kEventHidden = 0x2806,
  kEventShown = 0x2807,
  kEventPaintTransition = 0x2808,
  kEventQueryCapture = 0x280A,
  kEventQueryDisabledLook = 0x280E,
  kEventUpdate = 0x2811,
  kEventQueryFocus = 0x2814,
  kEventAlphaChanged = 0x2815,
  kEventBackgroundChanged = 0x2816,
  kEventAnimationStart = 0x2817,
  kEventAnimationDone = 0x2818,
};

// Messages to the host window.
enum HostMessage : unsigned {
  kHostFocusRequest = 0x2800,
  kHostAccessKey = 0x280B,
  kHostPresent = 0x280D,
  kHostInvalidate = 0x2810,
  kHostUpdateElement = 0x2811,
  kHostDispatchEvent = 0x2812,
  // The kit's own: an element destroyed on the host's thread posts this with its rect block in
  // lParam; invalidations of that rect queued before it are dropped until it arrives.
  kHostElementGone = 0x2813,
  // The kit's own: another thread hands the host work on an element (wParam; lParam what).
  kHostElementWork = 0x2819,
};

// lParam of kHostElementWork.
enum ElementWork : int {
  kElementWorkDestroy = 1,
  kElementWorkRebuildSurface = 2,
};

// How the host takes a rectangle to recompose (UiWindow::QueueRedraw, the wParam of 0x2810). A
// value that is none of these appends.
enum class RedrawMode : int {
  Append = 0,  // queued at the end
  Now = 1,     // recomposed and presented at once
  First = 2,   // queued before everything waiting
};

// wParam of a WM_LBUTTONDOWN that the host sends for a double click.
inline constexpr unsigned kDoubleClickMark = 10086;

// Answer of handlers and queries: "not handled / no answer of my own".
inline constexpr int kNotHandled = -1;

enum ElementKind : int {
  kKindCaptionButton = 1,
  kKindTextButton = 2,
  kKindLabel = 3,
  kKindImageBox = 4,
  kKindButton = 6,
  kKindEdit = 9,
  kKindCheckBox = 10,
  kKindProgressBar = 12,
  kKindScrollBar = 19,
  kKindMenuElement = 20,
  kKindGlowButton = 23,
};

// Caption flags of a host window.
enum CaptionFlag : int {
  kCaptionIcon = 1,
  kCaptionTitle = 2,
  kCaptionClose = 4,
  kCaptionMaximize = 8,
  kCaptionMinimize = 16,
  kCaptionExtra1 = 32,
  kCaptionExtra2 = 64,
  kCaptionExtra3 = 128,
  kCaptionExtra4 = 256,
  kCaptionShadow = 512,
  kCaptionDefaultSet = 1024,
};

// The kind of a caption button: the caption flag that asks the host for it. Close, maximize (or
// restore) and minimize have their window commands; the extra kinds only report clicks.
enum class CaptionButtonKind : int {
  None = 0,
  Close = kCaptionClose,
  Maximize = kCaptionMaximize,
  Minimize = kCaptionMinimize,
  Extra1 = kCaptionExtra1,
  Extra2 = kCaptionExtra2,
  Extra3 = kCaptionExtra3,
  Extra4 = kCaptionExtra4,
};

// Transition styles of element animations.
enum TransitionStyle : int {
  kTransitionCrossFade = 0,
  kTransitionPushDown = 1,
  kTransitionPushUp = 2,
  kTransitionPushRight = 3,
  kTransitionPushLeft = 4,
};

}  // namespace uikit
