/*
 * Works out what a key, a typed code, a double click or an input-method result means for an edit
 * box, and returns the answer as a value without changing the buffer or the caret. Columns count
 * characters, so a line is only cut into bytes through the code-page helpers. The character filter
 * and the echo list share one test of typed codes, which keeps them agreed on what typing would
 * consider.
 */
#include "uikit/text/portable/edit_input.h"

#include <algorithm>

#include "uikit/text/portable/cp936_text.h"
#include "uikit/text/portable/text_codes.h"

namespace uikit {

namespace {

// Typed codes the box considers.
constexpr unsigned kFirstTypedCode = 28, kLastTypedCode = 126;
// The decimal style's codes: '-' (45) to '9' (57).
constexpr unsigned kFirstDecimalCode = '-', kLastDecimalCode = '9';
// Input-method results with a byte above this are inserted.
constexpr unsigned char kAsciiLimit = 0x80;

// The character in front of `column` (column >= 1) of a line.
std::string_view CharacterAt(std::string_view line, int column) {
  // The column is 0-based: for "ab", column 0 gives bytes 0 to 1, "a". At the line's end both
  // offsets equal its size and the result is empty.
  const std::size_t begin = CharacterBytes(line, column);
  const std::size_t end = CharacterBytes(line, column + 1);
  return line.substr(begin, end - begin);
}

}  // namespace

bool IsNavigationKey(int key) {
  switch (key) {
    case kKeyHome:
    case kKeyEnd:
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown:
      return true;
    default:
      return false;
  }
}

TextPosition NavigatedCaret(const UiTextBuffer& buffer, TextPosition caret, int key,
                            bool multiLine) {
  const int length = buffer.LineLength(caret.line);
  const int last = buffer.LineCount();
  switch (key) {
    case kKeyHome:
      return {caret.line, 0};
    case kKeyEnd:
      return {caret.line, length};
    case kKeyLeft:
      if (caret.column > 0) return {caret.line, caret.column - 1};
      if (multiLine && caret.line > 1) return {caret.line - 1, buffer.LineLength(caret.line - 1)};
      return caret;
    case kKeyRight:
      if (caret.column < length) return {caret.line, caret.column + 1};
      if (multiLine && caret.line < last) return {caret.line + 1, 0};
      return caret;
    case kKeyUp:
      if (!multiLine) return caret;
      if (caret.line <= 1) return {1, 0};
      // Moving from column 9 to a line of 4 characters lands on column 4; the 9 is not kept for
      // the next move.
      return {caret.line - 1, std::min(caret.column, buffer.LineLength(caret.line - 1))};
    case kKeyDown: {
      if (!multiLine) return caret;
      // On the last line this yields the same line, so Down leaves a caret with a valid column
      // where it is.
      const int line = std::min(caret.line + 1, last);
      return {line, std::min(caret.column, buffer.LineLength(line))};
    }
    default:
      return caret;
  }
}

TextPosition StepLeft(const UiTextBuffer& buffer, TextPosition caret) {
  return NavigatedCaret(buffer, caret, kKeyLeft, true);
}

bool IsConsideredCharacter(unsigned code) {
  return code >= kFirstTypedCode && code <= kLastTypedCode;
}

CharacterVerdict FilterCharacter(int style, unsigned code, std::string_view text) {
  if (!IsConsideredCharacter(code)) return CharacterVerdict::kIgnored;
  const char c = static_cast<char>(code);
  if (style == kEditInteger && !(c == '-' || (c >= '0' && c <= '9')))
    return CharacterVerdict::kRefused;
  if (style == kEditDecimal) {
    if (code < kFirstDecimalCode || code > kLastDecimalCode) return CharacterVerdict::kRefused;
    if (c == '.' && text.find('.') != std::string_view::npos) return CharacterVerdict::kRefused;
  }
  return CharacterVerdict::kAccepted;
}

bool IsWordCharacter(std::string_view character) {
  if (character.size() != 1) return false;
  const char c = character[0];
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

WordSpan WordAround(std::string_view line, int anchor, int caret) {
  const int length = CharacterCount(line);
  anchor = std::clamp(anchor, 0, length);
  caret = std::clamp(caret, 0, length);
  while (anchor > 0 && IsWordCharacter(CharacterAt(line, anchor - 1))) --anchor;
  while (caret < length && IsWordCharacter(CharacterAt(line, caret))) ++caret;
  // Neither side moved over a word character. In "a, b" with both columns at 2, the result is 2 to
  // 3, the blank. At the line's end the cap keeps the span empty.
  if (anchor == caret) caret = std::min(caret + 1, length);
  return {anchor, caret};
}

bool InsertsImeResult(std::string_view result) {
  return std::any_of(result.begin(), result.end(),
                     [](char c) { return static_cast<unsigned char>(c) > kAsciiLimit; });
}

std::string ImeResultEchoes(std::string_view result) {
  std::string echoes;
  // Stepping over both bytes of a pair matters because a second byte can fall in the ASCII range
  // and would otherwise be listed as a typed character.
  for (std::size_t i = 0; i < result.size(); i += IsLeadByte(result[i]) ? 2 : 1) {
    if (IsConsideredCharacter(static_cast<unsigned char>(result[i]))) echoes.push_back(result[i]);
  }
  return echoes;
}

ContextMenuStates ContextMenuStatesFor(bool hasSelection, bool readOnly, bool clipboardHasText,
                                       bool hasText) {
  ContextMenuStates s;
  if (hasSelection) {
    // For a read-only box cut keeps its initial disabled state while copy is still enabled.
    if (!readOnly) s.cut = kContextItemEnabled;
    s.copy = kContextItemEnabled;
  }
  s.paste = readOnly || !clipboardHasText ? kContextItemDisabled : kContextItemEnabled;
  s.selectAll = hasText ? kContextItemEnabledToo : kContextItemDisabled;
  return s;
}

}  // namespace uikit
