// UiTextBuffer without a window system: line table, text rules, positions, edits, display form
// and Layout through a deterministic measurer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/text/test_measurer.h"
#include "uikit/text/portable/text_codes.h"
#include "uikit/text/portable/ui_text_buffer.h"

namespace uikit {
namespace {

using texttest::TestMeasurer;

// Code page 936 bytes, written out so that both build trees hold the same bytes.
const std::string kZhong = "\xD6\xD0";  // 中
const std::string kWen = "\xCE\xC4";    // 文
const std::string kDot = "\xA1\xF1";    // ●

// Goes through SetText, so the text is already normalised and the line table built when a test
// receives the buffer.
UiTextBuffer Buffer(const std::string& text, bool multiLine = true, int style = kEditNormal,
                    const std::string& mask = "*") {
  UiTextBuffer b;
  b.SetText(text, multiLine, style, mask);
  return b;
}

// The start of each line as a 1-based byte position, so one comparison covers both the number of
// lines and where they begin.
std::vector<int> Starts(const UiTextBuffer& b) {
  std::vector<int> starts;
  for (int line = 1; line <= b.LineCount(); ++line) starts.push_back(b.LineStart(line));
  return starts;
}

// Before any SetText the single line starts at 0, not 1. That tells a buffer never set from one
// set to empty text, which the next test covers.
TEST(TextBuffer, NeverSetHasOneZeroedLine) {
  UiTextBuffer b;
  EXPECT_EQ(b.LineCount(), 1);
  EXPECT_EQ(b.LineStart(1), 0);
  EXPECT_EQ(b.LineText(1), "");
  EXPECT_EQ(b.LineText(1, 5), "");
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(b.ByteIndex(1, 3), 0);
}

TEST(TextBuffer, EmptyTextIsOneEmptyLineAtOne) {
  UiTextBuffer b = Buffer("");
  EXPECT_EQ(b.LineCount(), 1);
  EXPECT_EQ(b.LineStart(1), 1);
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(b.LineText(1), "");
  TestMeasurer m;
  b.Layout(m, {2, 4, 100, 18}, kScrollBarBoth);
  EXPECT_EQ(b.TotalHeight(), 0);
  EXPECT_EQ(b.MaxWidth(), 0);
  EXPECT_EQ(b.LineHeight(), 14);  // the reference character's 14.6, truncated
  EXPECT_EQ(b.CharWidth(), 12);
  EXPECT_EQ(b.LineRect(1), RectF{});
  EXPECT_EQ(m.lineCalls, 0);
}

TEST(TextBuffer, LineTableRules) {
  struct Case {
    const char* name;
    std::string text;
    bool multiLine;
    std::string bytes;
    std::vector<int> starts;
  } cases[] = {
      {"text ending in CR LF has an empty last line at length + 1",
       "ab\r\n",
       true,
       "ab\r\n",
       {1, 5}},
      {"two lines", "ab\r\ncd", true, "ab\r\ncd", {1, 5}},
      {"two LFs without CRs are both removed", "a\n\nb", true, "ab", {1}},
      {"an LF at the very start is removed", "\nab", true, "ab", {1}},
      {"a lone CR stays inside its line", "a\rb", true, "a\rb", {1}},
      {"CR CR LF breaks at the second CR", "a\r\r\nb", true, "a\r\r\nb", {1, 5}},
      {"LF CR is not a break", "a\n\rb", true, "a\rb", {1}},
      {"empty lines", "\r\n\r\n", true, "\r\n\r\n", {1, 3, 5}},
      {"single-line keeps the part before the first CR LF", "ab\r\ncd\r\nef", false, "ab", {1}},
      {"single-line removes lone LFs too", "a\nb\r\nc", false, "ab", {1}},
      {"single-line keeps a lone CR", "a\rb", false, "a\rb", {1}},
      {"single-line text starting with CR LF is empty", "\r\nab", false, "", {1}},
  };
  for (const auto& c : cases) {
    UiTextBuffer b = Buffer(c.text, c.multiLine);
    EXPECT_EQ(b.GetText(), c.bytes) << c.name;
    EXPECT_EQ(Starts(b), c.starts) << c.name;
  }
  UiTextBuffer b = Buffer("ab\r\n");
  // The empty last line starts one past the final byte, which is also the last gap an insertion
  // can use.
  EXPECT_EQ(b.LineStart(2), b.Length() + 1);
  EXPECT_EQ(b.LineText(2), "");
}

TEST(TextBuffer, LineTextWithoutCrLfOrByCount) {
  UiTextBuffer b = Buffer("ab\r\ncd\r\nef");
  EXPECT_EQ(b.LineText(1), "ab");
  EXPECT_EQ(b.LineText(2), "cd");
  EXPECT_EQ(b.LineText(3), "ef");
  EXPECT_EQ(b.LineText(1, 3), "ab\r");  // a count runs from the line's start, past its end
  EXPECT_EQ(b.LineText(3, 99), "ef");   // and stops at the end of the text
  EXPECT_EQ(b.LineText(2, -4), "");
  EXPECT_EQ(b.LineText(2, 0), "");
}

TEST(TextBuffer, InvalidLinesAreEmpty) {
  UiTextBuffer b = Buffer("ab\r\ncd");
  TestMeasurer m;
  // Laid out first, so that the valid lines have real rects and an empty one for an invalid line
  // is not just the state before Layout.
  b.Layout(m, {}, 0);
  // Line numbers run from 1 to the line count, here 2, so 0 and 3 are the nearest values outside.
  for (int line : {0, -1, 3, 1000}) {
    EXPECT_FALSE(b.IsValidLine(line)) << line;
    EXPECT_EQ(b.LineText(line), "") << line;
    EXPECT_EQ(b.LineText(line, 2, true), "") << line;
    EXPECT_EQ(b.LineRect(line), RectF{}) << line;
    EXPECT_EQ(b.LineStart(line), 0) << line;
    EXPECT_EQ(b.LineLength(line), 0) << line;
  }
  EXPECT_TRUE(b.IsValidLine(1));
  EXPECT_TRUE(b.IsValidLine(2));
}

// Positions name gaps before bytes, and a range takes the bytes between two gaps in either order:
// 3 and 5 in "abcdef" enclose bytes 3 and 4, "cd". Equal gaps enclose nothing. For insertions only
// the first position counts.
TEST(TextBuffer, SubstringDeleteRangeInsert) {
  enum Op { kSubstring, kDelete, kInsert };
  struct Case {
    const char* text;
    bool multiLine;
    Op op;
    int a, b;
    const char* inserted;
    const char* expected;  // the substring, or the text afterwards
  } cases[] = {
      {"abcdef", true, kSubstring, 3, 5, "", "cd"},
      {"abcdef", true, kSubstring, 5, 3, "", "cd"},
      {"abcdef", true, kSubstring, 1, 7, "", "abcdef"},
      {"abcdef", true, kSubstring, 7, 1, "", "abcdef"},
      {"abcdef", true, kSubstring, 4, 4, "", ""},
      {"abcdef", true, kSubstring, 7, 7, "", ""},
      {"abcdef", true, kSubstring, -3, 99, "", "abcdef"},  // clamped to the text's gaps
      {"abcdef", true, kDelete, 5, 2, "", "aef"},
      {"abcdef", true, kDelete, 2, 5, "", "aef"},
      {"abcdef", true, kDelete, 1, 7, "", ""},
      {"abcdef", true, kDelete, 1, 1, "", "abcdef"},
      {"abcdef", true, kDelete, 7, 7, "", "abcdef"},
      {"abcdef", true, kDelete, 6, 7, "", "abcde"},
      {"abcdef", true, kDelete, 0, 2, "", "bcdef"},
      {"ab\r\ncd", true, kDelete, 3, 5, "", "abcd"},  // the CR LF goes, the lines join
      {"ab\r\ncd", true, kDelete, 3, 4, "", "abcd"},  // the CR goes, the lone LF with it
      {"ab\r\rcd", true, kDelete, 4, 5, "", "ab\rcd"},
      {"abcdef", true, kInsert, 1, 0, "X", "Xabcdef"},
      {"abcdef", true, kInsert, 7, 0, "X", "abcdefX"},
      {"abcdef", true, kInsert, 4, 0, "X\r\nY", "abcX\r\nYdef"},
      {"abcdef", true, kInsert, 0, 0, "X", "Xabcdef"},
      {"abcdef", true, kInsert, 100, 0, "X", "abcdefX"},
      {"ab\r\ncd", true, kInsert, 4, 0, "x", "ab\rxcd"},  // between CR and LF: the LF is lone
      {"ab\r", true, kInsert, 4, 0, "\ncd", "ab\r\ncd"},  // a lone CR pairs with the new LF
      {"", true, kInsert, 1, 0, "", ""},
      // Single-line: only the inserted text's first line goes in, the rest of the line stays.
      {"abcdef", false, kInsert, 4, 0, "XY\r\nZZ", "abcXYdef"},
      {"abcdef", false, kInsert, 1, 0, "\r\nZZ", "abcdef"},
      {"abcdef", false, kInsert, 7, 0, "X\nY", "abcdefXY"},
      {"ab\rcd", false, kInsert, 4, 0, "\nxy\r\nq", "ab\rxycd"},
  };
  // The same multi-line flag builds the buffer and goes to the edit, as each edit applies the text
  // rules anew with the flag it is given.
  for (const auto& c : cases) {
    UiTextBuffer b = Buffer(c.text, c.multiLine);
    std::string got;
    if (c.op == kSubstring) {
      got = b.Substring(c.a, c.b);
    } else if (c.op == kDelete) {
      b.DeleteRange(c.a, c.b, c.multiLine);
      got = b.GetText();
    } else {
      b.Insert(c.a, c.inserted, c.multiLine);
      got = b.GetText();
    }
    EXPECT_EQ(got, c.expected) << c.text << " op " << c.op << " (" << c.a << ", " << c.b << ")";
  }
}

TEST(TextBuffer, EditsRebuildTheLineTable) {
  UiTextBuffer b = Buffer("ab\r\ncd");
  // The text becomes "a\r\nb\r\ncd": the new pair is bytes 2 and 3, so "b" starts at 4 and the old
  // second line moves from 5 to 7.
  b.Insert(2, "\r\n", true);
  EXPECT_EQ(Starts(b), (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(b.LineText(2), "b");
  // Gaps 2 and 4 enclose exactly the inserted pair, so text and table must return to their first
  // state.
  b.DeleteRange(2, 4, true);
  EXPECT_EQ(b.GetText(), "ab\r\ncd");
  EXPECT_EQ(Starts(b), (std::vector<int>{1, 5}));
}

// Insert and DeleteRange take no style or mask, so they must carry over those from the last
// SetText. Losing them would show password text in the clear after the first keystroke.
TEST(TextBuffer, EditsKeepStyleAndMask) {
  UiTextBuffer b = Buffer("ab", true, kEditPassword, "#");
  b.Insert(3, "c", true);
  EXPECT_EQ(b.LineText(1, std::nullopt, true), "###");
  b.DeleteRange(1, 2, true);
  EXPECT_EQ(b.LineText(1, std::nullopt, true), "##");
}

// The display form is what gets drawn and measured: one mask per character in the password style,
// tabs for spaces otherwise. Masks follow characters, so five bytes holding three characters give
// three.
TEST(TextBuffer, DisplayForm) {
  // Three characters of which two take two bytes: three masks.
  UiTextBuffer p = Buffer(kZhong + "a" + kWen, true, kEditPassword, "*");
  // Passing no count means the whole line, and true asks for the display form.
  EXPECT_EQ(p.LineText(1, std::nullopt, true), "***");
  EXPECT_EQ(p.LineText(1), kZhong + "a" + kWen);  // the raw form stays
  EXPECT_EQ(p.LineLength(1), 3);
  // A two-byte mask is repeated whole.
  UiTextBuffer dots = Buffer("a b" + kZhong, true, kEditPassword, kDot);
  // The space is masked like any other character here: "a", the space, "b" and the two-byte
  // character make four masks of two bytes each.
  EXPECT_EQ(dots.LineText(1, std::nullopt, true), kDot + kDot + kDot + kDot);
  // Other styles show every space as a tab.
  UiTextBuffer n = Buffer("C:\\Program Files (x86)\\", false, kEditReadOnly, "*");
  EXPECT_EQ(n.LineText(1, std::nullopt, true), "C:\\Program\tFiles\t(x86)\\");
  // A lead byte at the very end is one character.
  EXPECT_EQ(Buffer("ab\xD6", true, kEditPassword, "*").LineText(1, std::nullopt, true), "***");
}

TEST(TextBuffer, ByteIndexCountsTwoByteCharactersOnce) {
  UiTextBuffer b = Buffer("x\r\na" + kZhong + "b");
  EXPECT_EQ(b.ByteIndex(1, 0), 1);
  EXPECT_EQ(b.ByteIndex(1, 1), 2);
  EXPECT_EQ(b.ByteIndex(1, 5), 2);  // beyond the line: its end, not into the next line
  EXPECT_EQ(b.ByteIndex(2, 0), 4);
  EXPECT_EQ(b.ByteIndex(2, 1), 5);
  EXPECT_EQ(b.ByteIndex(2, 2), 7);
  EXPECT_EQ(b.ByteIndex(2, 3), 8);
  EXPECT_EQ(b.ByteIndex(2, 4), 8);
  EXPECT_EQ(b.LineLength(2), 3);
  EXPECT_EQ(b.ByteIndex(3, 0), 0);
}

TEST(TextBuffer, LayoutRowsAndTotals) {
  // Widths 2 x 7.25 = 14.5, 3 x 7.25 = 21.75, 0: one 14-pixel row per line with a horizontal bar.
  UiTextBuffer b = Buffer("ab\r\ncde\r\n");
  TestMeasurer m;
  b.Layout(m, {2, 4, 30, 50}, kScrollBarHorizontal);
  // Rows are relative to the text, so the layout rect's offset of 2 and 4 does not appear in them.
  // The row height is the reference's 14.6 truncated to 14, while the width keeps its fraction.
  EXPECT_EQ(b.LineRect(1), (RectF{0, 0, 14.5f, 14}));
  EXPECT_EQ(b.LineRect(2), (RectF{0, 14, 21.75f, 14}));
  EXPECT_EQ(b.LineRect(3), (RectF{0, 28, 0, 14}));
  EXPECT_EQ(b.TotalHeight(), 42);
  // The widest line is 21.75, and the total drops the fraction that the line's own rect keeps.
  EXPECT_EQ(b.MaxWidth(), 21);
  // The reference character is measured once for the whole layout, not once per line.
  EXPECT_EQ(m.referenceCalls, 1);
  EXPECT_EQ(m.lineCalls, 3);
  // SetText zeroes the rects and keeps the totals until the next Layout.
  b.SetText("x", true, kEditNormal, "*");
  EXPECT_EQ(b.LineRect(1), RectF{});
  EXPECT_EQ(b.TotalHeight(), 42);
  EXPECT_EQ(b.MaxWidth(), 21);
}

TEST(TextBuffer, OnlyAVerticalBarWrapsAtTheWidth) {
  // 8 x 7.25 = 58 pixels in a 30-pixel width: two rows of 14.6, the sum truncated per line.
  UiTextBuffer b = Buffer("abcdefgh\r\nab");
  TestMeasurer m;
  b.Layout(m, {2, 4, 30, 50}, kScrollBarVertical);
  // Four characters take 29 of the 30 pixels and a fifth does not fit, hence two rows. A wrapped
  // line is given the full available width, not the width of its longest row.
  EXPECT_EQ(b.LineRect(1), (RectF{0, 0, 30, 29.2f}));
  // The next line begins at the truncated 29, not at 29.2, so fractions do not build up from line
  // to line.
  EXPECT_EQ(b.LineRect(2), (RectF{0, 29, 14.5f, 14.6f}));
  EXPECT_EQ(b.TotalHeight(), 43);  // trunc(trunc(29.2) + 14.6)
  // Without bars, or with both, nothing wraps.
  for (int flags : {0, int{kScrollBarBoth}}) {
    b.Layout(m, {2, 4, 30, 50}, flags);
    EXPECT_EQ(b.LineRect(1), (RectF{0, 0, 58, 14})) << flags;
  }
}

// The line holding byte 1 cannot be measured, so it gets width 2 and the height of one reference
// row. Its two bytes would otherwise be 14.5 wide.
TEST(TextBuffer, FailedMeasurementFallsBackToTheReferenceWithWidthTwo) {
  UiTextBuffer b = Buffer("a\x01\r\nbb");
  TestMeasurer m;
  b.Layout(m, {}, kScrollBarVertical);
  // With wrapping the fallback height keeps its fraction; in the unwrapped layout below it is
  // truncated like any other row.
  EXPECT_EQ(b.LineRect(1), (RectF{0, 0, 2, 14.6f}));
  b.Layout(m, {}, 0);
  EXPECT_EQ(b.LineRect(1), (RectF{0, 0, 2, 14}));
  // One failed line does not disturb the next, which is measured normally and placed below it.
  EXPECT_EQ(b.LineRect(2), (RectF{0, 14, 14.5f, 14}));
}

// Makes exactly count lines, with no break after the last. The number makes each line different,
// and the mix of endings gives both one-byte and two-byte characters.
std::string ManyLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i) text += "\r\n";
    text += "line " + std::to_string(i) + (i % 3 ? kZhong + kWen : " ascii text");
  }
  return text;
}

// The line counts are asserted first, so that the loop does not ask the second buffer for lines it
// lacks. Floats are compared exactly: reused measurements must be identical, not just close.
void ExpectSameLayout(const UiTextBuffer& a, const UiTextBuffer& b) {
  ASSERT_EQ(a.LineCount(), b.LineCount());
  for (int line = 1; line <= a.LineCount(); ++line)
    ASSERT_EQ(a.LineRect(line), b.LineRect(line)) << "line " << line;
  EXPECT_EQ(a.TotalHeight(), b.TotalHeight());
  EXPECT_EQ(a.MaxWidth(), b.MaxWidth());
  EXPECT_EQ(a.LineHeight(), b.LineHeight());
  EXPECT_EQ(a.CharWidth(), b.CharWidth());
}

// The same edits go to two buffers, one reusing measurements and one measuring everything; the
// results must agree while the first does far less work. Layout runs after each edit, so each
// count belongs to that edit alone.
TEST(TextBuffer, LayoutMeasuresOnlyChangedLines) {
  const RectF rect{2, 4, 200, 100};
  UiTextBuffer fast = Buffer(ManyLines(1000));
  UiTextBuffer full = Buffer(ManyLines(1000));
  full.MeasureEveryLine(true);
  TestMeasurer m;
  fast.Layout(m, rect, kScrollBarBoth);
  // The first layout has nothing to reuse, so it measures all the lines.
  EXPECT_EQ(fast.LinesMeasuredByLastLayout(), 1000);

  struct Edit {
    const char* name;
    int line, column;
    const char* inserted;
    int expectMeasured;
  } edits[] = {
      {"a character in the middle", 500, 3, "x", 1},
      {"a line break splits one line into two", 10, 2, "\r\n", 2},
      {"a character at the very end", 1001, 99, "z", 1},
      {"a character at the start", 1, 0, "a", 1},
  };
  for (const auto& e : edits) {
    // One position serves both buffers, since they hold the same text at this point.
    const int position = fast.ByteIndex(e.line, e.column);
    fast.Insert(position, e.inserted, true);
    full.Insert(position, e.inserted, true);
    fast.Layout(m, rect, kScrollBarBoth);
    full.Layout(m, rect, kScrollBarBoth);
    EXPECT_EQ(fast.LinesMeasuredByLastLayout(), e.expectMeasured) << e.name;
    EXPECT_EQ(full.LinesMeasuredByLastLayout(), full.LineCount()) << e.name;
    ExpectSameLayout(fast, full);
  }
  // Deleting a line break joins two lines: one measurement.
  const int joint = fast.ByteIndex(20, fast.LineLength(20));
  // The joint is the gap before the CR, so two bytes further takes the whole break. The joined
  // line is new and must be measured; its neighbours only move.
  fast.DeleteRange(joint, joint + 2, true);
  full.DeleteRange(joint, joint + 2, true);
  fast.Layout(m, rect, kScrollBarBoth);
  full.Layout(m, rect, kScrollBarBoth);
  EXPECT_EQ(fast.LinesMeasuredByLastLayout(), 1);
  ExpectSameLayout(fast, full);
}

// A kept measurement holds only for the font, wrapping width and display form it was made with.
// Each step below changes one of these and expects all 20 lines to be measured again.
TEST(TextBuffer, OtherMeasuringSettingsMeasureEverythingAgain) {
  UiTextBuffer b = Buffer(ManyLines(20));
  TestMeasurer m("font A"), other("font B");
  b.Layout(m, {2, 4, 200, 100}, kScrollBarBoth);
  b.Layout(m, {2, 4, 200, 100}, kScrollBarBoth);
  EXPECT_EQ(b.LinesMeasuredByLastLayout(), 0);
  // An unchanged repeat reuses the reference measurement as well.
  EXPECT_EQ(m.referenceCalls, 1);
  b.Layout(other, {2, 4, 200, 100}, kScrollBarBoth);
  EXPECT_EQ(b.LinesMeasuredByLastLayout(), 20);
  b.Layout(other, {2, 4, 150, 100}, kScrollBarVertical);  // another wrapping width
  EXPECT_EQ(b.LinesMeasuredByLastLayout(), 20);
  // The raw text is the same, but masks have other widths than the characters they hide, so
  // comparing raw text alone would keep wrong measurements.
  b.SetText(b.GetText(), true, kEditPassword, "*");  // another display form
  b.Layout(other, {2, 4, 150, 100}, kScrollBarVertical);
  EXPECT_EQ(b.LinesMeasuredByLastLayout(), 20);
  // 17 characters at 7.25 are 123.25 pixels, which fits in 150, so the line does not wrap and its
  // rect has the measured width.
  EXPECT_EQ(b.LineRect(1).width, 17 * TestMeasurer::kByteWidth);  // "line 0 ascii text" masked
}

}  // namespace
}  // namespace uikit
