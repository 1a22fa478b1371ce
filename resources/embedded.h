// Built-in pictures compiled into the kit as byte arrays (cmake/ZvEmbed.cmake generates the
// definitions from the files under resources/).
#pragma once

#include <cstdint>
#include <span>

namespace uikit::embedded {

// Check box glyph strip, 68 x 17: PNG data without the 8-byte signature.
std::span<const std::uint8_t> CheckGlyphs();

// Caption button glyph strip, 729 x 20 (pictures on row 2): PNG data without the 8-byte signature.
std::span<const std::uint8_t> CaptionGlyphStrip();

}  // namespace uikit::embedded
