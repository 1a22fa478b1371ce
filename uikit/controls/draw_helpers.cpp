/*
 * Drawing helpers over the flat GDI+ API, used by the painted controls for shapes, borders,
 * gradients, text with a halo, measuring and picking a readable text colour. The public functions
 * build their pens, brushes and paths for each call and hold them in owning pointers, so nothing
 * is cached or shared between calls. Most drawing failures are silent: when an object can't be
 * created, the shape is left out and the caller isn't told. Functions that return an object give
 * null instead. Outlines and rectangle fills stop one unit short of the given width and height, so
 * that a border stays inside its rectangle.
 */
#include "uikit/controls/draw_helpers.h"

#include "uikit/core/straight_pixels.h"
#include "uikit/core/ui_kit.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/text_convert.h"

namespace uikit {
namespace {

// The colours carry no alpha; ArgbFromRgb combines them with one of the alpha values below.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSolidGrey = 0x646464;
constexpr int kSunkenShadeAlpha = 160;
constexpr int kRaisedShadeAlpha = 168;
constexpr int kLightAlpha = 245;
constexpr int kDashedAlpha = 120;
constexpr float kHighlightRadius = 18;
constexpr int kHighlightSurroundAlpha = 50;

Gdiplus::RectF ToGdip(const RectF& r) {
  return {r.x, r.y, r.width, r.height};
}

SolidBrushPtr SolidBrush(std::uint32_t argb) {
  Gdiplus::GpSolidFill* brush = nullptr;
  if (gdip::GdipCreateSolidFill(argb, &brush) != Gdiplus::Ok) return nullptr;
  return SolidBrushPtr(brush);
}

// Accepts a null pen, so DrawBorder can create a pen and draw with it without testing each one.
void Line(Gdiplus::GpGraphics* g, Gdiplus::GpPen* pen, float x1, float y1, float x2, float y2) {
  if (pen) gdip::GdipDrawLine(g, pen, x1, y1, x2, y2);
}

void OutlineRect(Gdiplus::GpGraphics* g, const RectF& r, std::uint32_t argb, float width,
                 Gdiplus::DashStyle dash) {
  PenPtr pen = CreatePenArgb(argb, width);
  if (!pen) return;
  // A new GDI+ pen is solid already, so only other styles need the call.
  if (dash != Gdiplus::DashStyleSolid) gdip::GdipSetPenDashStyle(pen.get(), dash);
  // GDI+ puts the far edges at x + width and y + height. For a rectangle 100 wide at x = 0 the
  // right edge is therefore drawn at 99, its last column, instead of just outside.
  gdip::GdipDrawRectangle(g, pen.get(), r.x, r.y, r.width - 1, r.height - 1);
}

// The graphics object draws into the image, so the image must outlive it. A null image gives null,
// which lets callers pass on a failed allocation and test once.
GraphicsPtr GraphicsOf(Gdiplus::GpImage* image) {
  Gdiplus::GpGraphics* g = nullptr;
  if (!image || gdip::GdipGetImageGraphicsContext(image, &g) != Gdiplus::Ok) return nullptr;
  return GraphicsPtr(g);
}

// With a stride of 0 and no pixel pointer, GDI+ allocates and owns the pixels itself. Sizes of
// zero or less are refused before the call.
GdipBitmapPtr NewArgbBitmap(int width, int height) {
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (width <= 0 || height <= 0 ||
      gdip::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) !=
          Gdiplus::Ok)
    return nullptr;
  return GdipBitmapPtr(bitmap);
}

// A GDI+ bitmap over the pixels of a 32-bit DIB section (no copy); null for anything else.
GdipBitmapPtr BitmapOverDib(HBITMAP dib) {
  // GetObjectW fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
  // smaller size, which the comparison catches. The result points into the DIB's own memory, so
  // the DIB must stay alive as long as the returned bitmap is used.
  DIBSECTION section{};
  if (!dib || GetObjectW(dib, sizeof section, &section) != sizeof section) return nullptr;
  const BITMAP& bm = section.dsBm;
  if (!bm.bmBits || bm.bmBitsPixel != 32) return nullptr;
  auto* bits = static_cast<BYTE*>(bm.bmBits);
  INT stride = bm.bmWidthBytes;
  if (section.dsBmih.biHeight > 0) {  // bottom-up: the top row is the last one in memory
    // With 3 rows of 40 bytes the pointer moves on by 80 to the top row, and the stride of -40
    // then leads back to the rows at 40 and 0.
    bits += static_cast<std::ptrdiff_t>(bm.bmHeight - 1) * stride;
    stride = -stride;
  }
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gdip::GdipCreateBitmapFromScan0(bm.bmWidth, bm.bmHeight, stride, PixelFormat32bppARGB, bits,
                                      &bitmap) != Gdiplus::Ok)
    return nullptr;
  return GdipBitmapPtr(bitmap);
}

}  // namespace

