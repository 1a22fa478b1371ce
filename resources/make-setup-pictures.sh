#!/bin/sh
# Draws the setup window's pictures (complete PNG and JPEG files, signature included):
#   setup_shadow.png    72 x 72   the window's soft shadow frame, drawn as a nine-grid with the
#                                 source centre (15, 9, 39, 39); the card it frames is
#                                 (15, 9) .. (55, 49), so the shadow reaches 15, 9, 17 and 23 pixels
#                                 out on the left, top, right and bottom (light from above)
#   setup_artwork.jpg   700 x 520 the brand artwork, drawn at (15, 9) and clipped to 700 x 470: a
#                                 blue sky with mist, the sail-and-feather mark and the product name
#                                 on top, a light panel below for the folder field, buttons and
#                                 progress bar
#   folder_field.png    374 x 35  the folder field frame, open to the right
#   browse_hover.png, browse_normal.png      77 x 35   浏览 on a blue tab rounded on the right
#   install_hover.png, install_normal.png    125 x 35  立刻安装
#   finish_hover.png, finish_normal.png      125 x 35  开始体验
# "hover" pictures serve the hover and the pressed state. Shapes are drawn at 8x and averaged
# down (box filter); the button words are set at their final size so the font's hinting keeps
# them crisp.
# Needs ImageMagick 6 (convert) and the Noto Sans CJK fonts (fonts-noto-cjk).
# Usage: resources/make-setup-pictures.sh [output folder]
set -euf  # no globbing: option lists are expanded unquoted on purpose
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ -n "${ZV_PICTURE_KEEP:-}" ] && trap - EXIT && echo "work files in $tmp"

# shellcheck source=resources/picture-common.sh
. "$here/picture-common.sh"

# ---------------------------------------------------------------------------------------------
# The shadow frame. Computed per pixel: the distance outside the card, scaled per side by the
# margin that side has, so every edge piece is uniform along the direction the nine-grid
# stretches it and the corners are rounded. A wide soft shadow plus a tight contact shade.
# (fx names: t, u, v, p and the like are taken by ImageMagick.)
convert -size 72x72 xc:"$shadow_rgb" -alpha set -channel A -fx '
  qx = i + 0.5; qy = j + 0.5;
  sx = qx < 15 ? (15 - qx) / 15 : (qx > 55 ? (qx - 55) / 17 : 0);
  sy = qy < 9 ? (9 - qy) / 9 : (qy > 49 ? (qy - 49) / 23 : 0);
  ex = qx < 15 ? 15 - qx : (qx > 55 ? qx - 55 : 0);
  ey = qy < 9 ? 9 - qy : (qy > 49 ? qy - 49 : 0);
  ss = hypot(sx, sy);
  wide = ss >= 1 ? 0 : 0.26 * (exp(-4.5 * ss * ss) - exp(-4.5)) / (1 - exp(-4.5));
  dd = hypot(ex, ey);
  contact = 0.16 * exp(-(dd * dd) / 2.2);
  inside = (qx > 15 && qx < 55 && qy > 9 && qy < 49) ? 1 : 0;
  inside ? 1 : 1 - (1 - wide) * (1 - contact)' +channel \
  -fill "$panel_rgb" -draw "rectangle 15,9 54,48" \
  $png_clean "PNG32:$out/setup_shadow.png"

# ---------------------------------------------------------------------------------------------
# The artwork, drawn at 2x (1400 x 1040) and averaged down.
A=2
W=$((700 * A)) H=$((520 * A))
a() { scale_points "$A" "$*"; }

# Sky: deep blue at the top to a bright sky blue where the mist begins.
convert -size ${W}x$((360 * A)) gradient:'#1A47A8'-'#4C96EE' \
  -size ${W}x$((160 * A)) xc:'#4C96EE' -append +repage "$tmp/sky.png"
# Light from the upper left of the title, and a cooler glow at the right.
convert -size ${W}x${H} xc:none \
  -fill 'rgba(140,215,255,0.55)' -draw "ellipse $(a 250,150) $(a 260,150) 0,360" \
  -fill 'rgba(120,170,255,0.35)' -draw "ellipse $(a 600,250) $(a 210,130) 0,360" \
  -blur 0x$((70 * A)) "$tmp/glow.png"
