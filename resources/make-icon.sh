#!/bin/sh
# Regenerates zorvent.ico: the brand mark (the feather-split sail over a swell, as on the setup's
# artwork) in white on a blue rounded tile, drawn separately at 64, 32 and 16 pixels, 32-bit with
# alpha. Smaller sizes drop the detail that would blur: 32 keeps one feather cut, 16 none.
# Each size is drawn at 8x and averaged down (box filter).
# Needs ImageMagick 6 (convert). Usage: resources/make-icon.sh [output folder]
set -euf  # no globbing: option lists are expanded unquoted on purpose
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=resources/picture-common.sh
. "$here/picture-common.sh"

S=8
# The mark in a 100 x 100 design square: the artwork's mark (its box is x -58..72, y 18..156)
# scaled by $z about its centre, a little larger at the small sizes.
m() { echo "$*" | awk -v k="$1" -v z="$z" '{ for (i = 2; i <= NF; i++) { split($i, p, ",");
  printf "%s%g,%g", (i > 2 ? " " : ""), ((p[1] - 7) * z + 50) * k, ((p[2] - 87) * z + 50) * k } }'; }
for size in 64 32 16; do
  k=$(awk -v n=$size -v s=$S 'BEGIN { print n * s / 100 }')
  N=$((size * S))
  z=0.5; [ $size = 32 ] && z=0.53; [ $size = 16 ] && z=0.6
  radius=$((N * 22 / 100))
  sail="M $(m $k -6,124) C $(m $k -6,84 -8,52 -2,18) C $(m $k 34,44 58,88 52,124) Z"
  jib="M $(m $k -15,40) C $(m $k -38,66 -50,100 -44,124) L $(m $k -15,124) Z"
  hull="M $(m $k -58,132) C $(m $k -20,144 30,144 66,130) C $(m $k 30,154 -22,156 -58,132) Z"
  cuts="M $(m $k -2,104) Q $(m $k 28,96 72,70) L $(m $k 72,82) Q $(m $k 30,104 -2,104) Z"
  [ $size = 64 ] && cuts="$cuts M $(m $k -2,74) Q $(m $k 20,66 62,40) L $(m $k 64,50) Q $(m $k 24,72 -2,74) Z"
  [ $size = 16 ] && cuts=""
  convert -size ${N}x${N} xc:black -fill white \
    -draw "roundrectangle 0,0 $((N - 1)),$((N - 1)) $radius,$radius" "$tmp/tile_mask.png"
  convert -size ${N}x${N} gradient:"$hover_top"-"$blue_edge" "$tmp/tile_mask.png" -alpha off \
    -compose CopyOpacity -composite "$tmp/tile.png"
  convert -size ${N}x${N} xc:none -fill white -draw "path '$sail'" -draw "path '$jib'" \
    -draw "path '$hull'" "$tmp/mark.png"
  [ -n "$cuts" ] && convert "$tmp/mark.png" \( -size ${N}x${N} xc:none -fill white -draw "path '$cuts'" \) \
    -compose DstOut -composite "$tmp/mark.png"
  convert "$tmp/tile.png" "$tmp/mark.png" -compose Over -composite -filter Box -resize ${size}x${size} \
    $png_clean "PNG32:$tmp/icon-$size.png"
done
# BMP-style entries (not PNG-compressed) so every Windows version reads them.
convert "$tmp/icon-64.png" "$tmp/icon-32.png" "$tmp/icon-16.png" -compress None "$out/zorvent.ico"
