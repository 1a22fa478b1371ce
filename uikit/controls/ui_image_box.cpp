/*
 * Shows a still or multi-frame picture, or a converted icon, and plays the frames with the
 * element's own timer. Creation and SetImage turn the source into a GDI+ image, and for encoded
 * bytes DecodeImage also reads the frame count and delays. Playback has no loop of its own: Paint
 * draws the current frame, asks AdvanceFrame for the next one and sets the timer again, and the
 * timer event calls Paint. Frames are counted from 1, and 0 means there is no picture. A failed
 * creation and the destroy event both give the picture back through ReleasePicture.
 */
#include "uikit/controls/ui_image_box.h"

#include <vector>

#include "uikit/controls/draw_helpers.h"
#include "uikit/controls/paint_pass.h"
#include "uikit/core/ui_window.h"
#include "uikit/platform/gdi_ptr.h"
#include "uikit/platform/gdiplus_api.h"

namespace uikit {

namespace {

// DecodeImage hands the property item's type to FrameDelaysFromItem as a raw number, so the kit's
// own constants must equal the GDI+ ones.
static_assert(PropertyTagTypeLong == kPropertyTypeLong &&
              PropertyTagTypeSLONG == kPropertyTypeSLong);

// FrameDimensionTime, made from its text form as the platform documents it.
const GUID& FrameDimensionTime() {
  // Built at the first call and kept from then on, so the GDI+ calls can take the address of the
  // returned reference.
  static const GUID guid = [] {
    GUID g{};
    CLSIDFromString(L"{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}", &g);
    return g;
  }();
  return guid;
}

// The icon as a width x height ARGB bitmap with the icon at natural size at (0, 0). Icons with an
// alpha channel keep it; others go through GDI+'s own conversion (mask transparency).
GdipImagePtr BitmapFromIcon(HICON icon, int width, int height) {
  if (icon == nullptr || width <= 0 || height <= 0) return nullptr;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return nullptr;
  // The icon's two bitmaps are the caller's to delete.
  const BitmapHandle colourBitmap(info.hbmColor), maskBitmap(info.hbmMask);

  GdipBitmapPtr source;
  BitmapHandle dib;
  BITMAP colour{};
  // A black-and-white icon has no colour bitmap; it skips this block and takes the HICON
  // conversion further down.
  if (colourBitmap && GetObjectW(colourBitmap.get(), sizeof(colour), &colour)) {
    // Read the colour bitmap into a 32-bit top-down DIB section to look at its alpha bytes.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = colour.bmWidth;
    // The negative height puts the top row first in memory, which is the row order a positive
    // stride means to GDI+ below.
    bi.bmiHeader.biHeight = -colour.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    dib.reset(CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    bool read = dib && bits &&
                GetDIBits(screen, colourBitmap.get(), 0, static_cast<UINT>(colour.bmHeight), bits,
                          &bi, DIB_RGB_COLORS) != 0;
    ReleaseDC(nullptr, screen);
    // The DIB has 32 bits per pixel whatever the icon had, so its top byte is looked at only when
    // the icon's own bitmap was 32-bit.
    if (read && colour.bmBitsPixel == 32) {
      const auto* px = static_cast<const std::uint32_t*>(bits);
      const std::size_t count = static_cast<std::size_t>(colour.bmWidth) * colour.bmHeight;
      bool hasAlpha = false;
      // The alpha is the top byte: 0x80FF0000 >> 24 gives 0x80, and one such pixel is enough. If
      // every alpha is 0 the icon relies on its mask, and read as ARGB it would be wholly
      // transparent.
      for (std::size_t i = 0; i < count && !hasAlpha; ++i) hasAlpha = (px[i] >> 24) != 0;
      if (hasAlpha) {
        Gdiplus::GpBitmap* raw = nullptr;
        // GDI+ does not copy these pixels but reads them from the DIB when the source is drawn,
        // which is why dib is declared outside this block. The stride is 4 bytes a pixel, so 128
        // for a 32-pixel row.
        gdip::GdipCreateBitmapFromScan0(colour.bmWidth, colour.bmHeight, colour.bmWidth * 4,
                                        PixelFormat32bppARGB, static_cast<BYTE*>(bits), &raw);
        source.reset(raw);
      }
    }
  }
  if (!source) {
    Gdiplus::GpBitmap* raw = nullptr;
    gdip::GdipCreateBitmapFromHICON(icon, &raw);
    source.reset(raw);
  }
  if (!source) return nullptr;

  Gdiplus::GpBitmap* raw = nullptr;
  if (gdip::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &raw) !=
      Gdiplus::Ok)
    return nullptr;
  // Owned from here on, so the early return below frees the bitmap.
  GdipImagePtr result(raw);
  Gdiplus::GpGraphics* rawGraphics = nullptr;
  if (gdip::GdipGetImageGraphicsContext(raw, &rawGraphics) != Gdiplus::Ok) return nullptr;
  GraphicsPtr graphics(rawGraphics);
  gdip::GdipSetInterpolationMode(rawGraphics, Gdiplus::InterpolationModeHighQualityBilinear);
  // The target's size does not scale the icon: a 32 x 32 icon covers the top-left 32 x 32 of a 48
  // x 48 bitmap, and is cut off at the right and bottom of a 16 x 16 one.
  gdip::GdipDrawImageRect(rawGraphics, source.get(), 0, 0,
                          static_cast<float>(ImageWidth(source.get())),
                          static_cast<float>(ImageHeight(source.get())));
  return result;
}

}  // namespace

UiImageBox::UiImageBox() = default;

UiImageBox::~UiImageBox() {
  // Called while the object is still a UiImageBox; from the base destructor a virtual call would
  // no longer reach this class's ElementProc, which kills the timer and releases the picture.
  Destroy();
}

// A converted icon takes precedence over a decoded picture, so whoever sets one must drop the
// other.
Gdiplus::GpImage* UiImageBox::Image() const {
  return iconImage_ ? iconImage_.get() : image_.Image();
}

UiImageBox* UiImageBox::Create(UiParent parent, int x, int y, int width, int height,
                               const std::vector<std::uint8_t>& bytes,
                               const ImageBoxOptions& options) {
  // A second call on a live box changes nothing and ignores its arguments.
  if (IsCreated()) return this;
  playing_ = options.playing;
  backgroundColour_ = options.backgroundColour;
  fixZeroDelays_ = options.fixZeroDelays;
  drawMode_ = options.drawMode.value_or(kImageStretched);
  gridRect_ = options.gridRect;
  border_ = options.border;
  imageBytes_ = bytes;
  DecodeImage();
  pendingTransition_ = kNoPendingTransition;
  return CreateElement(parent, x, y, width, height, options.visible);
}

UiImageBox* UiImageBox::CreateFromIcon(UiParent parent, int x, int y, int width, int height,
                                       HICON icon, const IconBoxOptions& options) {
  if (IsCreated()) return this;
  playing_ = false;
  backgroundColour_ = options.backgroundColour;
  fixZeroDelays_ = false;
  drawMode_ = options.drawMode.value_or(kImageStretched);
  gridRect_ = {};
  border_ = options.border;
  DropImage();
  iconImage_ = BitmapFromIcon(icon, width, height);
  // One still frame, counted even if the conversion gave no image; DrawPicture then draws nothing.
  frameCount_ = 1;
  currentFrame_ = 1;
  frameDelays_ = {kDefaultFrameDelay};
  pendingTransition_ = kNoPendingTransition;
  return CreateElement(parent, x, y, width, height, options.visible);
}

UiImageBox* UiImageBox::CreateElement(UiParent parent, int x, int y, int width, int height,
                                      bool visible) {
  const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
  if (UiElement::Create(parent, rect, kKindImageBox, visible, true) == nullptr) {
    // No destroy will come: what the creation set up is given back here.
    ReleasePicture();
    playing_ = false;
    fixZeroDelays_ = false;
    backgroundColour_ = 0;
    drawMode_ = kImageStretched;
    gridRect_ = {};
    border_ = {};
    pendingTransition_ = kNoPendingTransition;
    return nullptr;
  }
  return this;
}

void UiImageBox::DecodeImage() {
  image_ = LoadKeptImageFromMemory(imageBytes_);
  Gdiplus::GpImage* image = image_.Image();
  UINT count = 0;
  // If the query fails count stays 0, and EffectiveFrameCount settles the number from that and
  // from whether there is an image at all.
  if (image) gdip::GdipImageGetFrameCount(image, &FrameDimensionTime(), &count);
  frameCount_ = EffectiveFrameCount(image != nullptr, count);
  if (frameCount_ > 0) currentFrame_ = 1;

  frameDelays_.clear();
  if (image) {
    UINT size = 0;
    // The size covers the header and the delay values after it; anything smaller than the header
    // is treated as no item.
    bool hasItem =
        gdip::GdipGetPropertyItemSize(image, PropertyTagFrameDelay, &size) == Gdiplus::Ok &&
        size >= sizeof(Gdiplus::PropertyItem);
    // Backing store kept aligned for the item header.
    std::vector<std::uint64_t> buffer(hasItem ? (size + 7) / 8 : 0);
    // The item's value pointer leads into this buffer, so the buffer has to live until
    // FrameDelaysFromItem has read the delays.
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (hasItem) {
      hasItem = gdip::GdipGetPropertyItem(image, PropertyTagFrameDelay, size, item) == Gdiplus::Ok;
    }
    frameDelays_ = hasItem ? FrameDelaysFromItem(true, item->type, item->length, item->value)
                           : FrameDelaysFromItem(false, 0, 0, nullptr);
    // The leading :: is needed because the member FixZeroDelays hides the free function of that
    // name.
    if (fixZeroDelays_) ::uikit::FixZeroDelays(frameDelays_);
  }
}

// Leaves imageBytes_ alone; ReleasePicture clears those as well.
void UiImageBox::DropImage() {
  image_.Reset();
  iconImage_.reset();
}

void UiImageBox::ReleasePicture() {
  DropImage();
  imageBytes_.clear();
  frameDelays_.clear();
  frameCount_ = 0;
  currentFrame_ = 0;
}

int UiImageBox::ElementProc(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case kEventDestroy:
      // Killed whether playing or not: a still box of a multi-frame picture has one tick set.
      KillFrameTimer();
      playing_ = false;
      fixZeroDelays_ = false;
      ReleasePicture();
      break;
    case kEventTimer:
      if (pendingTransition_ != kNoPendingTransition) break;  // a picture change is being shown
      // Playback may have stopped, or the picture gone, since the timer was set; the late tick
      // only removes it.
      if (!playing_ || frameCount_ == 0) {
        KillFrameTimer();
        break;
      }
      Paint();
      break;
    case kEventPaint:
    case kEventShown:
      Paint();
      break;
    case kEventAnimationDone:
      // Undoes the frame count SetImage set for the transition, and clearing the pending style
      // lets timer ticks paint again.
      AnimationFrames(0);
      pendingTransition_ = kNoPendingTransition;
      break;
    default:
      break;
  }
  return kNotHandled;
}