// d is the diameter of the corner arcs. Only four quarter arcs are added: GDI+ joins each arc to
// the one before with a straight line, and closing the figure draws the last side.
PathPtr MakeRoundRectPath(const RectF& rect, int d) {
  PathPtr path = CreatePath();
  if (!path) return nullptr;
  const float size = static_cast<float>(d);
  for (const ArcCorner& arc : RoundRectArcs(rect, d))
    gdip::GdipAddPathArc(path.get(), arc.x, arc.y, size, size, arc.startAngle, 90);
  gdip::GdipClosePathFigure(path.get());
  return path;
}

void FillRoundRect(Gdiplus::GpGraphics* graphics, const RectF& rect, float d, std::uint32_t argb) {
  if (!graphics) return;
  // The path takes a whole diameter, so 8.9 becomes 8.
  PathPtr path = MakeRoundRectPath(rect, Truncate(d));
  SolidBrushPtr brush = SolidBrush(argb);
  if (path && brush) gdip::GdipFillPath(graphics, brush.get(), path.get());
}

// A rectangle 100 wide at x = 0 is filled up to 99, the coordinate where OutlineRect puts the
// right edge.
void FillRectSolid(Gdiplus::GpGraphics* graphics, const RectF& r, std::uint32_t argb) {
  if (!graphics) return;
  if (SolidBrushPtr brush = SolidBrush(argb))
    gdip::GdipFillRectangle(graphics, brush.get(), r.x, r.y, r.width - 1, r.height - 1);
}

// The colour run spans the full rectangle although the fill ends one unit earlier. GDI+ can't make
// a gradient brush for an area without width or height, so such a rectangle draws nothing.
void FillGradientRect(Gdiplus::GpGraphics* graphics, const RectF& r, std::uint32_t from,
                      std::uint32_t to, Gdiplus::LinearGradientMode mode) {
  if (!graphics) return;
  const Gdiplus::RectF area = ToGdip(r);
  Gdiplus::GpLineGradient* raw = nullptr;
  if (gdip::GdipCreateLineBrushFromRect(&area, from, to, mode, Gdiplus::WrapModeTileFlipXY, &raw) !=
      Gdiplus::Ok)
    return;
  LineBrushPtr brush(raw);
  gdip::GdipFillRectangle(graphics, brush.get(), r.x, r.y, r.width - 1, r.height - 1);
}

