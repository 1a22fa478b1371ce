// UiImageBox: shows a picture (anything GDI+ decodes, or an icon) stretched, centred, at natural
// size or as a nine-grid, over an optional background colour and under an optional border.
// Multi-frame GIFs play with their own frame delays; a change of picture can be shown with the
// element transition.
#pragma once

// gdiplus.h needs windows.h and objidl.h before it.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "uikit/controls/portable/draw_geometry.h"
#include "uikit/controls/portable/image_frames.h"
#include "uikit/core/images.h"
#include "uikit/core/ui_element.h"
#include "uikit/platform/gdiplus_ptr.h"

namespace uikit {

enum ImageDrawMode : int {
  kImageStretched = 1,
  kImageCentred = 2,
  kImageNineGrid = 3,
  // any other value: natural size at the top-left corner
};

// PendingTransition when no picture change is being shown.
inline constexpr int kNoPendingTransition = -1;

// Defaults of an animated picture change.
inline constexpr int kImageTransitionFrames = 5;
inline constexpr int kImageTransitionInterval = 60;

struct ImageBoxOptions {
  bool playing = false;
  std::uint32_t backgroundColour = 0;  // ARGB, 0 = none
  bool fixZeroDelays = false;          // delays of 0 become kDefaultFrameDelay
  std::optional<int> drawMode;         // kImageStretched
  GridRect gridRect;                   // nine-grid centre for kImageNineGrid
  BorderSetting border;
  bool visible = true;
};

struct IconBoxOptions {
  std::uint32_t backgroundColour = 0;
  std::optional<int> drawMode;  // kImageStretched
  BorderSetting border;
  bool visible = true;
};

// A picture change shown with the element transition.
struct ImageTransition {
  int style = 0;                // TransitionStyle
  std::optional<int> frames;    // kImageTransitionFrames
  std::optional<int> interval;  // ms, kImageTransitionInterval
};

class UiImageBox : public UiElement {
 public:
  UiImageBox();
  ~UiImageBox() override;

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // From encoded image bytes; bytes that do not decode leave the box without a picture.
  // Returns this, or nullptr when the element could not be created.
  UiImageBox* Create(UiParent parent, int x, int y, int width, int height,
                     const std::vector<std::uint8_t>& bytes, const ImageBoxOptions& options = {});
  // From an icon, converted to a width x height ARGB bitmap (icon at natural size at 0, 0).
  UiImageBox* CreateFromIcon(UiParent parent, int x, int y, int width, int height, HICON icon,
                             const IconBoxOptions& options = {});

  bool Playing() const { return playing_; }
  bool Playing(bool playing);  // restarts at frame 1 and repaints
  // nullopt keeps the picture. Returns a copy of the current image bytes.
  std::vector<std::uint8_t> SetImage(std::optional<std::vector<std::uint8_t>> bytes,
                                     std::optional<ImageTransition> transition = std::nullopt,
                                     bool repaint = true);
  std::uint32_t BackgroundColour() const { return backgroundColour_; }
  std::uint32_t BackgroundColour(std::uint32_t argb);  // repaints
  void Paint();

  const std::vector<std::uint8_t>& ImageBytes() const { return imageBytes_; }
  Gdiplus::GpImage* Image() const;
  int CurrentFrame() const { return currentFrame_; }
  int FrameCount() const { return frameCount_; }
  const std::vector<int>& FrameDelays() const { return frameDelays_; }
  int DrawMode() const { return drawMode_; }
  bool FixZeroDelays() const { return fixZeroDelays_; }
  GridRect Grid() const { return gridRect_; }
  BorderSetting Border() const { return border_; }
  int PendingTransition() const { return pendingTransition_; }
  // Period (ms) of the frame timer this box has set; nullopt when none is set.
  std::optional<int> FrameTimerPeriod() const { return framePeriod_; }

 private:
  // The element half of both creations; the picture is released when it fails.
  UiImageBox* CreateElement(UiParent parent, int x, int y, int width, int height, bool visible);
  void DecodeImage();  // decodes imageBytes_, reads frames and delays
  void DropImage();
  void ReleasePicture();  // the image, its bytes, frames and delays
  void DrawPicture(Gdiplus::GpGraphics* g, const RectF& area);
  void SetFrameTimer(int periodMs);
  void KillFrameTimer();

  std::vector<std::uint8_t> imageBytes_;
  KeptImage image_;         // decoded from bytes, with what the decoder still reads
  GdipImagePtr iconImage_;  // converted from an icon
  bool playing_ = false;
  BorderSetting border_;
  int currentFrame_ = 0;
  int frameCount_ = 0;
  std::uint32_t backgroundColour_ = 0;
  std::vector<int> frameDelays_;
  int drawMode_ = kImageStretched;
  bool fixZeroDelays_ = false;
  GridRect gridRect_;
  int pendingTransition_ = kNoPendingTransition;
  std::optional<int> framePeriod_;
};

}  // namespace uikit
