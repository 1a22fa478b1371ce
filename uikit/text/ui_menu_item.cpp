/*
 * Draws and drives one entry of a popup menu. Events arrive at ElementProc, which repaints through
 * PaintItem, arms a one-shot hover timer, and turns a click into either the command (Choose) or a
 * posted request to open the sub-menu. CheckSubMenu decides whether a sub-menu is opened, kept or
 * replaced. The items of one popup coordinate through window properties on that popup, which name
 * the open sub-menu window and the item it belongs to, and through the host's focus, which keeps
 * that item lit.
 */
#include "uikit/text/ui_menu_item.h"

#include <span>

#include "resources/embedded.h"
#include "uikit/controls/control_codes.h"
#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/paint_pass.h"
#include "uikit/controls/portable/text_control_layout.h"
#include "uikit/controls/ui_string_format.h"
#include "uikit/controls/ui_text_style.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/gdiplus_ptr.h"
#include "uikit/platform/text_convert.h"
#include "uikit/text/element_timers.h"

namespace uikit {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kSeparatorRgb = 0xCCC3B7;  // RGB 183, 195, 204
constexpr int kHighlightAlpha = 225;               // of the chain colour, when the item has none
constexpr int kHighlightTextAlpha = 230;           // black text on a light highlight
constexpr double kHighlightBorderFactor = 0.82;
constexpr int kArrowAlpha = 230;       // white arrow on a highlight
constexpr int kArrowPlainAlpha = 120;  // black arrow otherwise
constexpr double kArrowOutlineFactor = 0.8;

// The cast is unchecked, so T must match what was stored under the name. An absent property gives
// nullptr.
template <typename T>
T* PropertyOf(HWND hwnd, const wchar_t* name) {
  return static_cast<T*>(GetPropW(hwnd, name));
}

void FillTriangle(Gdiplus::GpGraphics* g, const MenuArrow& arrow, std::uint32_t argb) {
  Gdiplus::PointF points[3];
  for (int i = 0; i < 3; ++i) points[i] = {arrow.points[i].x, arrow.points[i].y};
  Gdiplus::GpSolidFill* raw = nullptr;
  if (gdip::GdipCreateSolidFill(argb, &raw) == Gdiplus::Ok) {
    // Owns the brush until the end of this block; `raw` stays valid for the fill below.
    SolidBrushPtr brush(raw);
    gdip::GdipFillPolygon(g, raw, points, 3, Gdiplus::FillModeAlternate);
  }
  PenPtr pen = CreatePenArgb(ScaleAlpha(argb, kArrowOutlineFactor));
  if (pen) gdip::GdipDrawPolygon(g, pen.get(), points, 3);
}

}  // namespace

void MakeMenuItemFormat(UiStringFormat& format) {
  format.Create(kFormatNoWrap);
  format.Align(Gdiplus::StringAlignmentNear);
  format.Trimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.HotkeyPrefix(Gdiplus::HotkeyPrefixShow);
}

HWND MenuChainTop(HWND popup) {
  HWND top = PropertyOf<HWND__>(popup, kMenuHostProperty);
  return top ? top : popup;
}

// The stripe is stored as a number in the property's handle value, not as a pointer, so a missing
// property and a stripe of 0 both lead to the opener's skin colour. The stripe is read from this
// popup, the opener from the top of the chain.
std::uint32_t MenuChainColour(HWND popup) {
  const auto stripe =
      static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(GetPropW(popup, kMenuStripeProperty)));
  if (stripe != 0) return RgbFromArgb(stripe);
  UiWindow* opener = ElementOfWindow(GetWindow(MenuChainTop(popup), GW_OWNER));
  return opener ? opener->SkinColour() : kBlack;
}

UiMenuItem::UiMenuItem() = default;

UiMenuItem::~UiMenuItem() {
  Destroy();  // while this class's handlers still run
}

UiMenuItem* UiMenuItem::CreateMenuItem(HWND popup, int x, int y, int width, int height,
                                       const MenuItem& item, bool visible) {
  // A second call changes nothing: the new item and rectangle are ignored.
  if (IsCreated()) return this;
  // The item and the format are filled before the element is created, because the kEventCreate
  // handler reads the text for the access key and paints with both.
  item_ = item;
  MakeMenuItemFormat(stringFormat_);
  const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
  if (!UiElement::Create(popup, rect, kKindMenuElement, visible, true, {}, 0, 0)) {
    stringFormat_.Delete();
    item_ = {};
    return nullptr;
  }
  return this;
}