// argb applies to the Solid and Dashed styles only; without it they use their own default colours.
// Sunken and Raised have fixed shades.
void DrawBorder(Gdiplus::GpGraphics* graphics, const RectF& rect, BorderStyle style,
                std::optional<std::uint32_t> argb, float width) {
  if (!graphics || style == BorderStyle::None) return;
  const float x = rect.x, y = rect.y;
  // R and B are the last column and row inside the rectangle: x = 10 with a width of 100 gives R =
  // 109.
  const float R = rect.x + rect.width - 1, B = rect.y + rect.height - 1;
  switch (style) {
    // Dark at the top and left, light at the bottom and right. The light lines are drawn second,
    // so they win in the corners they share with the dark ones.
    case BorderStyle::Sunken: {
      PenPtr shade = CreatePenArgb(ArgbFromRgb(kBlack, kSunkenShadeAlpha), width);
      Line(graphics, shade.get(), x, y, R, y);
      Line(graphics, shade.get(), x, y, x, B);
      PenPtr light = CreatePenArgb(ArgbFromRgb(kWhite, kLightAlpha), width / 2);
      Line(graphics, light.get(), x, B, R, B);
      Line(graphics, light.get(), R, y, R, B);
      break;
    }
    // The light lines stop one unit before the far corners: for x = 10 and width 100 the top one
    // ends at 108, while R is 109. This leaves those corners to the shade, whose right line in
    // turn ends just above the bottom one.
    case BorderStyle::Raised: {
      PenPtr light = CreatePenArgb(ArgbFromRgb(kWhite, kLightAlpha), width / 2);
      Line(graphics, light.get(), x, y, x + rect.width - 2, y);
      Line(graphics, light.get(), x, y, x, y + rect.height - 2);
      PenPtr shade = CreatePenArgb(ArgbFromRgb(kBlack, kRaisedShadeAlpha), width);
      Line(graphics, shade.get(), x, B, R, B);
      Line(graphics, shade.get(), R, y, R, y + rect.height - 2);
      break;
    }
    case BorderStyle::Solid:
      OutlineRect(graphics, rect, argb.value_or(ArgbFromRgb(kSolidGrey, 255)), width,
                  Gdiplus::DashStyleSolid);
      break;
    case BorderStyle::Dashed:
      OutlineRect(graphics, rect, argb.value_or(ArgbFromRgb(kBlack, kDashedAlpha)), width,
                  Gdiplus::DashStyleDash);
      break;
    default:
      break;
  }
}

void DrawColourBorder(Gdiplus::GpGraphics* graphics, const RectF& rect, std::uint32_t argb,
                      float width) {
  if (graphics) OutlineRect(graphics, rect, argb, width, Gdiplus::DashStyleSolid);
}

// A colour takes precedence over the style: with a colour set, a solid border is drawn even if the
// style is None.
void DrawElementBorder(Gdiplus::GpGraphics* graphics, const RectF& rect,
                       const BorderSetting& border) {
  if (border.colour)
    DrawColourBorder(graphics, rect, *border.colour);
  else
    DrawBorder(graphics, rect, border.style);
}

PenPtr CreatePenArgb(std::uint32_t argb, float width, Gdiplus::Unit unit) {
  Gdiplus::GpPen* pen = nullptr;
  if (gdip::GdipCreatePen1(argb, width, unit, &pen) != Gdiplus::Ok) return nullptr;
  return PenPtr(pen);
}

void DrawRoundRectBorder(Gdiplus::GpGraphics* graphics, const RectF& rect, int d,
                         std::uint32_t argb, Gdiplus::DashStyle dash, float width) {
  if (!graphics) return;
  PenPtr pen = CreatePenArgb(argb, width);
  PathPtr path = MakeRoundRectPath(rect, d);
  if (!pen || !path) return;
  gdip::GdipSetPenDashStyle(pen.get(), dash);
  gdip::GdipDrawPath(graphics, pen.get(), path.get());
}

// The pen width is in world units, so it scales with a transform set on the graphics.
void DrawLineArgb(Gdiplus::GpGraphics* graphics, std::uint32_t argb, float x1, float y1, float x2,
                  float y2, float width) {
  if (!graphics) return;
  PenPtr pen = CreatePenArgb(argb, width, Gdiplus::UnitWorld);
  Line(graphics, pen.get(), x1, y1, x2, y2);
}

// Counts UTF-16 units after the conversion, not bytes; MeasureTextBounds takes its first and count
// in the same unit.
int WideLength(const std::string& text) {
  return static_cast<int>(WideFromAnsi(text).size());
}

