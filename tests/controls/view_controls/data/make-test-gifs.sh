#!/bin/sh
# Test pictures of the image box tests (ImageMagick 6): 8 x 8 GIFs, one flat colour per frame.
#   three_frames.gif  red, lime, blue with delays 5, 20, 5 (hundredths of a second)
#   zero_delays.gif   red, blue with delays 0, 0
set -eu
cd "$(dirname "$0")"
convert -size 8x8 -delay 5 xc:red -delay 20 xc:lime -delay 5 xc:blue -loop 0 three_frames.gif
convert -size 8x8 -delay 0 xc:red -delay 0 xc:blue -loop 0 zero_delays.gif
