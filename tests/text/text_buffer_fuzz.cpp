// libFuzzer target: a run of SetText, Insert, DeleteRange and Layout on one buffer, checking after
// every step the line table's invariants, the edits' results and that measuring only the changed
// lines gives the same layout as measuring every line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/text/test_measurer.h"
#include "uikit/text/portable/cp936_text.h"
#include "uikit/text/portable/text_codes.h"
#include "uikit/text/portable/ui_text_buffer.h"

namespace {

using uikit::UiTextBuffer;

// Turns the fuzzer's bytes into choices. Past the end of the input Byte answers 0 instead of
// failing, so a step that started with too little data still completes with well-defined values.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Bytes biased toward the ones the rules are about.
  std::string Piece() {
    // The array has no terminator, so sizeof is 8 and the modulo reaches exactly the listed bytes.
    // CR stands in it twice to make CR LF pairs and CR CR LF runs more frequent: byte 9 gives
    // index 1, a line feed, while 8 and 15 both give a CR.
    static const char kSpecial[] = {'\r', '\n', ' ', 'a', '\xD6', '\xD0', '\x01', '\r'};
    std::string s;
    // At most 15 bytes. The More test ends the piece with the input; without it the zeros from
    // Byte would pad it with CRs.
    for (int n = Byte() % 16; n > 0 && More(); --n) {
      const std::uint8_t b = Byte();
      s.push_back(b < 128 ? kSpecial[b % sizeof(kSpecial)] : static_cast<char>(b));
    }
    return s;
  }
  // The range is -2 to length + 3, while the buffer's gaps are 1 to length + 1, so clamping is
  // exercised at both ends. For length 4 the ten results are -2 to 7, of which 1 to 5 are real
  // gaps.
  int Position(int length) { return static_cast<int>(Byte() % (length + 6)) - 2; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Aborts in every build type, unlike assert, which NDEBUG removes; the fuzzer records the abort as
// a crash with its input.
void Check(bool ok) {
  if (!ok) std::abort();
}

// The expected text, worked out separately from the buffer: single-line text is cut at its first
// CR LF, then each line feed not directly after a CR is dropped.
std::string Normalised(const std::string& text, bool multiLine) {
  std::string t(multiLine ? std::string_view(text) : uikit::BeforeFirstCrLf(text));
  std::string out;
  // Looks back in the input, not in the output, so "\r\n\n" keeps the pair and loses only the
  // second line feed. One pass is enough, because dropping a line feed never puts a CR before
  // another one that was kept.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] != '\n' || (i > 0 && t[i - 1] == '\r')) out.push_back(t[i]);
  return out;
}

// Recomputes from the text alone what the line table must say, so a table left stale by an edit
// shows up here.
void CheckTable(const UiTextBuffer& b, bool multiLine) {
  const std::string& text = b.GetText();
  Check(b.LineCount() >= 1 && b.LineStart(1) == 1);
  Check(b.Length() == static_cast<int>(text.size()));
  int pairs = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') Check(i > 0 && text[i - 1] == '\r');
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++pairs;
  }
  // Each CR LF separates two lines, so a text ending in one has an empty last line. A single-line
  // buffer must not hold a pair at all.
  Check(multiLine ? b.LineCount() == pairs + 1 : (b.LineCount() == 1 && pairs == 0));
  std::string joined;
  for (int line = 1; line <= b.LineCount(); ++line) {
    const int start = b.LineStart(line);
    if (line > 1) Check(text.compare(static_cast<std::size_t>(start - 3), 2, "\r\n") == 0);
    const std::string raw = b.LineText(line);
    joined += (line > 1 ? "\r\n" : "") + raw;
    // The column is in characters and the size in bytes, so this ties the two together where a
    // line holds two-byte characters.
    Check(b.ByteIndex(line, b.LineLength(line)) == start + static_cast<int>(raw.size()));
    Check(b.ByteIndex(line, 0) == start);
  }
  Check(joined == text);
  Check(!b.IsValidLine(0) && !b.IsValidLine(b.LineCount() + 1));
}

// Lays the same text out in a fresh buffer that measures every line, and compares the results
// exactly. A measurement wrongly reused by the edited buffer makes the two differ.
void CheckLayout(const UiTextBuffer& fast, const uikit::RectF& rect, int flags) {
  UiTextBuffer full;
  // Multi-line is right here even for a single-line source: its stored text has no CR LF left, so
  // it still becomes one line.
  full.SetText(fast.GetText(), true, fast.Style(), fast.PasswordChar());
  full.MeasureEveryLine(true);
  texttest::TestMeasurer m;
  full.Layout(m, rect, flags);
  Check(full.TotalHeight() == fast.TotalHeight() && full.MaxWidth() == fast.MaxWidth());
  Check(full.LineHeight() == fast.LineHeight() && full.CharWidth() == fast.CharWidth());
  for (int line = 1; line <= fast.LineCount(); ++line)
    Check(full.LineRect(line) == fast.LineRect(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  // Bit 0 chooses multi-line and bit 1 the password style, both fixed for the whole run; 3 sets
  // both.
  const std::uint8_t mode = in.Byte();
  const bool multiLine = mode & 1;
  const int style = mode & 2 ? uikit::kEditPassword : uikit::kEditNormal;
  UiTextBuffer b;
  b.SetText("", multiLine, style, "*");  // as the edit box does when it is created
  texttest::TestMeasurer measurer;
  // The cap keeps one long input from slowing the run.
  for (int steps = 0; in.More() && steps < 64; ++steps) {
    // A copy, since the checks below need the old text after the edit has replaced it.
    const std::string before = b.GetText();
    switch (in.Byte() % 4) {
      case 0: {
        const std::string text = in.Piece() + in.Piece();
        b.SetText(text, multiLine, style, "*");
        Check(b.GetText() == Normalised(text, multiLine));
        break;
      }
      case 1: {
        const int position = in.Position(b.Length());
        const std::string text = in.Piece();
        b.Insert(position, text, multiLine);
        // Clamps to the gaps 1 to size + 1, then makes it a 0-based offset: in "ab", -2 gives 0
        // and 9 gives 2.
        const std::size_t at = static_cast<std::size_t>(
            std::clamp(position, 1, static_cast<int>(before.size()) + 1) - 1);
        if (multiLine) {
          // The whole joined text is normalised, not just the piece, because an insertion can part
          // a CR from its LF or complete a pair.
          Check(b.GetText() == Normalised(before.substr(0, at) + text + before.substr(at), true));
        } else {
          // Nothing of the line is lost: it keeps its start and its end, and between them only
          // bytes of the inserted text's first line, without line feeds.
          const std::string& now = b.GetText();
          // Comes first because the subtractions below are unsigned and would wrap if the text had
          // shrunk.
          Check(now.size() >= before.size());
          Check(now.compare(0, at, before, 0, at) == 0);
          Check(now.compare(now.size() - (before.size() - at), std::string::npos, before, at) == 0);
          std::string firstLine;
          for (char c : text.substr(0, text.find("\r\n")))
            if (c != '\n') firstLine.push_back(c);
          Check(now.substr(at, now.size() - before.size()) == firstLine);
        }
        break;
      }
      case 2: {
        const int length = b.Length();
        const int a = in.Position(length), c = in.Position(length);
        b.DeleteRange(a, c, multiLine);
        const int low = std::clamp(std::min(a, c), 1, length + 1);
        const int high = std::clamp(std::max(a, c), 1, length + 1);
        const std::string expected = before.substr(0, static_cast<std::size_t>(low - 1)) +
                                     before.substr(static_cast<std::size_t>(high - 1));
        Check(b.GetText() == Normalised(expected, multiLine));
        // Cutting bytes out of a line without line feeds cannot produce one, so here the plain cut
        // must already be the result.
        if (!multiLine) Check(b.GetText() == expected);
        break;
      }
      default: {
        const int flags = in.Byte() % 4;
        // Widths of 0 to 63 are narrow enough that even short lines have to wrap when wrapping is
        // on.
        const uikit::RectF rect{2, 3, static_cast<float>(in.Byte() % 64), 40};
        b.Layout(measurer, rect, flags);
        Check(b.LinesMeasuredByLastLayout() <= b.LineCount());
        CheckLayout(b, rect, flags);
        break;
      }
    }
    CheckTable(b, multiLine);
  }
  return 0;
}
