// Shared by the text controls: the font given to Create, the font properties (family, size,
// style), releasing a font that is not the kit's DefaultFont, and the automatic text colour.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdint>
#include <optional>
#include <string>

#include "uikit/core/portable/kit_math.h"

namespace uikit {

// DefaultFont when none of family, size and style is given; otherwise a new font with the
// missing values taken from DefaultFont's family, 12 pixels and style 0.
Gdiplus::GpFont* MakeControlFont(const std::optional<std::wstring>& family, std::optional<int> size,
                                 std::optional<int> style);
float FontPixels(Gdiplus::GpFont* font);
int FontStyleOf(Gdiplus::GpFont* font);
// Deletes the font unless it is DefaultFont (or null).
void ReleaseControlFont(Gdiplus::GpFont* font);
// Deletes an owned string format and clears the handle.
void DeleteStringFormat(Gdiplus::GpStringFormat*& format);

// With automatic colour: white over a dark background, black over a light one, keeping the
// alpha of `textColour`; otherwise `textColour` itself.
std::uint32_t TextColourFor(bool automatic, std::uint32_t textColour, HWND host, const RectF& rect);

}  // namespace uikit
