#include "uikit/text/menu_popup.h"

#include <algorithm>
#include <cmath>

#include "uikit/controls/draw_helpers.h"
#include "uikit/core/ui_element.h"
#include "uikit/core/ui_kit.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

namespace {

constexpr DWORD kPopupExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
// Taken off the window style once it is attached (the system menu among them).
constexpr LONG kRemovedPopupStyles = 0x000804B0;
// Show effects of a sub-menu: a wipe from the side of its parent; it closes the other way.
constexpr int kWipeFromLeft = 3;
constexpr int kWipeFromRight = 4;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr int kBodyInset = 6;
constexpr int kBodyAlpha = 234;
constexpr float kBodyCorner = 4;
// The soft shadow: outlines one pixel further out each, wider corners and fainter.
struct ShadowRing {
  int corner, alpha;
};
constexpr ShadowRing kShadowRings[] = {{4, 125}, {7, 35}, {10, 15}, {13, 5}};
constexpr float kStripeX = 8, kStripeY = 8, kStripeWidth = 24, kStripeInset = 16;
constexpr int kStripeCorner = 3;
constexpr int kStripeFillAlpha = 102;
constexpr int kStripeLineAlpha = 51;

// Texts are measured unbounded (a bound as high as the font can clip the answer to 0).
constexpr float kMeasureLayoutWidth = 100000;
constexpr float kMeasureLayoutHeight = 1000;

MenuWorkArea WorkArea() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

bool IsAccessKeyVirtualKey(WPARAM key) {
  // Letters and digits: their virtual-key codes are their characters. Other keys (F1 is 'p',
  // numpad 1 is 'a', the arrows are '%' to '(') would click items whose keys they only resemble.
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

}  // namespace

void PaintMenuBackground(HWND popup, Gdiplus::GpGraphics* g, int width, int height) {
  gdip::GdipGraphicsClear(g, 0);
  const RectF body{static_cast<float>(kBodyInset), static_cast<float>(kBodyInset),
                   static_cast<float>(width - 2 * kBodyInset),
                   static_cast<float>(height - 2 * kBodyInset)};
  FillRoundRect(g, body, kBodyCorner, ArgbFromRgb(kWhite, kBodyAlpha));
  float out = 0;
  for (const ShadowRing& ring : kShadowRings) {
    const RectF r{body.x - out, body.y - out, body.width + 2 * out, body.height + 2 * out};
    DrawRoundRectBorder(g, r, ring.corner, ArgbFromRgb(kBlack, ring.alpha),
                        Gdiplus::DashStyleSolid);
    out += 1;
  }
  const std::uint32_t colour = MenuChainColour(popup);
  const RectF stripe{kStripeX, kStripeY, kStripeWidth, static_cast<float>(height) - kStripeInset};
  FillRoundRect(g, stripe, kStripeCorner, ArgbFromRgb(colour, kStripeFillAlpha));
  DrawRoundRectBorder(g, stripe, kStripeCorner, ArgbFromRgb(colour, kStripeLineAlpha),
                      Gdiplus::DashStyleSolid);
}

MenuPopup::MenuPopup(const UiMenu& menu) : menu_(menu) {}

MenuPopup::~MenuPopup() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  items_.clear();
  host_.reset();
}

