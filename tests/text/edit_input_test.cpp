// UiEdit's editing input on a real (hidden) host window, driven with the messages the system
// sends: keys (with the thread's keyboard state for Ctrl and Shift), typed characters,
// input-method results through the real imm32, mouse clicks, drags and the wheel, and the
// clipboard commands on the real clipboard.
//
// Under Wine GDI+ gives a tab no advance, and the box draws spaces as tabs: texts whose positions
// matter here hold no spaces.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <imm.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/kit_host.h"
#include "tests/support/message_pump.h"
#include "tests/text/edit_test_support.h"
#include "tests/text/test_timers.h"
#include "uikit/text/clipboard_text.h"
#include "uikit/text/ui_edit.h"

namespace uikit {
namespace {

using texttest::kInside;
using texttest::PlainEdit;

const std::string kZhong = "\xD6\xD0";  // 中
const std::string kWen = "\xCE\xC4";    // 文

// Ctrl and Shift as GetKeyState will see them on this thread.
void SetModifiers(bool ctrl, bool shift) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
  state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(state);
}

struct Stroke {
  int key;
  bool ctrl = false, shift = false;
};
Stroke Ctrl(int key) {
  return {key, true, false};
}
Stroke Shift(int key) {
  return {key, false, true};
}

class EditInput : public ::testing::Test {
 protected:
  void TearDown() override { SetModifiers(false, false); }

