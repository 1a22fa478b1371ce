#!/bin/sh
# Composes the setup window and a message box from the committed pictures the way the kit draws
# them, to judge the artwork as a user sees it. Nothing here is shipped.
#   setup-ready-{grey,white}.png       folder field with a sample folder, browse and install buttons
#   setup-hover-{grey,white}.png       the same with both buttons under the mouse
#   setup-installing-{grey,white}.png  status line and the progress bar at 40 %
#   setup-finished-{grey,white}.png    the finish button at y = 400 (and its hover look)
#   message-box-{plain,glow,owner}.png the exit question: plain buttons, glow buttons, and a box
#                                      that takes the setup window's skin colour
#   message-box-icons.png, glow-strip.png, menu-check.png, icon.png   the small pictures enlarged
# Needs ImageMagick 6 and the WenQuanYi Micro Hei font (the setup's text font under Wine).
# Usage: resources/make-preview.sh [output folder]   (default: build/artwork-preview)
set -euf  # no globbing: option lists are expanded unquoted on purpose
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../build/artwork-preview}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
text_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
dark_text='rgba(0,0,0,0.6)'  # black at alpha 153

# nine_grid IMAGE W H CX CY CW CH OUT: the picture stretched over W x H, its margins kept.
nine_grid() {
  ng_img=$1 ng_w=$2 ng_h=$3 cx=$4 cy=$5 cw=$6 ch=$7 ng_out=$8
  iw=$(identify -format %w "$ng_img") ih=$(identify -format %h "$ng_img")
  l=$cx t=$cy r=$((iw - cx - cw)) b=$((ih - cy - ch))
  mw=$((ng_w - l - r)) mh=$((ng_h - t - b))
  piece() {  # piece SX SY SW SH DX DY DW DH
    echo "( $ng_img -crop $3x$4+$1+$2 +repage -filter Triangle -resize $7x$8! ) -geometry +$5+$6 -composite"
  }
  # shellcheck disable=SC2046
  convert -size "${ng_w}x${ng_h}" xc:none \
    $(piece 0 0 $l $t 0 0 $l $t) \
    $(piece $cx 0 $cw $t $l 0 $mw $t) \
    $(piece $((iw - r)) 0 $r $t $((ng_w - r)) 0 $r $t) \
    $(piece 0 $cy $l $ch 0 $t $l $mh) \
    $(piece $cx $cy $cw $ch $l $t $mw $mh) \
    $(piece $((iw - r)) $cy $r $ch $((ng_w - r)) $t $r $mh) \
    $(piece 0 $((ih - b)) $l $b 0 $((ng_h - b)) $l $b) \
    $(piece $cx $((ih - b)) $cw $b $l $((ng_h - b)) $mw $b) \
    $(piece $((iw - r)) $((ih - b)) $r $b $((ng_w - r)) $((ng_h - b)) $r $b) \
    "$ng_out"
}

# --- The setup window, 732 x 502 -----------------------------------------------------------------
nine_grid "$here/setup_shadow.png" 732 502 15 9 39 39 "$tmp/frame.png"
convert "$tmp/frame.png" \( "$here/setup_artwork.jpg" -crop 700x470+0+0 +repage \) \
  -geometry +15+9 -composite \
  \( "$here/caption_glyphs.png" -crop 28x18+294+2 +repage \) -geometry +648+10 -composite \
  \( "$here/caption_glyphs.png" -crop 39x18+0+2 +repage \) -geometry +676+10 -composite \
  "$tmp/window.png"

# The choice elements: field frame, folder text, browse and install buttons.
choice() {  # choice BROWSE INSTALL OUT
  convert "$tmp/window.png" "$here/folder_field.png" -geometry +140+380 -composite \
    -font "$text_font" -pointsize 12 -fill "$dark_text" -gravity NorthWest \
    -annotate +152+392 'C:\\Program Files (x86)\\Zorvent\\' \
    "$1" -geometry +514+380 -composite "$2" -geometry +300+425 -composite "$3"
}
choice "$here/browse_normal.png" "$here/install_normal.png" "$tmp/ready.png"
choice "$here/browse_hover.png" "$here/install_hover.png" "$tmp/hover.png"

# Installing: status line (140, 390, 450, 20) and the progress bar (140, 415, 450, 20), 40 %.
convert "$tmp/window.png" \
  -font "$text_font" -pointsize 12 -fill "$dark_text" -gravity NorthWest -annotate +142+393 '正在开始安装...' \
  -fill '#EEEEEE' -stroke '#EEEEEE' -draw 'roundrectangle 140,415 589,434 8,8' \
  \( -size 450x20 xc:none -fill white -draw 'roundrectangle 0,0 449,19 8,8' \
     \( -size 450x20 xc:none -fill '#31D1CC' -draw 'roundrectangle 0,0 179,19 8,8' \) \
     -compose SrcIn -composite \) -geometry +140+415 -compose Over -composite \
  "$tmp/installing.png"

convert "$tmp/window.png" "$here/finish_normal.png" -geometry +300+400 -composite "$tmp/finished.png"
convert "$tmp/window.png" "$here/finish_hover.png" -geometry +300+400 -composite "$tmp/finished-hover.png"

