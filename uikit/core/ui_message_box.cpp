#include "uikit/core/ui_message_box.h"

#include <cstdio>
#include <memory>

#include "resources/embedded.h"
#include "uikit/core/host_parts.h"
#include "uikit/core/images.h"
#include "uikit/core/portable/message_box_layout.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace uikit {

namespace {

constexpr char kDefaultCaption[] = "提示：";
constexpr int kDefaultCaptionFlags = kCaptionTitle | kCaptionClose;
// The kit's own skin of a box without an owner host or a skin of its own.
constexpr std::uint32_t kDefaultSkinColour = 0xFF8800;
constexpr int kDefaultWindowAlpha = 210;
constexpr int kFramelessCorners = 1;
constexpr int kRoundedCorners = 7;
// Input meant for other windows while the box is open.
constexpr UINT kFirstKeyMessage = 255, kLastKeyMessage = 263;
constexpr UINT kFirstMouseMessage = 512, kLastMouseMessage = 525;
// String format flags of the measure: those the box's label wraps with (no font fallback,
// trailing spaces measured, whole lines, no clip).
constexpr INT kMeasureFlags = 0x6C00;

// What one box keeps during its call. Callbacks reach it by address; a button reaches it only
// when its Name carries this box's token.
struct Box {
  HWND hwnd = nullptr;
  int result = kResultCancel;
  std::string token;
  GdipBitmapPtr background;
  GdipBitmapPtr icons;
};

std::string MakeToken(const Box* box) {
  // The box's address alone could come back for a later box in the same place.
  static unsigned serial = 0;
  char token[48];
  std::snprintf(token, sizeof token, "box%p.%u", static_cast<const void*>(box), ++serial);
  return token;
}

PixelRect FromRect(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

PixelRect WorkArea() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return FromRect(work);
}

PixelRect ReferenceRect(const MessageBoxOptions& options) {
  if (options.centreOnOwner.value_or(false) && options.owner && IsWindow(options.owner)) {
    RECT r{};
    GetWindowRect(options.owner, &r);
    return FromRect(r);
  }
  return WorkArea();
}

int IconOf(const MessageBoxOptions& options) {
  return options.icon.value_or(0);
}

// The skin: the box's own, its owner host's, or the kit's default.
AttachOptions SkinOptions(const MessageBoxOptions& options) {
  AttachOptions attach;
  attach.captionFlags = options.captionFlags.value_or(kDefaultCaptionFlags);
  UiWindow* ownerHost = options.owner ? ElementOfWindow(options.owner) : nullptr;
  if (options.ownSkin) {
    attach.skinPicture = options.skinPicture;
    attach.skinColour = options.skinColour;
    attach.windowAlpha = options.windowAlpha.value_or(-1);
    attach.imagePlacement = options.imagePlacement.value_or(0);
    attach.cornerMode = options.cornerMode.value_or(0);
    attach.edgeBlend = options.edgeBlend.value_or(true);
    attach.blurBehind =
        options.blurBehind.value_or(options.windowAlpha.has_value() && OsMajorVersion() >= 6);
    attach.nineGrid = options.nineGridRect;
    attach.resizable = false;
    attach.draggable = true;
  } else if (ownerHost) {
    // The owner's picture and colour come through the skin source. Its nine-grid rectangle is not
    // taken: it shapes only frameless skins, and the box is never frameless (frameless becomes 7).
    attach.windowAlpha = ownerHost->WindowAlpha();
    attach.imagePlacement = ownerHost->ImagePlacement();
    attach.furtherSetting = ownerHost->FurtherSetting() != 0 ? 1 : 0;
    attach.blurBehind = ownerHost->BlurBehind();
    const int corners = ownerHost->CornerMode();
    attach.cornerMode = corners == kFramelessCorners ? kRoundedCorners : corners;
    attach.resizable = false;
    attach.draggable = true;
    attach.edgeBlend = true;
    attach.skinSource = options.owner;
  } else {
    attach.skinColour = kDefaultSkinColour;
    attach.windowAlpha = kDefaultWindowAlpha;
  }
  return attach;
}

// Size of a text in DefaultFont: unbounded, or wrapped at `wrapWidth`.
Gdiplus::RectF MeasureText(Gdiplus::GpGraphics* graphics, const std::wstring& text,
                           float wrapWidth = 0) {
  Gdiplus::RectF measured{};
  Gdiplus::GpStringFormat* raw = nullptr;
  if (!graphics || !DefaultFont() ||
      gdip::GdipCreateStringFormat(kMeasureFlags, 0, &raw) != Gdiplus::Ok) {
    return measured;
  }
  const StringFormatPtr format(raw);
  const Gdiplus::RectF layout{0, 0, wrapWidth, 0};
  gdip::GdipMeasureString(graphics, text.c_str(), -1, DefaultFont(), &layout, format.get(),
                          &measured, nullptr, nullptr);
  return measured;
}

void PaintBackground(const Box& box, HWND hwnd, Gdiplus::GpGraphics* g, int width, int height) {
  if (!g) return;
  if (box.background) {
    ImageAttributesPtr attributes;
    Gdiplus::GpImageAttributes* raw = nullptr;
    // Stretched strips keep their edges: the pixels beyond them mirror the strip.
    if (gdip::GdipCreateImageAttributes(&raw) == Gdiplus::Ok) {
      attributes.reset(raw);
      gdip::GdipSetImageAttributesWrapMode(raw, Gdiplus::WrapModeTileFlipXY, 0, FALSE);
    }
    for (const StripBand& band : MessageBoxBands(width, height)) {
      const RectF& d = band.destination;
      const RectF& s = band.source;
      gdip::GdipDrawImageRectRect(g, box.background.get(), d.x, d.y, d.width, d.height, s.x, s.y,
                                  s.width, s.height, Gdiplus::UnitPixel, attributes.get(), nullptr,
                                  nullptr);
    }
  }
  if (reinterpret_cast<UINT_PTR>(GetPropW(hwnd, kWindowFlagsProperty)) != kMessageBoxWindowFlag)
    return;
  const auto icon =
      static_cast<int>(reinterpret_cast<UINT_PTR>(GetPropW(hwnd, kMessageBoxProperty)));
  const std::optional<int> column = MessageBoxIconColumn(icon);
  if (!column || !box.icons) return;
  const RectF& r = kMessageIconRect;
  gdip::GdipDrawImageRectRect(g, box.icons.get(), r.x, r.y, r.width, r.height,
                              static_cast<float>(*column), 0, kMessageIconSize, kMessageIconSize,
                              Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
}

int OnBoxMessage(HWND hwnd, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);  // the result stays 1
      break;
    case WM_DESTROY:
      RemovePropW(hwnd, kMessageBoxProperty);
      RemovePropW(hwnd, kWindowFlagsProperty);
      break;
    default:
      break;
  }
  return kNotHandled;
}