  // A focused box at (20, 30).
  void Make(UiEdit& edit, const EditOptions& o, int width = 300, int height = 24) {
    ASSERT_TRUE(edit.CreateEdit(host.hwnd, 20, 30, width, height, o));
    host.window.SetFocusElement(&edit, false);
    ASSERT_EQ(host.window.Focused(), &edit);
  }
  // A key as the system delivers it: WM_KEYDOWN to the host, which hands it to the focused box.
  void Press(const Stroke& s) {
    SetModifiers(s.ctrl, s.shift);
    SendMessageW(host.hwnd, WM_KEYDOWN, static_cast<WPARAM>(s.key), 0);
    SetModifiers(false, false);
  }
  // The box's own answer to a key.
  int KeyResult(UiEdit& edit, const Stroke& s) {
    SetModifiers(s.ctrl, s.shift);
    const int result = DispatchEvent(&edit, WM_KEYDOWN, static_cast<WPARAM>(s.key), 0);
    SetModifiers(false, false);
    return result;
  }
  void Type(const std::string& characters) {
    for (char c : characters) SendMessageW(host.hwnd, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  POINT At(UiEdit& edit, int line, int column, float dx = 0) {
    return texttest::CaretPoint(edit, line, column, dx);
  }
  void Mouse(UINT message, POINT p, WPARAM wParam = MK_LBUTTON) {
    SendMessageW(host.hwnd, message, wParam, MAKELPARAM(p.x, p.y));
  }
  void Click(POINT p) {
    Mouse(WM_LBUTTONDOWN, p);
    Mouse(WM_LBUTTONUP, p, 0);
  }
  void DoubleClick(POINT p) {
    Click(p);
    Mouse(WM_LBUTTONDBLCLK, p);
    Mouse(WM_LBUTTONUP, p, 0);
  }

  texttest::TestTimers timers;
  testsupport::KitHost host{640, 400};
};

struct KeyCase {
  const char* what;
  std::string text;
  bool multiLine;
  int style;
  TextPosition anchor, caret;
  std::vector<Stroke> keys;
  std::string after;
  TextPosition anchorAfter, caretAfter;
};

TEST_F(EditInput, KeysEditAndMoveTheCaret) {
  const std::string three = "ab\r\ncd\r\nef";
  const KeyCase cases[] = {
      {"right at the end of the next-to-last line",
       three,
       true,
       kEditNormal,
       {2, 2},
       {2, 2},
       {{VK_RIGHT}},
       three,
       {3, 0},
       {3, 0}},
      {"right at the end of the last line",
       three,
       true,
       kEditNormal,
       {3, 2},
       {3, 2},
       {{VK_RIGHT}},
       three,
       {3, 2},
       {3, 2}},
      {"up on line 1", three, true, kEditNormal, {1, 2}, {1, 2}, {{VK_UP}}, three, {1, 0}, {1, 0}},
      {"down on the last line",
       "abc\r\nde",
       true,
       kEditNormal,
       {2, 1},
       {2, 1},
       {{VK_DOWN}},
       "abc\r\nde",
       {2, 1},
       {2, 1}},
      {"down to a shorter line",
       "abc\r\nde",
       true,
       kEditNormal,
       {1, 3},
       {1, 3},
       {{VK_DOWN}},
       "abc\r\nde",
       {2, 2},
       {2, 2}},
      {"backspace at the start of line 2 joins lines 1 and 2",
       "ab\r\ncd",
       true,
       kEditNormal,
       {2, 0},
       {2, 0},
       {{VK_BACK}},
       "abcd",
       {1, 2},
       {1, 2}},
      {"backspace at the start of line 1",
       "ab\r\ncd",
       true,
       kEditNormal,
       {1, 0},
       {1, 0},
       {{VK_BACK}},
       "ab\r\ncd",
       {1, 0},
       {1, 0}},
      {"backspace removes a whole two-byte character",
       "a" + kZhong + "b",
       false,
       kEditNormal,
       {1, 2},
       {1, 2},
       {{VK_BACK}},
       "ab",
       {1, 1},
       {1, 1}},
      {"backspace removes the selection only",
       "abcd",
       false,
       kEditNormal,
       {1, 1},
       {1, 3},
       {{VK_BACK}},
       "ad",
       {1, 1},
       {1, 1}},
      {"delete without a selection",
       "abc",
       false,
       kEditNormal,
       {1, 1},
       {1, 1},
       {{VK_DELETE}},
       "abc",
       {1, 1},
       {1, 1}},
      {"delete with a selection",
       kZhong + "abc",
       false,
       kEditNormal,
       {1, 3},
       {1, 0},
       {{VK_DELETE}},
       "c",
       {1, 0},
       {1, 0}},
      {"shift+right selects whole characters",
       kZhong + kWen + "x",
       false,
       kEditNormal,
       {1, 0},
       {1, 0},
       {Shift(VK_RIGHT), Shift(VK_RIGHT)},
       kZhong + kWen + "x",
       {1, 0},
       {1, 2}},
      {"shift+left across a line break",
       "ab\r\ncd",
       true,
       kEditNormal,
       {2, 1},
       {2, 1},
       {Shift(VK_LEFT), Shift(VK_LEFT)},
       "ab\r\ncd",
       {2, 1},
       {1, 2}},
      {"a plain arrow drops the selection",
       "abcd",
       false,
       kEditNormal,
       {1, 0},
       {1, 3},
       {{VK_LEFT}},
       "abcd",
       {1, 2},
       {1, 2}},
      {"shift selects nothing in the password style",
       "abc",
       false,
       kEditPassword,
       {1, 0},
       {1, 0},
       {Shift(VK_RIGHT), Shift(VK_END)},
       "abc",
       {1, 3},
       {1, 3}},
      {"home and end",
       "abc",
       false,
       kEditNormal,
       {1, 1},
       {1, 1},
       {{VK_END}},
       "abc",
       {1, 3},
       {1, 3}},
      {"shift+home",
       "abc",
       false,
       kEditNormal,
       {1, 2},
       {1, 2},
       {Shift(VK_HOME)},
       "abc",
       {1, 2},
       {1, 0}},
      {"up and down in a single-line box",
       "abc",
       false,
       kEditNormal,
       {1, 2},
       {1, 2},
       {{VK_UP}, {VK_DOWN}},
       "abc",
       {1, 2},
       {1, 2}},
      {"enter breaks a multi-line line",
       "abcd",
       true,
       kEditNormal,
       {1, 2},
       {1, 2},
       {{VK_RETURN}},
       "ab\r\ncd",
       {2, 0},
       {2, 0}},
      {"enter in a single-line box",
       "ab",
       false,
       kEditNormal,
       {1, 1},
       {1, 1},
       {{VK_RETURN}},
       "ab",
       {1, 1},
       {1, 1}},
      {"ctrl+a selects everything",
       "ab\r\ncd",
       true,
       kEditNormal,
       {1, 1},
       {1, 1},
       {Ctrl('A')},
       "ab\r\ncd",
       {1, 0},
       {2, 2}},
      {"ctrl+a in the password style",
       "abc",
       false,
       kEditPassword,
       {1, 1},
       {1, 1},
       {Ctrl('A')},
       "abc",
       {1, 1},
       {1, 1}},
      {"read-only: backspace and delete",
       "abc",
       false,
       kEditReadOnly,
       {1, 1},
       {1, 2},
       {{VK_BACK}, {VK_DELETE}},
       "abc",
       {1, 1},
       {1, 2}},
      {"read-only: enter",
       "abc",
       true,
       kEditReadOnly,
       {1, 1},
       {1, 1},
       {{VK_RETURN}},
       "abc",
       {1, 1},
       {1, 1}},
      {"read-only: the caret moves and selects",
       "abc",
       false,
       kEditReadOnly,
       {1, 0},
       {1, 0},
       {Shift(VK_END)},
       "abc",
       {1, 0},
       {1, 3}},
  };
  for (const KeyCase& c : cases) {
    UiEdit edit;
    Make(edit, PlainEdit(c.text, c.multiLine, c.style), 300, c.multiLine ? 120 : 24);
    edit.Select(c.anchor, c.caret);
    for (const Stroke& s : c.keys) Press(s);
    EXPECT_EQ(edit.Text(), c.after) << c.what;
    EXPECT_EQ(edit.Anchor(), c.anchorAfter) << c.what;
    EXPECT_EQ(edit.Caret(), c.caretAfter) << c.what;
  }
}

TEST_F(EditInput, KeysThatDoNotApplyAreLeftToTheHost) {
  UiEdit edit, readOnly, password;
  Make(edit, PlainEdit("abc"));
  ASSERT_TRUE(
      readOnly.CreateEdit(host.hwnd, 20, 60, 300, 24, PlainEdit("abc", false, kEditReadOnly)));
  ASSERT_TRUE(
      password.CreateEdit(host.hwnd, 20, 90, 300, 24, PlainEdit("abc", false, kEditPassword)));
  EXPECT_EQ(KeyResult(edit, {VK_TAB}), kNotHandled);
  EXPECT_EQ(KeyResult(edit, {VK_F1}), kNotHandled);
  EXPECT_EQ(KeyResult(edit, {'A'}), kNotHandled);  // arrives as WM_CHAR
  EXPECT_EQ(KeyResult(edit, Ctrl('Q')), kNotHandled);
  EXPECT_EQ(KeyResult(edit, Ctrl(VK_LEFT)), kNotHandled);
  EXPECT_EQ(KeyResult(edit, {VK_SPACE}), 0);
  EXPECT_EQ(KeyResult(edit, {VK_LEFT}), 0);
  EXPECT_EQ(KeyResult(edit, {VK_UP}), 0);
  EXPECT_EQ(KeyResult(readOnly, Ctrl('X')), kNotHandled);
  EXPECT_EQ(KeyResult(password, Ctrl('Q')), 0);  // every command is taken and does nothing
  // Menu commands are key codes.
  EXPECT_EQ(DispatchEvent(&edit, WM_COMMAND, 'A', 0), 0);
  EXPECT_EQ(edit.SelectedText(), "abc");
  EXPECT_EQ(DispatchEvent(&edit, WM_COMMAND, 1234, 0), kNotHandled);
  EXPECT_EQ(DispatchEvent(&readOnly, WM_COMMAND, 'X', 0), kNotHandled);
  // So Tab moves the focus on from the box.
  SendMessageW(host.hwnd, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(host.window.Focused(), &readOnly);
}

struct TypingCase {
  const char* what;
  int style;
  std::string typed, after;
};

TEST_F(EditInput, TypingThroughTheStylesFilters) {
  const TypingCase cases[] = {
      {"normal", kEditNormal, "aZ~-", "aZ~-"},
      {"control codes are ignored", kEditNormal, "a\x1b\x7f\x08\x0d\x09z", "az"},
      {"integer: digits and minus anywhere", kEditInteger, "-1.2a-3+", "-12-3"},
      {"decimal: 1, / and 2 in turn", kEditDecimal, "1/2", "1/2"},
      {"decimal: one point only", kEditDecimal, "1.2.3", "1.23"},
      {"decimal: codes 45 to 57 only", kEditDecimal, ",-:5e", "-5"},
      {"password", kEditPassword, "pw1", "pw1"},
      {"read-only", kEditReadOnly, "abc", ""},
  };
  for (const TypingCase& c : cases) {
    UiEdit edit;
    Make(edit, PlainEdit("", false, c.style));
    int changes = 0;
    edit.SetChangeHandler([&](UiElement*, UiEdit*) { ++changes; });
    Type(c.typed);
    EXPECT_EQ(edit.Text(), c.after) << c.what;
    EXPECT_EQ(edit.Caret(), (TextPosition{1, static_cast<int>(c.after.size())})) << c.what;
    EXPECT_EQ(changes, static_cast<int>(c.after.size())) << c.what;  // one per character
  }
  // The decimal style looks at the whole text, not only at what was typed.
  UiEdit decimal;
  Make(decimal, PlainEdit("3.5", false, kEditDecimal));
  decimal.Select({1, 0}, {1, 0});
  Type(".1");
  EXPECT_EQ(decimal.Text(), "13.5");
}

// The input method of the host, fed a composition and told to complete it: imm32 sends
// WM_IME_COMPOSITION with the result to the window and, from its default handling, the result's
// characters as WM_CHAR, as an input method does. (Wine has no input method on this display, so
// the composition string is set here rather than typed.)
bool CompleteComposition(HWND hwnd, const std::wstring& text) {
  HIMC context = ImmGetContext(hwnd);
  if (!context) return false;
  ImmSetOpenStatus(context, TRUE);
  const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  const bool set = ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(text.data()),
                                            bytes, nullptr, 0) != FALSE;
  const bool done = set && ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0) != FALSE;
  ImmReleaseContext(hwnd, context);
  testsupport::DispatchPending();  // the characters are posted
  return done;
}

TEST_F(EditInput, InputMethodResultsGoInOnce) {
  SetFocus(host.hwnd);
  UiEdit edit;
  Make(edit, PlainEdit(""));
  int compositions = 0;
  edit.AttachEvent(WM_IME_COMPOSITION, [&](const EventCall& call) {
    if (call.lParam & GCS_RESULTSTR) ++compositions;
  });
  ASSERT_TRUE(CompleteComposition(host.hwnd, L"中文"));
  ASSERT_GE(compositions, 1);  // the system delivered the result
  EXPECT_EQ(edit.Text(), kZhong + kWen);
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 2}));
  // All ASCII: only the typed characters go in.
  ASSERT_TRUE(CompleteComposition(host.hwnd, L"ab"));
  EXPECT_EQ(edit.Text(), kZhong + kWen + "ab");
  // Mixed: the result goes in, and its ASCII characters that follow as WM_CHAR do not again.
  ASSERT_TRUE(CompleteComposition(host.hwnd, L"中x1"));
  EXPECT_EQ(edit.Text(), kZhong + kWen + "ab" + kZhong + "x1");
  // What is typed afterwards goes in as always.
  SendMessageW(host.hwnd, WM_KEYDOWN, 'X', 0);
  Type("x");
  EXPECT_EQ(edit.Text(), kZhong + kWen + "ab" + kZhong + "x1x");
}

