#!/bin/sh
# Draws the popup menu's check mark (complete PNG file, signature included): menu_check.png,
# 20 x 20, drawn into the item's (2, 1, 20, 20). A dark blue tick with a thin white halo, so it
# reads on the menu's tinted stripe and on a highlighted item's saturated fill alike.
# Drawn at 8x and averaged down (box filter); 32-bit RGBA, about 470 bytes.
# Needs ImageMagick 6 (convert). Usage: resources/make-menu-check.sh [output folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=resources/picture-common.sh
. "$here/picture-common.sh"

S=8
tick="polyline $(scale_points $S '5.2,10.4 8.6,13.8 14.8,6.6')"
convert -size $((20 * S))x$((20 * S)) xc:none -fill none \
  -stroke 'rgba(255,255,255,0.85)' -strokewidth $((4 * S)) \
  -draw "stroke-linecap round stroke-linejoin round $tick" \
  -stroke '#1D5BC4' -strokewidth $((2 * S + S / 4)) \
  -draw "stroke-linecap round stroke-linejoin round $tick" \
  -filter Box -resize 20x20 "$tmp/check.png"
convert "$tmp/check.png" $png_clean -define png:compression-level=9 "PNG32:$out/menu_check.png"