// Measures the characters from first on, count of them, as laid out in layoutRect. The call sets
// the measurable range on the caller's format, where it remains afterwards. bounds is filled even
// if measuring fails, so the return value has to be checked; only a missing graphics or region
// leaves it untouched.
bool MeasureTextBounds(Gdiplus::GpGraphics* graphics, const std::wstring& text,
                       Gdiplus::GpFont* font, Gdiplus::GpStringFormat* format, int first, int count,
                       const RectF& layoutRect, RectF& bounds, RegionPtr* keptRegion) {
  if (!graphics) return false;
  const Gdiplus::CharacterRange range(first, count);
  gdip::GdipSetStringFormatMeasurableCharacterRanges(format, 1, &range);
  Gdiplus::GpRegion* raw = nullptr;
  // GDI+ fills regions that already exist, so one is created first. raw then serves as the array
  // of one region, while the owning pointer frees it on every path.
  if (gdip::GdipCreateRegion(&raw) != Gdiplus::Ok) return false;
  RegionPtr region(raw);
  const Gdiplus::RectF layout = ToGdip(layoutRect);
  // mingw-w64 declares the layout rect as a reference; it is passed as a pointer either way.
  const bool ok = gdip::GdipMeasureCharacterRanges(graphics, text.c_str(), -1, font, layout, format,
                                                   1, &raw) == Gdiplus::Ok;
  Gdiplus::RectF ink{};
  gdip::GdipGetRegionBounds(region.get(), graphics, &ink);
  bounds = {ink.X, ink.Y, ink.Width, ink.Height};
  // Must follow the reading of the bounds, because the move leaves region empty.
  if (keptRegion) *keptRegion = std::move(region);
  return ok;
}

// Gives the box of the whole text, which normally includes the side padding GDI+ adds, unlike the
// bounds of a character range. A failure gives an all-zero rectangle.
RectF MeasureTextBox(Gdiplus::GpGraphics* graphics, const std::wstring& text, Gdiplus::GpFont* font,
                     Gdiplus::GpStringFormat* format, const RectF& layoutRect) {
  if (!graphics || !font) return {};
  const Gdiplus::RectF layout = ToGdip(layoutRect);
  Gdiplus::RectF box{};
  if (gdip::GdipMeasureString(graphics, text.c_str(), -1, font, &layout, format, &box, nullptr,
                              nullptr) != Gdiplus::Ok)
    return {};
  return {box.X, box.Y, box.Width, box.Height};
}

// A missing image counts as 0 by 0. If PlaceImageAndText finds no placement, both output
// rectangles keep their previous values, so callers should initialise them. Text sizes are cut to
// whole pixels: 53.9 becomes 53.
void LayoutImageAndText(Gdiplus::GpImage* image, int layout, const RectF& rect, float textWidth,
                        float textHeight, int offsetX, int offsetY, int gap, RectF& textRect,
                        RectF& imageRect) {
  UINT iw = 0, ih = 0;
  if (image) {
    gdip::GdipGetImageWidth(image, &iw);
    gdip::GdipGetImageHeight(image, &ih);
  }
  ImageTextPlacement placed;
  if (!PlaceImageAndText(layout, rect, Truncate(textWidth), Truncate(textHeight),
                         static_cast<int>(iw), static_cast<int>(ih), offsetX, offsetY, gap, placed))
    return;
  auto toRect = [](const IntRect& r) {
    return RectF{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                 static_cast<float>(r.height)};
  };
  textRect = toRect(placed.text);
  imageRect = toRect(placed.image);
}

std::uint32_t GetPixelArgb(Gdiplus::GpBitmap* bitmap, int x, int y) {
  return StraightPixel(bitmap, x, y);
}

// Finds the UiWindow through a property on hwnd and samples its back buffer at several points of
// rect; the majority decides. If the buffer isn't a 32-bit DIB section, the skin colour decides
// instead. Without a window the answer is false, so automatic text comes out black.
bool IsBackgroundDark(HWND hwnd, const RectF& rect) {
  auto* window = hwnd ? static_cast<UiWindow*>(GetPropW(hwnd, kWindowControlProperty)) : nullptr;
  if (!window) return false;
  if (GdipBitmapPtr back = BitmapOverDib(window->BackBitmap())) {
    int dark = 0;
    for (const SamplePoint& p : BackgroundSamplePoints(rect))
      if (IsColourDark(GetPixelArgb(back.get(), p.x, p.y))) ++dark;
    return DarkByMajority(dark);
  }
  return IsColourDark(ArgbFromRgb(window->SkinColour()));
}

std::uint32_t TextColourFor(bool automatic, std::uint32_t textColour, HWND host,
                            const RectF& rect) {
  if (!automatic) return textColour;
  // Only the alpha of the given colour survives: 0xD2000000 on a dark background becomes
  // 0xD2FFFFFF, white that is just as translucent.
  return ArgbFromRgb(IsBackgroundDark(host, rect) ? kWhite : kBlack,
                     static_cast<int>(SplitArgb(textColour).alpha));
}