// The timer is not touched here: the paint that follows sets or kills it to suit the new state.
bool UiImageBox::Playing(bool playing) {
  playing_ = playing;
  if (frameCount_ > 0) currentFrame_ = 1;
  Redraw();
  return playing_;
}

std::vector<std::uint8_t> UiImageBox::SetImage(std::optional<std::vector<std::uint8_t>> bytes,
                                               std::optional<ImageTransition> transition,
                                               bool repaint) {
  if (bytes) {
    pendingTransition_ = transition ? transition->style : kNoPendingTransition;
    TransitionStyle(pendingTransition_);
    // Drops a converted icon too; Image() prefers it, so the new picture would otherwise stay
    // hidden behind it.
    DropImage();
    imageBytes_ = std::move(*bytes);
    DecodeImage();
    if (repaint) {
      if (transition) {
        // Set before Redraw, so that the repaint is the one shown with the transition.
        AnimationFrames(transition->frames.value_or(kImageTransitionFrames),
                        transition->interval.value_or(kImageTransitionInterval));
      }
      Redraw();
    }
  }
  return imageBytes_;
}

std::uint32_t UiImageBox::BackgroundColour(std::uint32_t argb) {
  backgroundColour_ = argb;
  Redraw();
  return backgroundColour_;
}

void UiImageBox::DrawPicture(Gdiplus::GpGraphics* g, const RectF& area) {
  Gdiplus::GpImage* image = Image();
  if (image == nullptr) return;
  if (frameCount_ > 1) {
    // GDI+ counts frames from 0, so frame 1 is index 0.
    gdip::GdipImageSelectActiveFrame(image, &FrameDimensionTime(),
                                     static_cast<UINT>(currentFrame_ - 1));
  }
  const float w = static_cast<float>(ImageWidth(image));
  const float h = static_cast<float>(ImageHeight(image));
  // Natural size is drawn with an explicit size so the picture's own resolution plays no part.
  switch (drawMode_) {
    case kImageStretched:
      DrawImageStretched(g, image, area);
      return;
    case kImageCentred: {
      const RectF at = CentredImageRect(area, w, h);
      gdip::GdipDrawImageRect(g, image, at.x, at.y, at.width, at.height);
      return;
    }
    case kImageNineGrid:
      // A nine-grid without a centre falls through to the natural-size drawing at the end.
      if (!IsGridEmpty(gridRect_)) {
        DrawNineGrid(g, image, area, GridAsRect(gridRect_));
        return;
      }
      break;
    default:
      break;
  }
  gdip::GdipDrawImageRect(g, image, area.x, area.y, w, h);
}