const MenuItem& UiMenuItem::Item(const MenuItem& item) {
  item_ = item;
  // The new text may carry another access key, so the host is told again; the repaint then keeps
  // the highlight the item had.
  if (GetHostHwnd()) {
    SendMessageW(GetHostHwnd(), kHostAccessKey, reinterpret_cast<WPARAM>(this),
                 AccessKeyCode(AnsiFromWide(item_.text)));
  }
  PaintItem(lastHighlight_);
  return item_;
}

int UiMenuItem::ElementProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case kEventCreate:
      SendMessageW(GetHostHwnd(), kHostAccessKey, reinterpret_cast<WPARAM>(this),
                   AccessKeyCode(AnsiFromWide(item_.text)));
      PaintItem(false);
      break;
    case kEventDestroy:
      item_ = {};
      stringFormat_.Delete();
      break;
    // Entering lights the item and starts the 500 ms wait after which its sub-menu may open.
    case kEventMouseEnter:
      // The mouse takes the highlight from an item the keyboard or a sub-menu left lit.
      if (UiWindow* host = Host(); host && host->Focused()) {
        UiElement* focused = host->Focused();
        // Focus is cleared before the old item gets its leave event: PaintItem keeps a sub-menu
        // item lit while it has the focus, so the other order would leave two items highlighted.
        host->ClearFocused();
        DispatchEvent(focused, kEventMouseLeave, 0, 0);
      }
      PaintItem(true);
      StartTimer(kMenuHoverMs);
      break;
    // The hover timer keeps running here; CheckSubMenu looks at its tick where the mouse is by
    // then.
    case kEventMouseLeave:
      PaintItem(false);
      break;
    // The keyboard's selection is the host's focus.
    case kEventSetFocus:
      PaintItem(true);
      break;
    case kEventKillFocus:
      PaintItem(false);
      break;
    case kEventTimer:
      // Makes the timer one-shot. It is stopped first because CheckSubMenu may stay inside a
      // sub-menu's modal loop, where further ticks would call it again.
      Timers().Stop(GetHostHwnd(), TimerId());
      CheckSubMenu(false);
      break;
    case kEventClick:
      if (item_.kind == kMenuItemSubMenu) {
        // wParam is the element for a mouse click, 0 for Enter, Space and access keys.
        PostEvent(kEventOpenSubMenu, wParam == 0 ? 1 : 0, 0);
      } else if (item_.kind == kMenuItemCommand) {
        Choose();
      }
      break;
    case kEventOpenSubMenu:
      CheckSubMenu(true, wParam != 0 ? SubMenuRequest::Keyboard : SubMenuRequest::Click);
      break;
    default:
      break;
  }
  return kNotHandled;
}

void UiMenuItem::StartTimer(UINT ms) {
  if (GetHostHwnd()) Timers().Start(GetHostHwnd(), TimerId(), ms);
}

// Works in two stages. With a sub-menu open beside the popup, it is either kept or told to close;
// with none open, this item's own sub-menu is opened if the request still holds.
void UiMenuItem::CheckSubMenu(bool now, SubMenuRequest request) {
  UiWindow* host = Host();
  HWND popup = GetHostHwnd();
  if (!host || !popup) return;
  HWND sub = PropertyOf<HWND__>(popup, kMenuSubProperty);
  // The property can outlast its window; a dead handle counts as no open sub-menu.
  if (sub && IsWindow(sub)) {
    UiElement* act = PropertyOf<UiElement>(popup, kMenuActProperty);
    // The stored item pointer is used only if the host still contains that element.
    if (!host->Contains(act)) act = nullptr;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (request == SubMenuRequest::Hover && WindowFromPoint(cursor) == sub) {
      // The mouse went on into the open sub-menu: its item stays lit.
      if (act) {
        // Focus comes first, so the leave event's PaintItem(false) still paints the item lit while
        // lastHighlight_ drops to false.
        host->SetFocusElement(act, false);
        DispatchEvent(act, kEventMouseLeave, 0, 0);
      }
      return;
    }
    POINT local = cursor;
    ScreenToClient(popup, &local);
    // A hover is judged by the item now under the mouse, which need not be this one; a click or
    // key always means this item.
    const UiElement* target =
        request == SubMenuRequest::Hover
            ? HitTest(host->LastChild(), static_cast<float>(local.x), static_cast<float>(local.y))
            : this;
    if (target == act) {
      // The keyboard goes on into the sub-menu that is already open for this item.
      if (request == SubMenuRequest::Keyboard) {
        SetForegroundWindow(sub);
        UiWindow* subHost = ElementOfWindow(sub);
        if (subHost && !subHost->Focused()) SendMessageW(sub, WM_KEYDOWN, VK_DOWN, 0);
      }
      return;
    }
    SetForegroundWindow(popup);
    // WM_CLOSE is only posted, so the old window still exists for a while. Without removing the
    // property first, the next CheckSubMenu would find it again instead of opening the new one.
    RemovePropW(popup, kMenuSubProperty);
    PostMessageW(sub, WM_CLOSE, 0, 0);
    // Moving from an item with an open sub-menu to another takes two waits: 500 ms until the old
    // one is closed, then 300 ms until the new one opens, if the mouse is still there.
    if (now)
      CheckSubMenu(false, request);
    else
      StartTimer(kMenuSubMenuSwitchMs);
    return;
  }
  const bool asked = request != SubMenuRequest::Hover || host->Hot() == this;
  if (!asked || item_.kind != kMenuItemSubMenu || !item_.subMenu) return;
  host->SetFocusElement(this, false);
  PaintItem(true);
  // Recorded before PopupSub, which does not return until the sub-menu is finished; checks made
  // meanwhile need to know which item owns it.
  SetPropW(popup, kMenuActProperty, this);
  // Runs the sub-menu's modal loop; the chain may be gone when it returns.
  item_.subMenu->PopupSub(popup, request == SubMenuRequest::Keyboard);
}

