// Decoding the kit's embedded pictures and the small drawing primitives built on them.
//
// Pictures travel as the bytes of an encoded file (PNG, JPEG, GIF) and are decoded with GDI+. An
// ordinary load converts once to a fresh 32bpp ARGB bitmap so every later draw is a plain blit in
// the compositing format; only a caller that needs the decoder's frames keeps the decoder's image.
#pragma once

#include <windows.h>

#include <objidl.h>  // IStream, needed before gdiplus.h

#include <gdiplus.h>

#include <cstdint>
#include <optional>
#include <span>

#include "uikit/core/portable/kit_math.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

// The decoder's own image with what it still reads from: a movable global block holding a copy of
// the bytes and a COM stream over it. Released (image, stream, block) when destroyed.
class KeptImage {
 public:
  KeptImage() = default;
  KeptImage(Gdiplus::GpImage* image, HGLOBAL block, IStream* stream)
      : image_(image), block_(block), stream_(stream) {}
  ~KeptImage() { Reset(); }
  KeptImage(KeptImage&& other) noexcept;
  KeptImage& operator=(KeptImage&& other) noexcept;
  KeptImage(const KeptImage&) = delete;
  KeptImage& operator=(const KeptImage&) = delete;

  Gdiplus::GpImage* Image() const { return image_; }
  HGLOBAL Block() const { return block_; }
  IStream* Stream() const { return stream_; }
  explicit operator bool() const { return image_ != nullptr; }
  void Reset();  // ReleaseImage on all three
  // Hands the three over to the caller (who then calls ReleaseImage) and keeps none.
  void Release(Gdiplus::GpImage*& image, HGLOBAL& block, IStream*& stream);

 private:
  Gdiplus::GpImage* image_ = nullptr;
  HGLOBAL block_ = nullptr;
  IStream* stream_ = nullptr;
};

// The 8-byte PNG file signature; some embedded PNGs are stored without it.
inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Decodes `bytes` (PNG, JPEG, GIF, ...) into a fresh PixelFormat32bppARGB bitmap of the picture's
// size, tied to nothing. addSignature puts the PNG signature in front of the bytes first. Empty
// bytes or a failed decode give nullptr.
GdipBitmapPtr LoadImageFromMemory(std::span<const std::uint8_t> bytes, bool addSignature = false);

// The keep form: the decoder's image together with its global block and stream (animated GIFs).
KeptImage LoadKeptImageFromMemory(std::span<const std::uint8_t> bytes, bool addSignature = false);

// Disposes the image, releases the stream, frees the block; each may be null and each is cleared.
void ReleaseImage(Gdiplus::GpImage*& image, HGLOBAL& block, IStream*& stream);

// Natural size in pixels; 0 for no image.
int ImageWidth(Gdiplus::GpImage* image);
int ImageHeight(Gdiplus::GpImage* image);

RectF MakeRectF(int x, int y, int width, int height);

// The whole image scaled into rect; its edges stay as opaque as the picture's own.
void DrawImageStretched(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& rect);

// alpha 255: scaled into rect. Otherwise the image's top-left part of rect's size, unscaled, with
// its opacity multiplied by alpha / 255.
void DrawImageAlpha(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& rect,
                    int alpha);

// At natural size: at rect's top-left, or centred in rect (floored).
void DrawImageAt(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& rect,
                 bool centre);

// Nine-grid: the source centre rect (cx, cy, cw, ch) of the image stretches, the margins keep
// their size. alpha in 0..254 draws all pieces with that opacity; otherwise opaque.
void DrawNineGrid(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& destination,
                  const RectF& sourceCentre, std::optional<int> alpha = std::nullopt);

// GdipSetClipRect; mode CombineModeReplace (0) or CombineModeIntersect (1).
void SetClipRect(Gdiplus::GpGraphics* graphics, const RectF& rect, Gdiplus::CombineMode mode);

}  // namespace uikit
