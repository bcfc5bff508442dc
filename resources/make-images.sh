#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
# Regenerates the banner picture and the application icon from nothing but ImageMagick and the
# DejaVu fonts, so anyone can rebuild them bit for bit. The random noise uses a fixed seed.
#
#   resources/make-images.sh          writes banner.jpg, madvik.png, madvik.ico, madvik-256.png
#
# Needs Debian's imagemagick and fonts-dejavu-core. The build does not run this script: the images
# it writes are committed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fonts=/usr/share/fonts/truetype/dejavu
bold_font=$fonts/DejaVuSans-Bold.ttf
plain_font=$fonts/DejaVuSans.ttf

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The window draws the banner unscaled in a frame of 313 x 81, so it must be exactly this size.
banner_width=309
banner_height=76
# The window definition carries the picture as a block of exactly this many bytes.
banner_bytes=16384

for font in "$bold_font" "$plain_font"; do
  [ -r "$font" ] || { echo "missing font $font (install fonts-dejavu-core)" >&2; exit 1; }
done

# --- Banner: a dim gym, a dumbbell on the floor lit from behind, two slogans and the address. ---

size=${banner_width}x${banner_height}
floor_top=60
floor_size=${banner_width}x$((banner_height - floor_top))

# Back wall: a cool dark gradient with the faint mottling of bare concrete.
convert -size "$size" gradient:'#2a3440'-'#0b0e12' "$work/wall.png"
convert -size "$size" -seed 4711 plasma:'#808080'-'#808080' -colorspace gray -blur 0x1.5 \
  -level 20%,80% "$work/concrete.png"
convert "$work/wall.png" \( "$work/concrete.png" -evaluate multiply 0.5 -evaluate add 25% \) \
  -compose softlight -composite "$work/wall-concrete.png"

# A warm lamp above and behind the dumbbell, its light falling off smoothly, and the soft discs of
# far-off lights out of focus.
convert -size 480x480 radial-gradient:white-black -crop "${size}+5+210" +repage \
  -evaluate pow 2.2 +level-colors black,'#c87e38' "$work/glow.png"
bokeh=(
  -fill '#ffcf8a' -draw "circle 150,10 150,15" -draw "circle 292,8 292,12"
  -fill '#ffb066' -draw "circle 205,6 205,10" -draw "circle 258,14 258,18"
  -fill '#8fb7ff' -draw "circle 118,20 118,24" -draw "circle 172,16 172,19"
  -fill '#ffe0b0' -draw "circle 230,4 230,7" -draw "circle 305,30 305,34"
)
convert -size "$size" xc:black "${bokeh[@]}" -blur 0x2 -evaluate multiply 0.5 "$work/bokeh.png"
convert "$work/wall-concrete.png" "$work/glow.png" -compose screen -composite \
  "$work/bokeh.png" -compose screen -composite "$work/lit.png"

# Floor: darker than the wall, with the lamp's light pooling on it round the dumbbell.
convert -size "$floor_size" gradient:'#1c1b1b'-'#060607' \
  \( -size "$floor_size" xc:black -fill '#6a4020' -draw "ellipse 233,2 90,9 0,360" -blur 0x6 \) \
  -compose screen -composite "$work/floor.png"
convert "$work/lit.png" "$work/floor.png" -geometry +0+$floor_top -compose over -composite \
  "$work/room.png"

# Dumbbell, seen from the front: a bar with three plates on each side. Each part is its own shade
# of dark iron, so the plates stand apart; the shape alone gives the mask for rim and mirror image.
bottom=$((floor_top + 1))
outer_plates="roundrectangle 186,20 198,$bottom 3,3 roundrectangle 268,20 280,$bottom 3,3"
middle_plates="roundrectangle 199,27 207,54 2,2 roundrectangle 259,27 267,54 2,2"
collars="roundrectangle 208,33 213,48 2,2 roundrectangle 253,33 258,48 2,2"
bar="roundrectangle 176,41 290,46 2,2"
handle="rectangle 214,40 252,46"
dumbbell_parts=(
  -fill '#16191e' -draw "$bar"
  -fill '#1c2026' -draw "$outer_plates"
  -fill '#242930' -draw "$middle_plates"
  -fill '#2e343c' -draw "$collars"
  -fill '#111317' -draw "$handle"
  -fill '#3a4048' -draw "line 215,41 251,41"
  -fill '#4a525c' -draw "line 189,21 195,21 line 271,21 277,21"
  -fill '#444b54' -draw "line 201,28 205,28 line 261,28 265,28"
)
convert -size "$size" xc:black -fill white \
  -draw "$bar $outer_plates $middle_plates $collars $handle" "$work/dumbbell-mask.png"
