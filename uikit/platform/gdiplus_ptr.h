// Owners for GDI+ flat-API objects: each deletes its object through the late-bound table, so an
// early return never leaks a brush, pen, path or bitmap.
#pragma once

#include <memory>

#include "uikit/platform/gdiplus_api.h"

namespace uikit {

// unique_ptr calls its deleter only for a non-null pointer, so the deleters here make no null
// check. This one also serves bitmaps, because GpBitmap derives from GpImage.
struct GdipImageDeleter {
  void operator()(Gdiplus::GpImage* p) const { gdip::GdipDisposeImage(p); }
};
// A graphics made from a device context has to go before that context is released, so reset its
// owner ahead of ReleaseDC.
struct GdipGraphicsDeleter {
  void operator()(Gdiplus::GpGraphics* p) const { gdip::GdipDeleteGraphics(p); }
};
// Solid, line gradient and path gradient brushes share this deleter: their types derive from
// GpBrush, and GdipDeleteBrush takes the base pointer.
struct GdipBrushDeleter {
  void operator()(Gdiplus::GpBrush* p) const { gdip::GdipDeleteBrush(p); }
};
struct GdipPenDeleter {
  void operator()(Gdiplus::GpPen* p) const { gdip::GdipDeletePen(p); }
};
struct GdipPathDeleter {
  void operator()(Gdiplus::GpPath* p) const { gdip::GdipDeletePath(p); }
};
// For GDI+ regions only. An HRGN is a GDI object and belongs in a RegionHandle, which frees it
// with DeleteObject.
struct GdipRegionDeleter {
  void operator()(Gdiplus::GpRegion* p) const { gdip::GdipDeleteRegion(p); }
};
struct GdipFontDeleter {
  void operator()(Gdiplus::GpFont* p) const { gdip::GdipDeleteFont(p); }
};
// A font does not free the family it was created from, so the family needs its own owner.
struct GdipFontFamilyDeleter {
  void operator()(Gdiplus::GpFontFamily* p) const { gdip::GdipDeleteFontFamily(p); }
};
struct GdipStringFormatDeleter {
  void operator()(Gdiplus::GpStringFormat* p) const { gdip::GdipDeleteStringFormat(p); }
};
// Not an image despite the similar Dispose call: GpImageAttributes does not derive from GpImage,
// so it cannot share GdipImageDeleter.
struct GdipImageAttributesDeleter {
  void operator()(Gdiplus::GpImageAttributes* p) const { gdip::GdipDisposeImageAttributes(p); }
};

// A GdipBitmapPtr moves into a GdipImagePtr (same deleter).
using GdipImagePtr = std::unique_ptr<Gdiplus::GpImage, GdipImageDeleter>;
using GdipBitmapPtr = std::unique_ptr<Gdiplus::GpBitmap, GdipImageDeleter>;
using GraphicsPtr = std::unique_ptr<Gdiplus::GpGraphics, GdipGraphicsDeleter>;
using BrushPtr = std::unique_ptr<Gdiplus::GpBrush, GdipBrushDeleter>;
using SolidBrushPtr = std::unique_ptr<Gdiplus::GpSolidFill, GdipBrushDeleter>;
using LineBrushPtr = std::unique_ptr<Gdiplus::GpLineGradient, GdipBrushDeleter>;
using PathGradientPtr = std::unique_ptr<Gdiplus::GpPathGradient, GdipBrushDeleter>;
using PenPtr = std::unique_ptr<Gdiplus::GpPen, GdipPenDeleter>;
using PathPtr = std::unique_ptr<Gdiplus::GpPath, GdipPathDeleter>;
using RegionPtr = std::unique_ptr<Gdiplus::GpRegion, GdipRegionDeleter>;
using FontPtr = std::unique_ptr<Gdiplus::GpFont, GdipFontDeleter>;
using FontFamilyPtr = std::unique_ptr<Gdiplus::GpFontFamily, GdipFontFamilyDeleter>;
using StringFormatPtr = std::unique_ptr<Gdiplus::GpStringFormat, GdipStringFormatDeleter>;
using ImageAttributesPtr = std::unique_ptr<Gdiplus::GpImageAttributes, GdipImageAttributesDeleter>;

}  // namespace uikit
