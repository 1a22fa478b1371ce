/*
 * Keeps a cp936 text with a table of its line starts and measures the lines on demand. DeleteRange
 * and Insert build a whole new text and hand it to SetText, which normalises it, rebuilds the
 * table and carries over the sizes of unchanged lines. Layout then measures the rest and fills in
 * the rects, so it has to run after a change before LineRect is read. lines_ and measured_ stay
 * equally long, and positions are 1-based byte gaps.
 */
#include "uikit/text/portable/ui_text_buffer.h"

#include <algorithm>
#include <cstdlib>

#include "uikit/text/portable/cp936_text.h"
#include "uikit/text/portable/text_codes.h"

namespace uikit {

namespace {

// The text as SetText keeps it: a single-line text ends before its first CR LF, and every LF that
// does not directly follow a CR is removed.
std::string NormalisedText(std::string_view text, bool multiLine) {
  if (!multiLine) text = BeforeFirstCrLf(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Tests the source text, not the output: "a\nb\r\n\nc" becomes "ab\r\nc". A cp936 trail byte
    // is 0x40 or higher, so no half of a character is taken for a CR or LF.
    if (text[i] == kLineFeed && (i == 0 || text[i - 1] != kCarriageReturn)) continue;
    out.push_back(text[i]);
  }
  return out;
}

// 1-based starts of the lines: 1, then the byte after every CR LF of a multi-line text.
std::vector<LineEntry> LineTableOf(const std::string& bytes, bool multiLine) {
  std::vector<LineEntry> lines(1);
  lines[0].start = 1;
  if (!multiLine) return lines;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == kCarriageReturn && bytes[i + 1] == kLineFeed) {
      LineEntry entry;
      // In "ab\r\nc" the CR has i = 2, so the next line starts at 5, the position of c. A final CR
      // LF adds an empty last line.
      entry.start = static_cast<int>(i) + 3;  // 1-based position of the CR is i + 1
      lines.push_back(entry);
    }
  }
  return lines;
}

// Raw bytes of line `index` (0-based) of a table over `bytes`, without its CR LF.
std::string_view LineBytes(const std::string& bytes, const std::vector<LineEntry>& lines,
                           std::size_t index) {
  if (lines[index].start < 1) return {};  // the zeroed line of a buffer that never had a text
  const std::size_t begin = static_cast<std::size_t>(lines[index].start - 1);
  const std::size_t end = index + 1 < lines.size()
                              ? static_cast<std::size_t>(lines[index + 1].start - 1) - kCrLf.size()
                              : bytes.size();
  return std::string_view(bytes).substr(begin, end - begin);
}

// Positions are clamped into the text's gaps 1 .. length + 1.
int ClampPosition(int position, int length) {
  return std::clamp(position, 1, length + 1);
}

}  // namespace

RectF MeasuringRect(const RectF& rect, int flags) {
  // A zero extent sets no limit for GDI+. It also keeps the unused size out of Layout's key, so a
  // change of height alone forces no new measuring.
  if (flags & kScrollBarHorizontal) return {rect.x, rect.y, 0, 0};
  if (flags == kScrollBarVertical) return {rect.x, rect.y, rect.width, 0};
  return {};
}

std::string SingleLineInsertion(std::string_view text) {
  std::string out;
  for (char c : BeforeFirstCrLf(text))
    if (c != kLineFeed) out.push_back(c);
  return out;
}

UiTextBuffer::UiTextBuffer() : lines_(1), measured_(1) {}

void UiTextBuffer::SetText(std::string_view text, bool multiLine, int style,
                           std::string_view passwordChar) {
  std::string bytes = NormalisedText(text, multiLine);
  std::vector<LineEntry> lines = LineTableOf(bytes, multiLine);

  // Lines whose bytes did not change, at the start and at the end, keep their measured sizes.
  std::vector<MeasuredSize> measured(lines.size());
  const std::size_t oldCount = lines_.size(), newCount = lines.size();
  std::size_t same = 0;
  while (same < oldCount && same < newCount &&
         LineBytes(bytes_, lines_, same) == LineBytes(bytes, lines, same)) {
    measured[same] = measured_[same];
    ++same;
  }
  // The bound on same + tail keeps the tail from reusing lines the head has matched. Old lines A,
  // B, C and new lines A, X, B, C: the head takes A, the tail C and B, and only X is left to
  // measure.
  for (std::size_t tail = 0; same + tail < oldCount && same + tail < newCount; ++tail) {
    const std::size_t o = oldCount - 1 - tail, n = newCount - 1 - tail;
    if (LineBytes(bytes_, lines_, o) != LineBytes(bytes, lines, n)) break;
    measured[n] = measured_[o];
  }

  // The comparisons above need the old bytes and table, so these are replaced only now.
  bytes_ = std::move(bytes);
  lines_ = std::move(lines);
  measured_ = std::move(measured);
  style_ = style;
  // DeleteRange and Insert pass passwordChar_ itself, so the copy is complete before the
  // assignment.
  passwordChar_ = std::string(passwordChar);
}

