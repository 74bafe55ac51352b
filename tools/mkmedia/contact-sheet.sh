#!/bin/sh
# Puts every picture of a media/ folder, scaled twice, on one PNG for review.
# Usage: tools/mkmedia/contact-sheet.sh BUILD/media OUT.png   (needs ImageMagick)
set -e
media=${1:?media folder}
out=${2:?output png}
cd "$media"
montage -label '%f' scr0.bmp scr1.bmp gfx6.bmp gfx4.bmp gfx0.bmp gfx1.bmp gfx2.bmp \
    gfx5.bmp gfx3.bmp gfx7.bmp gfx8.bmp spawns.bmp \
    -filter point -resize 200% -tile 3x -geometry +8+8 -background '#303040' \
    -fill white -pointsize 20 "$out"
