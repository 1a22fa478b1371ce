// Popup menus driven by real input on the harness's display: xdotool's keys and the X pointer's
// moves and clicks reach the popups through the system, and the chosen command reaches the
// opener's element. Also the screenshot of a menu with its sub-menu open.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "popup_fixture.h"
#include "tests/support/pixels.h"
#include "uikit/platform/text_convert.h"

namespace menutest {
namespace {

using uikit::kMenuCommandMessage;
using uikit::kMenuItemCommand;
using uikit::kMenuItemNormal;

// xdotool's "mousemove X Y".
std::string ScreenPoint(int x, int y) {
  std::string move = "mousemove ";
  move.append(std::to_string(x)).append(" ").append(std::to_string(y));
  return move;
}

// Moving onto the centre of a popup's item.
std::string MoveOnto(HWND popup, const char* text) {
  UiMenuItem* item = ItemNamed(popup, text);
  // With no such item the pointer goes to the screen corner, so the script fails at its next
  // condition, by name, instead of on a null item here.
  if (!item) return ScreenPoint(0, 0);
  const RECT r = ScreenRectOf(popup, item);
  return ScreenPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A PNG file that ImageMagick has finished: the signature first, the IEND chunk last.
bool PngComplete(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // The closing IEND chunk is 12 bytes: 4 of length, 4 of type and 4 of checksum, which puts the
  // type at offset 4 of the tail.
  unsigned char head[8] = {}, tail[12] = {};
  const bool headRead = std::fread(head, 1, 8, file) == 8;
  // The seek fails on a file shorter than 12 bytes, so a picture just begun counts as incomplete.
  const bool tailRead = std::fseek(file, -12, SEEK_END) == 0 && std::fread(tail, 1, 12, file) == 12;
  std::fclose(file);
  return headRead && tailRead && head[1] == 'P' && head[2] == 'N' && head[3] == 'G' &&
         std::string(reinterpret_cast<char*>(tail) + 4, 4) == "IEND";
}

// Shows a menu of a command (21), a sub-menu with commands 31 and 32, a separator and a command
// (23). The ids differ, so the one that arrives tells which item was chosen.
class MenuInputTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    AddCommand(sub_, "子一", 31);
    AddCommand(sub_, "子二", 32);
    AddCommand(menu_, "打开(&O)", 21);
    menu_.AddSubMenu("更多", &sub_);
    AddSeparator(menu_);
    AddCommand(menu_, "退出", 23);
  }
  // Popup returns when the menu has closed, so the script's last step must end it. Until then the
  // caller's locals stay alive, which lets the steps capture them by reference.
  void Run(Script& script) {
    script.Start();
    EXPECT_TRUE(menu_.Popup(TheOpener().hwnd(), 300, 200));
    EXPECT_EQ(script.Failure(), "");
  }
  const std::vector<CommandTarget::Command>& Commands() { return TheOpener().target.commands; }