MenuPopup::Placement MenuPopup::Measure() const {
  // A text's width is its extent in the screen DC's own font, as menus have always been sized,
  // or the width it is drawn in when that is wider (where the system font is narrower than the
  // kit's, as under Wine, the text would otherwise lose its last characters).
  HDC screen = GetDC(nullptr);
  Gdiplus::GpGraphics* rawGraphics = nullptr;
  if (screen && gdip::GdipCreateFromHDC(screen, &rawGraphics) != Gdiplus::Ok) rawGraphics = nullptr;
  GraphicsPtr graphics(rawGraphics);
  // Measured as the items draw it: grid-fitted anti-aliased text.
  if (graphics)
    gdip::GdipSetTextRenderingHint(graphics.get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
  UiStringFormat format;
  MakeMenuItemFormat(format);
  Gdiplus::GpFont* font = DefaultFont();
  std::vector<MenuEntry> entries;
  for (const MenuItem& item : menu_.Items()) {
    MenuEntry entry{item.kind, item.state, 0};
    if (screen && item.kind != kMenuItemSeparator && item.state != kMenuItemHidden) {
      SIZE extent{};
      if (GetTextExtentPoint32W(screen, item.text.c_str(), static_cast<int>(item.text.size()),
                                &extent)) {
        entry.textWidth = extent.cx;
      }
      const Gdiplus::RectF layout{0, 0, kMeasureLayoutWidth, kMeasureLayoutHeight};
      Gdiplus::RectF drawn{};
      if (graphics && font && format.Handle() &&
          gdip::GdipMeasureString(graphics.get(), item.text.c_str(), -1, font, &layout,
                                  format.Handle(), &drawn, nullptr, nullptr) == Gdiplus::Ok) {
        entry.textWidth = std::max(entry.textWidth, static_cast<int>(std::ceil(drawn.Width)));
      }
    }
    entries.push_back(entry);
  }
  graphics.reset();
  if (screen) ReleaseDC(nullptr, screen);
  Placement at;
  at.width = PopupWidth(menu_.MenuWidth(), entries, WorkArea().width);
  at.height = PopupHeight(entries);
  return at;
}

bool MenuPopup::RunTopLevel(HWND opener, int x, int y) {
  topLevel_ = true;
  POINT point{x, y};
  if (x == 0 && y == 0) GetCursorPos(&point);
  Placement at = Measure();
  const MenuPosition position = PlaceMenu(point.x, point.y, at.width, at.height, WorkArea());
  at.x = position.x;
  at.y = position.y;
  if (opener && !IsWindow(opener)) opener = nullptr;
  if (!Build(opener, at)) return false;
  Run(at, false);
  return true;
}

bool MenuPopup::RunSubMenu(HWND parent, bool selectFirst) {
  if (!parent || !IsWindow(parent)) return false;
  topLevel_ = false;
  RECT parentRect{};
  GetWindowRect(parent, &parentRect);
  RectF itemRect;
  UiWindow* parentHost = ElementOfWindow(parent);
  auto* act = static_cast<UiElement*>(GetPropW(parent, kMenuActProperty));
  if (parentHost && parentHost->Contains(act)) itemRect = act->Rect();
  Placement at = Measure();
  const MenuPosition position =
      PlaceSubMenu({parentRect.left, parentRect.top, parentRect.right, parentRect.bottom}, itemRect,
                   at.width, at.height, WorkArea());
  at.x = position.x;
  at.y = position.y;
  at.toTheLeft = position.toTheLeft;
  if (!Build(parent, at)) return false;
  Run(at, selectFirst);
  return true;
}

bool MenuPopup::Build(HWND owner, const Placement& at) {
  hwnd_ = CreateHostWindow(owner, kMenuWindowTitle, at.x, at.y, SIZE{at.width, at.height},
                           std::nullopt, WS_POPUP, kPopupExStyle, false);
  if (!hwnd_) return false;

  // Marks first: the background and the items paint from them.
  SetPropW(hwnd_, kMenuFlagsProperty, reinterpret_cast<HANDLE>(kMenuWindowFlag));
  if (topLevel_) {
    SetPropW(hwnd_, kMenuHostProperty, hwnd_);
    if (owner) {
      UiWindow* openerHost = ElementOfWindow(owner);
      UiElement* element = nullptr;
      if (openerHost) {
        POINT cursor{};
        GetCursorPos(&cursor);
        RECT openerRect{};
        GetWindowRect(owner, &openerRect);
        element = HitTest(openerHost->LastChild(), static_cast<float>(cursor.x - openerRect.left),
                          static_cast<float>(cursor.y - openerRect.top));
      }
      SetPropW(hwnd_, kMenuEventProperty, element);
      // Only a kit window knows the focus request.
      if (openerHost) {
        SendMessageW(owner, kHostFocusRequest, 0, reinterpret_cast<LPARAM>(element));
      }
    }
  } else {
    // Beside a window that is no popup of the kit the sub-menu is the top of its own chain.
    HANDLE top = GetPropW(owner, kMenuHostProperty);
    SetPropW(hwnd_, kMenuHostProperty, top ? top : hwnd_);
    SetPropW(owner, kMenuSubProperty, hwnd_);
  }
  SetPropW(hwnd_, kMenuStripeProperty,
           reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(menu_.StripeColour())));

  host_ = std::make_unique<UiWindow>();
  host_->OnPaintBackground(menu_.Painter() ? menu_.Painter() : MenuPainter(&PaintMenuBackground));
  AttachOptions options;
  options.skinColour = RgbFromArgb(menu_.StripeColour());
  options.windowAlpha = kMenuWindowAlpha;
  // A menu has no caption: no icon, title or close button under its items.
  options.captionFlags = 0;
  if (!host_->Attach(hwnd_, options)) {
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    host_.reset();
    return false;
  }
  host_->OnMessage([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Hook(hwnd, message, wParam, lParam);
  });
  SetWindowLongW(hwnd_, GWL_STYLE, GetWindowLongW(hwnd_, GWL_STYLE) & ~kRemovedPopupStyles);

  entries_.clear();
  for (const MenuItem& item : menu_.Items()) entries_.push_back({item.kind, item.state, 0});
  for (const MenuSlot& slot : LayoutMenu(entries_, at.width)) {
    const MenuItem& item = menu_.Items()[slot.index];
    auto element = std::make_unique<UiMenuItem>();
    if (!element->CreateMenuItem(hwnd_, Truncate(slot.rect.x), Truncate(slot.rect.y),
                                 Truncate(slot.rect.width), Truncate(slot.rect.height), item)) {
      continue;
    }
    if (item.state == kMenuItemDisabled) element->Disabled(true);
    items_.push_back(std::move(element));
    entryOfItem_.push_back(slot.index);
  }
  return true;
}

