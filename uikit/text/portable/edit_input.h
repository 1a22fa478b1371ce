// The edit box's editing rules, free of platform headers: where the caret goes for a key, which
// typed characters a style takes, the word a double click selects, which input-method results are
// inserted, and the states of the context menu's items. UiEdit applies them to its record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "uikit/text/portable/edit_layout.h"
#include "uikit/text/portable/ui_text_buffer.h"

namespace uikit {

// The keys the box handles (virtual-key codes).
enum EditKey : int {
  kKeyBackspace = 8,
  kKeyEnter = 13,
  kKeySpace = 32,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyDelete = 46,
};

// Commands: a letter with Ctrl held, or the context menu's item of the same id.
enum EditCommand : int {
  kCommandSelectAll = 'A',
  kCommandCopy = 'C',
  kCommandPaste = 'V',
  kCommandCut = 'X',
};

// Home, End and the four arrows.
bool IsNavigationKey(int key);

// The caret after a navigation key. Left and Right step one character and, in a multi-line box,
// across line ends; Up and Down keep the column where the other line allows it (Up on line 1 goes
// to its start); a single-line box stays on its line. Any other key leaves the caret.
TextPosition NavigatedCaret(const UiTextBuffer& buffer, TextPosition caret, int key,
                            bool multiLine);

// The caret one character to the left for Backspace: at a line's start, the end of the line above;
// at the very start of the text it stays.
TextPosition StepLeft(const UiTextBuffer& buffer, TextPosition caret);

// What a typed character code does in a box of the given style holding `text`.
enum class CharacterVerdict {
  kIgnored,   // not a printable code the box considers
  kRefused,   // printable, but the style does not take it
  kAccepted,  // inserted as a one-character text
};
// Typed codes the box considers at all: 28 to 126.
bool IsConsideredCharacter(unsigned code);
// Only considered codes go in. The integer style takes '0'-'9' and '-'; the decimal style
// codes 45 to 57 ('-', '.', '/', the digits), '.' only while the text holds none.
CharacterVerdict FilterCharacter(int style, unsigned code, std::string_view text);

// Lower-cased '0'-'9' or 'a'-'z'; a two-byte character never is one.
bool IsWordCharacter(std::string_view character);

// The columns a double click selects on a line: from `anchor` left and from `caret` right over word
// characters; when both meet, the one character after them (a Chinese character, say). Columns
// are clamped to the line's length, so a double click at the very end of a line selects nothing.
struct WordSpan {
  int anchor = 0, caret = 0;
  friend bool operator==(const WordSpan&, const WordSpan&) = default;
};
WordSpan WordAround(std::string_view line, int anchor, int caret);

// Whether an input-method result goes in: only one with a byte above 0x80; the characters of an
// all-ASCII result arrive again as typed characters.
bool InsertsImeResult(std::string_view result);
// The typed characters the system sends after an inserted input-method result: its one-byte
// characters that typing would consider, in order. The box drops them when they arrive.
std::string ImeResultEchoes(std::string_view result);

// Item states of the context menu: -1 disabled, 0 enabled (1, which Select all gets, is enabled
// too).
inline constexpr int kContextItemDisabled = -1;
inline constexpr int kContextItemEnabled = 0;
inline constexpr int kContextItemEnabledToo = 1;
struct ContextMenuStates {
  int cut = -1, copy = -1, paste = -1, selectAll = -1;
  friend bool operator==(const ContextMenuStates&, const ContextMenuStates&) = default;
};
// Cut and Copy need a selection (Cut a writable box too), Paste a writable box and clipboard
// text, Select all any text at all.
ContextMenuStates ContextMenuStatesFor(bool hasSelection, bool readOnly, bool clipboardHasText,
                                       bool hasText);

}  // namespace uikit
