// UiEdit's editing input: keys and commands, typed characters, input-method results, mouse
// selection, the wheel and the context menu. The rules themselves (where a key moves the caret,
// which characters a style takes, the word under a double click, the menu's states) are in
// portable/edit_input.h.
#include "uikit/text/ui_edit.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "uikit/core/kit_messages.h"
#include "uikit/text/clipboard_text.h"
#include "uikit/text/edit_context_menu.h"
#include "uikit/text/element_timers.h"
#include "uikit/text/portable/cp936_text.h"
#include "uikit/text/portable/edit_input.h"

namespace uikit {

namespace {

// A third click this soon after a double click selects the line.
constexpr DWORD kTripleClickMs = 500;
// One wheel notch scrolls this many lines.
constexpr int kWheelLines = 3;
// A single-line box hit-tests a drag this far below the top of its text area.
constexpr float kDragRowOffset = 2.0f;
// The context menu's items (1-based; 4 is the separator).
constexpr int kCutItem = 1, kCopyItem = 2, kPasteItem = 3, kSelectAllItem = 5;

bool KeyDown(int virtualKey) {
  return GetKeyState(virtualKey) < 0;
}

// The input context of a window, released at the end of the scope.
class InputContext {
 public:
  explicit InputContext(HWND hwnd) : hwnd_(hwnd), context_(hwnd ? ImmGetContext(hwnd) : nullptr) {}
  ~InputContext() {
    if (context_) ImmReleaseContext(hwnd_, context_);
  }
  InputContext(const InputContext&) = delete;
  InputContext& operator=(const InputContext&) = delete;
  HIMC Get() const { return context_; }

