#!/bin/sh
# Draws the caption button glyph strip: 729 x 20, one row of pictures starting at y = 2.
#   close                 x = 0, 40, 80     (normal, hover, pressed), 39 wide
#   maximize              x = 120, 149, 178 28 wide
#   restore               x = 207, 236, 265
#   minimize              x = 294, 323, 352
#   extra 32 (menu)       x = 381, 410, 439
#   extra 64 (chevron)    x = 468, 497, 526
#   extra 128 (settings)  x = 555, 584, 613
#   extra 256 (help)      x = 642, 671, 700
# The buttons are 19 high, but a picture's rows start at y = 2 of a 20-row strip, so only 18 rows
# land in the strip: each cell is drawn 18 rows high and the button's bottom row stays clear.
# White glyphs with a soft blue-black shade, on a light (hover) or dark (pressed) plate; the close
# button's plates are red. Each cell is drawn at 8x and averaged down (box filter) for clean
# anti-aliased edges.
# Writes caption_glyphs.png (preview) and caption_glyphs.bin: the same PNG without its 8-byte
# signature, which is what the kit carries.
# Needs ImageMagick 6 (convert). Usage: resources/make-caption-glyphs.sh [output folder]
set -euf  # no globbing: draw arguments are passed unquoted on purpose
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

S=8   # supersampling factor
H=18  # rows of a cell inside the strip

# Scales "x,y x,y ..." (cell pixels, decimals allowed) to supersampled pixels.
sc() { echo "$*" | awk -v s=$S '{ for (i = 1; i <= NF; i++) { n = split($i, p, ","); o = "";
  for (j = 1; j <= n; j++) o = o (j > 1 ? "," : "") p[j] * s; printf "%s%s", (i > 1 ? " " : ""), o } }'; }

# Glyph strokes of each picture, in cell pixels; (cx, cy) = centre of the cell.
# Prints ImageMagick draw primitives; stroke and fill are set by the caller.
glyph_draw() {
  kind=$1 w=$2
  cx=$(awk -v w="$w" 'BEGIN { print w / 2 }')
  case $kind in
    close)
      a=$(sc "$(awk -v c="$cx" 'BEGIN { printf "%g,4.6 %g,13.4", c - 4.4, c + 4.4 }')")
      b=$(sc "$(awk -v c="$cx" 'BEGIN { printf "%g,4.6 %g,13.4", c + 4.4, c - 4.4 }')")
      echo "stroke-linecap round line $a line $b" ;;
    maximize)
      echo "rectangle $(sc 9.6,4.6 18.4,13.4) line $(sc 9.6,5.1 18.4,5.1)" ;;
    restore)
      # The back window's open outline needs round joins: with mitred ones ImageMagick strokes a
      # stray diagonal from its last point back to its first, across the front window.
      echo "stroke-linejoin round polyline $(sc 11.6,5.6 11.6,3.6 19.4,3.6 19.4,11.4 17.4,11.4)" \
        "stroke-linejoin miter rectangle $(sc 8.6,6.6 16.4,14.4) line $(sc 8.6,7.1 16.4,7.1)" ;;
    minimize)
      echo "line $(sc 9.4,12.6 18.6,12.6)" ;;
    menu)
      echo "stroke-linecap round line $(sc 9.5,5.5 18.5,5.5) line $(sc 9.5,9 18.5,9)" \
        "line $(sc 9.5,12.5 18.5,12.5)" ;;
    chevron)
      echo "stroke-linecap round stroke-linejoin round polyline $(sc 9.5,7 14,11.5 18.5,7)" ;;
    settings)
      # A ring with six short teeth around it.
      t=$(awk -v s=$S 'BEGIN { for (k = 0; k < 8; k++) { a = (k + 0.5) * 3.14159265 / 4;
        printf " line %g,%g %g,%g", (14 + 3.8 * cos(a)) * s, (9 + 3.8 * sin(a)) * s,
          (14 + 5.6 * cos(a)) * s, (9 + 5.6 * sin(a)) * s } }')
      echo "stroke-linecap round circle $(sc 14,9 17.4,9)$t" ;;
    help) echo "" ;;  # drawn as text, see glyph_text
  esac
}
glyph_dot() {  # filled parts drawn after the strokes
  case $1 in
    settings) echo "circle $(sc 14,9 14,10.3)" ;;
    *) echo "" ;;
  esac
}