TEST_F(EditInput, RestrictedStylesSwitchTheInputMethodOffWhileFocused) {
  UiEdit normal, restricted[4];
  ASSERT_TRUE(normal.CreateEdit(host.hwnd, 20, 30, 200, 24, PlainEdit("")));
  ASSERT_NE(ImmGetContext(host.hwnd), nullptr);
  const int styles[] = {kEditReadOnly, kEditPassword, kEditInteger, kEditDecimal};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(restricted[i].CreateEdit(host.hwnd, 20, 60 + 30 * i, 200, 24,
                                         PlainEdit("", false, styles[i])));
    host.window.SetFocusElement(&restricted[i], false);
    EXPECT_EQ(ImmGetContext(host.hwnd), nullptr) << "style " << styles[i];
    host.window.SetFocusElement(&normal, false);
    HIMC back = ImmGetContext(host.hwnd);
    EXPECT_NE(back, nullptr) << "style " << styles[i];
    ImmReleaseContext(host.hwnd, back);
  }
  // A second SetFocus while the input method is off keeps what KillFocus gives back.
  host.window.SetFocusElement(&restricted[0], false);
  DispatchEvent(&restricted[0], kEventSetFocus, 0, 0);
  host.window.SetFocusElement(&normal, false);
  EXPECT_NE(ImmGetContext(host.hwnd), nullptr);
  // A box destroyed while it has the input method off gives it back.
  host.window.SetFocusElement(&restricted[1], false);
  restricted[1].Destroy();
  EXPECT_NE(ImmGetContext(host.hwnd), nullptr);
}