void UiTextBuffer::Layout(LineMeasurer& measurer, const RectF& rect, int scrollBarFlags) {
  const RectF m = MeasuringRect(rect, scrollBarFlags);
  std::string key = measurer.Settings();
  AppendSetting(key, m);
  AppendSetting(key, scrollBarFlags);
  AppendSetting(key, style_);
  key += passwordChar_;
  // SetText can change the style without dropping any sizes; the key notices it here.
  if (measureEveryLine_ || key != layoutKey_) {
    for (MeasuredSize& size : measured_) size.valid = false;
    referenceMeasured_ = false;
  }
  layoutKey_ = std::move(key);

  if (!referenceMeasured_) {
    // A failure is remembered as well: it leaves line height and character width at 0 and is not
    // retried while the key stays the same.
    referenceBounds_ = measurer.MeasureReference(m);
    referenceMeasured_ = true;
  }
  const RectF reference = referenceBounds_.value_or(RectF{});
  lineHeight_ = Truncate(reference.height);
  charWidth_ = Truncate(reference.width);
  totalHeight_ = 0;
  maxWidth_ = 0;
  linesMeasured_ = 0;
  if (bytes_.empty()) return;  // the single empty line keeps its zero rect

  // One row per line unless only a vertical bar lets lines wrap.
  const bool oneRow = (scrollBarFlags & kScrollBarHorizontal) || scrollBarFlags == 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    MeasuredSize& size = measured_[i];
    if (!size.valid) {
      std::optional<RectF> b =
          measurer.MeasureLine(DisplayForm(RawLine(static_cast<int>(i) + 1)), m);
      ++linesMeasured_;
      if (!b) b = RectF{reference.x, reference.y, kFailedLineWidth, reference.height};
      // A failed line's substitute size becomes valid too, so later layouts reuse it like a
      // measured one.
      size = {true, b->width, oneRow ? static_cast<float>(lineHeight_) : b->height};
    }
    lines_[i].rect = {0, static_cast<float>(totalHeight_), size.width, size.height};
    if (Greater(size.width, maxWidth_)) maxWidth_ = Truncate(size.width);
    totalHeight_ = Truncate(static_cast<float>(totalHeight_) + size.height);
  }
}

std::string_view UiTextBuffer::RawLine(int line) const {
  if (!IsValidLine(line)) return {};
  return LineBytes(bytes_, lines_, static_cast<std::size_t>(line - 1));
}

std::string UiTextBuffer::LineText(int line, std::optional<int> count, bool display) const {
  if (!IsValidLine(line)) return {};
  std::string_view raw = RawLine(line);
  // The count is in bytes and is not bounded by the line, so it can take in the CR LF and the
  // lines after it. A start of 0 would make begin wrap around, hence the check.
  if (count && LineStart(line) >= 1) {
    const std::size_t begin = static_cast<std::size_t>(LineStart(line) - 1);
    raw = std::string_view(bytes_).substr(begin, static_cast<std::size_t>(std::max(*count, 0)));
  }
  return display ? DisplayForm(raw) : std::string(raw);
}

std::string UiTextBuffer::DisplayForm(std::string_view raw) const {
  std::string out;
  if (style_ == kEditPassword) {
    const int characters = CharacterCount(raw);
    out.reserve(passwordChar_.size() * static_cast<std::size_t>(characters));
    for (int i = 0; i < characters; ++i) out += passwordChar_;
    return out;
  }
  out.assign(raw);
  // A space is below the cp936 trail bytes, so this splits no character.
  std::replace(out.begin(), out.end(), ' ', '\t');
  return out;
}

std::string UiTextBuffer::Substring(int a, int b) const {
  const int length = Length();
  a = ClampPosition(a, length);
  b = ClampPosition(b, length);
  // The order of a and b does not matter and the higher position is excluded: 4 and 2 in "abcd"
  // give "bc".
  return bytes_.substr(static_cast<std::size_t>(std::min(a, b) - 1),
                       static_cast<std::size_t>(std::abs(b - a)));
}

void UiTextBuffer::DeleteRange(int a, int b, bool multiLine) {
  const int length = Length();
  a = ClampPosition(a, length);
  b = ClampPosition(b, length);
  const int low = std::min(a, b), high = std::max(a, b);
  std::string text = bytes_.substr(0, static_cast<std::size_t>(low - 1));
  text += std::string_view(bytes_).substr(static_cast<std::size_t>(high - 1));
  // Normalising again matters here: deleting just the CR of "ab\r\nc" leaves a lone LF, which
  // SetText drops, giving "abc".
  SetText(text, multiLine, style_, passwordChar_);
}

void UiTextBuffer::Insert(int position, std::string_view text, bool multiLine) {
  const int length = Length();
  position = ClampPosition(position, length);
  // In a single-line buffer the rest of the line must survive the SetText below.
  const std::string inserted = multiLine ? std::string(text) : SingleLineInsertion(text);
  std::string combined = bytes_.substr(0, static_cast<std::size_t>(position - 1));
  combined += inserted;
  combined += std::string_view(bytes_).substr(static_cast<std::size_t>(position - 1));
  SetText(combined, multiLine, style_, passwordChar_);
}

RectF UiTextBuffer::LineRect(int line) const {
  return IsValidLine(line) ? lines_[static_cast<std::size_t>(line - 1)].rect : RectF{};
}

int UiTextBuffer::LineStart(int line) const {
  return IsValidLine(line) ? lines_[static_cast<std::size_t>(line - 1)].start : 0;
}

std::vector<std::uint8_t> UiTextBuffer::CopyBytes() const {
  return std::vector<std::uint8_t>(bytes_.begin(), bytes_.end());
}

int UiTextBuffer::LineLength(int line) const {
  return CharacterCount(RawLine(line));
}

int UiTextBuffer::ByteIndex(int line, int column) const {
  // Columns count characters, positions count bytes: on a line starting at 5, a column with 3
  // bytes before it gives 8.
  return LineStart(line) + static_cast<int>(CharacterBytes(RawLine(line), column));
}

}  // namespace uikit
