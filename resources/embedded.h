// Built-in pictures compiled into the kit as byte arrays (cmake/ZvEmbed.cmake generates the
// definitions from the files under resources/, each drawn by a make-*.sh script there).
// Pictures "without signature" must be loaded with the add-signature option; the others are
// complete files. PNG pixels are straight (not premultiplied) RGBA.
#pragma once

#include <cstdint>
#include <span>

namespace uikit::embedded {

// Check box glyph strip, 68 x 17: PNG data without the 8-byte signature.
std::span<const std::uint8_t> CheckGlyphs();

// Caption button glyph strip, 729 x 20 (pictures on row 2): PNG data without the 8-byte signature.
std::span<const std::uint8_t> CaptionGlyphStrip();

// Message box icons, PNG 200 x 40: five 40 x 40 icons at x = 0 error, 40 warning, 80 question,
// 120 information, 160 success.
std::span<const std::uint8_t> MessageBoxIcons();

// Message box background strip, PNG 2 x 160, in three bands: rows 0-95 (top; transparent enough
// over the caption for the skin colour to show), rows 76-128 (the middle, all alike), rows 129-159
// (the button band).
std::span<const std::uint8_t> MessageBoxBackground();

// Glow button strip, PNG 55 x 28: 13 x 28 pictures at x = 0 normal, 14 hover and focused, 28
// pressed.
std::span<const std::uint8_t> GlowStrip();

// Popup menu check mark, PNG 20 x 20.
std::span<const std::uint8_t> MenuCheck();

// Setup window: shadow frame, PNG 72 x 72, drawn as a nine-grid with the source centre
// (15, 9, 39, 39); its card (15, 9) .. (55, 49) is opaque, the rest a soft transparent shadow.
std::span<const std::uint8_t> SetupShadowFrame();

// Setup window: brand artwork, JPEG 700 x 520 (the window shows its top 700 x 470).
std::span<const std::uint8_t> SetupArtwork();

// Setup window: folder field frame, PNG 374 x 35, open to the right where the browse button joins.
std::span<const std::uint8_t> FolderField();

// Setup window buttons, PNG: browse 77 x 35, install and finish 125 x 35; the hover pictures also
// serve the pressed state.
std::span<const std::uint8_t> BrowseHover();
std::span<const std::uint8_t> BrowseNormal();
std::span<const std::uint8_t> InstallHover();
std::span<const std::uint8_t> InstallNormal();
std::span<const std::uint8_t> FinishHover();
std::span<const std::uint8_t> FinishNormal();

}  // namespace uikit::embedded