TEST_F(EditInput, TheSystemCaretFollowsTheCaretForTheCandidateWindow) {
  UiEdit edit;
  Make(edit, PlainEdit("abcdef"));
  edit.Select({1, 4}, {1, 4});
  POINT p{};
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, Truncate(edit.Rect().x + edit.CaretRect().x));
  EXPECT_EQ(p.y, Truncate(edit.Rect().y + edit.CaretRect().y));
  const LONG at4 = p.x;
  Press({VK_HOME});
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_LT(p.x, at4 - 10);
  EXPECT_EQ(p.x, 20 + 3);  // one pixel right of the text origin
}

TEST_F(EditInput, ClickAndDragSelect) {
  UiEdit edit;
  Make(edit, PlainEdit("ABCDEFGH"));
  // A click in the left half of a character puts the caret in front of it.
  Click(At(edit, 1, 3, kInside));
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 3}));
  EXPECT_EQ(edit.Anchor(), edit.Caret());
  // Press, drag to the right, release: the characters between are selected.
  const POINT from = At(edit, 1, 1, kInside), to = At(edit, 1, 6, -kInside);
  Mouse(WM_LBUTTONDOWN, from);
  Mouse(WM_MOUSEMOVE, {to.x, to.y + 40});  // below the row: a single-line box keeps its row
  Mouse(WM_LBUTTONUP, {to.x, to.y + 40}, 0);
  EXPECT_EQ(edit.Anchor(), (TextPosition{1, 1}));
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 6}));
  EXPECT_EQ(edit.SelectedText(), "BCDEF");
  // A move without the press selects nothing.
  Mouse(WM_MOUSEMOVE, from, 0);
  EXPECT_EQ(edit.SelectedText(), "BCDEF");

  // A multi-line box selects across lines, and into the line a point above its area is in.
  UiEdit multi;
  ASSERT_TRUE(
      multi.CreateEdit(host.hwnd, 20, 100, 300, 120, PlainEdit("ABCD\r\nEFGH\r\nIJKL", true)));
  const POINT start = At(multi, 3, 2, kInside), middle = At(multi, 2, 1, kInside);
  Mouse(WM_LBUTTONDOWN, start);
  Mouse(WM_MOUSEMOVE, middle);
  EXPECT_EQ(multi.SelectedText(), "FGH\r\nIJ");
  Mouse(WM_MOUSEMOVE, {middle.x, 100 - 30});
  Mouse(WM_LBUTTONUP, {middle.x, 100 - 30}, 0);
  EXPECT_EQ(multi.Caret().line, 1);
  EXPECT_EQ(multi.Anchor(), (TextPosition{3, 2}));

  // No mouse selection in the password style; a click still places the caret.
  UiEdit password;
  ASSERT_TRUE(password.CreateEdit(host.hwnd, 20, 240, 300, 24,
                                  PlainEdit("ABCDEFGH", false, kEditPassword)));
  const POINT p0 = At(password, 1, 1, kInside), p1 = At(password, 1, 5, kInside);
  Mouse(WM_LBUTTONDOWN, p0);
  Mouse(WM_MOUSEMOVE, p1);
  Mouse(WM_LBUTTONUP, p1, 0);
  EXPECT_EQ(password.Caret(), (TextPosition{1, 1}));
  EXPECT_EQ(password.SelectedText(), "");
  DoubleClick(p1);
  EXPECT_EQ(password.SelectedText(), "");
}

