/*
 * Supplies the core's host windows and message box with controls and drawing helpers through the
 * HostParts interface, so the core needs no knowledge of the concrete control classes.
 * RegisterControls hands over one shared object without state, and the core calls its const
 * methods when it needs a part. The factories follow one pattern: construct the control, run its
 * Create on the host window and return it as a UiElement owned by the caller. If Create fails, the
 * unfinished control is destroyed and the caller gets null.
 */
#include "uikit/controls/control_parts.h"

#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/ui_caption_button.h"
#include "uikit/controls/ui_glow_button.h"
#include "uikit/controls/ui_image_box.h"
#include "uikit/controls/ui_label.h"
#include "uikit/controls/ui_redraw_queue.h"
#include "uikit/controls/ui_text_button.h"
#include "uikit/core/host_parts.h"

namespace uikit {

namespace {

class ControlParts final : public HostParts {
 public:
  std::unique_ptr<HostRedrawQueue> CreateRedrawQueue() const override {
    return std::make_unique<UiRedrawQueue>();
  }

  std::unique_ptr<UiElement> CreateIconBox(HWND host, int x, int y, int width, int height,
                                           HICON icon) const override {
    auto box = std::make_unique<UiImageBox>();
    if (!box->CreateFromIcon(host, x, y, width, height, icon)) return nullptr;
    box->TabStop(false);
    return box;
  }

  std::unique_ptr<UiElement> CreateTitleLabel(HWND host, int x, int y, int width, int height,
                                              std::uint32_t argb,
                                              const std::wstring& text) const override {
    auto label = std::make_unique<UiLabel>();
    LabelOptions options;
    options.textColour = argb;
    // Create takes narrow text while the title is a wide string, so the label starts empty and
    // gets its text through TextBytes, the same call SetTitleText uses later.
    if (!label->Create(host, x, y, width, height, "", options)) return nullptr;
    label->TextBytes(text);
    return label;
  }

  // The cast is unchecked, so title must be an element made by CreateTitleLabel.
  void SetTitleText(UiElement& title, const std::wstring& text) const override {
    static_cast<UiLabel&>(title).TextBytes(text);
  }

  std::unique_ptr<UiElement> CreateCaptionButton(HWND host, int x, int y, int width, int height,
                                                 CaptionButtonKind kind) const override {
    auto button = std::make_unique<UiCaptionButton>();
    if (!button->Create(host, x, y, width, height, kind)) return nullptr;
    return button;
  }

  RegionPtr RegionFromHrgn(HRGN region) const override { return uikit::RegionFromHrgn(region); }

  void DrawFrameBorder(Gdiplus::GpGraphics* graphics, const RectF& rect, int corner,
                       std::uint32_t argb) const override {
    // corner is the diameter of the corner arcs, not their radius. Zero or less selects the plain
    // rectangle.
    if (corner > 0) {
      DrawRoundRectBorder(graphics, rect, corner, argb, Gdiplus::DashStyleSolid);
    } else {
      DrawColourBorder(graphics, rect, argb);
    }
  }

  void FillGradient(Gdiplus::GpGraphics* graphics, const RectF& rect, std::uint32_t from,
                    std::uint32_t to, bool vertical) const override {
    FillGradientRect(
        graphics, rect, from, to,
        vertical ? Gdiplus::LinearGradientModeVertical : Gdiplus::LinearGradientModeHorizontal);
  }

  std::unique_ptr<UiElement> CreateMessageButton(HWND host, int x, int y, int width, int height,
                                                 const std::string& text,
                                                 bool glow) const override {
    TextButtonOptions options;
    // Both kinds of button start hidden, so the caller has to show them once they are in place.
    options.visible = false;
    if (glow) {
      auto button = std::make_unique<UiGlowButton>();
      if (!button->Create(host, x, y, width, height, text, options)) return nullptr;
      return button;
    }
    auto button = std::make_unique<UiTextButton>();
    if (!button->Create(host, x, y, width, height, text, options)) return nullptr;
    // Applies to the plain button only; the glow branch has already returned.
    button->ImageOffsetY(-1);
    return button;
  }

  std::unique_ptr<UiElement> CreateMessageLabel(HWND host, int x, int y, int width, int height,
                                                const std::string& text) const override {
    auto label = std::make_unique<UiLabel>();
    LabelOptions options;
    // Message text can run over several lines, so it wraps within the given width and starts at
    // the near edge.
    options.wordWrap = true;
    options.align = Gdiplus::StringAlignmentNear;
    if (!label->Create(host, x, y, width, height, text, options)) return nullptr;
    return label;
  }
};

}  // namespace

void RegisterControls() {
  // The core keeps only a pointer, so the object needs static storage. A second call registers the
  // same object again.
  static const ControlParts parts;  // lives until the process ends, like the host windows
  RegisterHostParts(&parts);
}

}  // namespace uikit
