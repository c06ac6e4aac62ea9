#!/usr/bin/env bash
# Draws the program's own pictures with ImageMagick. The results are kept in
# the repository; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")"
font=DejaVu-Sans
bold=DejaVu-Sans-Bold

# Selected text box: a light blue tint with a diagonal hatch, so the box and
# its border still show through the look of it.
hatch=""
for i in $(seq -96 12 96); do hatch+="line $i,0 $((i + 96)),96 "; done
convert -size 96x96 xc:'#e3eefc' -stroke '#9fbcec' -strokewidth 2 -draw "$hatch" \
  -type TrueColor BMP3:toscana.bmp

# Image box corner markers: selected (solid orange with a dark rim) and not
# selected (white with a blue rim).
convert -size 10x10 xc:'#ff7a00' -fill none -stroke '#5a2a00' -draw 'rectangle 0,0 9,9' -type TrueColor BMP3:big.bmp
convert -size 10x10 xc:white -fill none -stroke '#1f4fbf' -draw 'rectangle 0,0 9,9' -type TrueColor BMP3:corner.bmp

# The spacer the wrap commands refer to: one transparent pixel.
convert -size 1x1 xc:none clear.gif

# Splash picture, 403 x 316 pixels (6045 x 4740 twips); the build label sits
# at 319,125 on its right.
convert -size 403x316 gradient:'#123a5c'-'#0b1d2e' \
  -fill '#ffffff22' -draw 'rectangle 24,150 150,290' -draw 'rectangle 164,150 300,215' \
  -fill '#ffffff14' -draw 'rectangle 164,225 300,290' -draw 'rectangle 314,165 384,290' \
  -fill '#f3a32a' -draw 'rectangle 24,40 30,100' \
  -fill white -font $bold -pointsize 34 -annotate +42+78 'Velmora DTP' \
  -fill '#c9d8e6' -font $font -pointsize 13 -annotate +44+102 'Lay out a web page like a printed sheet' \
  -fill '#8fa9c0' -font $font -pointsize 10 -annotate +24+306 'A4 canvas  ·  text and image boxes  ·  HTML layers' \
  -depth 8 splash.png

# Program icon: a page with two boxes.
convert -size 64x64 xc:none -fill '#123a5c' -draw 'roundrectangle 2,2 61,61 8,8' \
  -fill white -draw 'rectangle 14,8 50,56' \
  -fill '#f3a32a' -draw 'rectangle 18,12 46,26' \
  -fill '#9fbcec' -draw 'rectangle 18,30 36,52' -fill '#5f7f9f' -draw 'rectangle 39,30 46,52' \
  velmora-dtp.png