# The lamp behind draws a thin warm rim round the outline, brightest along the top.
convert "$work/dumbbell-mask.png" -morphology EdgeIn Diamond:1 \
  \( -size "$size" gradient:white-'#505050' \) -compose multiply -composite -blur 0x0.6 \
  +level-colors black,'#ffa850' "$work/rim.png"
# A faint mirror image on the polished floor.
convert "$work/dumbbell-mask.png" -crop "${banner_width}x$((floor_top + 1))+0+0" +repage -flip \
  -crop "${floor_size}+0+0" +repage -evaluate multiply 0.3 -blur 0x1 "$work/reflection-mask.png"
convert "$work/room.png" \
  \( -size "$size" xc:none -fill '#000000a0' -draw "ellipse 233,$floor_top 60,3 0,360" \
  -blur 0x1.5 \) -compose over -composite \
  \( -size "$floor_size" xc:'#000000' "$work/reflection-mask.png" -alpha off \
  -compose copyopacity -composite \) -geometry +0+$((floor_top + 1)) -compose over -composite \
  "${dumbbell_parts[@]}" \
  "$work/rim.png" -compose screen -composite "$work/scene.png"

# Film grain, a slight softness and darker corners, so it reads as a photograph.
convert "$work/scene.png" -seed 1987 -attenuate 0.4 +noise Gaussian -blur 0x0.3 \
  \( -size "$size" radial-gradient:white-'#505050' \) -compose multiply -composite \
  "$work/photo.png"

# Slogans on the left, with a dark halo so they stay readable on the gradient.
slogan_one=(-font "$bold_font" -pointsize 15 -annotate +9+8 'Build your frame')
slogan_two=(-font "$bold_font" -pointsize 12 -annotate +9+29 'Know your numbers')
address=(-font "$plain_font" -pointsize 10 -annotate +9+56 'madvik.example.org')
convert "$work/photo.png" -gravity northwest \
  \( -size "$size" xc:none -fill black "${slogan_one[@]}" "${slogan_two[@]}" "${address[@]}" \
  -blur 0x1.5 \) -composite \
  -fill '#ffffff' "${slogan_one[@]}" \
  -fill '#f3b56b' "${slogan_two[@]}" \
  -fill '#c7d0da' "${address[@]}" \
  "$work/banner.png"

