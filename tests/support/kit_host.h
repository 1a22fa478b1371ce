// The kit host window of the Windows tests: a kit host window with elements, pixels readable.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "uikit/core/ui_window.h"

namespace testsupport {

// The skin colours the tests use: a light one for control tests, the setup window's own.
inline constexpr std::uint32_t kControlSkinColour = 0xF0E0D0;
inline constexpr std::uint32_t kSetupSkinColour = 0xDC885E;
inline constexpr wchar_t kHostTitle[] = L"控件测试窗口";

// Starts the whole kit (StartUiKit) once per program.
void EnsureKit();

// Frameless, no caption, optionally layered: a flat background drawn by OnPaintBackground.
uikit::AttachOptions PlainOptions(std::optional<int> alpha = std::nullopt);

// A client point as the lParam of a mouse message.
inline LPARAM Point(int x, int y) {
  return MAKELPARAM(x, y);
}

// Pixel (x, y) of the host's back buffer as 0xAARRGGBB; 0xDEADBEEF without a back buffer.
std::uint32_t BackPixel(const uikit::UiWindow& window, int x, int y);

// A host window titled kHostTitle at `at`, attached with `options` and destroyed with the fixture.
// Not shown: hiding or destroying a shown top-level window costs about 2 s under Wine on a display
// without a window manager (it waits for the X window to be withdrawn), and a hidden host composes,
// routes messages and fills its back buffer the same way. Tests that need it on screen show it.
struct KitHost {
  explicit KitHost(const uikit::AttachOptions& options, SIZE size = {400, 300}, POINT at = {40, 40},
                   std::optional<DWORD> style = std::nullopt);
  // A host for control tests: not layered, the given skin colour, caption flags as given (none by
  // default; nullopt asks for the default set).
  explicit KitHost(int width = 320, int height = 200, std::uint32_t skinColour = kControlSkinColour,
                   std::optional<int> captionFlags = 0, std::optional<DWORD> style = std::nullopt);
  ~KitHost();
  KitHost(const KitHost&) = delete;
  KitHost& operator=(const KitHost&) = delete;

  std::uint32_t BackPixel(int x, int y) const { return testsupport::BackPixel(window, x, y); }

  // From now on the 0x280B (access key) messages the host receives are recorded: {element, code}.
  void RecordAccessKeys();
  const std::vector<std::pair<WPARAM, LPARAM>>& accessKeys() const { return accessKeys_; }

  uikit::UiWindow window;
  HWND hwnd = nullptr;
  bool attached = false;

 private:
  static LRESULT CALLBACK Spy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  WNDPROC previous_ = nullptr;
  std::vector<std::pair<WPARAM, LPARAM>> accessKeys_;
};

}  // namespace testsupport