void MenuPopup::Run(const Placement& at, bool selectFirst) {
  if (menu_.OnOpen()) menu_.OnOpen()(hwnd_, topLevel_);
  if (topLevel_) {
    host_->Show(0);
  } else {
    host_->SetCloseEffect(at.toTheLeft ? kWipeFromLeft : kWipeFromRight);
    host_->Show(at.toTheLeft ? kWipeFromRight : kWipeFromLeft, kSubMenuShowMs);
  }
  SetForegroundWindow(hwnd_);
  if (selectFirst && IsWindow(hwnd_)) MoveSelection(1);

  // Every window of the thread is served meanwhile, so the opener keeps painting.
  std::optional<WPARAM> quit;
  MSG msg{};
  while (IsWindow(hwnd_)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      quit = msg.wParam;
      break;
    }
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
  items_.clear();
  entryOfItem_.clear();
  host_.reset();
  // The quit request was meant for the program's own loop: hand it on.
  if (quit) PostQuitMessage(static_cast<int>(*quit));
}

int MenuPopup::Hook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<UINT_PTR>(GetPropW(hwnd, kMenuFlagsProperty)) != kMenuWindowFlag) {
    return kNotHandled;
  }
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Another popup of the chain keeps it open; any other window closes all of it.
        auto other = reinterpret_cast<HWND>(lParam);
        if (!other || !GetPropW(other, kMenuHostProperty))
          PostMessageW(MenuChainTop(hwnd), WM_CLOSE, 0, 0);
      }
      break;
    case WM_KEYDOWN:
      return OnKey(wParam, lParam);
    case WM_DESTROY:
      for (const wchar_t* name : {kMenuHostProperty, kMenuSubProperty, kMenuActProperty,
                                  kMenuEventProperty, kMenuStripeProperty, kMenuFlagsProperty}) {
        RemovePropW(hwnd, name);
      }
      // The parent no longer has this sub-menu open.
      if (HWND parent = GetWindow(hwnd, GW_OWNER); GetPropW(parent, kMenuSubProperty) == hwnd)
        RemovePropW(parent, kMenuSubProperty);
      break;
    default:
      break;
  }
  return kNotHandled;
}

int MenuPopup::OnKey(WPARAM key, LPARAM lParam) {
  switch (key) {
    case VK_ESCAPE:
      if (topLevel_)
        PostMessageW(hwnd_, WM_CLOSE, 0, 0);
      else
        CloseAsSubMenu();
      return 0;
    case VK_UP:
      MoveSelection(-1);
      return 0;
    case VK_DOWN:
      MoveSelection(1);
      return 0;
    case VK_LEFT:
      if (!topLevel_) CloseAsSubMenu();
      return 0;
    case VK_RIGHT:
      if (UiMenuItem* item = CurrentItem(); item && item->Item().kind == kMenuItemSubMenu)
        DispatchEvent(item, kEventClick, 0, 0);
      return 0;
    case VK_RETURN:
      if (UiMenuItem* item = CurrentItem()) DispatchEvent(item, kEventClick, 0, 0);
      return 0;
    default:
      break;
  }
  // The host's access keys click the item whose key was pressed.
  if (IsAccessKeyVirtualKey(key)) SendMessageW(hwnd_, WM_SYSCHAR, key, lParam);
  return kNotHandled;
}

UiMenuItem* MenuPopup::CurrentItem() const {
  if (!host_) return nullptr;
  auto find = [&](const UiElement* element) -> UiMenuItem* {
    for (const auto& item : items_) {
      if (item.get() == element && !item->Disabled() && item->Item().kind != kMenuItemSeparator)
        return item.get();
    }
    return nullptr;
  };
  if (UiMenuItem* focused = find(host_->Focused())) return focused;
  return find(host_->Hot());
}

void MenuPopup::MoveSelection(int direction) {
  if (!host_) return;
  std::optional<std::size_t> current;
  if (const UiMenuItem* item = CurrentItem()) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].get() == item) current = entryOfItem_[i];
    }
  }
  const std::optional<std::size_t> next = NextSelection(entries_, current, direction);
  if (!next) return;
  const auto at = std::find(entryOfItem_.begin(), entryOfItem_.end(), *next);
  if (at == entryOfItem_.end()) return;
  UiMenuItem* target = items_[static_cast<std::size_t>(at - entryOfItem_.begin())].get();
  // The keyboard takes the highlight from the item under the mouse.
  if (UiElement* hot = host_->Hot(); hot && hot != target)
    DispatchEvent(hot, kEventMouseLeave, 0, 0);
  host_->SetFocusElement(target, true);
}

void MenuPopup::CloseAsSubMenu() {
  if (HWND parent = GetWindow(hwnd_, GW_OWNER)) {
    SetForegroundWindow(parent);
    if (GetPropW(parent, kMenuSubProperty) == hwnd_) RemovePropW(parent, kMenuSubProperty);
  }
  PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

}  // namespace uikit