void DrawTextWithEffect(Gdiplus::GpGraphics* graphics, const RectF& rect, const std::wstring& text,
                        Gdiplus::GpFont* font, std::uint32_t argb, Gdiplus::GpStringFormat* format,
                        int effect, std::uint32_t effectArgb) {
  if (!graphics) return;
  // Zero stands for "choose a colour from the text colour", so it can't be used as an effect
  // colour of its own.
  if (effectArgb == 0) effectArgb = AutomaticEffectColour(argb);
  // Halo and text get the same whole-pixel rectangle; a fractional position could shift the
  // blurred copy against the text.
  const RectF r{static_cast<float>(Truncate(rect.x)), static_cast<float>(Truncate(rect.y)),
                static_cast<float>(Truncate(rect.width)),
                static_cast<float>(Truncate(rect.height))};
  if (effect == kTextEffectGlow)
    DrawTextHalo(graphics, r, text, font, format, effectArgb, kHaloGlowShrink);
  else if (effect == kTextEffectOutline)
    DrawTextHalo(graphics, r, text, font, format, effectArgb, kHaloOutlineShrink);
  // The text comes last so that it lies on top of its halo.
  SolidBrushPtr brush = SolidBrush(argb);
  if (!brush) return;
  const Gdiplus::RectF layout = ToGdip(r);
  gdip::GdipDrawString(graphics, text.c_str(), -1, font, &layout, format, brush.get());
}

