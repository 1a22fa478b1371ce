#!/bin/sh
# Draws the message box's pictures (complete PNG files, signature included):
#   message_box_icons.png       200 x 40: five 40 x 40 icons side by side, at x = 0 error (white
#                               cross on red), 40 warning (white exclamation mark on orange),
#                               80 question, 120 information (white question mark, letter i on
#                               light blue), 160 success (white tick on green)
#   message_box_background.png  2 x 160: the box's background strip, stretched over the box in three
#                               bands: rows 0-95 over the top (a light gloss over the caption, where
#                               the skin colour shows through, then the white body from row 26),
#                               rows 76-97 over the middle (plain white; the band is read upwards
#                               from row 97, so every row from 76 to 128 is the same white), rows
#                               129-159 over the bottom (a hairline and the light grey button band)
# The icons are drawn at 8x and averaged down (box filter).
# Needs ImageMagick 6 (convert) and the Noto Sans CJK fonts (fonts-noto-cjk).
# Usage: resources/make-message-box-pictures.sh [output folder]
set -euf  # no globbing: option lists are expanded unquoted on purpose
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=resources/picture-common.sh
. "$here/picture-common.sh"

S=8
N=$((40 * S))
s() { scale_points "$S" "$*"; }

# icon NAME TOP BOTTOM: a disc with a vertical gradient, a soft shade under it and a faint rim;
# the glyph is drawn by the caller over it.
disc() {
  name=$1 top=$2 bottom=$3
  convert -size ${N}x${N} xc:black -fill white -draw "circle $(s 20,19.5 20,2.5)" "$tmp/mask.png"
  convert -size ${N}x${N} gradient:"$top"-"$bottom" "$tmp/mask.png" -alpha off \
    -compose CopyOpacity -composite "$tmp/fill.png"
  convert "$tmp/mask.png" -background 'rgb(0,20,50)' -alpha copy -channel A \
    -evaluate multiply 0.22 +channel -fill 'rgb(0,20,50)' -colorize 100 \
    -blur 0x$((S * 3 / 2)) $(shift_down $S) "$tmp/shade.png"
  convert -size ${N}x${N} xc:none "$tmp/shade.png" -composite "$tmp/fill.png" -composite \
    -fill none -stroke 'rgba(0,0,0,0.10)' -strokewidth $S -draw "circle $(s 20,19.5 20,3)" \
    "$tmp/$name-disc.png"
}
# glyph NAME "draw options": white, with a faint shade three quarters of a pixel lower. The
# options are one string with their own quoting, hence eval.
glyph() {
  eval "convert -size ${N}x${N} xc:none -fill white -stroke white $2 \"\$tmp/g.png\""
  convert "$tmp/$1-disc.png" \
    \( "$tmp/g.png" -channel A -evaluate multiply 0.20 +channel -fill black -colorize 100 \
       -geometry +0+$((S * 3 / 4)) \) -compose Over -composite \
    "$tmp/g.png" -geometry +0+0 -compose Over -composite \
    -filter Box -resize 40x40 "$tmp/$1.png"
}
w=$(awk -v s=$S 'BEGIN { print 3.6 * s }')
disc error '#F2676B' '#D8363C'
glyph error "-strokewidth $w -draw \"stroke-linecap round line $(s 14.3,13.8 25.7,25.2) line $(s 25.7,13.8 14.3,25.2)\""
disc warning '#FFBC52' '#EF8616'
glyph warning "-strokewidth $w -draw \"stroke-linecap round line $(s 20,10.6 20,21.4)\" -stroke none -draw \"circle $(s 20,27.2 20,29.4)\""
disc question '#6CBBFF' '#3990EC'
glyph question "-stroke none -font $font_bold -pointsize $((27 * S)) -gravity center -annotate +0+$((S / 2)) ?"
disc information '#6CBBFF' '#3990EC'
glyph information "-stroke none -draw \"circle $(s 20,11.6 20,13.9)\" -stroke white -strokewidth $w -draw \"stroke-linecap round line $(s 20,17.6 20,27.4)\""
disc success '#4CCF88' '#1FA45B'
glyph success "-strokewidth $w -fill none -draw \"stroke-linecap round stroke-linejoin round polyline $(s 12.6,19.8 17.6,24.8 27.6,14)\""

convert "$tmp/error.png" "$tmp/warning.png" "$tmp/question.png" "$tmp/information.png" \
  "$tmp/success.png" +append $png_clean "PNG32:$out/message_box_icons.png"

# Background strip, built row by row (both columns alike).
{
  # Rows 0-25: the caption; a white gloss fading from 18 % to 4 % over the skin colour.
  convert -size 2x25 gradient:'rgba(255,255,255,0.18)'-'rgba(255,255,255,0.04)' "$tmp/r-gloss.png"
  # Row 25: a light line that closes the caption.
  convert -size 2x1 xc:'rgba(255,255,255,0.35)' "$tmp/r-line.png"
  # Rows 26-128: the white body, with a faint shade under the caption (rows 26-28).
  convert -size 2x3 gradient:'#EEF2F7'-'#FFFFFF' "$tmp/r-shade.png"
  convert -size 2x100 xc:'#FFFFFF' "$tmp/r-body.png"
  # Row 129: the hairline over the button band; rows 130-159: the band, a little darker below.
  convert -size 2x1 xc:'#DCE3EC' "$tmp/r-rule.png"
  convert -size 2x30 gradient:'#F5F8FB'-'#EDF1F6' "$tmp/r-band.png"
}
convert "$tmp/r-gloss.png" "$tmp/r-line.png" "$tmp/r-shade.png" "$tmp/r-body.png" \
  "$tmp/r-rule.png" "$tmp/r-band.png" -append +repage $png_clean \
  "PNG32:$out/message_box_background.png"
