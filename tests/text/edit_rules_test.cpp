// The edit box's editing rules without a window system: caret moves, the typing filters, the word
// of a double click, which input-method results go in and the context menu's states.
#include <gtest/gtest.h>

#include <string>

#include "uikit/text/portable/edit_input.h"
#include "uikit/text/portable/text_codes.h"

namespace uikit {
namespace {

// Code page 936 bytes, written out so that both build trees hold the same bytes.
const std::string kZhong = "\xD6\xD0";  // 中
const std::string kWen = "\xCE\xC4";    // 文
const std::string kComma = "\xA3\xAC";  // ，
const std::string kStop = "\xA1\xA3";   // 。

UiTextBuffer Buffer(const std::string& text, bool multiLine) {
  UiTextBuffer b;
  b.SetText(text, multiLine, kEditNormal, "*");
  return b;
}

struct MoveCase {
  const char* what;
  bool multiLine;
  TextPosition from;
  int key;
  TextPosition to;
};

TEST(EditRules, CaretMoves) {
  // Three lines: "ab", "中c" (two characters, three bytes), "xyz".
  const std::string text = "ab\r\n" + kZhong + "c\r\nxyz";
  const MoveCase cases[] = {
      {"right at the end of the next-to-last line", true, {2, 2}, kKeyRight, {3, 0}},
      {"right at the end of the last line", true, {3, 3}, kKeyRight, {3, 3}},
      {"right over a two-byte character", true, {2, 0}, kKeyRight, {2, 1}},
      {"left at the start of a line", true, {2, 0}, kKeyLeft, {1, 2}},
      {"left at the start of the text", true, {1, 0}, kKeyLeft, {1, 0}},
      {"up on line 1", true, {1, 2}, kKeyUp, {1, 0}},
      {"up to a shorter line", true, {3, 3}, kKeyUp, {2, 2}},
      {"down on the last line", true, {3, 2}, kKeyDown, {3, 2}},
      {"down to a shorter line", true, {1, 2}, kKeyDown, {2, 2}},
      {"home", true, {2, 2}, kKeyHome, {2, 0}},
      {"end", true, {2, 0}, kKeyEnd, {2, 2}},
      {"another key", true, {2, 1}, kKeyDelete, {2, 1}},
  };
  const UiTextBuffer multi = Buffer(text, true);
  for (const MoveCase& c : cases)
    EXPECT_EQ(NavigatedCaret(multi, c.from, c.key, c.multiLine), c.to) << c.what;

  const UiTextBuffer single = Buffer("a" + kZhong, false);
  const MoveCase singleCases[] = {
      {"left at the start", false, {1, 0}, kKeyLeft, {1, 0}},
      {"right at the end", false, {1, 2}, kKeyRight, {1, 2}},
      {"up", false, {1, 1}, kKeyUp, {1, 1}},
      {"down", false, {1, 1}, kKeyDown, {1, 1}},
      {"end", false, {1, 0}, kKeyEnd, {1, 2}},
  };
  for (const MoveCase& c : singleCases)
    EXPECT_EQ(NavigatedCaret(single, c.from, c.key, c.multiLine), c.to) << c.what;

  // Backspace's step goes across a line break in either kind of box, and stays at the start.
  EXPECT_EQ(StepLeft(multi, {3, 0}), (TextPosition{2, 2}));
  EXPECT_EQ(StepLeft(multi, {1, 0}), (TextPosition{1, 0}));
  EXPECT_EQ(StepLeft(single, {1, 2}), (TextPosition{1, 1}));
}

TEST(EditRules, NavigationKeys) {
  for (int key : {kKeyHome, kKeyEnd, kKeyLeft, kKeyRight, kKeyUp, kKeyDown})
    EXPECT_TRUE(IsNavigationKey(key)) << key;
  for (int key : {int{kKeyBackspace}, int{kKeyEnter}, int{kKeySpace}, int{kKeyDelete}, 9, int{'A'}})
    EXPECT_FALSE(IsNavigationKey(key)) << key;
}

struct CharacterCase {
  int style;
  unsigned code;
  const char* text;
  CharacterVerdict verdict;
};

TEST(EditRules, TypingFilters) {
  using V = CharacterVerdict;
  const CharacterCase cases[] = {
      {kEditNormal, 'a', "", V::kAccepted},
      {kEditNormal, 28, "", V::kAccepted},
      {kEditNormal, 126, "", V::kAccepted},
      {kEditNormal, 27, "", V::kIgnored},
      {kEditNormal, 127, "", V::kIgnored},
      {kEditNormal, 13, "", V::kIgnored},
      {kEditNormal, 0x4E2D, "", V::kIgnored},  // 中 as a typed UTF-16 code
      {kEditPassword, 'x', "", V::kAccepted},
      {kEditReadOnly, 'x', "", V::kAccepted},  // the insertion refuses it
      {kEditInteger, '7', "", V::kAccepted},
      {kEditInteger, '-', "12", V::kAccepted},
      {kEditInteger, '.', "", V::kRefused},
      {kEditInteger, 'a', "", V::kRefused},
      {kEditInteger, '+', "", V::kRefused},
      {kEditDecimal, '1', "", V::kAccepted},
      {kEditDecimal, '/', "1", V::kAccepted},
      {kEditDecimal, '2', "1/", V::kAccepted},
      {kEditDecimal, '-', "", V::kAccepted},
      {kEditDecimal, '.', "12", V::kAccepted},
      {kEditDecimal, '.', "1.2", V::kRefused},
      {kEditDecimal, ',', "", V::kRefused},  // 44
      {kEditDecimal, ':', "", V::kRefused},  // 58
      {kEditDecimal, 'e', "", V::kRefused},
  };
  for (const CharacterCase& c : cases)
    EXPECT_EQ(FilterCharacter(c.style, c.code, c.text), c.verdict)
        << "style " << c.style << " code " << c.code << " text " << c.text;
}

struct WordCase {
  const char* what;
  std::string line;
  int column;
  WordSpan span;
};

TEST(EditRules, DoubleClickWords) {
  const WordCase cases[] = {
      {"inside abc of abc_def", "abc_def", 1, {0, 3}},
      {"inside def of abc_def", "abc_def", 5, {4, 7}},
      {"in front of the underscore", "abc_def", 3, {0, 3}},
      {"after the underscore", "abc_def", 4, {4, 7}},
      {"capitals and digits", "x.AB12c.y", 4, {2, 7}},
      {"a Chinese character between punctuation", kComma + kZhong + kStop, 1, {1, 2}},
      {"two Chinese characters: only the first", kZhong + kWen, 0, {0, 1}},
      {"a Chinese character after a word", "ab" + kZhong, 2, {0, 2}},
      {"at the very end of a line", "ab.", 3, {3, 3}},
      {"an empty line", "", 0, {0, 0}},
      {"a column past the end", "abc", 9, {0, 3}},
  };
  for (const WordCase& c : cases)
    EXPECT_EQ(WordAround(c.line, c.column, c.column), c.span) << c.what;
  // The anchor searches left from its column, the caret right from its own.
  EXPECT_EQ(WordAround("ab cd ef", 4, 1), (WordSpan{3, 2}));
  EXPECT_TRUE(IsWordCharacter("Q"));
  EXPECT_FALSE(IsWordCharacter("_"));
  EXPECT_FALSE(IsWordCharacter(kZhong));
}

TEST(EditRules, InputMethodResults) {
  EXPECT_FALSE(InsertsImeResult(""));
  EXPECT_FALSE(InsertsImeResult("abc"));
  EXPECT_FALSE(InsertsImeResult("\x80"));  // 0x80 itself does not count
  EXPECT_TRUE(InsertsImeResult("\x81\x40"));
  EXPECT_TRUE(InsertsImeResult(kZhong));
  EXPECT_TRUE(InsertsImeResult("a" + kZhong));
  // The typed characters that follow an inserted result: its one-byte characters, not the trail
  // bytes of two-byte ones ("泆" is 0x9B 0x75, its trail byte a 'u').
  EXPECT_EQ(ImeResultEchoes(kZhong + "a1" + "\x9B\x75" + "-\r"), "a1-");
  EXPECT_EQ(ImeResultEchoes(kZhong + kWen), "");
}

struct MenuCase {
  const char* what;
  bool selection, readOnly, clipboard, text;
  ContextMenuStates states;
};

TEST(EditRules, ContextMenuStates) {
  const int off = kContextItemDisabled, on = kContextItemEnabled, on1 = kContextItemEnabledToo;
  const MenuCase cases[] = {
      {"empty box, empty clipboard", false, false, false, false, {off, off, off, off}},
      {"text, nothing selected", false, false, false, true, {off, off, off, on1}},
      {"selection and clipboard text", true, false, true, true, {on, on, on, on1}},
      {"read-only with a selection", true, true, true, true, {off, on, off, on1}},
      {"read-only without a selection", false, true, true, true, {off, off, off, on1}},
      {"clipboard text into an empty box", false, false, true, false, {off, off, on, off}},
  };
  for (const MenuCase& c : cases)
    EXPECT_EQ(ContextMenuStatesFor(c.selection, c.readOnly, c.clipboard, c.text), c.states)
        << c.what;
}

}  // namespace
}  // namespace uikit