# Wind streaks: long thin slivers, thickest in the middle, fading out at both ends, kept clear of
# the mark, the name and the caption buttons.
# streak "X0,Y0 C1X,C1Y C2X,C2Y X1,Y1" THICKNESS ALPHA (1x pixels): a sliver between that curve
# and the same curve with its control points moved down by THICKNESS.
streak() {
  set -- $1 "$2" "$3"
  x0=${1%,*} x1=${4%,*}
  lower2=$(echo "$3" | awk -F, -v d="$5" '{ print $1 "," $2 + d }')
  lower1=$(echo "$2" | awk -F, -v d="$5" '{ print $1 "," $2 + d }')
  convert -size ${W}x1 xc:white -alpha set -channel A \
    -fx "qx = i / $A; (qx > $x0 && qx < $x1) ? pow(sin(pi * (qx - $x0) / ($x1 - $x0)), 1.2) : 0" \
    +channel -scale ${W}x${H}\! "$tmp/streak_fade.png"
  convert -size ${W}x${H} xc:none -fill white \
    -draw "path 'M $(a "$1") C $(a "$2 $3 $4") C $(a "$lower2 $lower1 $1") Z'" \
    -channel A -evaluate multiply "$6" +channel -blur 0x$((A / 2)) \
    "$tmp/streak_fade.png" -compose DstIn -composite "$tmp/streak_one.png"
  convert "$tmp/streaks.png" "$tmp/streak_one.png" -compose Over -composite "$tmp/streaks.png"
}
convert -size ${W}x${H} xc:none "$tmp/streaks.png"
streak "0,96 90,80 190,108 300,84" 3 0.55
streak "20,116 100,106 170,124 250,108" 2 0.35
streak "420,122 520,104 600,130 690,110" 3 0.45
streak "0,278 110,260 220,288 330,268" 3 0.50
streak "380,262 480,246 600,272 700,250" 3 0.45

# Distant hills in the haze (岚: mountain mist): two ridges, lighter and fainter with distance,
# fading out downwards into the mist.
ridge() {  # ridge "path" alpha
  convert -size ${W}x${H} xc:none -fill "rgba(225,240,255,$2)" -draw "path '$1'" \
    \( -size ${W}x${H} gradient:white-'rgba(255,255,255,0)' -alpha set \) -compose DstIn -composite \
    -blur 0x$A "$tmp/ridge_one.png"
  convert "$tmp/ridges.png" "$tmp/ridge_one.png" -compose Over -composite "$tmp/ridges.png"
}
convert -size ${W}x${H} xc:none "$tmp/ridges.png"
ridge "M $(a 0,250) C $(a 40,236) $(a 70,206) $(a 104,200) C $(a 140,196) $(a 170,230) $(a 220,246) C $(a 260,258) $(a 300,262) $(a 350,270) C $(a 420,262) $(a 470,240) $(a 520,214) C $(a 560,194) $(a 600,188) $(a 630,198) C $(a 660,208) $(a 680,226) $(a 700,232) L $(a 700,360) L $(a 0,360) Z" 0.22
ridge "M $(a 0,272) C $(a 60,262) $(a 120,240) $(a 170,246) C $(a 220,252) $(a 260,276) $(a 330,284) C $(a 400,290) $(a 450,262) $(a 520,252) C $(a 580,244) $(a 640,262) $(a 700,256) L $(a 700,360) L $(a 0,360) Z" 0.26

# Mist: soft white banks low in the sky.
convert -size ${W}x${H} xc:none \
  -fill 'rgba(255,255,255,0.30)' -draw "ellipse $(a 120,330) $(a 260,46) 0,360" \
  -fill 'rgba(255,255,255,0.26)' -draw "ellipse $(a 560,318) $(a 280,52) 0,360" \
  -fill 'rgba(220,240,255,0.22)' -draw "ellipse $(a 350,300) $(a 240,30) 0,360" \
  -blur 0x$((18 * A)) "$tmp/mist.png"

# Hills of mist in front: two translucent waves, then the panel's own wave edge.
convert -size ${W}x${H} xc:none \
  -fill 'rgba(255,255,255,0.28)' \
  -draw "path 'M $(a 0,300) C $(a 140,270) $(a 300,318) $(a 450,300) C $(a 560,287) $(a 640,290) $(a 700,282) L $(a 700,520) L $(a 0,520) Z'" \
  -fill 'rgba(255,255,255,0.45)' \
  -draw "path 'M $(a 0,322) C $(a 180,300) $(a 330,338) $(a 500,318) C $(a 590,308) $(a 650,312) $(a 700,306) L $(a 700,520) L $(a 0,520) Z'" \
  -blur 0x$((A * 3 / 2)) "$tmp/waves.png"
convert -size ${W}x${H} xc:none -fill white \
  -draw "path 'M $(a 0,346) C $(a 170,326) $(a 360,356) $(a 520,340) C $(a 600,332) $(a 660,334) $(a 700,330) L $(a 700,520) L $(a 0,520) Z'" \
  "$tmp/panel_mask.png"
