# Shared by the picture scripts (sourced): fonts, the product's colours and the PNG settings that
# keep the output byte-identical from run to run.

# Noto Sans CJK (fonts-noto-cjk), simplified Chinese faces, by their ImageMagick names.
font_regular=Noto-Sans-CJK-SC
font_bold=Noto-Sans-CJK-SC-Bold

# One blue family: the buttons, the mark and the icon.
blue_top='#3F93F7' blue_bottom='#1F6FE0' blue_edge='#1A5FC8'
hover_top='#72B8FF' hover_bottom='#4A95F6' hover_edge='#3A82E6'
# The light panel under the artwork's sky, and the folder field on it.
panel_rgb='#FFFFFF' panel_bottom='#EEF3FA'
field_fill='#F3F5F8' field_edge='#C8D2DF'
shadow_rgb='#0A1C3A'

# No time chunks, no metadata: the same input gives the same bytes.
png_clean='-strip +set date:create +set date:modify -define png:exclude-chunks=date,time'

# scale_points FACTOR "x,y x,y ...": every number multiplied by FACTOR (decimals allowed).
scale_points() {
  echo "$2" | awk -v s="$1" '{ for (i = 1; i <= NF; i++) { n = split($i, p, ","); o = "";
    for (k = 1; k <= n; k++) o = o (k > 1 ? "," : "") p[k] * s; printf "%s%s", (i > 1 ? " " : ""), o } }'
}

# shift_down N: ImageMagick options that move the image N pixels down, keeping its size; the rows
# that leave at the bottom are dropped and transparent rows come in at the top.
shift_down() {
  echo "-background none -gravity north -splice 0x$1 -gravity south -chop 0x$1 +gravity"
}
