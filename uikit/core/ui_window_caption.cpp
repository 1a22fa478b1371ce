// The host's own caption: icon box, title label and caption buttons, made when the window is
// attached, and their layout when the window size changes.
#include "uikit/core/host_parts.h"
#include "uikit/core/portable/host_layout.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_window.h"

namespace uikit {

namespace {

// The limit leaves out the terminator, so the buffer in WindowTextOf has one place more; a longer
// window text is cut at this length.
constexpr int kTitleMaxCharacters = 512;
// With an icon; LayoutCaption sets the final place.
constexpr int kTitleX = kTitleXAfterIcon;
constexpr std::uint32_t kTitleColour = ArgbFromRgb(0xFFFFFF, 250);

// Asks the window first and then its class, and falls back to the class's big icon. The result may
// be null, and the handle still belongs to the window or class, so it must not be destroyed here.
HICON SmallIconOf(HWND hwnd) {
  auto icon = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_SMALL2, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICONSM));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICON));
  return icon;
}

std::wstring WindowTextOf(HWND hwnd) {
  wchar_t buffer[kTitleMaxCharacters + 1] = {};
  int length = GetWindowTextW(hwnd, buffer, kTitleMaxCharacters + 1);
  return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace

// Builds the parts that captionFlags_ asks for, at the width in size_, which must be set by then.
// Releasing the old parts first lets it run again without leaving doubles.
void UiWindow::BuildCaption(const HostParts& parts) {
  ReleaseCaption();
  const int width = static_cast<int>(size_.cx);
  if (captionFlags_ & kCaptionIcon) {
    iconBox_ = parts.CreateIconBox(hwnd_, kCaptionIconX, kCaptionIconY, kCaptionIconSize,
                                   kCaptionIconSize, SmallIconOf(hwnd_));
  }
  if (captionFlags_ & kCaptionTitle) {
    // Keeps the label at least one pixel wide when the window is narrower than the title's start.
    const int titleWidth = width - kTitleX > 1 ? width - kTitleX : 1;
    // The window text goes in as UTF-16, so nothing is lost to the code page.
    titleLabel_ =
        parts.CreateTitleLabel(hwnd_, kTitleX, static_cast<int>(kTitleY), titleWidth,
                               static_cast<int>(kTitleHeight), kTitleColour, WindowTextOf(hwnd_));
  }
  const std::vector<int> bits = CaptionButtonBitsOf(captionFlags_);
  const std::vector<RectF> rects =
      CaptionButtonCreateRects(static_cast<float>(width), captionFlags_);
  // Bits and rectangles are paired by index. A button that could not be made is not stored, so
  // captionButtons_ may be shorter than bits; LayoutCaption therefore passes the real count.
  for (std::size_t i = 0; i < bits.size() && i < rects.size(); ++i) {
    const RectF& r = rects[i];
    if (auto button = parts.CreateCaptionButton(hwnd_, Truncate(r.x), Truncate(r.y),
                                                Truncate(r.width), Truncate(r.height),
                                                static_cast<CaptionButtonKind>(bits[i]))) {
      captionButtons_.push_back(std::move(button));
    }
  }
}

void UiWindow::ReleaseCaption() {
  captionButtons_.clear();
  iconBox_.reset();
  titleLabel_.reset();
}

// Does nothing when the caption was built without a title or no host parts are registered.
void UiWindow::SetCaptionTitle(const std::wstring& text) {
  const HostParts* parts = RegisteredHostParts();
  if (titleLabel_ && parts) parts->SetTitleText(*titleLabel_, text);
}

void UiWindow::LayoutCaption() {
  CaptionLayoutResult layout =
      LayoutCaptionPositions(static_cast<float>(size_.cx), captionFlags_, captionButtons_.size());
  // Places the existing buttons for the current width and passes no new width or height; the
  // title, by contrast, gets a whole new rectangle.
  for (std::size_t i = 0; i < captionButtons_.size() && i < layout.buttonX.size(); ++i) {
    if (captionButtons_[i]) {
      captionButtons_[i]->Move(layout.buttonX[i], kCaptionButtonY, std::nullopt, std::nullopt,
                               false);
    }
  }
  if (layout.hasTitle && titleLabel_) {
    titleLabel_->Move(layout.title.x, layout.title.y, layout.title.width, layout.title.height,
                      false);
  }
}

}  // namespace uikit
