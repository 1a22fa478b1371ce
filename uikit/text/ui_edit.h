// UiEdit: the kit's windowless text-entry element (kind 9). It keeps its text in a UiTextBuffer,
// owns two UiScrollBar children when it is multi-line, draws its own blinking caret on the host's
// back buffer, and paints only the lines that reach into its text area. Styles: normal,
// read-only, password (one mask per character), integer, decimal.
//
// This file holds the box's model, creation, layout, painting, hit testing, caret and scrolling,
// setting and reading the text, and inserting and deleting at the caret. The handlers of keys,
// typed characters, input-method results, mouse selection, the wheel and the context menu are the
// virtual On... hooks below; here they do nothing and answer "not handled".
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "uikit/controls/ui_text_style.h"
#include "uikit/core/ui_element.h"
#include "uikit/platform/gdiplus_ptr.h"
#include "uikit/text/portable/edit_layout.h"
#include "uikit/text/portable/text_codes.h"
#include "uikit/text/portable/ui_text_buffer.h"
#include "uikit/text/ui_scroll_bar.h"

namespace uikit {

class UiEdit;

// Called when the text changes: (the box's parent element, the box); parent is nullptr for a box
// without one.
using EditChangeHandler = std::function<void(UiElement* parent, UiEdit* box)>;

// Defaults of CreateEdit.
inline constexpr std::uint32_t kEditTextColour = ArgbFromRgb(0x000000, 230);
inline constexpr std::uint32_t kEditBackColour = ArgbFromRgb(0xFFFFFF, 160);
inline constexpr std::uint32_t kEditBorderColour = ArgbFromRgb(0x000000, 80);
inline constexpr char kDefaultPasswordChar[] = "*";
// Selected text: white on RGB 51, 153, 255.
inline constexpr std::uint32_t kSelectionColour = ArgbFromRgb(0xFF9933);
inline constexpr std::uint32_t kSelectedTextColour = ArgbFromRgb(0xFFFFFF);
inline constexpr std::uint32_t kCaretColour = ArgbFromRgb(0x000000, 230);
inline constexpr UINT kCaretBlinkMs = 500;
// String format of the box: NoFontFallback | MeasureTrailingSpaces | NoClip, plus LineLimit for a
// box with only a vertical bar; tab stops from 1.0, every 8.0.
inline constexpr int kEditFormatFlags = 0x400 | 0x800 | 0x4000;
inline constexpr int kEditFormatLineLimit = 0x2000;
inline constexpr float kEditTabStart = 1.0f;
inline constexpr float kEditTabStop = 8.0f;

// Optional settings of CreateEdit; a missing value takes the documented default.
struct EditOptions {
  std::string text;                         // initial text (code page 936)
  std::optional<std::uint32_t> textColour;  // kEditTextColour
  std::optional<std::uint32_t> backColour;  // kEditBackColour
  std::optional<std::wstring> fontFamily;   // none of the three font values: DefaultFont
  std::optional<int> fontSize;              // 12
  std::optional<int> fontStyle;             // 0
  bool multiLine = false;
  int style = kEditNormal;
  std::optional<std::string> passwordChar;    // "*"
  std::optional<int> scrollBarFlags;          // 3 for multi-line; always 0 for single-line
  std::optional<std::uint32_t> borderColour;  // kEditBorderColour; 0 = no border
  bool visible = true;
};

class UiEdit : public UiElement {
 public:
  UiEdit();
  ~UiEdit() override;

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Scroll-bar callbacks: the text offset follows the bar, and the caret with it.
  void OnVScroll(int position);
  void OnHScroll(int position);
  // Redraws the whole surface, measuring the text first when `relayout` is set.
  void Repaint(bool relayout);
  // Repaint and DrawCaret(show, reposition) after a change, presented to the window once.
  void RepaintWithCaret(bool show);
  void PaintLines(Gdiplus::GpGraphics* graphics);
  void PaintLine(int line, const RectF& lineRect, Gdiplus::GpGraphics* graphics);
  int LineFromY(float y, int hint) const { return uikit::LineFromY(buffer_, y, hint); }
  // Column under a point in host coordinates; its line goes to `line`.
  int PositionFromPoint(float x, float y, int& line);
  // Caret rectangle in surface coordinates in front of character `index` + 1 of the line (index
  // -1: the line's start); with `scroll` the text first scrolls so that it is visible.
  RectF CaretRectFor(int line, int index, bool scroll, float extra = 0);
  // Places the scroll bars (`replace`) and/or sets their ranges from the text's size (`ranges`).
  void SyncScrollBars(bool replace, bool ranges);
  // Keys and menu commands. Not handled here: -1.
  virtual int OnKey(WPARAM key, LPARAM lParam, bool fromMenu);
  // Replaces the selection by text at the caret; nothing for a read-only box or an empty text.
  void InsertText(const std::string& text);
  // 1 when the selection was removed or the box is read-only, 0 when it was empty.
  int DeleteSelection(bool quiet);
  // Draws (show) or hides the caret on the host's back buffer and presents it; `reposition`
  // first saves the pixels under its current place.
  int DrawCaret(bool show, bool reposition);
  std::string SelectedText() const;
  int ByteIndex(int line, int column) const { return buffer_.ByteIndex(line, column); }
  // Returns this, or nullptr when the element could not be created.
  UiEdit* CreateEdit(UiParent parent, int x, int y, int width, int height,
                     const EditOptions& options = {});
  // The text as 8-bit bytes; setting puts the caret at the start (or after the last character).
  std::string Text();
  std::string Text(const std::string& text, bool caretToEnd = false);
  // 0 when the text is empty.
  static int IsEmptyText(const std::string& text) { return text.empty() ? 0 : 1; }
  void SetTextColour(std::uint32_t argb);  // repaints
  std::uint32_t BackColour() const { return backColour_; }
  std::uint32_t BackColour(std::uint32_t argb);  // repaints
  int Style() const { return style_; }
  int Style(int style);  // no repaint
  // Called during Repaint after the layout; does nothing here (for derived boxes).
  virtual int PaintHook(Gdiplus::GpGraphics* graphics, const RectF& clip, int flag);
  // Asked first by ElementProc; an answer other than -1 is returned at once.
  virtual int PreMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void SetChangeHandler(EditChangeHandler handler) { changeHandler_ = std::move(handler); }
  void ReleaseFont();
  void RaiseChanged();

