#!/bin/sh
# Puts every picture of a media/ folder, scaled twice, on one PNG for review.
# Usage: tools/mkmedia/contact-sheet.sh BUILD/media OUT.png   (needs ImageMagick)
set -e
media=$(cd "${1:?media folder}" && pwd)
out=${2:?output png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for f in scr0 scr1 gfx6 gfx4 gfx0 gfx1 gfx2 gfx5 gfx3 gfx7 gfx8 spawns; do
    convert "$media/$f.bmp" -filter point -resize 200% "$tmp/$f.png"
done
cd "$tmp"
montage -label '%t' scr0.png scr1.png gfx6.png -tile 3x1 -geometry +8+8 \
    -background '#303040' -fill white -pointsize 18 big.png
montage -label '%t' gfx4.png gfx0.png gfx1.png gfx2.png gfx5.png gfx3.png gfx7.png gfx8.png \
    spawns.png -tile 9x1 -geometry +8+8 -gravity north -background '#303040' -fill white \
    -pointsize 18 small.png
convert big.png small.png -background '#303040' -gravity west -append "$out"
