// What a shown window looks like on the display: screen pixels read back through GDI, and saving
// a picture as a PNG file (test artefacts in the build tree).
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/pixels.h"

namespace testsupport {

// The screen pixels of `area` (screen coordinates), opaque.
Picture CaptureScreen(const RECT& area);
// The screen pixels of a window's rect.
Picture CaptureWindow(HWND hwnd);

// Writes the picture as a PNG file; false when GDI+ could not.
bool SavePng(const Picture& picture, const std::wstring& path);

// Luminance of a pixel (BT.601), 0 black to 255 white; alpha is ignored.
int Luminance(std::uint32_t argb);

// Extent of the pixels darker than `threshold` inside `area` of a picture (picture
// coordinates); empty (right < left) when there are none.
struct InkExtent {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
};
InkExtent DarkExtent(const Picture& picture, const RECT& area, int threshold = 128);

}  // namespace testsupport