convert -size ${W}x$((190 * A)) gradient:'#FFFFFF'-"$panel_bottom" -gravity south \
  -background '#FFFFFF' -extent ${W}x${H} +repage -alpha set "$tmp/panel_fill.png"
convert "$tmp/panel_fill.png" "$tmp/panel_mask.png" -compose DstIn -composite "$tmp/panel.png"
# A soft blue shade just above the panel's edge lifts it off the mist.
convert "$tmp/panel_mask.png" -alpha extract \
  -background 'rgb(30,80,170)' -alpha shape -channel A -evaluate multiply 0.22 +channel \
  -blur 0x$((5 * A)) -roll +0-$((2 * A)) "$tmp/panel_shade.png"

# The mark: a sail split like a feather's vane (tapered cuts that sweep up and out from the mast),
# a fore-sail and a swell of water under them.
mark_cx=350
mx() { awk -v c=$mark_cx -v s=$A '{ for (i = 1; i <= NF; i++) { split($i, p, ",");
  printf "%s%g,%g", (i > 1 ? " " : ""), (p[1] + c) * s, p[2] * s } }' <<EOT
$*
EOT
}
sail="M $(mx -6,124) C $(mx -6,84) $(mx -8,52) $(mx -2,18) C $(mx 34,44) $(mx 58,88) $(mx 52,124) Z"
jib="M $(mx -15,40) C $(mx -38,66) $(mx -50,100) $(mx -44,124) L $(mx -15,124) Z"
cuts="M $(mx -2,74) Q $(mx 20,66) $(mx 62,40) L $(mx 64,50) Q $(mx 24,72) $(mx -2,74) Z"
cuts="$cuts M $(mx -2,104) Q $(mx 28,96) $(mx 72,70) L $(mx 72,82) Q $(mx 30,104) $(mx -2,104) Z"
hull="M $(mx -58,132) C $(mx -20,144) $(mx 30,144) $(mx 66,130) C $(mx 30,154) $(mx -22,156) $(mx -58,132) Z"
convert -size ${W}x${H} xc:none -fill white \
  -draw "path '$sail'" -draw "path '$jib'" -draw "path '$hull'" \
  \( -size ${W}x${H} xc:none -fill white -draw "path '$cuts'" \) -compose DstOut -composite \
  "$tmp/mark_shape.png"
convert -size ${W}x${H} gradient:'#FFFFFF'-'#BFE6FF' -alpha set "$tmp/mark_shape.png" \
  -compose DstIn -composite "$tmp/mark.png"
convert "$tmp/mark_shape.png" -background 'rgb(10,40,110)' -alpha shape -channel A \
  -evaluate multiply 0.35 +channel -blur 0x$((4 * A)) -roll +0+$((3 * A)) "$tmp/mark_shadow.png"

# The product name, with a soft shade, and the tagline under it.
title_size=$((46 * A))
convert -size ${W}x${H} xc:none -font "$font_bold" -pointsize $title_size -kerning $((3 * A)) \
  -fill white -gravity north -annotate +0+$((160 * A)) '岚羽帆网游加速器' "$tmp/title.png"
convert "$tmp/title.png" -background 'rgb(10,40,110)' -alpha shape -channel A \
  -evaluate multiply 0.45 +channel -blur 0x$((3 * A)) -roll +0+$((2 * A)) "$tmp/title_shadow.png"
convert -size ${W}x${H} xc:none -font "$font_regular" -pointsize $((16 * A)) -kerning $((5 * A)) \
  -fill 'rgba(255,255,255,0.88)' -gravity north -annotate +0+$((228 * A)) '轻如羽 · 疾如风 · 稳如帆' \
  "$tmp/tagline.png"

convert "$tmp/sky.png" "$tmp/glow.png" -composite "$tmp/ridges.png" -composite \
  "$tmp/streaks.png" -composite \
  "$tmp/mist.png" -composite "$tmp/waves.png" -composite \
  "$tmp/mark_shadow.png" -composite "$tmp/mark.png" -composite \
  "$tmp/title_shadow.png" -composite "$tmp/title.png" -composite "$tmp/tagline.png" -composite \
  "$tmp/panel_shade.png" -composite "$tmp/panel.png" -composite \
  -alpha off -filter Box -resize 700x520\! "$tmp/artwork.png"
convert "$tmp/artwork.png" -strip -sampling-factor 1x1 -quality 90 -interlace none \
  "$out/setup_artwork.jpg"