TEST_F(EditInput, DoubleClickSelectsAWordAndATripleClickTheLine) {
  // Any click within 500 ms of a double click is a triple click: each double click here comes a
  // second after the one before.
  DWORD now = 100000;
  auto later = [&](DWORD ms) {
    now += ms;
    timers.SetTime(now);
  };
  UiEdit edit;
  Make(edit, PlainEdit("abc_def-" + kZhong + "-xy.\r\nnext", true), 300, 80);
  DoubleClick(At(edit, 1, 1, kInside));
  EXPECT_EQ(edit.SelectedText(), "abc");  // '_' is not a word character
  later(1000);
  DoubleClick(At(edit, 1, 5, kInside));
  EXPECT_EQ(edit.SelectedText(), "def");
  later(1000);
  DoubleClick(At(edit, 1, 8, kInside));  // the Chinese character between two minus signs
  EXPECT_EQ(edit.SelectedText(), kZhong);
  // At the very end of a line there is nothing to select.
  later(1000);
  DoubleClick(At(edit, 1, 13, 3.0f));
  EXPECT_EQ(edit.SelectedText(), "");
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 13}));

  // A third click 500 ms after the double click selects the whole line, and only it...
  later(1000);
  DoubleClick(At(edit, 1, 1, kInside));
  later(500);
  Click(At(edit, 1, 1, kInside));
  EXPECT_EQ(edit.SelectedText(), edit.Buffer().LineText(1));
  EXPECT_EQ(edit.Anchor(), (TextPosition{1, 0}));
  // ...once: the next click is an ordinary one.
  Click(At(edit, 1, 2, kInside));
  EXPECT_EQ(edit.SelectedText(), "");
  // One 501 ms after the double click is an ordinary click.
  later(1000);
  DoubleClick(At(edit, 1, 1, kInside));
  later(501);
  Click(At(edit, 1, 2, kInside));
  EXPECT_EQ(edit.SelectedText(), "");
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 2}));
}