  // The menu is given this object's address, so it is declared first and destroyed last.
  UiMenu sub_;
  UiMenu menu_;
};

TEST_F(MenuInputTest, KeyboardIntoTheSubMenuAndBack) {
  HWND top = nullptr;
  Script script;
  script
      .Then(
          "shown and in front", [] { return TopPopupShown() && Foreground(TopPopup()); },
          [&] {
            // Kept for the later steps, which compare the parent and its sub-menu as separate
            // windows.
            top = TopPopup();
            KeysTo(top, "Down");
          })
      .Then(
          "打开 selected", [&] { return FocusedText(top) == "打开(&O)"; },
          [&] { KeysTo(top, "Down"); })
      .Then(
          "更多 selected", [&] { return FocusedText(top) == "更多"; },
          [&] { KeysTo(top, "Right"); })
      .Then(
          "sub-menu open with its first item selected, in front",
          [&] {
            // The selection can be right before the window is in front, and xdotool's keys follow
            // the focus, so the step waits for both before it sends the next key.
            return SubPopup(top) && FocusedText(SubPopup(top)) == "子一" &&
                   Foreground(SubPopup(top));
          },
          [&] { KeysTo(SubPopup(top), "Left"); })
      .Then(
          "back in the parent, the sub-menu gone",
          [&] {
            // Checks the sub-menu property and the count of visible popups, so a sub-menu that is
            // unlinked but still on screen does not pass.
            return !SubPopup(top) && Popups().size() == 1 && FocusedText(top) == "更多" &&
                   Foreground(top);
          },
          [&] { KeysTo(top, "Right"); })
      .Then(
          "open again",
          [&] {
            return SubPopup(top) && FocusedText(SubPopup(top)) == "子一" &&
                   Foreground(SubPopup(top));
          },
          [&] { KeysTo(SubPopup(top), "Down"); })
      .Then(
          "子二 selected", [&] { return FocusedText(SubPopup(top)) == "子二"; },
          [&] { KeysTo(SubPopup(top), "Return"); });
  Run(script);
  // 32 is the second item of the sub-menu: it was reopened with the first one selected, and one
  // Down moved on from there.
  ExpectOneCommand(32);
}

TEST_F(MenuInputTest, AccessKeyFromTheKeyboard) {
  Script script;
  // The letter matches the "&O" in the first item's text and chooses it without Down or Return,
  // hence command 21 below.
  script.Then(
      "shown and in front", [] { return TopPopupShown() && Foreground(TopPopup()); },
      [] { KeysTo(TopPopup(), "o"); });
  Run(script);
  ExpectOneCommand(21);
}

TEST_F(MenuInputTest, MouseHoverOpensTheSubMenuAndAClickChooses) {
  HWND top = nullptr;
  Script script;
  script
      .Then("shown", TopPopupShown,
            [&] {
              top = TopPopup();
              // Moves without a click, so the hover time alone has to open the sub-menu.
              Xdotool(MoveOnto(top, "更多"));
            })
      .Then("hovered item lit", [&] { return Lit(top, ItemNamed(top, "更多")); })
      .Then(
          "the sub-menu opens after the hover time", [&] { return SubPopup(top) != nullptr; },
          [&] { Xdotool(MoveOnto(SubPopup(top), "子二")); })
      .Then(
          "in the sub-menu, the parent's item stays lit",
          [&] {
            // Looked up again at each check and tested for null, as the sub-menu could close while
            // the pointer crosses over to it.
            HWND sub = SubPopup(top);
            return sub && HostOf(sub)->Hot() == ItemNamed(sub, "子二") &&
                   Lit(sub, ItemNamed(sub, "子二")) && Lit(top, ItemNamed(top, "更多"));
          },
          [] { Xdotool("click 1"); });
  Run(script);
  ExpectOneCommand(32);
}

TEST_F(MenuInputTest, ClickOpensTheSubMenuAndTheMouseMovesOnInTheParent) {
  HWND top = nullptr;
  int calls = 0;
  // Added after the items from SetUp, so it is the last one. It runs a function instead of sending
  // a command, which is why the test ends with a count of calls and an empty command list.
  menu_.AddCall("运行", [&] { ++calls; });
  Script script;
  script
      .Then("shown", TopPopupShown,
            [&] {
              top = TopPopup();
              // One xdotool run moves and clicks.
              Xdotool(MoveOnto(top, "更多") + " click 1");
            })
      .Then(
          "a click opens it at once", [&] { return SubPopup(top) != nullptr; },
          [&] { Xdotool(MoveOnto(top, "退出")); })
      .Then("another item of the parent takes the highlight",
            [&] { return Lit(top, ItemNamed(top, "退出")); })
      .Then(
          "and the sub-menu closes", [&] { return SubPopup(top) == nullptr; },
          [&] { Xdotool(MoveOnto(top, "运行") + " click 1"); });
  Run(script);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuInputTest, EscapeAndAClickOutsideCloseWithoutAChoice) {
  Script escape;
  escape.Then(
      "shown and in front", [] { return TopPopupShown() && Foreground(TopPopup()); },
      [] { KeysTo(TopPopup(), "Escape"); });
  Run(escape);
  EXPECT_TRUE(Commands().empty());

  // With a sub-menu open, a click on the opener closes the whole chain.
  HWND top = nullptr;
  // The outside click lands at (580, 500): within the opener, which spans 80 to 720 across and 80
  // to 560 down, but clear of its target, which ends at (320, 260).
  Script outside;
  outside
      .Then(
          "shown and in front", [] { return TopPopupShown() && Foreground(TopPopup()); },
          [&] {
            top = TopPopup();
            // The first Down selects "打开(&O)", the second "更多", and Right opens its sub-menu.
            KeysTo(top, "Down Down Right");
          })
      .Then(
          "sub-menu open", [&] { return SubPopup(top) != nullptr; },
          [] {
            // A point of the opener far from the menus.
            Xdotool(ScreenPoint(kOpenerX + 500, kOpenerY + 420) + " click 1");
          });
  Run(outside);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuInputTest, ScreenshotWithTheSubMenuOpen) {
  UiMenu menu;
  AddCommand(menu, "已选中的项", 1, uikit::kMenuItemChecked);
  AddCommand(menu, "已禁用的项", 2, uikit::kMenuItemDisabled);
  AddCommand(menu, "普通的项", 3);
  AddSeparator(menu);
  menu.AddSubMenu("更多选项", &sub_);
  AddCommand(menu, "剪切(&T)", 88);
  // Kept in the build tree: written by ImageMagick (a Linux path), read back here through Z:.
  const std::string shot = std::string(ZV_MENU_ARTEFACT_DIR) + "/menu_with_sub_menu.png";
  const std::string shotHere = "Z:" + shot;
  // A picture left by an earlier run would pass PngComplete at once, and the menus would close
  // before the new one is taken.
  std::remove(shotHere.c_str());
  HWND top = nullptr;
  // Stays false when the program cannot be launched. The waiting step then passes at once, the
  // menus close normally, and the check after the loop reports the failure.
  bool started = false;
  Script script;
  script
      .Then(
          "shown and in front", [] { return TopPopupShown() && Foreground(TopPopup()); },
          [&] {
            top = TopPopup();
            // With nothing selected, Up starts from the end: first "剪切(&T)", then "更多选项", past no
            // separator. Right opens the sub-menu.
            KeysTo(top, "Up Up Right");
          })
      .Then(
          "sub-menu open, in front",
          [&] { return SubPopup(top) && FocusedItem(SubPopup(top)) && Foreground(SubPopup(top)); },
          [&] { started = RunLinuxProgram("Z:\\usr\\bin\\import -window root " + shot); })
      // The Linux program runs on its own: the menus stay until its picture is complete.
      .Then(
          "screenshot written", [&] { return !started || PngComplete(shotHere); },
          [&] { KeysTo(SubPopup(top), "Escape"); })
      .Then(
          "the sub-menu closed, the parent in front",
          [&] { return !SubPopup(top) && Popups().size() == 1 && Foreground(top); },
          [&] { KeysTo(top, "Escape"); });
  script.Start();
  EXPECT_TRUE(menu.Popup(TheOpener().hwnd(), 360, 240));
  EXPECT_EQ(script.Failure(), "");
  EXPECT_TRUE(started);
  // Checked again after the loop, because the waiting step also lets a failed launch through.
  EXPECT_TRUE(PngComplete(shotHere)) << shot;
}

}  // namespace
}  // namespace menutest