  // State, for the box's own operations and its tests.
  const UiTextBuffer& Buffer() const { return buffer_; }
  UiTextBuffer& MutableBuffer() { return buffer_; }
  const RectF& TextRect() const { return textRect_; }
  const RectF& ClipRect() const { return clipRect_; }
  const RectF& CaretRect() const { return caretRect_; }
  const RectF& PreviousCaretRect() const { return previousCaretRect_; }
  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  int FirstVisibleLine() const { return firstVisibleLine_; }
  int LastVisibleLine() const { return lastVisibleLine_; }
  TextPosition Anchor() const { return {anchorLine_, anchorColumn_}; }
  TextPosition Caret() const { return {caretLine_, caretColumn_}; }
  // Moves anchor and caret (clamped to the text) and places the caret rectangle, scrolling it
  // into view; repaints.
  void Select(TextPosition anchor, TextPosition caret);
  int CaretPhase() const { return caretPhase_; }
  bool MultiLine() const { return multiLine_; }
  int ScrollBarFlags() const { return scrollBarFlags_; }
  const std::string& PasswordChar() const { return passwordChar_; }
  std::uint32_t BorderColour() const { return borderColour_; }
  Gdiplus::GpFont* Font() const { return textStyle_.Font(); }
  Gdiplus::GpStringFormat* StringFormat() const { return stringFormat_.get(); }
  UiScrollBar* HScrollBar() { return hScrollBar_.get(); }
  UiScrollBar* VScrollBar() { return vScrollBar_.get(); }
  float FontHeight() const;

 protected:
  // Hooks of the editing input; here they do nothing and answer -1.
  virtual int OnChar(WPARAM character, LPARAM lParam);
  virtual int OnImeComposition(WPARAM wParam, LPARAM lParam);
  virtual int OnMouseMove(WPARAM wParam, LPARAM lParam);
  virtual int OnButtonDown(WPARAM wParam, LPARAM lParam);
  virtual int OnContextMenu(WPARAM wParam, LPARAM lParam);
  virtual int OnMouseWheel(WPARAM wParam, LPARAM lParam);
  // The input method while a restricted style has the focus; nothing here.
  virtual void DisableIme();
  virtual void RestoreIme();

 private:
  // The 1 x caret-height image that keeps the pixels under the caret.
  class CaretSave {
   public:
    ~CaretSave() { Release(); }
    bool Create(HDC compatible, int height);
    void Release();
    HDC Dc() const { return dc_; }
    int Height() const { return height_; }

   private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    int height_ = 0;
  };

  // The surface repainted; handed over to the host (composed and presented) or only composed.
  void PaintSurface(bool relayout, bool handOver);
  int DrawCaret(bool show, bool reposition, bool present);
  // While held, the scroll bars do not hand their repaints to the host.
  void HoldBars(bool hold);
  void OnCreate();
  void OnDestroyEvent();
  void OnSetText(const std::string& text, bool caretToEnd);
  void OnSetFocus();
  void OnKillFocus();
  void Relayout();
  RectF CaretRectAt(int line, int index) const;
  // The caret rectangle for the caret position, remembered as the previous one too.
  void PlaceCaret(bool scroll, float extra = 0);
  void SetScrollOffsets(ScrollOffsets offsets);
  // Display-form index of a column (a mask can be more than one character).
  int DisplayIndex(int column) const;
  std::wstring DisplayLine(int line) const;

  UiTextBuffer buffer_;
  StringFormatPtr stringFormat_;
  RectF textRect_;
  RectF clipRect_;
  UiTextStyle textStyle_;  // the font: DefaultFont or owned
  SolidBrushPtr textBrush_;
  std::uint32_t backColour_ = kEditBackColour;
  std::uint32_t borderColour_ = kEditBorderColour;
  int style_ = kEditNormal;
  std::string passwordChar_ = kDefaultPasswordChar;
  bool multiLine_ = false;
  int scrollBarFlags_ = 0;
  int firstVisibleLine_ = 1;
  int lastVisibleLine_ = 1;
  int scrollY_ = 0;
  int scrollX_ = 0;
  int anchorLine_ = 1;
  int caretLine_ = 1;
  int anchorColumn_ = 0;
  int caretColumn_ = 0;
  std::unique_ptr<UiScrollBar> hScrollBar_;
  std::unique_ptr<UiScrollBar> vScrollBar_;
  RectF previousCaretRect_;
  RectF caretRect_;
  int caretPhase_ = 0;
  EditChangeHandler changeHandler_;
  CaretSave caretSave_;
  // Where the saved column was taken (host coordinates), and whether it still shows what lies
  // under the caret: a repaint of the box replaces those pixels.
  POINT caretSavedAt_{};
  bool caretSaveValid_ = false;
  bool caretDrawn_ = false;  // the caret's pixels are on the back buffer
};

}  // namespace uikit
