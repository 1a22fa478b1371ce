// Popup windows driven by messages and the real pointer: their window, properties, sizes,
// placement, pixels, keyboard selection, access keys, functions, painters and the ways a menu ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup_fixture.h"
#include "tests/support/pixels.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"
#include "uikit/text/edit_context_menu.h"

namespace menutest {
namespace {

using testsupport::Blue;
using testsupport::Green;
using testsupport::Red;
using uikit::kMenuCommandMessage;
using uikit::kMenuItemCommand;
using uikit::kMenuItemNormal;

SIZE WindowSize(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

RECT WorkArea() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// Pixels of an item's text area darker than `limit`.
int DarkTextPixels(HWND popup, const UiElement* item, int limit) {
  const RectF r = item->Rect();
  int dark = 0;
  for (int y = static_cast<int>(r.y) + 3; y < static_cast<int>(r.y + r.height) - 3; ++y) {
    for (int x = static_cast<int>(r.x) + 30; x < static_cast<int>(r.x + r.width); ++x) {
      if (Luminance(PopupPixel(popup, x, y)) < limit) ++dark;
    }
  }
  return dark;
}

// Pops `menu` up at (x, y) and runs `script` in its loop; the script's last step must close it.
void PopupWith(UiMenu& menu, Script& script, int x = 300, int y = 200) {
  script.Start();
  EXPECT_TRUE(menu.Popup(TheOpener().hwnd(), x, y));
  EXPECT_EQ(script.Failure(), "");
  EXPECT_TRUE(Popups().empty());
}

using MenuPopupTest = PopupTest;

TEST_F(MenuPopupTest, WindowPropertiesAndTheOpenersFocus) {
  Opener& opener = TheOpener();
  UiMenu sub;
  AddCommand(sub, "子项", 7);
  UiMenu menu;
  AddCommand(menu, "第一项", 5);
  menu.AddSubMenu("更多", &sub);
  menu.SetStripeColour(0xFF3080F0u);

  HWND top = nullptr, subWindow = nullptr;
  menu.SetOnOpen([&](HWND popup, bool topLevel) {
    top = popup;
    EXPECT_TRUE(topLevel);
    wchar_t text[64] = {}, cls[64] = {};
    GetWindowTextW(popup, text, 64);
    GetClassNameW(popup, cls, 64);
    EXPECT_EQ(std::wstring(text), L"Re_ZuraduZU_Menu");
    EXPECT_EQ(std::wstring(cls), L"Re_ZuraduZU");
    EXPECT_EQ(GetWindow(popup, GW_OWNER), opener.hwnd());
    const LONG style = GetWindowLongW(popup, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_SYSMENU | WS_CAPTION | WS_THICKFRAME));
    const LONG ex = GetWindowLongW(popup, GWL_EXSTYLE);
    EXPECT_EQ(ex & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED),
              WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    RECT r{};
    GetWindowRect(popup, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(GetPropW(popup, L"Ex_Wnd_Flags"), reinterpret_cast<HANDLE>(1));
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_Host"), popup);
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_Event"), &opener.target);
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_pWnd"), reinterpret_cast<HANDLE>(0xFF3080F0u));
    // The focus request gave the opener's element under the cursor the focus.
    EXPECT_EQ(opener.host.window.Focused(), &opener.target);
    // A menu has no caption: only its own items are elements of the window.
    EXPECT_EQ(ItemsOf(popup).size(), 2u);
    int elements = 0;
    for (UiElement* e = HostOf(popup)->FirstChild(); e; e = e->NextSibling()) ++elements;
    EXPECT_EQ(elements, 2);
  });
  sub.SetOnOpen([&](HWND popup, bool topLevel) {
    subWindow = popup;
    EXPECT_FALSE(topLevel);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_Host"), top);
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_Event"), nullptr);
    EXPECT_EQ(GetPropW(top, L"Re_ZuraduZU_Sub"), popup);
    EXPECT_EQ(GetPropW(top, L"Re_ZuraduZU_Act"), ItemsOf(top).at(1));
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_pWnd"), nullptr);  // the sub-menu's own colour: none
  });

  Script script;
  script.Then("top-level shown", TopPopupShown, [&] { PostKey(TopPopup(), VK_UP); })
      .Then(
          "more selected", [&] { return FocusedText(top) == "更多"; },
          [&] { PostKey(top, VK_RIGHT); })
      .Then(
          "sub-menu shown", [&] { return subWindow && SubPopup(top) == subWindow; },
          [&] { PostKey(subWindow, VK_ESCAPE); })
      .Then(
          "sub-menu closed, its item still selected",
          [&] { return !IsWindow(subWindow) && FocusedText(top) == "更多"; },
          [&] {
            EXPECT_EQ(GetPropW(top, L"Re_ZuraduZU_Sub"), nullptr);
            PostKey(top, VK_ESCAPE);
          });
  PopupWith(menu, script);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_TRUE(opener.target.commands.empty());  // Escape chose nothing
}

TEST_F(MenuPopupTest, SizesFollowTheItems) {
  const std::string longText = "一段相当长的菜单文字，比别的都宽";
  auto measure = [](UiMenu& menu) {
    SIZE size{};
    std::size_t elements = 0;
    menu.SetOnOpen([&](HWND popup, bool) {
      size = WindowSize(popup);
      elements = ItemsOf(popup).size();
      PostKey(popup, VK_ESCAPE);
    });
    EXPECT_TRUE(menu.Popup(TheOpener().hwnd(), 200, 150));
    return std::pair{size, elements};
  };
  UiMenu narrow;
  narrow.SetWidth(30);
  AddCommand(narrow, "一段相当长的菜单文字", 1);
  EXPECT_EQ(measure(narrow).first.cx, 50);

  UiMenu set;
  set.SetWidth(260);
  AddCommand(set, "短", 1);
  EXPECT_EQ(measure(set).first.cx, 260);

  UiMenu longOnly;
  AddCommand(longOnly, longText.c_str(), 1);
  UiMenu mixed;
  AddCommand(mixed, "短", 1);
  AddCommand(mixed, longText.c_str(), 2);
  AddCommand(mixed, "更短的", 3, uikit::kMenuItemHidden);
  UiMenu withSub;
  AddCommand(withSub, longText.c_str(), 1);
  withSub.AddSubMenu("子", &longOnly);
  const int longWidth = measure(longOnly).first.cx;
  EXPECT_EQ(measure(mixed).first.cx, longWidth);  // the widest text decides
  EXPECT_EQ(measure(withSub).first.cx, longWidth + 15);
  // The text takes at least its extent in the screen DC's own font, ampersands and all.
  HDC screen = GetDC(nullptr);
  SIZE extent{};
  const std::wstring wide = uikit::WideFromAnsi(longText);
  GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &extent);
  ReleaseDC(nullptr, screen);
  EXPECT_GE(longWidth, extent.cx + 50);

  // A text wider than the screen leaves the menu as wide as the work area.
  std::string huge;
  for (int i = 0; i < 200; ++i) huge += "很长";
  UiMenu wide2;
  AddCommand(wide2, huge.c_str(), 1);
  const RECT work = WorkArea();
  EXPECT_EQ(measure(wide2).first.cx, work.right - work.left);

  // Five items, one of them a separator: 8 + 4 x 22 + 3 + 8; a hidden item adds nothing.
  UiMenu five;
  AddCommand(five, "一", 1);
  AddCommand(five, "二", 2);
  AddCommand(five, "隐藏", 9, uikit::kMenuItemHidden);
  AddCommand(five, "三", 3);
  AddSeparator(five);
  AddCommand(five, "四", 4);
  const auto [fiveSize, fiveElements] = measure(five);
  EXPECT_EQ(fiveSize.cy, 107);
  EXPECT_EQ(fiveElements, 5u);  // no element for the hidden item
}

TEST_F(MenuPopupTest, TextsSizedToTheTextAreNotCut) {
  // The same short texts in a menu sized to them and in a wide one leave the same ink.
  auto ink = [](UiMenu& menu) {
    std::vector<int> dark;
    Script script;
    script.Then("shown", TopPopupShown, [&] {
      HWND popup = TopPopup();
      for (UiMenuItem* item : ItemsOf(popup)) dark.push_back(DarkTextPixels(popup, item, 160));
      PostKey(popup, VK_ESCAPE);
    });
    PopupWith(menu, script);
    return dark;
  };
  // Each text alone, so that it is the widest one and sizes its menu.
  const char* texts[] = {"子一", "剪切(&T)", "全部选择(&A)", "Copy"};
  for (const char* text : texts) {
    UiMenu sized, wide;
    wide.SetWidth(300);
    AddCommand(sized, text, 1);
    AddCommand(wide, text, 1);
    const std::vector<int> inSized = ink(sized), inWide = ink(wide);
    ASSERT_EQ(inSized.size(), 1u);
    ASSERT_EQ(inWide.size(), 1u);
    EXPECT_GT(inWide[0], 10) << uikit::WideFromAnsi(text);
    EXPECT_EQ(inSized[0], inWide[0]) << uikit::WideFromAnsi(text);
  }
}

TEST_F(MenuPopupTest, PlacedAgainstTheWorkArea) {
  const RECT work = WorkArea();
  UiMenu sub;
  AddCommand(sub, "子项目", 1);
  UiMenu menu;
  menu.AddSubMenu("更多", &sub);
  AddCommand(menu, "一", 2);
  struct Seen {
    RECT top{}, sub{};
  };
  auto show = [&](int x, int y) {
    Seen seen;
    Script script;
    script
        .Then("shown", TopPopupShown, [&] { PostKey(TopPopup(), VK_RIGHT); })  // nothing selected
        .Then(
            "select", [] { return true; }, [&] { PostKey(TopPopup(), VK_DOWN); })
        .Then(
            "open", [] { return FocusedText(TopPopup()) == "更多"; },
            [&] { PostKey(TopPopup(), VK_RIGHT); })
        .Then(
            "sub-menu", [] { return SubPopup(TopPopup()) != nullptr; },
            [&] {
              GetWindowRect(TopPopup(), &seen.top);
              GetWindowRect(SubPopup(TopPopup()), &seen.sub);
              PostKey(TopPopup(), VK_ESCAPE);
            });
    script.Start();
    EXPECT_TRUE(menu.Popup(TheOpener().hwnd(), x, y));
    EXPECT_EQ(script.Failure(), "");
    return seen;
  };
  Seen plain = show(300, 200);
  const int w = plain.top.right - plain.top.left, h = plain.top.bottom - plain.top.top;
  const int subW = plain.sub.right - plain.sub.left;
  EXPECT_EQ(plain.top.left, 300);
  EXPECT_EQ(plain.top.top, 200);
  // The sub-menu overlaps its parent by 10 and sits 7 above its item (the first, at y 8).
  EXPECT_EQ(plain.sub.left, plain.top.right - 10);
  EXPECT_EQ(plain.sub.top, plain.top.top + 8 - 7);

  // 20 pixels from the right edge: left of the point; its sub-menu opens to the left too.
  Seen right = show(work.right - 20, 200);
  EXPECT_EQ(right.top.left, work.right - 20 - w);
  EXPECT_EQ(right.top.top, 200);
  EXPECT_EQ(right.sub.left, right.top.left - subW + 10);

  // Near the bottom: above the point, 5 lower.
  Seen low = show(300, work.bottom - 10);
  EXPECT_EQ(low.top.top, work.bottom - 10 - h + 5);

  // Both 0: at the cursor.
  ASSERT_TRUE(MoveCursor(420, 330));
  Seen cursor = show(0, 0);
  EXPECT_EQ(cursor.top.left, 420);
  EXPECT_EQ(cursor.top.top, 330);
}

TEST_F(MenuPopupTest, ItemsPaintTheirStateImageAndSeparator) {
  UiMenu sub;
  AddCommand(sub, "子项", 1);
  UiMenu menu;
  AddCommand(menu, "已选中", 1, uikit::kMenuItemChecked);
  AddCommand(menu, "有图片", 2, kMenuItemNormal, testsupport::SolidPng(20, 20, 0xFFE01010));
  AddSeparator(menu);
  AddCommand(menu, "同样的文字", 3, uikit::kMenuItemDisabled);
  AddCommand(menu, "同样的文字", 4);
  menu.AddSubMenu("更多", &sub);

  Script script;
  HWND popup = nullptr;
  std::vector<UiMenuItem*> items;
  script
      .Then("shown", TopPopupShown,
            [&] {
              popup = TopPopup();
              items = ItemsOf(popup);
            })
      .Then(
          "composed", [] { return true; },
          [&] {
            ASSERT_EQ(items.size(), 6u);
            // The check mark: its dark blue tick inside the image box of the checked item,
            // nothing like it where an item has no image.
            auto blueTick = [&](const UiElement* item) {
              int count = 0;
              const RectF r = item->Rect();
              for (int y = 1; y < 21; ++y) {
                for (int x = 2; x < 22; ++x) {
                  const std::uint32_t p =
                      PopupPixel(popup, static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
                  if (Blue(p) > 110 && Red(p) < 80 && Green(p) < 110) ++count;
                }
              }
              return count;
            };
            EXPECT_GT(blueTick(items[0]), 15);
            EXPECT_EQ(blueTick(items[4]), 0);
            // The image beside the text.
            const RectF image = items[1]->Rect();
            const std::uint32_t red =
                PopupPixel(popup, static_cast<int>(image.x) + 12, static_cast<int>(image.y) + 11);
            EXPECT_GT(Red(red), 200) << std::hex << red;
            EXPECT_LT(Green(red), 60) << std::hex << red;
            // The separator: a grey-blue line on its second row, the white body below it.
            const RectF line = items[2]->Rect();
            EXPECT_EQ(line.x, 33);
            EXPECT_EQ(line.height, 3);
            const std::uint32_t sep =
                PopupPixel(popup, static_cast<int>(line.x) + 20, static_cast<int>(line.y) + 1);
            EXPECT_NEAR(Red(sep), 183, 12) << std::hex << sep;
            EXPECT_NEAR(Green(sep), 195, 12) << std::hex << sep;
            EXPECT_NEAR(Blue(sep), 204, 12) << std::hex << sep;
            // A disabled item is composed at half opacity: its text is far paler than the
            // same text enabled.
            const int disabled = DarkTextPixels(popup, items[3], 110);
            const int enabled = DarkTextPixels(popup, items[4], 110);
            EXPECT_GT(enabled, 20);
            EXPECT_LT(disabled * 4, enabled) << disabled << " vs " << enabled;
            // The sub-menu arrow near the right end of its item.
            const RectF more = items[5]->Rect();
            EXPECT_LT(Luminance(PopupPixel(popup, static_cast<int>(more.x + more.width) - 7,
                                           static_cast<int>(more.y) + 10)),
                      200);
            PostKey(popup, VK_ESCAPE);
          });
  PopupWith(menu, script);
}

TEST_F(MenuPopupTest, KeyboardSkipsSeparatorsDisabledAndHiddenItems) {
  UiMenu menu;
  AddCommand(menu, "甲", 1);
  AddSeparator(menu);
  AddCommand(menu, "乙", 2, uikit::kMenuItemDisabled);
  AddCommand(menu, "丙", 3, uikit::kMenuItemHidden);
  AddCommand(menu, "丁", 4);
  AddCommand(menu, "戊", 5);
  std::vector<std::string> seen;
  HWND popup = nullptr;
  auto press = [&](WPARAM key) {
    return [&, key] {
      seen.push_back(FocusedText(popup));
      PostKey(popup, key);
    };
  };
  auto selected = [&](const char* text) {
    return [&, text] { return FocusedText(popup) == text; };
  };
  bool litWhenSelected = false, otherLit = true;
  std::uint32_t plain = 0;
  Script script;
  script
      .Then("shown", TopPopupShown,
            [&] {
              popup = TopPopup();
              PostKey(popup, VK_DOWN);
            })
      .Then("甲", selected("甲"), press(VK_DOWN))
      .Then("丁", selected("丁"),
            [&] {
              // The selected item is lit in the opener's colour; the others are not.
              const std::vector<UiMenuItem*> items = ItemsOf(popup);
              const RectF e = items[4]->Rect();
              litWhenSelected = Lit(popup, items[3]);
              otherLit = Lit(popup, items[4]);
              plain = PopupPixel(popup, static_cast<int>(e.x) + 25, static_cast<int>(e.y) + 11);
              press(VK_DOWN)();
            })
      .Then("戊", selected("戊"), press(VK_DOWN))
      .Then("甲 again", selected("甲"), press(VK_UP))
      .Then("戊 again", selected("戊"), press(VK_ESCAPE));
  PopupWith(menu, script);
  EXPECT_EQ(seen, (std::vector<std::string>{"甲", "丁", "戊", "甲", "戊"}));
  // The selected item is lit in the opener's skin colour (RGB 94, 136, 220), the others show
  // the white body.
  EXPECT_TRUE(litWhenSelected);
  EXPECT_FALSE(otherLit);
  EXPECT_GT(Luminance(plain), 225) << std::hex << plain;
  EXPECT_TRUE(TheOpener().target.commands.empty());
}

TEST_F(MenuPopupTest, EditContextMenuAccessKeys) {
  UiMenu& menu = uikit::EditContextMenu();
  Opener& opener = TheOpener();
  // Cut is disabled: T does nothing, and F1 (whose key code is 'p') is not paste; C copies.
  menu.ItemState(1, uikit::kMenuItemDisabled);
  Script script;
  script.Then("shown", TopPopupShown, [&] {
    HWND popup = TopPopup();
    PostKey(popup, 'T');
    PostKey(popup, VK_F1);
    PostKey(popup, VK_NUMPAD1);  // key code 'a'
    PostKey(popup, 'C');
  });
  PopupWith(menu, script);
  ExpectOneCommand(67);

  // Enabled, T chooses cut.
  menu.ItemState(1, kMenuItemNormal);
  opener.target.commands.clear();
  Script again;
  again.Then("shown", TopPopupShown, [&] { PostKey(TopPopup(), 'T'); });
  PopupWith(menu, again);
  ExpectOneCommand(88);
}

TEST_F(MenuPopupTest, TheCommandGoesToTheElementUnderTheMouseAtOpening) {
  UiMenu menu;
  AddCommand(menu, "甲", 11);
  AddCommand(menu, "乙", 12);
  Script script;
  script
      .Then("shown", TopPopupShown,
            [&] {
              // The mouse leaves the element before the choice.
              SetCursorPos(kOpenerX + 600, kOpenerY + 440);
              PostKey(TopPopup(), VK_UP);
            })
      .Then(
          "乙", [] { return FocusedText(TopPopup()) == "乙"; },
          [&] { PostKey(TopPopup(), VK_RETURN); });
  PopupWith(menu, script);
  ExpectOneCommand(12);
}

TEST_F(MenuPopupTest, FunctionItemsRunTheirFunction) {
  int calls = 0;
  UiMenu menu;
  menu.AddCall("运行", [&] { ++calls; });
  // A call item without a function closes the menu and does nothing.
  menu.AddItem("空", {}, kMenuItemNormal, kMenuItemCommand, uikit::kMenuCommandCall, 0x401000);
  Script script;
  script.Then("shown", TopPopupShown, [&] {
    PostKey(TopPopup(), VK_DOWN);
    PostKey(TopPopup(), VK_RETURN);
  });
  PopupWith(menu, script);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(TheOpener().target.commands.empty());

  Script empty;
  empty.Then("shown", TopPopupShown, [&] {
    PostKey(TopPopup(), VK_UP);
    PostKey(TopPopup(), VK_RETURN);
  });
  PopupWith(menu, empty);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(TheOpener().target.commands.empty());
}

TEST_F(MenuPopupTest, PainterAndStripeColour) {
  auto stripeAndBody = [](UiMenu& menu) {
    std::pair<std::uint32_t, std::uint32_t> seen{};
    Script script;
    script.Then("shown", TopPopupShown, [&] {
      HWND popup = TopPopup();
      const SIZE size = WindowSize(popup);
      seen = {PopupPixel(popup, 18, size.cy / 2), PopupPixel(popup, size.cx - 15, size.cy / 2)};
      PostKey(popup, VK_ESCAPE);
    });
    script.Start();
    EXPECT_TRUE(menu.Popup(TheOpener().hwnd(), 300, 200));
    EXPECT_EQ(script.Failure(), "");
    return seen;
  };
  UiMenu menu;
  AddCommand(menu, "一", 1);
  AddCommand(menu, "二", 2);
  AddCommand(menu, "三", 3);
  // Without a stripe colour the stripe takes the opener's (blue) colour over the white body.
  auto [stripe, body] = stripeAndBody(menu);
  EXPECT_GT(Blue(stripe), Red(stripe) + 30) << std::hex << stripe;
  EXPECT_GT(Luminance(body), 225) << std::hex << body;
  // A red stripe colour.
  menu.SetStripeColour(0xFFE02020u);
  std::tie(stripe, body) = stripeAndBody(menu);
  EXPECT_GT(Red(stripe), Blue(stripe) + 30) << std::hex << stripe;
  // A painter of the caller's replaces the background.
  menu.SetPainter(
      [](HWND, Gdiplus::GpGraphics* g, int, int) { gdip::GdipGraphicsClear(g, 0xFF20A040u); });
  std::tie(stripe, body) = stripeAndBody(menu);
  EXPECT_GT(Green(body), 140) << std::hex << body;
  EXPECT_LT(Red(body), 60) << std::hex << body;
}

TEST_F(MenuPopupTest, QuitDuringAPopupStillEndsTheProgramsLoop) {
  auto takeQuit = [] {
    MSG msg{};
    std::vector<WPARAM> codes;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) codes.push_back(msg.wParam);
    return codes;
  };
  UiMenu menu;
  AddCommand(menu, "一", 1);
  HWND seen = nullptr;
  menu.SetOnOpen([&](HWND popup, bool) {
    seen = popup;
    PostQuitMessage(5);
  });
  EXPECT_TRUE(menu.Popup(TheOpener().hwnd(), 300, 200));
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_EQ(takeQuit(), std::vector<WPARAM>{5});

  // In a sub-menu: both loops end, the quit request arrives once.
  UiMenu sub;
  AddCommand(sub, "子项", 2);
  UiMenu parent;
  parent.AddSubMenu("更多", &sub);
  HWND subSeen = nullptr;
  sub.SetOnOpen([&](HWND popup, bool) { subSeen = popup; });
  Script script;
  script
      .Then("shown", TopPopupShown,
            [&] {
              PostKey(TopPopup(), VK_DOWN);
              PostKey(TopPopup(), VK_RIGHT);
            })
      .Then(
          "sub-menu", [&] { return subSeen && IsWindowVisible(subSeen); },
          [] { PostQuitMessage(6); });
  script.Start();
  EXPECT_TRUE(parent.Popup(TheOpener().hwnd(), 300, 200));
  EXPECT_EQ(script.Failure(), "");
  EXPECT_FALSE(IsWindow(subSeen));
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(takeQuit(), std::vector<WPARAM>{6});
}

TEST_F(MenuPopupTest, SubMenuBesideAWindowThatIsNoPopup) {
  // Shown beside the opener itself, the sub-menu heads its own chain: a choice ends it and goes
  // to the opener as a command for its focused element.
  Opener& opener = TheOpener();
  opener.host.window.SetFocusElement(&opener.target, false);
  UiMenu menu;
  AddCommand(menu, "一", 41);
  AddCommand(menu, "二", 42);
  HWND seen = nullptr;
  menu.SetOnOpen([&](HWND popup, bool topLevel) {
    seen = popup;
    EXPECT_FALSE(topLevel);
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_Host"), popup);
  });
  Script script;
  script.Then(
      "selected", [&] { return seen && FocusedText(seen) == "一"; },
      [&] { PostKey(seen, VK_RETURN); });
  script.Start();
  EXPECT_TRUE(menu.PopupSub(opener.hwnd(), true));
  EXPECT_EQ(script.Failure(), "");
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_EQ(GetPropW(opener.hwnd(), L"Re_ZuraduZU_Sub"), nullptr);
  // No element was recorded at opening: the opener's host hands it to its focused element.
  ASSERT_EQ(opener.target.commands.size(), 1u);
  EXPECT_EQ(opener.target.commands[0].id, 41u);
  EXPECT_EQ(opener.target.commands[0].element, 0);
  EXPECT_FALSE(menu.PopupSub(nullptr));
}

TEST_F(MenuPopupTest, WithoutAnOpener) {
  UiMenu menu;
  AddCommand(menu, "一", 1);
  HWND seen = nullptr;
  menu.SetOnOpen([&](HWND popup, bool) {
    seen = popup;
    EXPECT_EQ(GetWindow(popup, GW_OWNER), nullptr);
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_Event"), nullptr);
    EXPECT_EQ(GetPropW(popup, L"Re_ZuraduZU_Host"), popup);
  });
  Script script;
  script.Then("shown", TopPopupShown, [&] {
    PostKey(TopPopup(), VK_DOWN);
    PostKey(TopPopup(), VK_RETURN);
  });
  script.Start();
  EXPECT_TRUE(menu.Popup(nullptr, 300, 200));
  EXPECT_EQ(script.Failure(), "");
  EXPECT_FALSE(IsWindow(seen));
  EXPECT_TRUE(TheOpener().target.commands.empty());
}

}  // namespace
}  // namespace menutest