TEST_F(EditInput, WheelScrollsThreeLinesWithinTheText) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += (i > 1 ? "\r\nline" : "line") + std::to_string(i);
  UiEdit edit;
  Make(edit, PlainEdit(text, true), 200, 120);
  const int h = edit.Buffer().LineHeight();
  ASSERT_GT(h, 10);
  auto wheel = [&](int delta) {
    SendMessageW(host.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(100, 100));
  };
  wheel(-WHEEL_DELTA);
  EXPECT_EQ(edit.ScrollY(), -3 * h);
  EXPECT_EQ(edit.VScrollBar()->Position(), 3 * h);
  wheel(WHEEL_DELTA);
  EXPECT_EQ(edit.ScrollY(), 0);
  wheel(WHEEL_DELTA);  // not above the first line
  EXPECT_EQ(edit.ScrollY(), 0);
  EXPECT_EQ(edit.FirstVisibleLine(), 1);
  for (int i = 0; i < 20; ++i) wheel(-WHEEL_DELTA);  // nor below the last
  const int bottom = -(edit.Buffer().TotalHeight() - Truncate(edit.ClipRect().height));
  EXPECT_EQ(edit.ScrollY(), bottom);
  EXPECT_EQ(edit.LastVisibleLine(), 30);
  // The caret moves with the text: on line 1, it is above the area now and not drawn there.
  EXPECT_LT(edit.CaretRect().y, edit.ClipRect().y);

  // A text shorter than the area and a single-line box do not scroll.
  UiEdit shortText, single;
  Make(shortText, PlainEdit("a\r\nb", true), 200, 120);
  wheel(-WHEEL_DELTA);
  EXPECT_EQ(shortText.ScrollY(), 0);
  Make(single, PlainEdit("abc"));
  EXPECT_EQ(DispatchEvent(&single, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0), kNotHandled);
}

TEST_F(EditInput, SettingTheText) {
  UiEdit multi, single;
  Make(single, PlainEdit(""));
  single.Text("C:\\a\r\nD:\\b", true);
  EXPECT_EQ(single.Text(), "C:\\a");
  EXPECT_EQ(single.Caret(), (TextPosition{1, 4}));
  Make(multi, PlainEdit("", true), 300, 80);
  multi.Text("C:\\a\r\nD:\\b" + kZhong, true);
  EXPECT_EQ(multi.Buffer().LineCount(), 2);
  EXPECT_EQ(multi.Caret(), (TextPosition{2, 5}));  // after the last character of the last line
  EXPECT_EQ(multi.Anchor(), multi.Caret());
  // Typing then goes at the end.
  Type("x");
  EXPECT_EQ(multi.Text(), "C:\\a\r\nD:\\b" + kZhong + "x");
}

// The clipboard commands on the real clipboard.
TEST_F(EditInput, ClipboardCommands) {
  UiEdit edit;
  Make(edit, PlainEdit("ab" + kZhong + "cd"));
  ASSERT_TRUE(WriteClipboardText(host.hwnd, "old"));
  edit.Select({1, 1}, {1, 3});
  Press(Ctrl('C'));
  EXPECT_EQ(ReadClipboardText(host.hwnd), "b" + kZhong);
  EXPECT_EQ(edit.Text(), "ab" + kZhong + "cd");
  Press(Ctrl('X'));
  EXPECT_EQ(edit.Text(), "acd");
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 1}));
  edit.Select({1, 3}, {1, 3});
  Press(Ctrl('V'));
  EXPECT_EQ(edit.Text(), "acdb" + kZhong);
  EXPECT_EQ(edit.Caret(), (TextPosition{1, 5}));
  // Nothing selected: copy and cut leave the clipboard alone.
  ASSERT_TRUE(WriteClipboardText(host.hwnd, "kept"));
  Press(Ctrl('C'));
  Press(Ctrl('X'));
  EXPECT_EQ(ReadClipboardText(host.hwnd), "kept");
  // A multi-line clipboard text pasted into a single-line box: its first line.
  ASSERT_TRUE(WriteClipboardText(host.hwnd, "1\r\n2"));
  Press(Ctrl('V'));
  EXPECT_EQ(edit.Text(), "acdb" + kZhong + "1");
  // An empty clipboard pastes nothing.
  ASSERT_TRUE(WriteClipboardText(host.hwnd, ""));
  Press(Ctrl('V'));
  EXPECT_EQ(edit.Text(), "acdb" + kZhong + "1");
}

