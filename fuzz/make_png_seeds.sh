#!/usr/bin/env bash
# Writes the seed corpus of fuzz_png_import into fuzz/corpus/png_import with ImageMagick: cells
# pictures of both map sizes in the PNG forms image editors save (RGB, RGBA, palette, grey, grey
# with alpha, 16 bits per channel, interlaced), one with a colour that is not a cell colour, a
# small one, one whose header claims a huge size and one cut short. Run by hand when the seeds
# change; they are committed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/fuzz/corpus/png_import"
rm -rf "$out"
mkdir -p "$out"
clean=(-strip -define png:exclude-chunks=date,time)

# Stripes of the eight cell colours over white, with a closed black ring: SIZE, RING CORNER, OUT.
base() {
  convert -size "$1" xc:white +antialias -fill 'rgb(255,216,0)' -draw 'rectangle 3,3,20,30' \
    -fill 'rgb(0,162,232)' -draw 'rectangle 21,3,30,40' -fill 'rgb(255,128,128)' -draw 'rectangle 31,5,40,9' \
    -fill 'rgb(255,128,0)' -draw 'rectangle 41,5,45,50' -fill 'rgb(128,64,192)' -draw 'rectangle 46,6,50,20' \
    -fill 'rgb(128,0,0)' -draw 'rectangle 51,7,55,9' -fill none -stroke black -strokewidth 1 \
    -draw "rectangle 0,0,$2" "${clean[@]}" "$3"
}

base 64x64 63,63 "PNG24:$out/cells-64x64-rgb.png"
base 96x80 95,79 "PNG24:$out/cells-96x80-rgb.png"
base 64x64 63,63 "PNG32:$out/cells-64x64-rgba.png"
base 64x64 63,63 "PNG8:$out/cells-64x64-palette.png"
base 96x80 95,79 "PNG48:$out/cells-96x80-16bit.png"
convert "$out/cells-64x64-rgb.png" -interlace PNG "${clean[@]}" "PNG24:$out/cells-64x64-interlaced.png"
convert "$out/cells-64x64-rgb.png" -colorspace Gray -define png:color-type=0 "${clean[@]}" "$out/grey-64x64.png"
convert "$out/cells-64x64-rgba.png" -colorspace Gray -define png:color-type=4 "${clean[@]}" "$out/grey-alpha-64x64.png"
convert "$out/cells-64x64-rgb.png" -fill 'rgb(1,2,3)' -draw 'point 9,9' "${clean[@]}" "PNG24:$out/unknown-colour.png"
convert -size 8x8 xc:'rgb(128,64,192)' "${clean[@]}" "PNG24:$out/small-8x8.png"
# A header claiming 1048576 x 64 pixels over the small picture's data.
cp "$out/cells-64x64-rgb.png" "$out/huge-width.png"
printf '\x00\x10\x00\x00' | dd of="$out/huge-width.png" bs=1 seek=16 conv=notrunc status=none
head -c 120 "$out/cells-96x80-rgb.png" >"$out/cut-120.png"
# An empty image data chunk before the picture's own, as fuzzing found (the decoder would copy
# nothing to a null pointer): the header of the RGB picture, the empty chunk, the rest.
{ head -c 33 "$out/cells-64x64-rgb.png"; printf '\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e'
  tail -c +34 "$out/cells-64x64-rgb.png"; } >"$out/empty-image-data-first.png"
head -c 42 "$out/empty-image-data-first.png" >"$out/empty-image-data-cut.png"
ls "$out"