void OnBoxResize(const UiWindow& window, int width, int height) {
  // Plain buttons follow the size; glow buttons stay where they are.
  for (UiElement* e = window.FirstChild(); e; e = e->NextSibling()) {
    if (e->Kind() != kKindTextButton) continue;
    if (const auto name = ParseMessageButtonName(e->Name())) {
      e->Move(static_cast<float>(ResizedMessageButtonX(width, name->position)),
              static_cast<float>(MessageButtonY(height)), std::nullopt, std::nullopt);
    }
  }
}

void OnBoxClick(Box& box, UiElement* element, int kind) {
  if (!element || (kind != kKindTextButton && kind != kKindGlowButton)) return;
  const auto name = ParseMessageButtonName(element->Name());
  if (!name) return;
  if (name->token == box.token) box.result = name->code;
  PostMessageW(box.hwnd, WM_CLOSE, 0, 0);
}

// Grows the box for its text, keeps a grown box inside the work area, and moves the window to
// the new rectangle without repainting.
void FitText(const Box& box, UiWindow& window, const std::wstring& text, MessageBoxLayout& layout,
             const PixelRect& reference) {
  const PixelRect before = layout.box;
  const Gdiplus::RectF measured = MeasureText(window.BackGraphics(), text);
  GrowMessageBox(layout, measured.Width, measured.Height, reference);
  const PixelRect work = WorkArea();
  if (!(layout.box == before) && !InsideWorkArea(layout.box, work)) {
    float wrapped = measured.Height;
    // The label wraps inside its rect less 2 pixels on each side.
    if (FitMessageBoxWidth(layout, work))
      wrapped = MeasureText(window.BackGraphics(), text, layout.text.width - 4).Height;
    FitMessageBoxHeight(layout, wrapped, work);
  }
  if (!(layout.box == before)) {
    MoveWindow(box.hwnd, layout.box.x, layout.box.y, layout.box.width, layout.box.height, FALSE);
  }
}

}  // namespace

