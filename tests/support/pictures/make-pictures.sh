#!/usr/bin/env bash
# Regenerates the small test pictures of the kit core tests (ImageMagick 6).
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert
# 20 x 20 opaque red.
$convert -size 20x20 xc:'rgb(255,0,0)' -define png:color-type=6 PNG32:square20.png
# 2 x 2 of R 200, G 100, B 50 at alpha 128: must come out straight, not premultiplied.
$convert -size 2x2 xc:'rgba(200,100,50,0.50196)' -define png:color-type=6 PNG32:straight.png
# 72 x 72 blue frame whose nine-grid centre (15, 9, 39, 39) is green.
$convert -size 72x72 xc:'rgb(0,0,255)' -fill 'rgb(0,255,0)' -draw 'rectangle 15,9 53,47' \
  -define png:color-type=6 PNG32:grid72.png
# 8 x 8 mid grey JPEG.
$convert -size 8x8 xc:'rgb(128,128,128)' -quality 95 photo.jpg
# 5 x 3 GIF of two frames.
$convert -size 5x3 -delay 5 xc:red -delay 20 xc:blue anim.gif
