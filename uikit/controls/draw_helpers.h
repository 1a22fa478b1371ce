// Free drawing helpers over GDI+ used by every painted element: rounded rectangles, fills,
// borders, pens and lines, text ink bounds, image-beside-text layout, background darkness and
// text with a glow or outline halo. They keep no state; every brush, pen, path or bitmap they make
// is deleted before they return unless the result hands it to the caller.
#pragma once

#include <windows.h>

#include <objidl.h>  // IStream, needed before gdiplus.h

#include <gdiplus.h>

#include <cstdint>
#include <optional>
#include <string>

#include "uikit/controls/portable/draw_geometry.h"
#include "uikit/core/portable/kit_math.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

// Border styles, text effects and image/text layout codes live in portable/draw_geometry.h.

// Closed path of four d x d arcs inside rect (right arcs at x + width - d - 1, bottom arcs at
// y + height - d - 1). The caller owns the path.
PathPtr MakeRoundRectPath(const RectF& rect, int d);

// Fills MakeRoundRectPath(rect, trunc(d)) with a solid brush.
void FillRoundRect(Gdiplus::GpGraphics* graphics, const RectF& rect, float d, std::uint32_t argb);

// Fills (x, y, width - 1, height - 1).
void FillRectSolid(Gdiplus::GpGraphics* graphics, const RectF& rect, std::uint32_t argb);

// Line gradient over rect (wrap TileFlipXY), filled over (x, y, width - 1, height - 1).
void FillGradientRect(Gdiplus::GpGraphics* graphics, const RectF& rect, std::uint32_t from,
                      std::uint32_t to,
                      Gdiplus::LinearGradientMode mode = Gdiplus::LinearGradientModeVertical);

// Border in one of the styles; solid and dashed take `argb` instead of their own colour.
void DrawBorder(Gdiplus::GpGraphics* graphics, const RectF& rect, BorderStyle style,
                std::optional<std::uint32_t> argb = std::nullopt, float width = 1.0f);
// Solid one-pixel rectangle (x, y, width - 1, height - 1) in `argb`.
void DrawColourBorder(Gdiplus::GpGraphics* graphics, const RectF& rect, std::uint32_t argb,
                      float width = 1.0f);
// An element's border setting: its style, or its colour.
void DrawElementBorder(Gdiplus::GpGraphics* graphics, const RectF& rect,
                       const BorderSetting& border);

// New pen (GdipCreatePen1); the caller owns it.
PenPtr CreatePenArgb(std::uint32_t argb, float width = 1.0f,
                     Gdiplus::Unit unit = Gdiplus::UnitWorld);

void DrawRoundRectBorder(Gdiplus::GpGraphics* graphics, const RectF& rect, int d,
                         std::uint32_t argb, Gdiplus::DashStyle dash, float width = 1.0f);

void DrawLineArgb(Gdiplus::GpGraphics* graphics, std::uint32_t argb, float x1, float y1, float x2,
                  float y2, float width = 1.0f);

// UTF-16 code units of an 8-bit (system code page) text, without the terminator.
int WideLength(const std::string& text);

// Bounds of the character cells [first, first + count) of text laid out in layoutRect: the glyphs
// without the format's padding. When keptRegion is given it receives the measured region (the
// caller owns it). True on success.
bool MeasureTextBounds(Gdiplus::GpGraphics* graphics, const std::wstring& text,
                       Gdiplus::GpFont* font, Gdiplus::GpStringFormat* format, int first, int count,
                       const RectF& layoutRect, RectF& bounds, RegionPtr* keptRegion = nullptr);

// The box GDI+ lays the whole text out in (GdipMeasureString in layoutRect), padding included:
// drawn into a rect of this size the text is complete, where the character cells alone may lose
// the last character. An empty box when GDI+ cannot measure.
RectF MeasureTextBox(Gdiplus::GpGraphics* graphics, const std::wstring& text, Gdiplus::GpFont* font,
                     Gdiplus::GpStringFormat* format, const RectF& layoutRect);

// Places an image beside a text in rect by ImageTextLayout code; the text size is truncated to
// integers first. A code outside 0..6 leaves both out rects untouched. No image = a 0 x 0 image.
void LayoutImageAndText(Gdiplus::GpImage* image, int layout, const RectF& rect, float textWidth,
                        float textHeight, int offsetX, int offsetY, int gap, RectF& textRect,
                        RectF& imageRect);

// IsColourDark and SplitArgb are portable (draw_geometry.h).

std::uint32_t GetPixelArgb(Gdiplus::GpBitmap* bitmap, int x, int y);

// Whether the kit window's composed back buffer is dark under rect (window coordinates): more than
// 4 of 9 samples dark. Without a back buffer the window's background colour decides; a window
// that is not a kit window is never dark.
bool IsBackgroundDark(HWND hwnd, const RectF& rect);

// The colour a text control draws its text in: `textColour`, or with automatic colour white over a
// dark background and black over a light one (IsBackgroundDark of the element's rect in its host),
// keeping the alpha of `textColour`.
std::uint32_t TextColourFor(bool automatic, std::uint32_t textColour, HWND host, const RectF& rect);

// Draws text, first with a glow (effect 3) or outline (4) halo. effectArgb 0 = automatic: white
// at 85 behind dark text, black at 75 otherwise.
void DrawTextWithEffect(Gdiplus::GpGraphics* graphics, const RectF& rect, const std::wstring& text,
                        Gdiplus::GpFont* font, std::uint32_t argb, Gdiplus::GpStringFormat* format,
                        int effect, std::uint32_t effectArgb = 0);

// The halo: text drawn five times around (4, 4) into a bitmap 7 larger, shrunk by `shrink` and
// scaled back up over (x - 4, y - 4). shrink 3 blurs into a glow, 1 keeps a crisp outline.
void DrawTextHalo(Gdiplus::GpGraphics* graphics, const RectF& rect, const std::wstring& text,
                  Gdiplus::GpFont* font, Gdiplus::GpStringFormat* format, std::uint32_t argb,
                  float shrink = kHaloGlowShrink);

// Copy of an area of a bitmap in the source's own pixel format; the caller owns it.
GdipBitmapPtr CloneImageArea(Gdiplus::GpBitmap* bitmap, int x, int y, int width, int height);

// GDI+ region from a GDI region; the caller still deletes the GDI region.
RegionPtr RegionFromHrgn(HRGN region);

// Path-gradient spot of 36 x 36 around (cx, cy): white 255 in the centre fading to white 50.
void FillRadialHighlight(Gdiplus::GpGraphics* graphics, float cx, float cy);

// SetTimer without a procedure: the tick arrives as WM_TIMER.
void SetElementTimer(HWND hwnd, UINT_PTR id, UINT milliseconds);

// Path and region wrappers.
PathPtr CreatePath();
bool AddPathEllipse(Gdiplus::GpPath* path, float x, float y, float width, float height);
void SetClipPath(Gdiplus::GpGraphics* graphics, Gdiplus::GpPath* path, Gdiplus::CombineMode mode);
void DeletePath(PathPtr& path);
void DeleteRegion(RegionPtr& region);

}  // namespace uikit
