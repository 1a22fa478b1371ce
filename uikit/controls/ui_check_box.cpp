/*
 * Draws a check box's glyph and focus rectangle and keeps its checked flag. The glyph strip is
 * shared by the check boxes and loaded when one is created; AdjustLayout cuts the current picture
 * from it. A click or a changed Checked value updates the flag and asks for a repaint.
 */
#include "uikit/controls/ui_check_box.h"

#include "resources/embedded.h"
#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/portable/text_control_layout.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

namespace {

// Kit-wide picture: decoded once, never released (like the other start-up resources).
Gdiplus::GpBitmap* g_glyphStrip = nullptr;

void EnsureGlyphStrip() {
  // A failed load leaves the pointer null, so the next check box created tries again; until then
  // the glyph is left out.
  if (g_glyphStrip != nullptr) return;
  const auto bytes = embedded::CheckGlyphs();
  // Carried without the PNG signature: the loader puts it back.
  g_glyphStrip = LoadImageFromMemory(bytes, true).release();
}

}  // namespace

UiCheckBox::UiCheckBox() = default;

UiCheckBox::~UiCheckBox() {
  Destroy();
}

Gdiplus::GpBitmap* UiCheckBox::GlyphStrip() {
  return g_glyphStrip;
}

int UiCheckBox::PaintBackground(PaintContext&, int) {
  return 1;
}

// Besides moving the caption, this hook does the drawing. The caption rectangle is settled first
// because the focus rectangle is built from it; its left edge becomes 4 + 20 = 24.
int UiCheckBox::AdjustLayout(PaintContext& context, int state, RectF& textRect, RectF&) {
  Gdiplus::GpGraphics* g = context.graphics;
  const RectF& paint = context.rect;
  const RectF glyphBox = CheckGlyphBox(paint.height);
  textRect = CheckCaptionRect(textRect, glyphBox, state);

  Gdiplus::RectF savedClip{};
  gdip::GdipGetClipBounds(g, &savedClip);
  SetClipRect(g, glyphBox, Gdiplus::CombineModeReplace);
  if (g_glyphStrip != nullptr) {
    // Checked and under the mouse gives (2 + 1) * 17 = 51, the fourth picture.
    const int column = CheckGlyphColumn(state, checked_);
    GdipBitmapPtr glyph = CloneImageArea(g_glyphStrip, column, 0, kCheckGlyphSize, kCheckGlyphSize);
    if (glyph) {
      const GlyphOrigin origin = CheckGlyphOrigin(glyphBox, kCheckGlyphSize);
      gdip::GdipDrawImageRectI(g, glyph.get(), origin.x, origin.y, kCheckGlyphSize,
                               kCheckGlyphSize);
    }
  }
  // The clip to the glyph box has to go first, or it would cut off the focus rectangle round the
  // caption.
  gdip::GdipResetClip(g);

  if (context.host->Focused() == this)
    DrawBorder(g, CheckFocusRect(textRect, paint.width), BorderStyle::Dashed);
  gdip::GdipSetClipRect(g, savedClip.X, savedClip.Y, savedClip.Width, savedClip.Height,
                        Gdiplus::CombineModeReplace);
  return 1;
}

int UiCheckBox::PreMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case kEventCreate:
      SetKind(kKindCheckBox);
      EnsureGlyphStrip();
      break;
    case kEventDestroy:
      // A box created again after this starts unchecked.
      checked_ = false;
      break;
    case kEventClick:
      checked_ = !checked_;
      Redraw();
      break;
    default:
      break;
  }
  return kNotHandled;
}

bool UiCheckBox::Checked(bool value) {
  // Setting the value it already has causes no repaint.
  if (value != checked_) {
    checked_ = value;
    Redraw();
  }
  return checked_;
}

}  // namespace uikit