# Baseline JPEG in YCbCr with 2x2 chroma subsampling and no metadata, at the best quality that
# fits; a comment segment then pads the file to the exact size.
banner_comment='Madvik'
write_banner_jpeg() {
  local quality=$1
  shift
  convert "$work/banner.png" -strip -colorspace sRGB -type TrueColor -interlace none \
    -sampling-factor 2x2,1x1,1x1 -quality "$quality" "$@" "$here/banner.jpg"
}
# A comment segment costs its text plus four bytes of marker and length.
most_unpadded=$((banner_bytes - ${#banner_comment} - 4))
banner_quality=100
write_banner_jpeg "$banner_quality"
while [ "$(stat -c %s "$here/banner.jpg")" -gt "$most_unpadded" ] && [ "$banner_quality" -gt 1 ]; do
  banner_quality=$((banner_quality - 1))
  write_banner_jpeg "$banner_quality"
done
padding=$((banner_bytes - $(stat -c %s "$here/banner.jpg") - 4))
write_banner_jpeg "$banner_quality" -set comment "$(printf "%-${padding}s" "$banner_comment")"
# Baseline, three components, the right size and byte count, or the window shows the wrong thing.
banner_facts=$(identify -format '%wx%h %[interlace] %[channels] %B' "$here/banner.jpg")
if [ "$banner_facts" != "$size None srgb $banner_bytes" ]; then
  echo "banner.jpg came out as \"$banner_facts\", not \"$size None srgb $banner_bytes\"" >&2
  exit 1
fi
echo "banner.jpg: $size, $banner_bytes bytes, quality $banner_quality"

# --- Icon: a white dumbbell above a yellow tape measure on a blue rounded square. ---

# The design is laid out on a 32 x 32 grid in pixel edges (x0,y0 is the top-left corner of the
# first pixel covered, x1,y1 the bottom-right corner of the last), so the 256 pixel rendering is
# the same picture and the 32 pixel one lands on whole pixels. Columns: colour, shape, x0 y0 x1 y1,
# and the corner radius of a rounded rectangle or the bottom of the short ticks.
icon_design='
fill #16406f   roundrectangle  0  0 32 32 7
fill #2266b3   roundrectangle  1  1 31 31 6
fill #c9d1da   rectangle       4 12 28 15 0
fill #8e9aa8   rectangle       4 14 28 15 0
fill #f2f5f8   roundrectangle  6  6 10 20 1
fill #f2f5f8   roundrectangle 22  6 26 20 1
fill #aab4c0   rectangle       9  7 10 19 0
fill #aab4c0   rectangle      25  7 26 19 0
fill #d6dde5   roundrectangle 10  8 12 18 1
fill #d6dde5   roundrectangle 20  8 22 18 1
fill #f5c211   rectangle       3 23 29 28 0
fill #c99a06   rectangle       3 27 29 28 0
fill #d0342c   rectangle       2 22  4 29 0
fill #2b2b2b   ticks           5 23 29 26 25
'

# Turns the design into ImageMagick draw primitives at the given scale (pixels per grid unit).
icon_primitives() {
  awk -v s="$1" '
    function edge(v) { return v * s }
    function last(v) { return v * s - 1 }
    NF == 0 { next }
    {
      color = $2; shape = $3; x0 = $4; y0 = $5; x1 = $6; y1 = $7; extra = $8
      printf "fill %s ", color
      if (shape == "rectangle") {
        printf "rectangle %d,%d %d,%d\n", edge(x0), edge(y0), last(x1), last(y1)
      } else if (shape == "roundrectangle") {
        printf "roundrectangle %d,%d %d,%d %d,%d\n", edge(x0), edge(y0), last(x1), last(y1),
          extra * s, extra * s
      } else if (shape == "ticks") {
        # Ticks one unit wide, one unit apart, from x0 to x1; they alternate between reaching down
        # to y1 and to the extra column, like the centimetres and half centimetres of a tape.
        n = 0
        for (x = x0; x < x1; x += 2) {
          bottom = (n % 2 == 0) ? y1 : extra
          printf "rectangle %d,%d %d,%d ", edge(x), edge(y0), last(x + 1), last(bottom)
          n++
        }
        printf "\n"
      }
    }' <<<"$icon_design"
}

render_icon() {
  local scale=$1 out=$2 pixels=$((32 * $1))
  convert -size "${pixels}x${pixels}" xc:none -draw "$(icon_primitives "$scale")" "$out"
}

render_icon 8 "$work/icon-256.png"
convert "$work/icon-256.png" -strip -define png:exclude-chunks=date,time \
  PNG32:"$here/madvik-256.png"

# The classic icon: at most 16 colours with on-or-off transparency, as a 4-bit icon allows. The
# smoothed corners are snapped to the design's own colours, so none of them shifts.
render_icon 1 "$work/icon-32.png"
icon_colors=$(awk 'NF { print "xc:" $2 }' <<<"$icon_design" | sort -u)
# shellcheck disable=SC2086  # one argument per colour
convert $icon_colors xc:none +append "$work/icon-palette.png"
convert "$work/icon-32.png" -channel A -threshold 50% +channel +dither \
  -remap "$work/icon-palette.png" "$work/icon-16.png"
convert "$work/icon-16.png" -strip -define png:exclude-chunks=date,time -define png:bit-depth=4 \
  PNG8:"$here/madvik.png"
convert "$work/icon-16.png" -strip -type PaletteAlpha "$here/madvik.ico"
echo "madvik.png, madvik.ico: 32 x 32, $(identify -format %k "$here/madvik.png") colours"
