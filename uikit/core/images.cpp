/*
 * Turns encoded picture bytes into GDI+ images and draws them stretched, faded, at natural size or
 * as a nine-grid. Both load functions go through Decode: one returns its KeptImage as it is, the
 * other paints it into a new bitmap and lets the KeptImage release the decoder's image, stream and
 * block. The image drawing functions own neither the graphics nor the image, do nothing when
 * either is null, and make fresh attributes for each scaled or faded call. GDI+ must be running
 * before images are loaded or drawn.
 */
#include "uikit/core/images.h"

#include <cstring>
#include <utility>

#include "uikit/core/portable/image_geometry.h"
#include "uikit/platform/gdiplus_api.h"
#include "uikit/platform/handle_ptr.h"
#include "uikit/platform/late_bind.h"

namespace uikit {
namespace {

inline LateBound<decltype(&::CreateStreamOnHGlobal)> CreateStreamOnHGlobal_{
    "ole32.dll", "CreateStreamOnHGlobal"};

constexpr int kOpaque = 255;

// Identity colour matrix whose alpha scale is alpha / 255.
Gdiplus::ColorMatrix AlphaMatrix(int alpha) {
  // Row and column 3 are alpha; the ones on the rest of the diagonal keep the colours. An alpha of
  // 51 gives 0.2, so a pixel of opacity 200 is drawn with 40.
  Gdiplus::ColorMatrix m{};
  for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
  m.m[3][3] = static_cast<float>(alpha) / 255.0f;
  return m;
}

// Null on failure. GDI+ accepts null attributes in a draw call, so the picture then still appears,
// only without the effect.
ImageAttributesPtr NewAttributes() {
  Gdiplus::GpImageAttributes* raw = nullptr;
  if (gdip::GdipCreateImageAttributes(&raw) != Gdiplus::Ok) return nullptr;
  return ImageAttributesPtr(raw);
}

void SetAlpha(Gdiplus::GpImageAttributes* attributes, int alpha) {
  const Gdiplus::ColorMatrix matrix = AlphaMatrix(alpha);
  gdip::GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix,
                                          nullptr, Gdiplus::ColorMatrixFlagsDefault);
}

ImageAttributesPtr AlphaAttributes(int alpha) {
  ImageAttributesPtr attributes = NewAttributes();
  if (attributes) SetAlpha(attributes.get(), alpha);
  return attributes;
}

// For a picture drawn scaled: the filter then reads the picture's own edge pixels (mirrored)
// where the default would read the transparency beyond them and fade the last pixels out.
ImageAttributesPtr ScalingAttributes() {
  ImageAttributesPtr attributes = NewAttributes();
  if (attributes)
    gdip::GdipSetImageAttributesWrapMode(attributes.get(), Gdiplus::WrapModeTileFlipXY, 0, FALSE);
  return attributes;
}

// Steps shared by both load forms: a movable block with the bytes (signature first when asked),
// a stream over it and the decoder's image. Everything is released again on failure.
KeptImage Decode(std::span<const std::uint8_t> bytes, bool addSignature) {
  if (bytes.empty()) return {};
  const SIZE_T prefix = addSignature ? sizeof kPngSignature : 0;
  // The stream needs a movable block. With the signature, 100 bytes of input make a block of 108.
  GlobalBlockPtr block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + prefix));
  if (!block) return {};
  auto* p = static_cast<std::uint8_t*>(GlobalLock(block.get()));
  if (!p) return {};
  if (prefix) std::memcpy(p, kPngSignature, prefix);
  std::memcpy(p + prefix, bytes.data(), bytes.size());
  GlobalUnlock(block.get());
  IStream* rawStream = nullptr;
  // FALSE keeps the stream from freeing the block when it is released. The block has its own
  // owner, and TRUE would free it twice.
  if (FAILED(CreateStreamOnHGlobal_(block.get(), FALSE, &rawStream)) || !rawStream) return {};
  ComPtr<IStream> stream(rawStream);  // released before the block it reads
  Gdiplus::GpImage* image = nullptr;
  if (gdip::GdipLoadImageFromStream(stream.get(), &image) != Gdiplus::Ok || !image) return {};
  // The smart pointers let go only here, after the last step that can fail; every earlier return
  // frees what was made so far.
  return KeptImage(image, block.release(), stream.release());
}

}  // namespace

// The source is left with three nulls, so its destructor releases nothing.
KeptImage::KeptImage(KeptImage&& other) noexcept
    : image_(std::exchange(other.image_, nullptr)),
      block_(std::exchange(other.block_, nullptr)),
      stream_(std::exchange(other.stream_, nullptr)) {}

KeptImage& KeptImage::operator=(KeptImage&& other) noexcept {
  // Without this test a self-move would release the image in Reset and keep nothing.
  if (this != &other) {
    Reset();
    image_ = std::exchange(other.image_, nullptr);
    block_ = std::exchange(other.block_, nullptr);
    stream_ = std::exchange(other.stream_, nullptr);
  }
  return *this;
}

void KeptImage::Reset() {
  ReleaseImage(image_, block_, stream_);
}

// Whatever the three references held before is overwritten and not released, so pass in empty
// ones.
void KeptImage::Release(Gdiplus::GpImage*& image, HGLOBAL& block, IStream*& stream) {
  image = std::exchange(image_, nullptr);
  block = std::exchange(block_, nullptr);
  stream = std::exchange(stream_, nullptr);
}

