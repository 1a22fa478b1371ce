#!/bin/sh
# Draws the popup menu's check mark (complete PNG file, signature included): menu_check.png,
# 20 x 20, drawn into the item's (2, 1, 20, 20). A dark blue tick with a thin white halo, so it
# reads on the menu's tinted stripe and on a highlighted item's saturated fill alike.
# Drawn at 8x and averaged down (box filter); 32-bit RGBA, about 470 bytes.
# Needs ImageMagick 6 (convert). Usage: resources/make-menu-check.sh [output folder]
set -euf  # no globbing: option lists are expanded unquoted on purpose
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=resources/picture-common.sh
. "$here/picture-common.sh"

S=8
tick="polyline $(scale_points $S '4.8,10.2 8.6,14 15.4,6.2')"
convert -size $((20 * S))x$((20 * S)) xc:none -fill none \
  -stroke 'rgba(255,255,255,0.9)' -strokewidth $((9 * S / 2)) \
  -draw "stroke-linecap round stroke-linejoin round $tick" \
  -stroke '#173F92' -strokewidth $((5 * S / 2)) \
  -draw "stroke-linecap round stroke-linejoin round $tick" \
  -filter Box -resize 20x20 "$tmp/check.png"
convert "$tmp/check.png" $png_clean -define png:compression-level=9 "PNG32:$out/menu_check.png"