void UiImageBox::Paint() {
  // A disabled box draws nothing and leaves the timer as it is. The count still moves on, so it
  // can pass frameCount_ until the next enabled paint hands it to NormalizeFrame.
  if (Disabled()) {
    ++currentFrame_;
    return;
  }
  currentFrame_ = NormalizeFrame(currentFrame_, frameCount_, playing_);
  {
    PaintPass pass(this);
    if (pass && pass.Graphics() != nullptr) {
      Gdiplus::GpGraphics* g = pass.Graphics();
      const RectF& area = pass.Rect();
      if (backgroundColour_ != 0) FillRectSolid(g, area, backgroundColour_);
      DrawPicture(g, area);
      DrawElementBorder(g, area, border_);
      if (Host() != nullptr && Host()->Focused() == this) DrawBorder(g, area, BorderStyle::Dashed);
    }
  }
  // Worked out even when the pass gave nothing to draw on, so playback goes on. Each frame can
  // have its own delay, hence a new timer period after each paint.
  const FrameAdvance next = AdvanceFrame(currentFrame_, frameCount_, playing_, frameDelays_);
  // Killed either way: a still picture that replaced a playing one must not keep its ticks.
  KillFrameTimer();
  currentFrame_ = next.nextFrame;
  if (next.timer) SetFrameTimer(next.periodMs);
}

void UiImageBox::SetFrameTimer(int periodMs) {
  SetElementTimer(GetHostHwnd(), TimerId(), static_cast<UINT>(periodMs));
  framePeriod_ = periodMs;
}

void UiImageBox::KillFrameTimer() {
  // KillTimer with a null window would address a timer of the thread instead of the host's.
  if (GetHostHwnd() != nullptr) KillTimer(GetHostHwnd(), TimerId());
  framePeriod_.reset();
}

}  // namespace uikit