TEST_F(EditInput, PasswordRefusesTheClipboardAndReadOnlyPastesNothing) {
  UiEdit password, readOnly;
  Make(password, PlainEdit("secret", false, kEditPassword));
  password.Select({1, 0}, {1, 6});
  ASSERT_TRUE(WriteClipboardText(host.hwnd, "clip"));
  for (int key : {'C', 'X', 'V', 'A'}) Press(Ctrl(key));
  EXPECT_EQ(ReadClipboardText(host.hwnd), "clip");
  EXPECT_EQ(password.Text(), "secret");
  EXPECT_EQ(password.SelectedText(), "secret");

  Make(readOnly, PlainEdit("folder", false, kEditReadOnly));
  int changes = 0;
  readOnly.SetChangeHandler([&](UiElement*, UiEdit*) { ++changes; });
  readOnly.Select({1, 0}, {1, 3});
  Press(Ctrl('V'));
  Press(Ctrl('X'));
  EXPECT_EQ(readOnly.Text(), "folder");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(ReadClipboardText(host.hwnd), "clip");
  // Copy works in a read-only box.
  Press(Ctrl('C'));
  EXPECT_EQ(ReadClipboardText(host.hwnd), "fol");
}

// Whether another thread can open the clipboard now: not while anyone holds it open.
bool ClipboardFree() {
  bool opened = false;
  std::thread other([&] {
    opened = OpenClipboard(nullptr) != FALSE;
    if (opened) CloseClipboard();
  });
  other.join();
  return opened;
}

TEST_F(EditInput, ABusyClipboardLosesNothingAndEveryUseClosesIt) {
  UiEdit edit;
  Make(edit, PlainEdit("abcdef"));
  ASSERT_TRUE(WriteClipboardText(host.hwnd, "XY"));
  // Another thread holds the clipboard open meanwhile.
  std::atomic<bool> holding{false}, release{false};
  std::thread holder([&] {
    if (!OpenClipboard(nullptr)) return;
    holding = true;
    while (!release) Sleep(1);
    CloseClipboard();
  });
  while (!holding) Sleep(1);
  edit.Select({1, 1}, {1, 4});
  Press(Ctrl('X'));  // the selection stays where the clipboard could not take it
  EXPECT_EQ(edit.Text(), "abcdef");
  EXPECT_EQ(edit.SelectedText(), "bcd");
  Press(Ctrl('V'));
  EXPECT_EQ(edit.Text(), "abcdef");
  release = true;
  holder.join();
  EXPECT_EQ(ReadClipboardText(host.hwnd), "XY");

  // Every use, whatever its outcome, leaves the clipboard closed and its block unlocked.
  Press(Ctrl('V'));  // over the selection
  EXPECT_EQ(edit.Text(), "aXYef");
  EXPECT_TRUE(ClipboardFree());
  ASSERT_TRUE(OpenClipboard(host.hwnd));
  const HANDLE data = GetClipboardData(CF_TEXT);
  EXPECT_EQ(data ? GlobalFlags(data) & GMEM_LOCKCOUNT : 1u, 0u);
  ASSERT_TRUE(EmptyClipboard());  // no text at all
  CloseClipboard();
  Press(Ctrl('V'));
  EXPECT_EQ(edit.Text(), "aXYef");
  EXPECT_TRUE(ClipboardFree());
  edit.Select({1, 0}, {1, 3});
  Press(Ctrl('C'));
  EXPECT_TRUE(ClipboardFree());
  EXPECT_EQ(ReadClipboardText(host.hwnd), "aXY");
}

}  // namespace
}  // namespace uikit
