// UiTextBuffer: the text of one edit box as 8-bit bytes in the system code page, split into lines
// at CR LF, with the questions the box asks about lines and byte positions, and the measured
// rectangle of every line. Positions are 1-based byte positions (the gap in front of that byte);
// lines are numbered from 1.
//
// Text rules kept by SetText: a lone LF is removed wherever it stands, a lone CR is an ordinary
// byte of its line, and a single-line buffer holds no CR LF.
//
// Layout measures only what changed: a line whose bytes are the same as before an edit (the
// unchanged lines above and below it) keeps its measured size while the font, format and
// measuring rectangle stay the same; positions, heights and widths come out exactly as from
// measuring every line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/core/portable/kit_math.h"
#include "uikit/text/portable/line_measurer.h"

namespace uikit {

// "泆" in code page 936: the character whose bounds give the line height and character width.
inline constexpr std::string_view kReferenceCharacter = "\x9B\x75";
// Width given to a line whose measuring failed (its height is the reference character's).
inline constexpr float kFailedLineWidth = 2.0f;

// The rectangle lines are measured in for the box's scroll-bar flags: unbounded with a horizontal
// bar (or without bars), bounded by the width with only a vertical bar.
RectF MeasuringRect(const RectF& rect, int scrollBarFlags);

// The bytes a single-line buffer takes in from an inserted text: its part before the first CR LF,
// without line feeds (one could pair with a CR in front of the insertion point).
std::string SingleLineInsertion(std::string_view text);

struct LineEntry {
  int start = 0;  // 1-based byte position of the line's first byte
  RectF rect;     // x 0, y the line's top in text coordinates, size from the last Layout
};

class UiTextBuffer {
 public:
  UiTextBuffer();  // one zeroed line, no text

  // Replaces the whole text and rebuilds the line table; every line rect becomes zero while the
  // measured totals keep their values until the next Layout.
  void SetText(std::string_view text, bool multiLine, int style, std::string_view passwordChar);
  // Measures the reference character and every line inside `rect` for the box's scroll-bar
  // flags: with a horizontal bar (or none) lines are unbounded and one row high; with only a
  // vertical bar they wrap at the width.
  void Layout(LineMeasurer& measurer, const RectF& rect, int scrollBarFlags);

  // The line's bytes from its start: `count` of them when given, else the line without its CR LF;
  // with `display` its display form. Empty for an invalid line.
  std::string LineText(int line, std::optional<int> count = std::nullopt,
                       bool display = false) const;
  // The bytes between two caret gaps.
  std::string Substring(int a, int b) const;
  // Removes the bytes from min(a, b) up to max(a, b) - 1.
  void DeleteRange(int a, int b, bool multiLine);
  // Inserts text in front of `position`. In a single-line buffer only the part of the text before
  // its first CR LF goes in (without line feeds), and the text after the position stays.
  void Insert(int position, std::string_view text, bool multiLine);

  const std::string& GetText() const { return bytes_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  RectF LineRect(int line) const;
  int LineStart(int line) const;
  int TotalHeight() const { return totalHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int Length() const { return static_cast<int>(bytes_.size()); }
  std::vector<std::uint8_t> CopyBytes() const;
  bool IsValidLine(int line) const { return line >= 1 && line <= LineCount(); }

  // Characters of the raw line (0 for an invalid line).
  int LineLength(int line) const;
  // Byte position of the gap after `column` characters of the line (the line's end at most).
  int ByteIndex(int line, int column) const;
  // The display form of a text: the mask once per character in the password style, else every
  // space shown as a tab (the box's tab stops make it a space's advance).
  std::string DisplayForm(std::string_view raw) const;
  int Style() const { return style_; }
  const std::string& PasswordChar() const { return passwordChar_; }

  // Measures every line on every Layout instead of only the changed ones; for comparison.
  void MeasureEveryLine(bool every) { measureEveryLine_ = every; }
  // Line measurements the last Layout asked for (the reference character not counted).
  int LinesMeasuredByLastLayout() const { return linesMeasured_; }

 private:
  struct MeasuredSize {
    bool valid = false;
    float width = 0, height = 0;
  };
  std::string_view RawLine(int line) const;  // without CR LF; empty for an invalid line

  std::string bytes_;
  std::vector<LineEntry> lines_;
  int maxWidth_ = 0;
  int totalHeight_ = 0;
  int lineHeight_ = 0;
  int charWidth_ = 0;
  int style_ = 0;
  std::string passwordChar_;

  // Sizes measured by earlier Layouts, one per line, valid while layoutKey_ matches.
  std::vector<MeasuredSize> measured_;
  bool referenceMeasured_ = false;
  std::optional<RectF> referenceBounds_;
  std::string layoutKey_;
  bool measureEveryLine_ = false;
  int linesMeasured_ = 0;
};

}  // namespace uikit