# ---------------------------------------------------------------------------------------------
# The folder field. Light grey, a hairline edge on the top, left and bottom, rounded on the
# left only; the browse tab closes it on the right.
S=8
field_w=374 field_h=35 radius=4
convert -size $((field_w * S))x$((field_h * S)) xc:none \
  -fill "$field_edge" -draw "roundrectangle 0,0 $(((field_w + radius) * S)),$((field_h * S - 1)) $((radius * S)),$((radius * S))" \
  -fill "$field_fill" -draw "roundrectangle $S,$S $(((field_w + radius) * S)),$(((field_h - 1) * S - 1)) $(((radius - 1) * S)),$(((radius - 1) * S))" \
  "$tmp/field_big.png"
# A faint inner shade under the top edge, for depth.
convert -size $((field_w * S))x$((field_h * S)) xc:none \
  \( -size $((field_w * S))x$((3 * S)) gradient:'rgba(0,30,80,0.07)'-'rgba(0,30,80,0)' \) \
  -geometry +0+$S -composite "$tmp/field_shade.png"
convert "$tmp/field_shade.png" "$tmp/field_big.png" -compose DstIn -composite "$tmp/field_shade_in.png"
convert "$tmp/field_big.png" "$tmp/field_shade_in.png" -compose Over -composite \
  -filter Box -resize ${field_w}x${field_h}\! $png_clean "PNG32:$out/folder_field.png"

# ---------------------------------------------------------------------------------------------
# Buttons: a vertical gradient with a hairline edge, a light line under the top edge and the
# word centred in white with a one-pixel shade below.
# button OUT W H SHAPE TOP BOTTOM EDGE WORD SIZE
#   SHAPE all: rounded on every corner; right: rounded on the right only (joins the field)
button() {
  bout=$1 bw=$2 bh=$3 shape=$4 top=$5 bottom=$6 edge=$7 word=$8 size=$9
  r=4
  left=0
  [ "$shape" = right ] && left=$((-(r + 1) * S))
  convert -size $((bw * S))x$((bh * S)) xc:black -fill white \
    -draw "roundrectangle $left,0 $((bw * S - 1)),$((bh * S - 1)) $((r * S)),$((r * S))" "$tmp/b_outer.png"
  convert -size $((bw * S))x$((bh * S)) xc:black -fill white \
    -draw "roundrectangle $((left + S)),$S $((bw * S - 1 - S)),$((bh * S - 1 - S)) $(((r - 1) * S)),$(((r - 1) * S))" \
    "$tmp/b_inner.png"
  [ "$shape" = right ] && convert "$tmp/b_inner.png" -fill white -draw "rectangle 0,$S $((2 * S)),$((bh * S - 1 - S))" "$tmp/b_inner.png"
  convert -size $((bw * S))x$((bh * S)) xc:"$edge" "$tmp/b_outer.png" -alpha off -compose CopyOpacity -composite "$tmp/b_edge.png"
  convert -size $((bw * S))x$((bh * S)) gradient:"$top"-"$bottom" "$tmp/b_inner.png" -alpha off -compose CopyOpacity -composite "$tmp/b_fill.png"
  # Light line one pixel under the top edge.
  convert "$tmp/b_inner.png" \( -size $((bw * S))x$((bh * S)) xc:black -fill 'gray(28%)' \
    -draw "rectangle 0,$S $((bw * S)),$((2 * S - 1))" \) -compose Multiply -composite "$tmp/b_line.png"
  convert -size $((bw * S))x$((bh * S)) xc:white "$tmp/b_line.png" -alpha off \
    -compose CopyOpacity -composite "$tmp/b_gloss.png"
  convert "$tmp/b_edge.png" "$tmp/b_fill.png" -compose Over -composite "$tmp/b_gloss.png" -composite \
    -filter Box -resize ${bw}x${bh}\! "$tmp/b_small.png"
  convert "$tmp/b_small.png" -font "$font_bold" -pointsize "$size" -kerning 1 -gravity center \
    -fill 'rgba(0,40,120,0.45)' -annotate +0+1 "$word" \
    -fill white -annotate +0+0 "$word" $png_clean "PNG32:$bout"
}
button "$out/browse_normal.png" 77 35 right "$blue_top" "$blue_bottom" "$blue_edge" '浏览' 14
button "$out/browse_hover.png" 77 35 right "$hover_top" "$hover_bottom" "$hover_edge" '浏览' 14
button "$out/install_normal.png" 125 35 all "$blue_top" "$blue_bottom" "$blue_edge" '立刻安装' 15
button "$out/install_hover.png" 125 35 all "$hover_top" "$hover_bottom" "$hover_edge" '立刻安装' 15
button "$out/finish_normal.png" 125 35 all "$blue_top" "$blue_bottom" "$blue_edge" '开始体验' 15
button "$out/finish_hover.png" 125 35 all "$hover_top" "$hover_bottom" "$hover_edge" '开始体验' 15
