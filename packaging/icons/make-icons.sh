#!/usr/bin/env bash
# Draws the PNG sizes of the program's icon from its SVG (Debian package
# librsvg2-bin). The results are kept in the repository; run this again only
# after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" velmora-dtp.svg -o "velmora-dtp-$size.png"
done
