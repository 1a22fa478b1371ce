// HostParts: what the core takes from the layers above it without including them. A host window
// owns a redraw queue and caption elements (icon box, title label, caption buttons), its skin
// draws with the kit's drawing helpers, and the message box shows buttons and a label; all of
// these live in the controls layer. That layer
// implements this interface and registers it once at start-up (StartUiKit does it before
// StartKit); the core reaches them only through the registered parts.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <memory>
#include <string>

#include "uikit/core/host_redraw_queue.h"
#include "uikit/core/kit_messages.h"
#include "uikit/core/portable/kit_math.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

class UiElement;

class HostParts {
 public:
  virtual ~HostParts() = default;

  virtual std::unique_ptr<HostRedrawQueue> CreateRedrawQueue() const = 0;

  // Caption elements on the host window `host`; nullptr when the element could not be created.
  // The icon box shows `icon` stretched and takes no tab stop.
  virtual std::unique_ptr<UiElement> CreateIconBox(HWND host, int x, int y, int width, int height,
                                                   HICON icon) const = 0;
  // A label with `text` in the colour `argb`.
  virtual std::unique_ptr<UiElement> CreateTitleLabel(HWND host, int x, int y, int width,
                                                      int height, std::uint32_t argb,
                                                      const std::wstring& text) const = 0;
  // New text of a label made by CreateTitleLabel.
  virtual void SetTitleText(UiElement& title, const std::wstring& text) const = 0;
  virtual std::unique_ptr<UiElement> CreateCaptionButton(HWND host, int x, int y, int width,
                                                         int height,
                                                         CaptionButtonKind kind) const = 0;

  // Drawing helpers of the skin.
  // GDI+ region from a GDI region; the caller still deletes the GDI region.
  virtual RegionPtr RegionFromHrgn(HRGN region) const = 0;
  // One-pixel border of `rect` in `argb`: rounded with corner size `corner`, or a plain
  // rectangle for corner 0. Both keep to the same last column and row.
  virtual void DrawFrameBorder(Gdiplus::GpGraphics* graphics, const RectF& rect, int corner,
                               std::uint32_t argb) const = 0;
  // Linear gradient over `rect` from one colour to the other, vertical or horizontal.
  virtual void FillGradient(Gdiplus::GpGraphics* graphics, const RectF& rect, std::uint32_t from,
                            std::uint32_t to, bool vertical) const = 0;

  // The message box's elements on the host window `host`, nullptr when not made (parts that do
  // not make them answer nullptr, and a box then shows without them).
  // A button with the 8-bit `text`, created hidden: a glow button, or a plain text button whose
  // image sits one pixel higher.
  virtual std::unique_ptr<UiElement> CreateMessageButton(HWND host, int x, int y, int width,
                                                         int height, const std::string& text,
                                                         bool glow) const;
  // The box's text: a word-wrapping label, aligned near, in the label's default colour and font.
  virtual std::unique_ptr<UiElement> CreateMessageLabel(HWND host, int x, int y, int width,
                                                        int height, const std::string& text) const;
};

// Registers the parts every host window uses from then on (nullptr withdraws them). The object
// must outlive every host window.
void RegisterHostParts(const HostParts* parts);
// The registered parts; nullptr before anything was registered, and then UiWindow::Attach fails.
const HostParts* RegisteredHostParts();

}  // namespace uikit