# A question mark from WenQuanYi Micro Hei (installed with the toolchain), for the help mark.
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
glyph_text() {  # glyph_text KIND COLOUR DY: annotate options, or nothing
  [ "$1" = help ] || return 0
  echo "-font $font -pointsize $((15 * S)) -gravity center -fill $2 -stroke $2"
  echo "-strokewidth $((S / 4)) -annotate +0+$(($3 + S / 2)) ?"
}

# cell NAME KIND WIDTH PLATE_FILL PLATE_EDGE
cell() {
  name=$1 kind=$2 w=$3 plate=$4 edge=$5
  W=$((w * S)) HH=$((H * S))
  sw=$(awk -v s=$S 'BEGIN { print 1.25 * s }')
  [ "$kind" = close ] && sw=$(awk -v s=$S 'BEGIN { print 1.5 * s }')
  [ "$kind" = maximize ] || [ "$kind" = restore ] && sw=$(awk -v s=$S 'BEGIN { print 1.1 * s }')
  # Plate: a rounded rectangle filling the cell, with a faint edge.
  convert -size ${W}x${HH} xc:none -fill "$plate" -stroke "$edge" -strokewidth $S \
    -draw "roundrectangle $(sc 0.5,0.5) $(sc $((w - 1)).5,$((H - 1)).5) $(sc 2.5,2.5)" "$tmp/plate.png"
  strokes=$(glyph_draw "$kind" "$w")
  dots=$(glyph_dot "$kind")
  # Shade one pixel lower, then the glyph.
  convert "$tmp/plate.png" \
    -fill none -stroke "rgba(0,28,80,0.38)" -strokewidth "$sw" \
    -draw "translate 0,$((S * 3 / 4)) $strokes" \
    ${dots:+-fill "rgba(0,28,80,0.38)" -stroke none -draw "translate 0,$((S * 3 / 4)) $dots"} \
    -fill none -stroke white -strokewidth "$sw" -draw "$strokes" \
    ${dots:+-fill white -stroke none -draw "$dots"} \
    $(glyph_text "$kind" "rgba(0,28,80,0.38)" $((S * 3 / 4))) \
    $(glyph_text "$kind" white 0) \
    "$tmp/big.png"
  convert "$tmp/big.png" -filter Box -resize ${w}x${H}\! "$tmp/$name.png"
}

none='rgba(0,0,0,0)'
hover='rgba(255,255,255,0.24)' hover_edge='rgba(255,255,255,0.30)'
press='rgba(0,24,70,0.26)' press_edge='rgba(0,24,70,0.18)'
close_hover='rgba(232,66,66,0.94)' close_hover_edge='rgba(255,140,140,0.6)'
close_press='rgba(176,34,34,0.96)' close_press_edge='rgba(120,10,10,0.5)'

cell close0 close 39 "$none" "$none"
cell close1 close 39 "$close_hover" "$close_hover_edge"
cell close2 close 39 "$close_press" "$close_press_edge"
for k in maximize restore minimize menu chevron settings help; do
  cell ${k}0 $k 28 "$none" "$none"
  cell ${k}1 $k 28 "$hover" "$hover_edge"
  cell ${k}2 $k 28 "$press" "$press_edge"
done

# Place every cell at its column, row 2 (the gaps between cells stay transparent).
args=""
x=0
for c in close0 close1 close2; do args="$args $tmp/$c.png -geometry +$x+2 -composite"; x=$((x + 40)); done
x=120
for k in maximize restore minimize menu chevron settings help; do
  for s in 0 1 2; do args="$args $tmp/$k$s.png -geometry +$x+2 -composite"; x=$((x + 29)); done
done
# shellcheck disable=SC2086
convert -size 729x20 xc:none $args -strip -define png:exclude-chunks=date,time \
  "PNG32:$out/caption_glyphs.png"
tail -c +9 "$out/caption_glyphs.png" > "$out/caption_glyphs.bin"
