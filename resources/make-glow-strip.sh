#!/bin/sh
# Draws the glow button strip (complete PNG file, signature included): glow_strip.png, 55 x 28,
# three 13 x 28 pictures at x = 0 (normal), 14 (hover and focused) and 28 (pressed); the columns
# between and after them stay transparent.
# Each picture is cut as a nine-grid with the centre (5, 5, 3, 15) and stretched over a 70 x 26
# button: so the button's face is rows 0-24 (its rounded bottom lands on the button's row 22, the
# last row of the ring the focus light runs on), rows 25-27 are a soft shade below it, and every
# column is alike in the middle three.
# Drawn at 8x and averaged down (box filter).
# Needs ImageMagick 6 (convert). Usage: resources/make-glow-strip.sh [output folder]
set -euf  # no globbing: option lists are expanded unquoted on purpose
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=resources/picture-common.sh
. "$here/picture-common.sh"

S=8
W=$((13 * S)) H=$((28 * S))
face_bottom=$((25 * S - 1))
r=$((3 * S))

# picture NAME TOP BOTTOM EDGE HIGHLIGHT (the light line's opacity in per cent)
picture() {
  name=$1 top=$2 bottom=$3 edge=$4 highlight=$5
  # The face is drawn wider than the picture so its left and right edges are straight where the
  # nine-grid stretches them; the corners stay in the 5-pixel margins.
  convert -size ${W}x${H} xc:black -fill white \
    -draw "roundrectangle 0,0 $((W - 1)),$face_bottom $r,$r" "$tmp/outer.png"
  convert -size ${W}x${H} xc:black -fill white \
    -draw "roundrectangle $S,$S $((W - 1 - S)),$((face_bottom - S)) $((r - S)),$((r - S))" "$tmp/inner.png"
  convert -size ${W}x${H} xc:"$edge" "$tmp/outer.png" -alpha off -compose CopyOpacity -composite "$tmp/edge.png"
  convert -size ${W}x$((25 * S)) gradient:"$top"-"$bottom" -background "$bottom" -extent ${W}x${H} \
    "$tmp/inner.png" -alpha off -compose CopyOpacity -composite "$tmp/fill.png"
  # A light line one pixel under the top edge, inside the face.
  convert "$tmp/inner.png" \( -size ${W}x${H} xc:black -fill "gray($highlight%)" \
    -draw "rectangle 0,$S $W,$((2 * S - 1))" \) -compose Multiply -composite "$tmp/line_mask.png"
  convert -size ${W}x${H} xc:white "$tmp/line_mask.png" -alpha off -compose CopyOpacity -composite \
    "$tmp/line.png"
  # Shade: the face's shape a pixel lower, blurred, under everything.
  convert "$tmp/outer.png" -background 'rgb(0,25,60)' -alpha copy -fill 'rgb(0,25,60)' -colorize 100 \
    -channel A -evaluate multiply 0.16 +channel -blur 0x$S $(shift_down $((3 * S / 2))) "$tmp/shade.png"
  convert -size ${W}x${H} xc:none "$tmp/shade.png" -composite "$tmp/edge.png" -composite \
    "$tmp/fill.png" -composite "$tmp/line.png" -composite -filter Box -resize 13x28 "$tmp/$name.png"
}
picture normal '#FFFFFF' '#E9EEF4' '#A9B6C8' 90
picture hover '#FFFFFF' '#DCEBFF' '#5E9BEA' 90
picture pressed '#D3E2F6' '#E8F0FA' '#4F86D2' 0

convert -size 55x28 xc:none "$tmp/normal.png" -geometry +0+0 -composite \
  "$tmp/hover.png" -geometry +14+0 -composite "$tmp/pressed.png" -geometry +28+0 -composite \
  $png_clean "PNG32:$out/glow_strip.png"