# Each state over a mid-grey and over a white desktop.
for state in ready hover installing finished finished-hover; do
  for desk in grey:'#808080' white:'#FFFFFF'; do
    name=${desk%%:*} colour=${desk#*:}
    convert -size 812x582 xc:"$colour" "$tmp/$state.png" -geometry +40+40 -composite \
      -alpha off "$out/setup-$state-$name.png"
  done
done

# --- Message box: the exit question, 320 x 150 ---------------------------------------------------
# box SKIN GLOW ROUNDED OUT: skin colour (RGB hex), glow buttons 0/1, rounded corners 0/1.
box() {
  skin=$1 glow=$2 rounded=$3 o=$4
  w=320 h=150
  bg=$here/message_box_background.png
  convert -size ${w}x${h} xc:"$skin" \
    \( "$bg" -crop 2x96+0+0 +repage -filter Triangle -resize $((w - 14))x96! \) -geometry +7+7 -composite \
    \( "$bg" -crop 2x21+0+76 +repage -flip -filter Triangle -resize $((w - 14))x$((h - 145))! \) \
      -geometry +7+103 -composite \
    \( "$bg" -crop 2x31+0+129 +repage -filter Triangle -resize $((w - 14))x35! \) \
      -geometry +7+$((h - 42)) -composite \
    \( "$here/message_box_icons.png" -crop 40x40+80+0 +repage \) -geometry +30+40 -composite \
    -fill none -stroke 'rgba(96,96,96,0.8)' -draw "rectangle 6,6 $((w - 7)),$((h - 7))" \
    -stroke 'rgba(255,255,255,0.4)' -draw "rectangle 7,7 $((w - 8)),$((h - 8))" -stroke none \
    -font "$text_font" -pointsize 12 -fill 'rgba(255,255,255,0.98)' -gravity NorthWest \
    -annotate +13+12 '提示：' \
    \( "$here/caption_glyphs.png" -crop 39x18+0+2 +repage \) -geometry +275+7 -composite \
    -fill 'rgba(0,0,0,0.85)' -annotate +87+49 '确认退出安装程序?' \
    "$tmp/box.png"
  for n in 1 2; do
    x=$((w - 75 * n - 8)) y=$((h - 35))
    word=取消; [ $n = 2 ] && word=确认
    if [ "$glow" = 1 ]; then
      # Glow button 70 x 26: the strip's normal (or, for the focused button, hover) picture.
      column=0; [ $n = 1 ] && column=14
      convert "$here/glow_strip.png" -crop 13x28+$column+0 +repage "$tmp/glow.png"
      nine_grid "$tmp/glow.png" 70 26 5 5 3 15 "$tmp/button.png"
    else
      # The kit's plain text button: light fill, the window colour fading in, a dark hairline.
      convert -size 70x24 xc:none -fill 'rgba(236,236,236,0.8)' -draw 'roundrectangle 0,0 69,22 3,3' \
        \( -size 70x23 gradient:"rgba(0,0,0,0)"-"$skin" -channel A -evaluate multiply 0.4 +channel \) \
        -geometry +0+0 -compose Over -composite \
        -fill none -stroke 'rgba(0,0,0,0.31)' -draw 'roundrectangle 0,0 69,22 3,3' \
        -stroke 'rgba(255,255,255,0.2)' -draw 'roundrectangle 1,1 68,21 3,3' "$tmp/button.png"
    fi
    convert "$tmp/box.png" "$tmp/button.png" -geometry +$x+$y -composite \
      -font "$text_font" -pointsize 12 -fill 'rgba(0,0,0,0.85)' -gravity NorthWest \
      -annotate +$((x + 23))+$((y + 5)) "$word" "$tmp/box.png"
  done
  # The window region: (6, 6) to (w - 6, h - 6), rounded corners for a box that took a rounded skin.
  shape="rectangle 6,6 $((w - 7)),$((h - 7))"
  [ "$rounded" = 1 ] && shape="roundrectangle 6,6 $((w - 7)),$((h - 7)) 3,3"
  convert -size ${w}x${h} xc:none -fill white -draw "$shape" "$tmp/region.png"
  convert "$tmp/box.png" -alpha set "$tmp/region.png" -compose DstIn -composite "$tmp/box-cut.png"
  convert -size 400x230 xc:'#808080' "$tmp/box-cut.png" -geometry +40+40 -composite -alpha off "$o"
}
box '#4E88EC' 0 0 "$out/message-box-plain.png"
box '#4E88EC' 1 0 "$out/message-box-glow.png"
box '#5E88DC' 1 1 "$out/message-box-owner.png"

# --- The small pictures, enlarged, on white and on the colours they sit on ---------------------
convert "$here/message_box_icons.png" -background white -flatten -scale 400% "$out/message-box-icons.png"
convert "$here/glow_strip.png" -background '#EEF2F7' -flatten -scale 800% "$out/glow-strip.png"
convert \( "$here/menu_check.png" -background white -flatten \) \
  \( "$here/menu_check.png" -background '#BCCDF0' -flatten \) \
  \( "$here/menu_check.png" -background '#5E88DC' -flatten \) +append -scale 600% "$out/menu-check.png"
convert "$here/zorvent.ico[0]" "$here/zorvent.ico[1]" "$here/zorvent.ico[2]" -background '#DDE3EA' \
  -gravity center -extent 64x64 +append -scale 300% "$out/icon.png"
echo "previews in $(cd "$out" && pwd)"