GdipBitmapPtr LoadImageFromMemory(std::span<const std::uint8_t> bytes, bool addSignature) {
  KeptImage decoded = Decode(bytes, addSignature);
  if (!decoded) return nullptr;
  const int w = ImageWidth(decoded.Image()), h = ImageHeight(decoded.Image());
  // A fresh bitmap in the compositing format, tied to nothing.
  Gdiplus::GpBitmap* raw = nullptr;
  // Stride 0 and no pixel pointer make GDI+ allocate the pixels itself, so the bitmap does not
  // depend on the decoder's memory.
  if (gdip::GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &raw) !=
          Gdiplus::Ok ||
      !raw)
    return nullptr;
  GdipBitmapPtr bitmap(raw);
  Gdiplus::GpGraphics* g = nullptr;
  if (gdip::GdipGetImageGraphicsContext(bitmap.get(), &g) != Gdiplus::Ok || !g) return nullptr;
  GraphicsPtr graphics(g);
  // The size is given in full because GDI+ would otherwise scale the picture by its stored
  // resolution: a 192 dpi file would come out at half size on a 96 dpi bitmap.
  gdip::GdipDrawImageRect(graphics.get(), decoded.Image(), 0, 0, static_cast<float>(w),
                          static_cast<float>(h));
  return bitmap;
}

KeptImage LoadKeptImageFromMemory(std::span<const std::uint8_t> bytes, bool addSignature) {
  return Decode(bytes, addSignature);
}

// The order matters: the image may still read from the stream, and the stream reads from the
// block.
void ReleaseImage(Gdiplus::GpImage*& image, HGLOBAL& block, IStream*& stream) {
  if (image) gdip::GdipDisposeImage(image);
  if (stream) stream->Release();
  if (block) GlobalFree(block);
  image = nullptr;
  stream = nullptr;
  block = nullptr;
}

// The zero also stands when GDI+ reports an error, since its status is not passed on.
int ImageWidth(Gdiplus::GpImage* image) {
  UINT w = 0;
  if (image) gdip::GdipGetImageWidth(image, &w);
  return static_cast<int>(w);
}

int ImageHeight(Gdiplus::GpImage* image) {
  UINT h = 0;
  if (image) gdip::GdipGetImageHeight(image, &h);
  return static_cast<int>(h);
}

RectF MakeRectF(int x, int y, int width, int height) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
          static_cast<float>(height)};
}

void DrawImageStretched(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& r) {
  if (!graphics || !image) return;
  ImageAttributesPtr attributes = ScalingAttributes();
  gdip::GdipDrawImageRectRect(graphics, image, r.x, r.y, r.width, r.height, 0, 0,
                              static_cast<float>(ImageWidth(image)),
                              static_cast<float>(ImageHeight(image)), Gdiplus::UnitPixel,
                              attributes.get(), nullptr, nullptr);
}

void DrawImageAlpha(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& r,
                    int alpha) {
  if (!graphics || !image) return;
  // Only exactly 255 scales. At 128, a 100 by 100 image in a 40 by 20 rect shows its top-left 40
  // by 20 pixels at about half opacity.
  if (alpha == kOpaque) {
    DrawImageStretched(graphics, image, r);
    return;
  }
  ImageAttributesPtr attributes = AlphaAttributes(alpha);
  // The image's top-left part of the rect's size, unscaled.
  gdip::GdipDrawImageRectRect(graphics, image, r.x, r.y, r.width, r.height, 0, 0, r.width, r.height,
                              Gdiplus::UnitPixel, attributes.get(), nullptr, nullptr);
}

void DrawImageAt(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& rect,
                 bool centre) {
  if (!graphics || !image) return;
  const int w = ImageWidth(image), h = ImageHeight(image);
  const PointF at = ImagePosition(rect, w, h, centre);
  // The explicit size keeps one image pixel to one unit, whatever resolution the file states.
  gdip::GdipDrawImageRect(graphics, image, at.x, at.y, static_cast<float>(w),
                          static_cast<float>(h));
}

void DrawNineGrid(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RectF& destination,
                  const RectF& sourceCentre, std::optional<int> alpha) {
  if (!graphics || !image) return;
  // Pieces are scaled: the edge attributes, with the opacity where it is given.
  ImageAttributesPtr attributes = ScalingAttributes();
  // The opacity joins the edge mode in the same attributes. Values outside 0 to 254, such as 255
  // or -1, leave the pieces opaque.
  if (attributes && alpha && *alpha >= 0 && *alpha < kOpaque) SetAlpha(attributes.get(), *alpha);
  for (const NineGridPiece& piece :
       NineGridPieces(ImageWidth(image), ImageHeight(image), destination, sourceCentre)) {
    const RectF& d = piece.destination;
    const RectF& s = piece.source;
    gdip::GdipDrawImageRectRect(graphics, image, d.x, d.y, d.width, d.height, s.x, s.y, s.width,
                                s.height, Gdiplus::UnitPixel, attributes.get(), nullptr, nullptr);
  }
}

// The status is dropped. Replace discards the clip set before, while intersect can only narrow it.
void SetClipRect(Gdiplus::GpGraphics* graphics, const RectF& r, Gdiplus::CombineMode mode) {
  if (!graphics) return;
  gdip::GdipSetClipRect(graphics, r.x, r.y, r.width, r.height, mode);
}

}  // namespace uikit
