#!/usr/bin/env bash
# Regenerates zorvent.ico: a blue rounded tile with the character 岚 in white, drawn separately at
# 64, 32 and 16 pixels, 32-bit with alpha. Needs ImageMagick and the WenQuanYi Micro Hei font.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 64 32 16; do
  radius=$((size / 5))
  edge=$((size - 1))
  convert -size "${size}x${size}" xc:none \
    -fill '#2F6FD6' -draw "roundrectangle 0,0 $edge,$edge $radius,$radius" \
    -font "$font" -fill white -pointsize $((size * 3 / 4)) -gravity center -annotate +0+0 '岚' \
    -define png:color-type=6 "PNG32:$work/icon-$size.png"
done
# BMP-style entries (not PNG-compressed) so every Windows version reads them.
convert "$work/icon-64.png" "$work/icon-32.png" "$work/icon-16.png" \
  -compress None "$here/zorvent.ico"
identify "$here/zorvent.ico"
