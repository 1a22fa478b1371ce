/*
 * Paints and edits the text of a single-line or multi-line box with GDI+, including its blinking
 * caret, selection and scroll bars. Events enter through ElementProc. An edit changes buffer_,
 * Relayout measures it, the caret is placed from the measured line rectangles, and a repaint shows
 * the result; the order matters because caret, hit testing and painting read the last layout. They
 * share clipRect_, the scroll offsets, and an anchor and caret held as a 1-based line and a
 * character column. The caret is drawn on the host's back buffer over a saved column of pixels,
 * not on the box's surface.
 */
#include "uikit/text/ui_edit.h"

#include <algorithm>
#include <vector>

#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/paint_pass.h"
#include "uikit/controls/ui_string_format.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"
#include "uikit/text/element_timers.h"
#include "uikit/text/gdiplus_line_measurer.h"
#include "uikit/text/portable/cp936_text.h"

namespace uikit {

namespace {

// The system cursor's resource id, as LoadCursor takes it.
const int kIBeamCursor = LOWORD(IDC_IBEAM);
// The system caret only guides input-method windows: its height is the font's plus this.
constexpr float kSystemCaretExtra = 3.0f;
// Hit testing grows a character's box this much above and in all, and a row's box by 2 each way.
constexpr float kHitGrowUp = 6.0f, kHitGrowTotal = 11.0f;
constexpr float kRowGrowUp = 2.0f, kRowGrowTotal = 4.0f;

struct MatrixDeleter {
  void operator()(Gdiplus::GpMatrix* m) const { gdip::GdipDeleteMatrix(m); }
};
using MatrixPtr = std::unique_ptr<Gdiplus::GpMatrix, MatrixDeleter>;

// Gives null when GDI+ refuses the brush; DrawText then draws nothing, so callers pass the result
// on unchecked.
SolidBrushPtr MakeBrush(std::uint32_t argb) {
  Gdiplus::GpSolidFill* brush = nullptr;
  if (gdip::GdipCreateSolidFill(argb, &brush) != Gdiplus::Ok) return nullptr;
  return SolidBrushPtr(brush);
}

Gdiplus::RectF ToGdip(const RectF& r) {
  return {r.x, r.y, r.width, r.height};
}

void DrawText(Gdiplus::GpGraphics* g, const std::wstring& text, Gdiplus::GpFont* font,
              const RectF& layout, Gdiplus::GpStringFormat* format, Gdiplus::GpBrush* brush) {
  if (!brush) return;
  const Gdiplus::RectF r = ToGdip(layout);
  // Length -1 tells GDI+ that the string ends at its terminating zero.
  gdip::GdipDrawString(g, text.c_str(), -1, font, &r, format, brush);
}

// The scan rectangles of a region, in the region's own coordinates.
std::vector<RectF> RegionScans(Gdiplus::GpRegion* region) {
  // Every failure, and a null or empty region, gives an empty list, so callers just loop zero
  // times.
  std::vector<RectF> out;
  Gdiplus::GpMatrix* raw = nullptr;
  if (!region || gdip::GdipCreateMatrix(&raw) != Gdiplus::Ok) return out;
  // GDI+ wants a matrix for the scans; a newly created one is the identity, which leaves the
  // coordinates as they are. The holder frees it on every return below.
  MatrixPtr identity(raw);
  UINT count = 0;
  if (gdip::GdipGetRegionScansCount(region, &count, raw) != Gdiplus::Ok || count == 0) return out;
  std::vector<Gdiplus::RectF> scans(count);
  INT got = 0;
  if (gdip::GdipGetRegionScans(region, scans.data(), &got, raw) != Gdiplus::Ok) return out;
  for (INT i = 0; i < got; ++i)
    out.push_back({scans[i].X, scans[i].Y, scans[i].Width, scans[i].Height});
  return out;
}

bool HasAny(int flags, int bit) {
  return (flags & bit) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The saved caret column

bool UiEdit::CaretSave::Create(HDC compatible, int height) {
  // Releasing first lets Create be called again without leaking the earlier DC and bitmap. On
  // failure nothing is kept and Dc() has nothing to offer, which DrawCaret checks for.
  Release();
  if (!compatible || height <= 0) return false;
  dc_ = CreateCompatibleDC(compatible);
  if (!dc_) return false;
  // The bitmap is made from the caller's DC, not from dc_: a new memory DC holds a monochrome
  // bitmap, and one compatible with it would lose the colours under the caret.
  bitmap_ = CreateCompatibleBitmap(compatible, 1, height);
  if (!bitmap_) {
    Release();
    return false;
  }
  previous_ = SelectObject(dc_, bitmap_);
  height_ = height;
  return true;
}

void UiEdit::CaretSave::Release() {
  // GDI does not delete a bitmap that is still selected into a DC, so the original one goes back
  // first, then the bitmap and the DC are deleted. Clearing the fields makes a second call do
  // nothing.
  if (dc_ && previous_) SelectObject(dc_, previous_);
  if (bitmap_) DeleteObject(bitmap_);
  if (dc_) DeleteDC(dc_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  height_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Creation and events

UiEdit::UiEdit() = default;

UiEdit::~UiEdit() {
  Destroy();
  // CreateEdit makes the font before the element, so a box whose Create failed can still have one
  // to release.
  ReleaseFont();
}

UiEdit* UiEdit::CreateEdit(UiParent parent, int x, int y, int width, int height,
                           const EditOptions& o) {
  // A second call on a created box changes nothing; its options are ignored.
  if (IsCreated()) return this;
  multiLine_ = o.multiLine;
  // A single-line box has no bars whatever the options say. A multi-line box gets both unless told
  // otherwise.
  scrollBarFlags_ = multiLine_ ? o.scrollBarFlags.value_or(kScrollBarBoth) : 0;
  UiStringFormat format;
  // The line-limit flag is added only with a vertical bar alone, the one case where lines wrap at
  // the width.
  format.Create(
      kEditFormatFlags | (scrollBarFlags_ == kScrollBarVertical ? kEditFormatLineLimit : 0), 0,
      false);
  format.Trimming(Gdiplus::StringTrimmingNone);
  stringFormat_.reset(format.Handle());
  if (stringFormat_) {
    const float stops[] = {kEditTabStop};
    // The buffer's display form turns spaces into tabs, so this stop decides how wide a space is
    // drawn and measured.
    gdip::GdipSetStringFormatTabStops(stringFormat_.get(), kEditTabStart, 1, stops);
  }
  ReleaseFont();
  textStyle_.UseCreateFont(o.fontFamily, o.fontSize, o.fontStyle);
  textBrush_ = MakeBrush(o.textColour.value_or(kEditTextColour));
  passwordChar_ = o.passwordChar.value_or(kDefaultPasswordChar);
  style_ = o.style;
  // Brush, font, format and text are ready before Create, because OnCreate lays out and paints at
  // once.
  buffer_.SetText(o.text, multiLine_, style_, passwordChar_);
  backColour_ = o.backColour.value_or(kEditBackColour);
  borderColour_ = o.borderColour.value_or(kEditBorderColour);
  const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
  if (!Create(parent, rect, kKindEdit, o.visible, true, CursorSpec::System(kIBeamCursor)))
    return nullptr;
  return this;
}

int UiEdit::ElementProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // PreMessage sees each event first; anything but kNotHandled from it ends the handling here.
  const int early = PreMessage(message, wParam, lParam);
  if (early != kNotHandled) return early;
  switch (message) {
    case kEventCreate:
      OnCreate();
      return kNotHandled;
    case kEventDestroy:
      OnDestroyEvent();
      return kNotHandled;
    case WM_SETTEXT:  // wParam: const std::string*; lParam 1: the caret goes to the end
      if (wParam) OnSetText(*reinterpret_cast<const std::string*>(wParam), lParam == 1);
      return 1;
    case WM_GETTEXT:  // wParam: std::string* that receives the bytes
      if (wParam) *reinterpret_cast<std::string*>(wParam) = buffer_.GetText();
      return 1;
    case WM_KEYDOWN:
      // A key of its own (not one the input method takes) ends what an input-method result
      // still had to send.
      if (wParam != VK_PROCESSKEY) imeEchoes_.clear();
      return OnKey(wParam, lParam, false);
    case WM_CHAR:
      return OnChar(wParam, lParam);
    case WM_IME_COMPOSITION:
      return OnImeComposition(wParam, lParam);
    case WM_COMMAND:  // menu command ids are key codes
      return OnKey(wParam, lParam, true);
    case kEventTimer:
      // An odd phase shows the caret and an even one hides it. DrawCaret adds 1 when showing and
      // takes 1 off when hiding, so ticks alternate: 2 hides and leaves 1, 1 shows and leaves 2.
      DrawCaret(caretPhase_ % 2 != 0, false);
      return kNotHandled;
    case WM_MOUSEMOVE:
      return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnButtonDown(wParam, lParam);
    case WM_LBUTTONUP:
      DrawCaret(true, true);
      return kNotHandled;
    case WM_RBUTTONUP:
      return OnContextMenu(wParam, lParam);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wParam, lParam);
    case kEventSetFocus:
      OnSetFocus();
      return kNotHandled;
    case kEventKillFocus:
      OnKillFocus();
      return kNotHandled;
    case kEventResized:
      Repaint(true);
      return kNotHandled;
    case kEventAlphaChanged:
      // A multi-line box creates both bars and merely hides the one it was not asked for, so the
      // flag is tested as well as the pointer.
      if (HasAny(scrollBarFlags_, kScrollBarHorizontal) && hScrollBar_)
        hScrollBar_->Alpha(static_cast<int>(lParam));
      if (HasAny(scrollBarFlags_, kScrollBarVertical) && vScrollBar_)
        vScrollBar_->Alpha(static_cast<int>(lParam));
      return kNotHandled;
    default:
      return kNotHandled;
  }
}

void UiEdit::OnCreate() {
  firstVisibleLine_ = lastVisibleLine_ = anchorLine_ = caretLine_ = 1;
  if (multiLine_) {
    // Makes one bar and ties its callback to the given scroll method. If creation fails the result
    // is null, which is why the bars are tested before use elsewhere.
    auto makeBar = [this](int orientation, int bit, void (UiEdit::*receiver)(int)) {
      auto bar = std::make_unique<UiScrollBar>();
      ScrollBarOptions options;
      options.orientation = orientation;
      options.visible = HasAny(scrollBarFlags_, bit);
      if (!bar->CreateScrollBar(this, 0, 0, 0, 0, options)) return std::unique_ptr<UiScrollBar>();
      bar->SetCallback([this, receiver](UiElement*, int position) { (this->*receiver)(position); });
      bar->AnimationInterval(0);  // no transitions
      return bar;
    };
    vScrollBar_ = makeBar(kOrientationVertical, kScrollBarVertical, &UiEdit::OnVScroll);
    hScrollBar_ = makeBar(kOrientationHorizontal, kScrollBarHorizontal, &UiEdit::OnHScroll);
  }
  // The first layout has to come before the caret: CaretRectFor reads line rectangles and
  // clipRect_, and the saved column below takes its height from the caret rectangle.
  Repaint(true);
  CreateCaret(GetHostHwnd(), nullptr, 1, Truncate(FontHeight() + kSystemCaretExtra));
  caretRect_ = CaretRectFor(1, -1, false);
  previousCaretRect_ = caretRect_;
  if (Host()) caretSave_.Create(Host()->BackDc(), Truncate(caretRect_.height));
}

void UiEdit::OnDestroyEvent() {
  // The blink timer goes with the box: nothing would ever stop it otherwise; and a focused box
  // gives the input method back.
  if (GetHostHwnd()) Timers().Stop(GetHostHwnd(), TimerId());
  RestoreIme();
  caretSave_.Release();
  caretSaveValid_ = caretDrawn_ = false;
  // Emptying the buffer also drops its line rectangles. The line and column fields below go to 0,
  // which is no valid line, until OnCreate sets them to 1 again.
  buffer_.SetText("", multiLine_, style_, passwordChar_);
  stringFormat_.reset();
  ReleaseFont();
  scrollX_ = scrollY_ = 0;
  firstVisibleLine_ = lastVisibleLine_ = 0;
  anchorLine_ = caretLine_ = anchorColumn_ = caretColumn_ = 0;
  DestroyCaret();
}

void UiEdit::OnSetText(const std::string& text, bool caretToEnd) {
  // Replaces the text, drops selection and scrolling, then lays out anew. The handler is told
  // last, when text, caret and picture agree.
  buffer_.SetText(text, multiLine_, style_, passwordChar_);
  scrollY_ = scrollX_ = 0;
  anchorColumn_ = caretColumn_ = 0;
  anchorLine_ = caretLine_ = 1;
  Relayout();
  SyncScrollBars(false, true);
  // The caret (and the scrolling it brings) is placed before the repaint, so that the text is
  // drawn where the caret shows it.
  if (caretToEnd) {
    caretLine_ = anchorLine_ = buffer_.LineCount();
    caretColumn_ = anchorColumn_ = buffer_.LineLength(caretLine_);
    // Puts the bottom of the text at the bottom of the clip: with clip y 2, height 100 and a text
    // 250 high, the offset is 2 + 100 - 250 = -148. CaretRectFor then adjusts it for the caret.
    scrollY_ = Truncate(clipRect_.y + clipRect_.height - static_cast<float>(buffer_.TotalHeight()));
    caretRect_ = CaretRectFor(caretLine_, caretColumn_ - 1, true);
  } else {
    caretRect_ = CaretRectFor(1, -1, false);
  }
  previousCaretRect_ = caretRect_;
  const bool focused = HasFocus();
  if (focused)
    RepaintWithCaret(true);  // the caret stays in sight
  else
    Repaint(false);
  RaiseChanged();
  if (!focused && GetHostHwnd()) Timers().Stop(GetHostHwnd(), TimerId());
}

std::string UiEdit::Text() {
  std::string text;
  // The event carries a pointer to this local string, so it has to be handled before SendEvent
  // returns.
  SendEvent(WM_GETTEXT, reinterpret_cast<WPARAM>(&text), 0);
  return text;
}

std::string UiEdit::Text(const std::string& text, bool caretToEnd) {
  SendEvent(WM_SETTEXT, reinterpret_cast<WPARAM>(&text), caretToEnd ? 1 : 0);
  // Returns what the buffer kept, which can differ from the argument: a lone LF is removed, so
  // "a", LF, "b" comes back as "ab".
  return buffer_.GetText();
}

void UiEdit::OnSetFocus() {
  if (!GetHostHwnd()) return;
  // Stopping first restarts the interval, so the caret drawn below stays for a full period before
  // the first tick hides it.
  Timers().Stop(GetHostHwnd(), TimerId());
  Timers().Start(GetHostHwnd(), TimerId(), kCaretBlinkMs);
  if (style_ != kEditNormal) DisableIme();
  // The thread has one system caret, which input-method windows follow: the focused box takes it
  // (another box may have destroyed it).
  CreateCaret(GetHostHwnd(), nullptr, 1, Truncate(FontHeight() + kSystemCaretExtra));
  // The caret shows at once, whatever gave the focus.
  RepaintWithCaret(true);
}

void UiEdit::OnKillFocus() {
  RestoreIme();  // whatever the style is now
  imeEchoes_.clear();
  if (GetHostHwnd()) Timers().Stop(GetHostHwnd(), TimerId());
  // Losing the focus collapses the selection onto the caret, and the repaint then shows the text
  // without it.
  anchorLine_ = caretLine_;
  anchorColumn_ = caretColumn_;
  DrawCaret(false, false);
  Repaint(false);
}

// ---------------------------------------------------------------------------------------------
// Layout and painting

float UiEdit::FontHeight() const {
  // Stays 0 without a font or when GDI+ fails, so callers need no separate check.
  float height = 0;
  if (Font()) gdip::GdipGetFontHeight(Font(), Graphics(), &height);
  return height;
}

void UiEdit::Relayout() {
  // Lines are measured against clipRect_, so the room for the scroll bars must be taken off it
  // before this runs.
  GdiplusLineMeasurer measurer(Graphics(), Font(), stringFormat_.get());
  buffer_.Layout(measurer, clipRect_, scrollBarFlags_);
}

void UiEdit::Repaint(bool relayout) {
  PaintSurface(relayout, true);
}

void UiEdit::RepaintWithCaret(bool show) {
  // Ends a HoldBars(true) of the caller. Text and caret both reach the back buffer before the
  // single PresentArea, so no picture without the caret appears in between.
  HoldBars(false);
  PaintSurface(false, false);
  DrawCaret(show, true, false);
  if (Host()) PresentArea(GetHostHwnd(), Host(), Rect());
}

// Draws the whole surface from back to front: background, border, lines, focus cue. With relayout
// the lines are measured in between, once the final clip is known.
void UiEdit::PaintSurface(bool relayout, bool handOver) {
  {
    // Handed over, the pass ends by having the host compose and present the box; otherwise the
    // box clears its surface itself and composes it below.
    PaintPass pass(this, std::nullopt, handOver);
    if (!pass || !pass.Graphics()) return;
    Gdiplus::GpGraphics* g = pass.Graphics();
    if (!handOver) gdip::GdipGraphicsClear(g, 0);
    // The composition covers whatever the caret left on the back buffer.
    caretSaveValid_ = caretDrawn_ = false;
    const RectF surface = pass.Rect();
    FillRectSolid(g, surface, backColour_);
    DrawColourBorder(g, surface, borderColour_);
    const EditTextArea area = EditTextAreaFor(surface, multiLine_, FontHeight());
    textRect_ = area.textRect;
    // The clip starts from the full text area on each paint; starting from the last clip would
    // take the bars' room off again every time.
    clipRect_ = textRect_;
    PaintHook(g, clipRect_, 1);
    // Places the bars and cuts the clip before layout; their ranges follow after it, because they
    // come from the measured totals.
    SyncScrollBars(true, false);
    if (relayout) {
      Relayout();
      SyncScrollBars(false, true);
    }
    PaintLines(g);
    if (Host() && Host()->FocusCue() == this) DrawBorder(g, area.inset, BorderStyle::Dashed);
  }
  // The block above has closed the paint pass, so the surface is complete when it is composed onto
  // the back buffer.
  if (!handOver && Visible() && AnimationEnabled() && Host())
    RecomposeArea(GetHostHwnd(), Rect(), Host(), Host()->BackGraphics(), false);
}

void UiEdit::PaintLines(Gdiplus::GpGraphics* g) {
  // Only lines in view are painted. The previous first line is handed in and replaced by the
  // result, and lastVisibleLine_ ends at the last line painted.
  const VisibleLines v = VisibleLinesFor(buffer_, scrollY_, clipRect_.height, firstVisibleLine_);
  firstVisibleLine_ = v.first;
  for (int line = v.first; line <= v.last; ++line) {
    PaintLine(line, buffer_.LineRect(line), g);
    lastVisibleLine_ = line;
  }
}

std::wstring UiEdit::DisplayLine(int line) const {
  return WideFromAnsi(buffer_.LineText(line, std::nullopt, true));
}

int UiEdit::DisplayIndex(int column) const {
  // Turns a character column into an index in the displayed wide string. In the password style
  // each character becomes one mask: with a mask two units long, column 3 is index 6. It asks the
  // buffer's style, not style_, because the buffer makes the display form.
  return buffer_.Style() == kEditPassword ? column * WideLength(passwordChar_) : column;
}

void UiEdit::PaintLine(int line, const RectF& lineRect, Gdiplus::GpGraphics* g) {
  // Line rectangles are in text coordinates; adding the scroll offset and then the clip origin
  // gives surface coordinates.
  RectF r = MoveByScroll(lineRect, static_cast<float>(scrollX_), static_cast<float>(scrollY_));
  r.x += clipRect_.x;
  r.y += clipRect_.y;
  std::wstring s = DisplayLine(line);
  // An empty line is drawn and measured as one space, so that there is a character to measure.
  if (s.empty()) s = L" ";
  gdip::GdipSetClipRect(g, clipRect_.x, clipRect_.y, clipRect_.width, clipRect_.height,
                        Gdiplus::CombineModeReplace);
  DrawText(g, s, Font(), r, stringFormat_.get(), textBrush_.get());

  const auto range = SelectedRangeOnLine(line, buffer_.LineLength(line), Anchor(), Caret());
  if (range) {
    const int first = DisplayIndex(range->first);
    const int count = DisplayIndex(range->first + range->count) - first;
    RectF bounds;
    RegionPtr region;
    if (MeasureTextBounds(g, s, Font(), stringFormat_.get(), first, count, r, bounds, &region) &&
        region) {
      // RegionScans returns a copy of the rectangles, so enlarging the region inside the loop does
      // not change what is looped over.
      for (const RectF& scan : RegionScans(region.get())) {
        const RectF box = SelectionBox(scan, buffer_.LineHeight(), multiLine_);
        FillRectSolid(g, box, kSelectionColour);
        DrawColourBorder(g, box, kSelectionColour);
        const Gdiplus::RectF gbox = ToGdip(box);
        // The selection box can be larger than the measured scan. Adding it to the region lets the
        // white text below cover the whole box.
        gdip::GdipCombineRegionRect(region.get(), &gbox, Gdiplus::CombineModeUnion);
      }
      // Selected text: white on the selection.
      gdip::GdipSetClipRegion(g, region.get(), Gdiplus::CombineModeIntersect);
      SolidBrushPtr white = MakeBrush(kSelectedTextColour);
      // The same string is drawn again in the same rectangle, so its glyphs land exactly on the
      // first ones; the clip lets only the selected part turn white.
      DrawText(g, s, Font(), r, stringFormat_.get(), white.get());
    }
  }
  gdip::GdipResetClip(g);
}

// Default hook, called after the background and border but before the bars are placed and the
// lines drawn. PaintSurface ignores the result.
int UiEdit::PaintHook(Gdiplus::GpGraphics*, const RectF&, int) {
  return 0;
}

// Default hook that lets every event through to ElementProc's own handling.
int UiEdit::PreMessage(UINT, WPARAM, LPARAM) {
  return kNotHandled;
}

void UiEdit::HoldBars(bool hold) {
  // A held bar repaints its surface only; the box's next composition, which includes its
  // children, shows it.
  for (UiScrollBar* bar : {hScrollBar_.get(), vScrollBar_.get()}) {
    if (!bar) continue;
    if (hold)
      bar->DisableAnimation();
    else
      bar->EnableAnimation();
  }
}

void UiEdit::SyncScrollBars(bool replace, bool ranges) {
  if (replace) {
    // Must run before a layout, since it changes the clip the lines are measured in.
    const ScrollBarPlaces places = PlaceScrollBars(Rect(), clipRect_, scrollBarFlags_);
    clipRect_ = places.clip;
    if (places.vertical && vScrollBar_) vScrollBar_->Rect(*places.vertical);
    if (places.horizontal && hScrollBar_) hScrollBar_->Rect(*places.horizontal);
  }
  if (ranges) {
    if (vScrollBar_) {
      // Must run after a layout: the totals and the line height are those of the last one.
      vScrollBar_->Maximum(buffer_.TotalHeight());
      vScrollBar_->Step(buffer_.LineHeight());
    }
    if (hScrollBar_) hScrollBar_->Maximum(buffer_.MaxWidth());
  }
}

// ---------------------------------------------------------------------------------------------
// Hit testing, caret and scrolling

int UiEdit::PositionFromPoint(float x, float y, int& line) {
  // Takes a point in the host's coordinates, sets `line`, and returns the column of the nearest
  // gap. Here tx and ty are relative to the clip and still scrolled; ty - sy is the height within
  // the text. With scrollY_ -40 and ty 10, that is 50.
  const RectF e = Rect();
  float tx = x - e.x - clipRect_.x;
  float ty = y - e.y - clipRect_.y;
  const float sy = static_cast<float>(scrollY_);
  line = std::max(1, LineFromY(ty - sy, firstVisibleLine_));
  tx = std::max(tx, 0.0f);
  // A point above or below the text is moved to its top or bottom edge, so a drag outside still
  // finds a row.
  if (!Greater(ty - sy, 0))
    ty = sy;
  else if (Greater(ty - sy, buffer_.TotalHeight()))
    ty = static_cast<float>(buffer_.TotalHeight()) + sy;

  Gdiplus::GpGraphics* g = Graphics();
  RectF lr = MoveByScroll(buffer_.LineRect(line), static_cast<float>(scrollX_), sy);
  // GDI+ takes a zero layout height as unlimited, so all rows of a wrapped line can be measured.
  if (scrollBarFlags_ == kScrollBarVertical) lr.height = 0;
  std::wstring s = DisplayLine(line);
  if (s.empty()) s = L"\t";
  RectF whole;
  RegionPtr region;
  if (MeasureTextBounds(g, s, Font(), stringFormat_.get(), 0, static_cast<int>(s.size()), lr, whole,
                        &region)) {
    // Finds the row under the point and pulls tx into it, so a click beside a row reaches its
    // first or last character.
    for (const RectF& scan : RegionScans(region.get())) {
      const float top = scan.y - kRowGrowUp, bottom = top + scan.height + kRowGrowTotal;
      if (ty - top >= -kEpsilon && ty - bottom <= kEpsilon) {
        tx = std::clamp(tx, scan.x, scan.x + scan.width);
        break;
      }
    }
  }

  // Halving over the characters: one measurement per step.
  int lo = 0, hi = buffer_.LineLength(line), mid = 0;
  RectF b;
  bool hit = false;
  while (lo <= hi) {
    // With 4 characters the search starts at index 2; a point further right sets lo to 3 and index
    // 3 is measured next. For wrapped lines the row is compared before x, because x alone does not
    // order characters on different rows.
    mid = (lo + hi) / 2;
    const int first = DisplayIndex(mid);
    if (!MeasureTextBounds(g, s, Font(), stringFormat_.get(), first, DisplayIndex(mid + 1) - first,
                           lr, b))
      break;
    b.y -= kHitGrowUp;
    b.height += kHitGrowTotal;
    if (RectContainsPoint(b, tx, ty)) {
      hit = true;
      break;
    }
    if (Greater(b.y, ty))
      hi = mid - 1;  // the character's row is below the point
    else if (Less(b.y + b.height, ty))
      lo = mid + 1;  // above it
    else if (!Greater(b.x, tx))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // Character `mid` has gap `mid` on its left and `mid` + 1 on its right.
  if (hit && Greater(tx, b.x + b.width / 2)) return mid + 1;  // the right half of the character
  return mid;
}

// `index` is the 0-based character in front of the caret, so column 3 is passed as 2 and the line
// start as -1. The caret stands at that character's right edge. Measuring is done unscrolled, and
// the present offsets are added at the end.
RectF UiEdit::CaretRectAt(int line, int index) const {
  const RectF lr = buffer_.LineRect(line);
  const std::wstring s = DisplayLine(line);
  // On an empty line this gives -1, which skips measuring.
  index = std::min(index, buffer_.LineLength(line) - 1);
  Gdiplus::GpGraphics* g = Graphics();
  RectF b;
  bool measured = false;
  if (index >= 0) {
    const int first = DisplayIndex(index), count = DisplayIndex(index + 1) - first;
    measured = MeasureTextBounds(g, s, Font(), stringFormat_.get(), first, count, lr, b);
    if (measured && NearlyEqual(b.width, 0) && NearlyEqual(b.height, 0)) {
      // Nothing measurable (a trailing space, say): measure with a space after it and take half
      // a character off.
      measured = MeasureTextBounds(g, s + L" ", Font(), stringFormat_.get(), first, count, lr, b);
      b.x -= static_cast<float>(buffer_.CharWidth()) / 2.0f;
    }
  }
  // At the line start, or when measuring failed, a box 1 wide stands in, so the caret is one pixel
  // right of the line's edge.
  if (!measured) b = {lr.x, lr.y, 1.0f, lr.height};
  RectF caret;
  caret.x = b.x + b.width + clipRect_.x + static_cast<float>(scrollX_);
  caret.y = b.y + clipRect_.y - kCaretRaise + static_cast<float>(scrollY_);
  caret.width = kCaretWidth;
  caret.height = static_cast<float>(buffer_.LineHeight() + (multiLine_ ? 1 : 0));
  return caret;
}

RectF UiEdit::CaretRectFor(int line, int index, bool scroll, float extra) {
  RectF caret = CaretRectAt(line, index);
  // The caret measured at the old offsets decides the new ones.
  SetScrollOffsets(ScrollForCaret({scrollX_, scrollY_}, caret, clipRect_, scroll, extra,
                                  buffer_.TotalHeight(), buffer_.MaxWidth()));
  // The offsets may just have changed, so the rectangle is taken again; without this the caret
  // would be drawn where it stood before scrolling.
  if (scroll) caret = CaretRectAt(line, index);
  return caret;
}

void UiEdit::SetScrollOffsets(ScrollOffsets offsets) {
  // The fields are set before the bars. If a bar calls back with the same position, OnVScroll
  // finds the old offset equal to the new one and leaves the caret rectangle alone: y + 30 - 30
  // for offset -30 and position 30.
  scrollX_ = offsets.x;
  scrollY_ = offsets.y;
  if (HasAny(scrollBarFlags_, kScrollBarHorizontal) && hScrollBar_)
    hScrollBar_->Position(-scrollX_);
  if (HasAny(scrollBarFlags_, kScrollBarVertical) && vScrollBar_) vScrollBar_->Position(-scrollY_);
}

void UiEdit::PlaceCaret(bool scroll, float extra) {
  caretRect_ = CaretRectFor(caretLine_, caretColumn_ - 1, scroll, extra);
  previousCaretRect_ = caretRect_;
}

void UiEdit::OnVScroll(int position) {
  const int old = scrollY_;
  scrollY_ = -position;
  // Moves the caret by new minus old offset without measuring. From offset -20 to position 35 this
  // is y + 20 - 35, so 15 up, as far as the text moves.
  caretRect_.y = caretRect_.y - static_cast<float>(old) - static_cast<float>(position);
  Repaint(false);
}

void UiEdit::OnHScroll(int position) {
  const int old = scrollX_;
  scrollX_ = -position;
  caretRect_.x = caretRect_.x - static_cast<float>(old) - static_cast<float>(position);
  Repaint(false);
}

int UiEdit::DrawCaret(bool show, bool reposition) {
  return DrawCaret(show, reposition, true);
}

// Shows or hides the caret straight on the back buffer. `reposition` marks a newly placed caret
// and restarts the blinking; `present` is false when the caller presents a larger area itself. The
// result is always 1.
int UiEdit::DrawCaret(bool show, bool reposition, bool present) {
  UiWindow* host = Host();
  // Without a usable back buffer nothing is drawn and the phase stays, so the next tick tries the
  // same step again.
  if (!host || host->Busy() || !host->BackDc()) return 1;
  const RectF& c = caretRect_;
  // CaretRectAt raised the caret by kCaretRaise. Adding it back tests the row itself, or a caret
  // on the top row could count as outside.
  if (!RectContainsPoint(clipRect_, c.x, c.y + kCaretRaise) ||
      Greater(c.y + previousCaretRect_.height, clipRect_.y + clipRect_.height))
    return 1;
  const RectF e = Rect();
  const float x = e.x + c.x, y = e.y + c.y;
  const int px = Truncate(x), py = Truncate(y), h = caretSave_.Height();
  HDC back = host->BackDc();
  // GDI+ drawing on the back buffer must land before GDI copies from or to it.
  if (host->BackGraphics()) gdip::GdipFlush(host->BackGraphics(), Gdiplus::FlushIntentionSync);
  // After a repaint the save is invalid and the caret's pixels are already covered, so only the
  // flag is cleared.
  auto restore = [&] {
    if (caretSaveValid_ && caretSave_.Dc())
      BitBlt(back, caretSavedAt_.x, caretSavedAt_.y, 1, h, caretSave_.Dc(), 0, 0, SRCCOPY);
    caretDrawn_ = false;
  };
  auto save = [&] {
    if (caretSave_.Dc()) BitBlt(caretSave_.Dc(), 0, 0, 1, h, back, px, py, SRCCOPY);
    caretSavedAt_ = {px, py};
    caretSaveValid_ = caretSave_.Dc() != nullptr;
  };
  if (show && reposition) {
    if (caretDrawn_) restore();  // never save the caret's own pixels
    SetCaretPos(px, py);
    save();
    // The line below makes this 2, so the next tick hides the caret and a moved caret stays
    // visible for one interval.
    caretPhase_ = 1;
  }
  caretPhase_ += show ? 1 : -1;
  if (show) {
    if (caretDrawn_) restore();
    // A repaint since the last save, or a caret that moved without being placed anew (a drag that
    // changed no selection).
    if (!caretSaveValid_ || caretSavedAt_.x != px || caretSavedAt_.y != py) save();
    DrawLineArgb(host->BackGraphics(), kCaretColour, x, y + 1, x, y + c.height - 1);
    if (host->BackGraphics()) gdip::GdipFlush(host->BackGraphics(), Gdiplus::FlushIntentionSync);
    caretDrawn_ = true;
  } else {
    restore();
  }
  if (present)
    PresentArea(GetHostHwnd(), host,
                {static_cast<float>(px), static_cast<float>(py), 1, static_cast<float>(h)});
  return 1;
}

void UiEdit::Select(TextPosition anchor, TextPosition caret) {
  auto clamp = [this](TextPosition p) {
    p.line = std::clamp(p.line, 1, buffer_.LineCount());
    p.column = std::clamp(p.column, 0, buffer_.LineLength(p.line));
    return p;
  };
  anchor = clamp(anchor);
  caret = clamp(caret);
  anchorLine_ = anchor.line;
  anchorColumn_ = anchor.column;
  caretLine_ = caret.line;
  caretColumn_ = caret.column;
  ShowCaretMove(HasFocus());
}

void UiEdit::ShowCaretMove(bool show) {
  HoldBars(true);  // until RepaintWithCaret
  // The order is fixed: the caret's place decides the scroll offsets, and the repaint draws the
  // text with them.
  PlaceCaret(true);
  SyncScrollBars(false, true);
  RepaintWithCaret(show);
}

void UiEdit::PlaceCaretWithinText() {
  const ScrollOffsets before{scrollX_, scrollY_};
  caretRect_ = CaretRectFor(caretLine_, caretColumn_ - 1, false);
  // The rectangle was measured before the offsets were brought back within the text.
  if (ScrollOffsets{scrollX_, scrollY_} != before)
    caretRect_ = CaretRectAt(caretLine_, caretColumn_ - 1);
  previousCaretRect_ = caretRect_;
}

// ---------------------------------------------------------------------------------------------
// Editing at the caret

void UiEdit::InsertText(const std::string& text) {
  // An empty text returns before the selection is deleted, so it leaves the selection alone.
  if (style_ == kEditReadOnly || text.empty()) return;
  HoldBars(true);  // until RepaintWithCaret
  // Quiet, so that replacing a selection raises one change and not two. Afterwards anchor and
  // caret both stand at the start of the removed text.
  DeleteSelection(true);
  buffer_.Insert(ByteIndex(caretLine_, caretColumn_), text, multiLine_);
  float extra = 0;
  if (!multiLine_) {
    caretLine_ = 1;
    // Counts the same cut text that a single-line buffer takes in, then holds the column to the
    // line's length.
    caretColumn_ =
        std::min(caretColumn_ + CharacterCount(SingleLineInsertion(text)), buffer_.LineLength(1));
  } else {
    GdiplusLineMeasurer measurer(Graphics(), Font(), stringFormat_.get());
    const std::optional<RectF> size =
        measurer.Measure(WideFromAnsi(text), MeasuringRect(clipRect_, scrollBarFlags_));
    // The height of the inserted text goes to the scrolling as extra room; if measuring fails, one
    // line height is used.
    extra = size ? size->height : static_cast<float>(buffer_.LineHeight());
    const std::size_t last = text.rfind(kCrLf);
    if (last == std::string::npos) {
      caretColumn_ = std::min(caretColumn_ + CharacterCount(text), buffer_.LineLength(caretLine_));
    } else if (text == kCrLf) {
      ++caretLine_;
      caretColumn_ = 0;
    } else {
      int breaks = 0;
      for (std::size_t at = text.find(kCrLf); at != std::string::npos;
           at = text.find(kCrLf, at + kCrLf.size()))
        ++breaks;
      caretLine_ = std::min(caretLine_ + breaks, buffer_.LineCount());
      caretColumn_ = std::min(CharacterCount(std::string_view(text).substr(last + kCrLf.size())),
                              buffer_.LineLength(caretLine_));
    }
  }
  anchorLine_ = caretLine_;
  anchorColumn_ = caretColumn_;
  // The line table has changed, so it must be measured before the caret is placed.
  Relayout();
  if (caretLine_ == buffer_.LineCount())
    scrollY_ =
        Truncate(clipRect_.y - (static_cast<float>(buffer_.TotalHeight()) - clipRect_.height));
  PlaceCaret(true, extra);
  SyncScrollBars(false, true);
  RepaintWithCaret(HasFocus());
  RaiseChanged();
}

int UiEdit::DeleteSelection(bool quiet) {
  // Returns 0 only when nothing is selected. A read-only box answers 1 although it deletes
  // nothing.
  if (style_ == kEditReadOnly) return 1;
  if (Anchor() == Caret()) return 0;
  HoldBars(true);  // until RepaintWithCaret
  // Both byte positions are taken before the deletion, which changes the line table they are
  // looked up in.
  const int a = ByteIndex(anchorLine_, anchorColumn_), b = ByteIndex(caretLine_, caretColumn_);
  // Anchor and caret meet at the earlier end. With the anchor at byte 3 and the caret at byte 8,
  // bytes 3 to 7 go and both end at 3.
  if (a < b) {
    caretLine_ = anchorLine_;
    caretColumn_ = anchorColumn_;
  } else {
    anchorLine_ = caretLine_;
    anchorColumn_ = caretColumn_;
  }
  buffer_.DeleteRange(a, b, multiLine_);
  Relayout();
  PlaceCaretWithinText();
  // Deleting across lines can leave these numbers past the end; 0 marks them as unknown.
  if (!buffer_.IsValidLine(firstVisibleLine_)) firstVisibleLine_ = 0;
  if (!buffer_.IsValidLine(lastVisibleLine_)) lastVisibleLine_ = 0;
  SyncScrollBars(false, true);
  RepaintWithCaret(HasFocus());
  if (!quiet) RaiseChanged();
  return 1;
}

std::string UiEdit::SelectedText() const {
  // Taken from the buffer's own bytes, not from the display form, so spaces are spaces and not
  // tabs.
  return buffer_.Substring(ByteIndex(anchorLine_, anchorColumn_),
                           ByteIndex(caretLine_, caretColumn_));
}

// ---------------------------------------------------------------------------------------------
// Properties

void UiEdit::SetTextColour(std::uint32_t argb) {
  textBrush_ = MakeBrush(argb);
  // Colours do not affect measuring, so a repaint without layout is enough.
  Repaint(false);
}

std::uint32_t UiEdit::BackColour(std::uint32_t argb) {
  backColour_ = argb;
  Repaint(false);
  return backColour_;
}

int UiEdit::Style(int style) {
  // Sets only the box's own style, which the editing and focus code tests. The buffer gets it with
  // the next SetText, and until then the display form stays as it was.
  style_ = style;
  return style_;
}

void UiEdit::ReleaseFont() {
  textStyle_.ReleaseFont();
}

void UiEdit::RaiseChanged() {
  if (!changeHandler_) return;
  EditChangeHandler handler = changeHandler_;  // the handler may replace itself
  handler(GetParent(), this);
}

}  // namespace uikit
