// UiProgressBar: a position between a minimum and a maximum shown as a filled bar. The bar's
// gradient spans the whole control and is revealed by clipping, so the colour at its tip moves
// from the first colour towards the second as the position grows; an outline in the same gradient
// surrounds the bar. Takes neither focus nor clicks.
#pragma once

// gdiplus.h needs windows.h and objidl.h before it.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <cstdint>
#include <optional>

#include "uikit/controls/paint_pass.h"
#include "uikit/core/portable/kit_math.h"
#include "uikit/core/ui_element.h"

namespace uikit {

// Default colours (ARGB).
inline constexpr std::uint32_t kProgressColourFrom = ArgbFromRgb(0xFF8800, 230);  // blue
inline constexpr std::uint32_t kProgressColourTo = ArgbFromRgb(0x80E000, 230);    // green
inline constexpr std::uint32_t kProgressBorderColour = ArgbFromRgb(0x000000, 80);
inline constexpr std::uint32_t kProgressTrackColour = ArgbFromRgb(0xFFFFFF, 210);
inline constexpr int kProgressDefaultMaximum = 100;

// Optional settings of UiProgressBar::Create; a missing value takes the documented default.
struct ProgressBarOptions {
  int position = 0;
  int minimum = 0;
  std::optional<int> maximum;                     // kProgressDefaultMaximum
  bool vertical = false;                          // grows from the bottom when set
  std::optional<std::uint32_t> colourFrom;        // kProgressColourFrom
  std::optional<std::uint32_t> colourTo;          // kProgressColourTo
  std::optional<std::uint32_t> borderColour;      // kProgressBorderColour
  std::optional<std::uint32_t> backgroundColour;  // kProgressTrackColour; 0 = no track
  std::optional<int> cornerSize;                  // the host's corner setting; 0 = square
  bool visible = true;
};

class UiProgressBar : public UiElement {
 public:
  UiProgressBar();
  ~UiProgressBar() override;

  int ElementProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Returns this, or nullptr when the element could not be created.
  UiProgressBar* Create(UiParent parent, int x, int y, int width, int height,
                        const ProgressBarOptions& options = {});
  // Stores the colours given and repaints.
  void SetColours(std::optional<std::uint32_t> from, std::optional<std::uint32_t> to);
  std::uint32_t BackgroundColour() const { return backgroundColour_; }
  std::uint32_t BackgroundColour(std::uint32_t argb);  // repaints
  int Position() const { return position_; }
  // Not checked against the range: the drawn length is clamped instead. Repaints.
  int Position(int position);
  void Paint();

  // Hooks. PaintBackground/PaintBar answer nonzero when they painted the track/bar themselves;
  // AdjustRect may change the control rect used for painting.
  virtual int PreMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual int PaintBackground(PaintContext& context);
  virtual int PaintBar(PaintContext& context, const RectF& bar);
  virtual void AdjustRect(PaintContext& context, RectF& rect);

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  bool Vertical() const { return vertical_; }
  std::uint32_t ColourFrom() const { return colourFrom_; }
  std::uint32_t ColourTo() const { return colourTo_; }
  std::uint32_t BorderColour() const { return borderColour_; }
  int CornerSize() const { return cornerSize_; }
  // Length of the bar in pixels at the last paint.
  int FillLength() const { return fillLength_; }

 protected:
  int position_ = 0;
  int minimum_ = 0;
  int maximum_ = kProgressDefaultMaximum;
  bool vertical_ = false;
  std::uint32_t colourFrom_ = kProgressColourFrom;
  std::uint32_t colourTo_ = kProgressColourTo;
  std::uint32_t borderColour_ = kProgressBorderColour;
  int cornerSize_ = 0;
  std::uint32_t backgroundColour_ = kProgressTrackColour;
  int fillLength_ = 0;

 private:
  void DrawBar(PaintContext& context, const RectF& track, const RectF& bar, bool outlined);
};

}  // namespace uikit
