/*
 * Gives a test a kit window and reads back what it drew. The constructor starts the kit, creates
 * and attaches the window, then pumps messages so that posted work is done before the test looks;
 * a failed step shows in attached. RecordAccessKeys puts Spy in front of the window procedure, and
 * Spy finds its KitHost through a window property.
 */
#include "tests/support/kit_host.h"

#include <cstring>
#include <mutex>

#include "tests/support/message_pump.h"
#include "uikit/kit/ui_kit_start.h"

namespace testsupport {

namespace {
constexpr wchar_t kSpyProperty[] = L"kit_host_test_spy";
constexpr std::uint32_t kNoBackBuffer = 0xDEADBEEF;
// Long enough for what the attach posts to arrive.
constexpr int kSettleMs = 20;
constexpr int kTeardownMs = 5;

uikit::AttachOptions ControlOptions(std::uint32_t skinColour, std::optional<int> captionFlags) {
  uikit::AttachOptions options;
  options.skinColour = skinColour;
  options.captionFlags = captionFlags;
  return options;
}
}  // namespace

void EnsureKit() {
  static std::once_flag once;
  std::call_once(once, [] { uikit::StartUiKit(); });
}

uikit::AttachOptions PlainOptions(std::optional<int> alpha) {
  uikit::AttachOptions o;
  o.captionFlags = 0;
  o.cornerMode = 1;
  o.windowAlpha = alpha;
  return o;
}

std::uint32_t BackPixel(const uikit::UiWindow& window, int x, int y) {
  DIBSECTION dib{};
  HBITMAP bitmap = window.BackBitmap();
  // Only a DIB section fills the whole structure; for another bitmap the size differs and there
  // are no bits to read.
  if (!bitmap || GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib) return kNoBackBuffer;
  const bool bottomUp = dib.dsBmih.biHeight > 0;
  // Bottom-up rows are stored last first: with height 200, y = 0 is row 199.
  const int row = bottomUp ? dib.dsBm.bmHeight - 1 - y : y;
  const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
  std::uint32_t value;
  std::memcpy(&value, bits + row * dib.dsBm.bmWidthBytes + x * 4, sizeof value);
  return value;
}

KitHost::KitHost(const uikit::AttachOptions& options, SIZE size, POINT at,
                 std::optional<DWORD> style) {
  EnsureKit();
  hwnd = uikit::CreateHostWindow(nullptr, kHostTitle, at.x, at.y, size, std::nullopt, style);
  attached = hwnd && window.Attach(hwnd, options);
  PumpFor(kSettleMs);
}

KitHost::KitHost(int width, int height, std::uint32_t skinColour, std::optional<int> captionFlags,
                 std::optional<DWORD> style)
    : KitHost(ControlOptions(skinColour, captionFlags), SIZE{width, height}, POINT{40, 40}, style) {
}

KitHost::~KitHost() {
  // A test may have destroyed the window already. The window member is still alive here, as
  // members go after this body.
  if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
  PumpFor(kTeardownMs);
}

void KitHost::RecordAccessKeys() {
  // Hooking twice would make Spy its own previous_ and recurse without end.
  if (previous_ || !hwnd) return;
  // Set before the procedure is swapped, because Spy needs it from its first message on.
  SetPropW(hwnd, kSpyProperty, this);
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KitHost::Spy)));
}

LRESULT CALLBACK KitHost::Spy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<KitHost*>(GetPropW(hwnd, kSpyProperty));
  if (message == uikit::kHostAccessKey) self->accessKeys_.emplace_back(wParam, lParam);
  if (message == WM_NCDESTROY) RemovePropW(hwnd, kSpyProperty);
  return CallWindowProcW(self->previous_, hwnd, message, wParam, lParam);
}

}  // namespace testsupport
