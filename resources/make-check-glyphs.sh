#!/bin/sh
# Draws the check box glyph strip: 68 x 17, four 17 x 17 boxes side by side
#   x = 0 unchecked, 17 unchecked under the mouse, 34 checked, 51 checked under the mouse.
# Each box is drawn at 8x and averaged down (box filter) for clean anti-aliased edges.
# Writes check_glyphs.png (preview) and check_glyphs.bin: the same PNG without its 8-byte
# signature, which is what the kit carries.
# Needs ImageMagick 6 (convert). Usage: resources/make-check-glyphs.sh [output folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

S=8                  # supersampling factor
N=$((17 * S))        # 136: one glyph at 8x
# Box edges at 1.5 .. 15.5 pixels; 1-pixel outline; corner radius 2.5 pixels.
lo=$((3 * S / 2)); hi=$((31 * S / 2)); r=$((5 * S / 2)); w=$S

# glyph NAME FILL_TOP FILL_BOTTOM OUTLINE INNER_HIGHLIGHT CHECKED
glyph() {
  name=$1 top=$2 bottom=$3 outline=$4 inner=$5 checked=$6
  convert -size ${N}x${N} xc:black -fill white \
    -draw "roundrectangle $lo,$lo $hi,$hi $r,$r" "$tmp/mask.png"
  convert -size ${N}x${N} "gradient:$top-$bottom" "$tmp/mask.png" \
    -alpha off -compose CopyOpacity -composite "$tmp/fill.png"
  convert "$tmp/fill.png" -fill none \
    -stroke "$inner" -strokewidth $w \
    -draw "roundrectangle $((lo + S)),$((lo + S)) $((hi - S)),$((hi - S)) $((r - S / 2)),$((r - S / 2))" \
    -stroke "$outline" -strokewidth $w \
    -draw "roundrectangle $lo,$lo $hi,$hi $r,$r" "$tmp/box.png"
  if [ "$checked" = 1 ]; then
    # Tick: (4.5, 8.6) -> (7.3, 11.6) -> (12.6, 5.4), a 2-pixel white stroke with a soft shade.
    tick="polyline $((45 * S / 10)),$((86 * S / 10)) $((73 * S / 10)),$((116 * S / 10)) $((126 * S / 10)),$((54 * S / 10))"
    convert "$tmp/box.png" \
      -fill none -stroke "rgba(0,40,110,0.35)" -strokewidth $((5 * S / 2)) \
      -draw "translate 0,$((S / 2)) $tick" \
      -stroke white -strokewidth $((2 * S)) -draw "stroke-linecap round stroke-linejoin round $tick" \
      "$tmp/box.png"
  fi
  convert "$tmp/box.png" -filter Box -resize 17x17 "$tmp/$name.png"
}

glyph unchecked       '#FFFFFF' '#E4EDF8' '#6F93C2' 'rgba(255,255,255,0.9)' 0
glyph unchecked_hover '#FFFFFF' '#D3E7FF' '#2A86E8' 'rgba(160,210,255,0.9)' 0
glyph checked         '#4AA3F5' '#1C68CC' '#F2F8FF' 'rgba(10,60,150,0.8)' 1
glyph checked_hover   '#6CB9FF' '#2B7DE0' '#FFFFFF' 'rgba(20,80,180,0.6)' 1

convert "$tmp/unchecked.png" "$tmp/unchecked_hover.png" "$tmp/checked.png" \
  "$tmp/checked_hover.png" +append -strip -define png:exclude-chunks=date,time \
  "PNG32:$out/check_glyphs.png"
tail -c +9 "$out/check_glyphs.png" > "$out/check_glyphs.bin"