// Blurs by scaling: the text is drawn into a bitmap larger than rect, shrunk into a small one and
// stretched back onto the target. shrink sets the size of the small bitmap and must be positive.
// On an early return only the halo is missing, as the caller draws the text itself.
void DrawTextHalo(Gdiplus::GpGraphics* graphics, const RectF& rect, const std::wstring& text,
                  Gdiplus::GpFont* font, Gdiplus::GpStringFormat* format, std::uint32_t argb,
                  float shrink) {
  if (!graphics || shrink <= 0) return;
  const int bigW = Truncate(rect.width + kHaloGrow), bigH = Truncate(rect.height + kHaloGrow);
  GdipBitmapPtr big = NewArgbBitmap(bigW, bigH);
  // Declared after its bitmap, so it is destroyed before it. The pair for the small bitmap below
  // keeps the same order.
  GraphicsPtr bigG = GraphicsOf(big.get());
  SolidBrushPtr brush = SolidBrush(argb);
  if (!bigG || !brush) return;
  gdip::GdipSetSmoothingMode(bigG.get(), Gdiplus::SmoothingModeAntiAlias);
  gdip::GdipSetTextRenderingHint(bigG.get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
  // The four one-pixel neighbours of (4, 4), then (4, 4) itself.
  constexpr float kOffsets[5][2] = {{5, 4}, {3, 4}, {4, 3}, {4, 5}, {4, 4}};
  // Five copies thicken the strokes by one pixel to each side, which leaves enough colour to
  // remain visible after the shrinking.
  for (const auto& at : kOffsets) {
    const Gdiplus::RectF layout{at[0], at[1], rect.width, rect.height};
    gdip::GdipDrawString(bigG.get(), text.c_str(), -1, font, &layout, format, brush.get());
  }
  const HaloSize small = ShrunkHaloSize(Truncate(rect.width), Truncate(rect.height), shrink);
  GdipBitmapPtr shrunk = NewArgbBitmap(small.width, small.height);
  GraphicsPtr shrunkG = GraphicsOf(shrunk.get());
  // Also covers a text area so small that the shrunk size comes to zero: NewArgbBitmap refuses it
  // and GraphicsOf passes the null on.
  if (!shrunkG) return;
  gdip::GdipSetSmoothingMode(shrunkG.get(), Gdiplus::SmoothingModeAntiAlias);
  gdip::GdipSetCompositingQuality(shrunkG.get(), Gdiplus::CompositingQualityGammaCorrected);
  gdip::GdipSetInterpolationMode(shrunkG.get(), Gdiplus::InterpolationModeHighQualityBilinear);
  gdip::GdipDrawImageRectRect(shrunkG.get(), big.get(), 0, 0, static_cast<float>(small.width),
                              static_cast<float>(small.height), 0, 0, static_cast<float>(bigW),
                              static_cast<float>(bigH), Gdiplus::UnitPixel, nullptr, nullptr,
                              nullptr);
  // Scaled back up so that the centre copy lies exactly under the text.
  gdip::GdipDrawImageRect(graphics, shrunk.get(), rect.x - kHaloInset, rect.y - kHaloInset,
                          rect.width + kHaloGrow, rect.height + kHaloGrow);
}

// The copy keeps the pixel format of the source. GDI+ refuses an area that reaches outside the
// bitmap, which gives null.
GdipBitmapPtr CloneImageArea(Gdiplus::GpBitmap* bitmap, int x, int y, int width, int height) {
  if (!bitmap) return nullptr;
  Gdiplus::PixelFormat format = 0;
  gdip::GdipGetImagePixelFormat(bitmap, &format);
  Gdiplus::GpBitmap* copy = nullptr;
  if (gdip::GdipCloneBitmapAreaI(x, y, width, height, format, bitmap, &copy) != Gdiplus::Ok)
    return nullptr;
  return GdipBitmapPtr(copy);
}

// GDI+ builds its own region from the handle, so the HRGN still belongs to the caller.
RegionPtr RegionFromHrgn(HRGN region) {
  Gdiplus::GpRegion* out = nullptr;
  if (!region || gdip::GdipCreateRegionHrgn(region, &out) != Gdiplus::Ok) return nullptr;
  return RegionPtr(out);
}

// Paints a round white spot that fades from opaque at the centre to a faint edge. For a centre of
// (50, 40) the surrounding square starts at (32, 22) and is 36 wide.
void FillRadialHighlight(Gdiplus::GpGraphics* graphics, float cx, float cy) {
  if (!graphics) return;
  const float x = cx - kHighlightRadius, y = cy - kHighlightRadius, size = 2 * kHighlightRadius;
  PathPtr path = CreatePath();
  if (!path || !AddPathEllipse(path.get(), x, y, size, size)) return;
  Gdiplus::GpPathGradient* raw = nullptr;
  if (gdip::GdipCreatePathGradientFromPath(path.get(), &raw) != Gdiplus::Ok) return;
  PathGradientPtr brush(raw);
  gdip::GdipSetPathGradientCenterColor(brush.get(), ArgbFromRgb(kWhite, 255));
  Gdiplus::ARGB surround = ArgbFromRgb(kWhite, kHighlightSurroundAlpha);
  // One surround colour applies to the whole edge. GDI+ writes the number of colours it used back
  // into count, so it has to be a variable.
  INT count = 1;
  gdip::GdipSetPathGradientSurroundColorsWithCount(brush.get(), &surround, &count);
  // The path gradient paints nothing outside its ellipse, so filling the square still gives a
  // circle.
  gdip::GdipFillRectangle(graphics, brush.get(), x, y, size, size);
}

void SetElementTimer(HWND hwnd, UINT_PTR id, UINT milliseconds) {
  // Without a callback the ticks arrive as WM_TIMER messages at hwnd. Using an id that is already
  // running restarts that timer with the new interval.
  SetTimer(hwnd, id, milliseconds, nullptr);
}

PathPtr CreatePath() {
  Gdiplus::GpPath* path = nullptr;
  if (gdip::GdipCreatePath(Gdiplus::FillModeAlternate, &path) != Gdiplus::Ok) return nullptr;
  return PathPtr(path);
}

// A null path counts as a failure, so the result of CreatePath can be passed in unchecked.
bool AddPathEllipse(Gdiplus::GpPath* path, float x, float y, float width, float height) {
  return path && gdip::GdipAddPathEllipse(path, x, y, width, height) == Gdiplus::Ok;
}

void SetClipPath(Gdiplus::GpGraphics* graphics, Gdiplus::GpPath* path, Gdiplus::CombineMode mode) {
  if (graphics && path) gdip::GdipSetClipPath(graphics, path, mode);
}

// Leaves the caller's pointer null, so a second call does nothing.
void DeletePath(PathPtr& path) {
  path.reset();
}
void DeleteRegion(RegionPtr& region) {
  region.reset();
}

}  // namespace uikit