void UiMenuItem::Choose() {
  // The command may run while this element goes away: work on copies.
  const MenuItem item = item_;
  HWND popup = GetHostHwnd();
  ShowWindow(popup, SW_HIDE);
  // The top window, its opener and the event value are all fetched before WM_CLOSE is posted,
  // since they are needed for the command afterwards.
  HWND top = MenuChainTop(popup);
  // The `::` selects the Win32 function over the element's own GetParent; for an owned popup it
  // returns the owner.
  HWND opener = ::GetParent(top);
  const auto element = reinterpret_cast<LPARAM>(GetPropW(top, kMenuEventProperty));
  if (opener) SetForegroundWindow(opener);
  PostMessageW(top, WM_CLOSE, 0, 0);
  if (item.commandMode == kMenuCommandMessage) {
    if (opener) SendMessageW(opener, WM_COMMAND, item.id, element);
  } else if (item.function) {
    item.function();
  }
}

void UiMenuItem::PaintItem(bool highlight) {
  PaintPass pass(this);
  // Stored even when nothing can be painted, so that a later Item(item) repaints with the right
  // state.
  lastHighlight_ = highlight;
  if (!pass) return;
  Gdiplus::GpGraphics* g = pass.Graphics();
  const RectF r = pass.Rect();
  if (item_.kind == kMenuItemSeparator) {
    DrawLineArgb(g, ArgbFromRgb(kSeparatorRgb), 0, 1, r.width - 3, 1);
    return;
  }
  const bool subMenu = item_.kind == kMenuItemSubMenu;
  const bool lit = highlight || (subMenu && HasFocus());

  // 0 means no background at all, which is also why a highlightColour of 0 can stand for "not
  // set".
  std::uint32_t fill = 0;
  std::uint32_t textColour = item_.textColour;
  if (lit) {
    fill = item_.highlightColour != 0
               ? item_.highlightColour
               : ArgbFromRgb(MenuChainColour(GetHostHwnd()), kHighlightAlpha);
    // A lit item ignores its own text colour and takes white or black, whichever contrasts with
    // the fill.
    textColour =
        IsColourDark(fill) ? ArgbFromRgb(kWhite) : ArgbFromRgb(kBlack, kHighlightTextAlpha);
  }
  if (fill != 0) {
    FillRectSolid(g, r, fill);
    DrawColourBorder(g, r, ScaleAlpha(fill, kHighlightBorderFactor));
  }

  Gdiplus::GpFont* font = DefaultFont();
  float fontHeight = 0;
  if (font) gdip::GdipGetFontHeight(font, g, &fontHeight);
  const RectF textRect = MenuItemTextRect(r.width, r.height, fontHeight, subMenu);
  DrawTextWithEffect(g, textRect, item_.text, font, textColour, stringFormat_.Handle(),
                     item_.effect, item_.effectColour);

  if (subMenu) {
    FillTriangle(g, MenuItemArrow(r.width, r.height),
                 lit ? ArgbFromRgb(kWhite, kArrowAlpha) : ArgbFromRgb(kBlack, kArrowPlainAlpha));
  }

  // A checked item shows the check mark in place of its own image.
  const std::span<const std::uint8_t> picture =
      item_.state == kMenuItemChecked ? embedded::MenuCheck() : std::span(item_.image);
  if (GdipBitmapPtr image = LoadImageFromMemory(picture)) {
    SetClipRect(g, kMenuItemImageRect, Gdiplus::CombineModeReplace);
    DrawImageStretched(g, image.get(), kMenuItemImageRect);
    gdip::GdipResetClip(g);
  }
}

}  // namespace uikit