int ShowMessageBox(const MessageBoxOptions& options) {
  const HostParts* parts = RegisteredHostParts();
  if (!parts) return kResultCancel;
  Box box;
  box.token = MakeToken(&box);
  const int icon = IconOf(options);
  const PixelRect reference = ReferenceRect(options);
  MessageBoxLayout layout = InitialMessageBoxLayout(reference, icon != 0);

  const HWND owner = options.owner && IsWindow(options.owner) ? options.owner : nullptr;
  box.hwnd =
      CreateHostWindow(owner, WideFromAnsi(options.caption.value_or(kDefaultCaption)), layout.box.x,
                       layout.box.y, SIZE{layout.box.width, layout.box.height});
  if (!box.hwnd) return kResultCancel;
  SetPropW(box.hwnd, kWindowFlagsProperty,
           reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(kMessageBoxWindowFlag)));
  SetPropW(box.hwnd, kMessageBoxProperty,
           reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(static_cast<unsigned>(icon))));

  box.background = LoadImageFromMemory(embedded::MessageBoxBackground());
  box.icons = LoadImageFromMemory(embedded::MessageBoxIcons());
  auto window = std::make_unique<UiWindow>();
  window->OnPaintBackground([&box](HWND hwnd, Gdiplus::GpGraphics* g, int width, int height) {
    PaintBackground(box, hwnd, g, width, height);
  });
  if (!window->Attach(box.hwnd, SkinOptions(options))) {
    DestroyWindow(box.hwnd);
    return kResultCancel;
  }
  UiWindow& host = *window;
  host.OnMessage([](HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    return OnBoxMessage(hwnd, message, wParam);
  });
  host.OnResize([&host](HWND, int width, int height) { OnBoxResize(host, width, height); });
  host.OnClick([&box](HWND, UiElement* element, WPARAM, LPARAM, int kind) {
    OnBoxClick(box, element, kind);
  });

  const std::wstring text = WideFromAnsi(options.text);
  FitText(box, host, text, layout, reference);

  const bool glow = options.glowButtons.value_or(false);
  const int buttonHeight = glow ? kGlowMessageButtonHeight : kPlainMessageButtonHeight;
  std::vector<std::unique_ptr<UiElement>> buttons;
  for (const MessageButtonSpec& spec :
       MessageBoxButtons(options.buttonSet.value_or(0), options.buttonTexts)) {
    auto button = parts->CreateMessageButton(
        box.hwnd, MessageButtonX(layout.box.width, spec.position),
        MessageButtonY(layout.box.height), kMessageButtonWidth, buttonHeight, spec.text, glow);
    if (!button) continue;
    button->Name(MessageButtonName(box.token, spec.code, spec.position));
    button->Visible(true);
    buttons.push_back(std::move(button));
  }
  const int focusButton = options.focusButton.value_or(1);
  if (focusButton >= 1 && focusButton <= static_cast<int>(buttons.size()))
    host.SetFocusElement(buttons[static_cast<std::size_t>(focusButton - 1)].get(), false);

  const RectF& t = layout.text;
  std::unique_ptr<UiElement> label = parts->CreateMessageLabel(
      box.hwnd, Truncate(t.x), Truncate(t.y), Truncate(t.width), Truncate(t.height), options.text);

  if (options.initCallback) options.initCallback(box.hwnd, layout.box.width, layout.box.height);
  if (icon != 0 && options.beep.value_or(true)) MessageBeep(static_cast<UINT>(icon));

  if (options.closeEffect) host.SetCloseEffect(*options.closeEffect);
  host.Show(options.showEffect.value_or(0));
  SetForegroundWindow(box.hwnd);
  SetWindowPos(box.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  std::optional<WPARAM> quit;
  MSG msg{};
  while (IsWindow(box.hwnd)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      quit = msg.wParam;
      break;
    }
    if (got == -1) break;
    const bool input = (msg.message >= kFirstKeyMessage && msg.message <= kLastKeyMessage) ||
                       (msg.message >= kFirstMouseMessage && msg.message <= kLastMouseMessage);
    if (input && msg.hwnd != box.hwnd) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Ended by a quit request: the box goes without its close effect.
  if (IsWindow(box.hwnd)) DestroyWindow(box.hwnd);
  buttons.clear();
  label.reset();
  window.reset();
  // The quit request was meant for the program's own loop: hand it on.
  if (quit) PostQuitMessage(static_cast<int>(*quit));
  return box.result;
}

int ShowMessageBox(HWND owner, const std::string& text, int buttonSet,
                   std::optional<std::string> caption, int icon) {
  MessageBoxOptions options;
  options.owner = owner;
  options.text = text;
  options.buttonSet = buttonSet;
  options.caption = std::move(caption);
  options.icon = icon;
  return ShowMessageBox(options);
}

}  // namespace uikit