 private:
  HWND hwnd_;
  HIMC context_;
};

// The result string of the window's input method in the system code page; empty without one.
std::string ImeResult(HWND hwnd) {
  InputContext context(hwnd);
  if (!context.Get()) return {};
  const LONG size = ImmGetCompositionStringA(context.Get(), GCS_RESULTSTR, nullptr, 0);
  if (size <= 0) return {};
  std::string result(static_cast<std::size_t>(size), ' ');
  const LONG got = ImmGetCompositionStringA(context.Get(), GCS_RESULTSTR, result.data(), size);
  if (got <= 0) return {};
  result.resize(static_cast<std::size_t>(std::min(got, size)));
  return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Keys and commands

int UiEdit::OnKey(WPARAM key, LPARAM, bool fromMenu) {
  const int code = static_cast<int>(key);
  if (fromMenu || KeyDown(VK_CONTROL)) return RunCommand(code);
  switch (code) {
    case kKeyEnter:
      if (multiLine_) InsertText(std::string(kCrLf));
      return 0;
    case kKeyBackspace:
      if (DeleteSelection(false) == 0) {
        // Select the character in front of the caret (a line break at a line's start) and
        // delete it.
        anchorLine_ = caretLine_;
        anchorColumn_ = caretColumn_;
        const TextPosition left = StepLeft(buffer_, Caret());
        caretLine_ = left.line;
        caretColumn_ = left.column;
        DeleteSelection(false);
      }
      return 0;
    case kKeyDelete:
      DeleteSelection(false);
      return 0;
    case kKeySpace:
      return 0;  // the character arrives as WM_CHAR
    default:
      break;
  }
  if (!IsNavigationKey(code)) return kNotHandled;
  if (!multiLine_ && (code == kKeyUp || code == kKeyDown)) return 0;
  const TextPosition caret = NavigatedCaret(buffer_, Caret(), code, multiLine_);
  caretLine_ = caret.line;
  caretColumn_ = caret.column;
  // With Shift only the caret moves, so the selection grows or shrinks.
  if (!KeyDown(VK_SHIFT) || style_ == kEditPassword) {
    anchorLine_ = caretLine_;
    anchorColumn_ = caretColumn_;
  }
  ShowCaretMove(HasFocus());
  return 0;
}

int UiEdit::RunCommand(int command) {
  if (style_ == kEditPassword) return 0;  // no clipboard and no select all for a password
  switch (command) {
    case kCommandSelectAll: {
      anchorLine_ = 1;
      anchorColumn_ = 0;
      caretLine_ = buffer_.LineCount();
      caretColumn_ = buffer_.LineLength(caretLine_);
      scrollY_ =
          Truncate(clipRect_.y - (static_cast<float>(buffer_.TotalHeight()) - clipRect_.height));
      ShowCaretMove(HasFocus());
      return 0;
    }
    case kCommandCopy: {
      const std::string selected = SelectedText();
      if (!selected.empty()) WriteClipboardText(GetHostHwnd(), selected);
      return 0;
    }
    case kCommandPaste: {
      const std::string text = ReadClipboardText(GetHostHwnd());
      if (!text.empty()) InsertText(text);
      return 0;
    }
    case kCommandCut: {
      if (style_ == kEditReadOnly) return kNotHandled;
      const std::string selected = SelectedText();
      // The selection goes only once the clipboard holds it: a busy clipboard loses nothing.
      if (!selected.empty() && WriteClipboardText(GetHostHwnd(), selected)) DeleteSelection(false);
      return 0;
    }
    default:
      return kNotHandled;
  }
}

// ---------------------------------------------------------------------------------------------
// Typed characters and the input method

int UiEdit::OnChar(WPARAM character, LPARAM) {
  const unsigned code = static_cast<unsigned>(character);
  if (!imeEchoes_.empty()) {
    if (code == static_cast<unsigned char>(imeEchoes_.front())) {
      imeEchoes_.erase(0, 1);  // already inserted with the result string
      return 0;
    }
    if (IsConsideredCharacter(code)) imeEchoes_.clear();  // typed, not an echo
  }
  if (FilterCharacter(style_, code, buffer_.GetText()) != CharacterVerdict::kAccepted)
    return kNotHandled;
  InsertText(std::string(1, static_cast<char>(code)));
  return 0;
}

int UiEdit::OnImeComposition(WPARAM, LPARAM lParam) {
  if (!(lParam & GCS_RESULTSTR)) return kNotHandled;
  const std::string result = ImeResult(GetHostHwnd());
  if (!InsertsImeResult(result)) return kNotHandled;  // its characters arrive as WM_CHAR
  InsertText(result);
  imeEchoes_ = ImeResultEchoes(result);
  return 0;
}

void UiEdit::DisableIme() {
  const HWND host = GetHostHwnd();
  if (!host) return;
  const HIMC context = ImmGetContext(host);
  // Without a context the input method is off already (a second SetFocus, say): what was saved
  // stays, so that KillFocus still gives it back.
  if (!context) return;
  savedImeContext_ = context;
  ImmAssociateContext(host, nullptr);
  ImmReleaseContext(host, context);
}

void UiEdit::RestoreIme() {
  const HWND host = GetHostHwnd();
  if (!host || !savedImeContext_) return;
  ImmAssociateContext(host, savedImeContext_);
  savedImeContext_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Mouse

int UiEdit::OnButtonDown(WPARAM wParam, LPARAM lParam) {
  const float x = static_cast<float>(GET_X_LPARAM(lParam));
  const float y = static_cast<float>(GET_Y_LPARAM(lParam));
  if (wParam == kDoubleClickMark) {
    if (style_ != kEditPassword) {
      clickPending_ = true;
      clickTick_ = Timers().TickCount();
      const WordSpan word = WordAround(buffer_.LineText(anchorLine_), anchorColumn_, caretColumn_);
      caretLine_ = anchorLine_;
      anchorColumn_ = word.anchor;
      caretColumn_ = word.caret;
    }
  } else {
    if (clickPending_ && style_ != kEditPassword &&
        Timers().TickCount() - clickTick_ <= kTripleClickMs) {
      anchorLine_ = caretLine_;
      anchorColumn_ = 0;
      caretColumn_ = buffer_.LineLength(caretLine_);
    } else if (RectContainsPoint(clipRect_, x - Rect().x, y - Rect().y)) {
      int line = 1;
      caretColumn_ = PositionFromPoint(x, y, line);
      caretLine_ = line;
      anchorLine_ = caretLine_;
      anchorColumn_ = caretColumn_;
    }
    clickPending_ = false;
  }
  ShowCaretMove(true);
  return kNotHandled;
}

int UiEdit::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  if (wParam != reinterpret_cast<WPARAM>(this) || style_ == kEditPassword) return kNotHandled;
  const RectF e = Rect();
  const float x = static_cast<float>(GET_X_LPARAM(lParam));
  const float lx = x - e.x;
  // A multi-line box selects into the line above or below its area (scrolling to it); a
  // single-line box stays on its row.
  const float hitY =
      multiLine_ ? static_cast<float>(GET_Y_LPARAM(lParam)) : e.y + clipRect_.y + kDragRowOffset;
  const TextPosition before = Caret();
  const ScrollOffsets scrollBefore{scrollX_, scrollY_};
  if (lx < 0 && scrollX_ < 0) scrollX_ -= Truncate(lx);  // the text scrolls right
  int line = caretLine_;
  caretColumn_ = PositionFromPoint(x, hitY, line);
  caretLine_ = line;
  HoldBars(true);  // until RepaintWithCaret
  PlaceCaret(true);
  // Nothing to draw while neither the selection nor the text moved.
  if (Caret() != before || ScrollOffsets{scrollX_, scrollY_} != scrollBefore)
    RepaintWithCaret(true);
  else
    HoldBars(false);
  return kNotHandled;
}

int UiEdit::OnMouseWheel(WPARAM wParam, LPARAM) {
  if (!multiLine_ || !vScrollBar_ || vScrollBar_->Maximum() < 1) return kNotHandled;
  const int step = kWheelLines * buffer_.LineHeight();
  HoldBars(true);  // until RepaintWithCaret
  scrollY_ += GET_WHEEL_DELTA_WPARAM(wParam) <= 0 ? -step : step;
  PlaceCaretWithinText();  // never beyond the first or the last line
  RepaintWithCaret(HasFocus());
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Context menu

int UiEdit::OnContextMenu(WPARAM, LPARAM) {
  if (style_ == kEditPassword) return kNotHandled;
  PopUpContextMenu();
  return 0;  // nothing of the box is touched after the popup
}

void UiEdit::PopUpContextMenu() {
  UiMenu& menu = EditContextMenu();
  const ContextMenuStates states =
      ContextMenuStatesFor(!SelectedText().empty(), style_ == kEditReadOnly,
                           !ReadClipboardText(GetHostHwnd()).empty(), buffer_.Length() > 0);
  menu.ItemState(kCutItem, states.cut);
  menu.ItemState(kCopyItem, states.copy);
  menu.ItemState(kPasteItem, states.paste);
  menu.ItemState(kSelectAllItem, states.selectAll);
  // At the cursor. The chosen command comes back as WM_COMMAND while the popup still runs; the
  // box may be gone once it returns.
  menu.Popup(GetHostHwnd());
}

}  // namespace uikit
