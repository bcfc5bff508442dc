#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Writes the pictures a phone asks of the site, from the window's own icon and banner.

  make_pictures.py --icon madvik-256.png --banner banner.jpg --out SITE_FOLDER

  icon-192.png, icon-512.png   the icon as a home screen and an installer show it
  icon-maskable-512.png        the icon inside the round safe zone of a shaped home-screen icon,
                               on the icon's own blue, which the phone's mask may cut anywhere
  BANNER-2x.webp               the banner at twice its size, for screens of two and more device
                               pixels per CSS pixel; screens of one keep the JPEG itself

Needs Debian's python3-pil (Pillow, with its WebP support). The output is the same bytes for the
same input, so a build that changes nothing gives the service worker nothing new to fetch.
"""

import argparse
import pathlib

from PIL import Image

# A shaped icon shows at least the circle of 80 % of its width round the centre; the icon's
# rounded square fits inside that circle at half the width (its corners at 71 % of it).
MASKABLE_SAFE_SHARE = 0.5
# The drawing has a dozen colours; its smoothed edges need a few dozen more, and no more than a
# palette of this many keeps the files small.
PALETTE_COLOURS = 64


def resized(picture, size):
    # Exact multiples keep the drawing's pixel edges; other sizes are filtered smoothly.
    exact = size % picture.width == 0
    return picture.resize((size, size), Image.Resampling.NEAREST if exact
                          else Image.Resampling.LANCZOS)


def save_png(picture, path):
    palette = picture.quantize(PALETTE_COLOURS, method=Image.Quantize.FASTOCTREE,
                               dither=Image.Dither.NONE)
    palette.save(path, "PNG", optimize=True)


def icon_field_colour(icon):
    """The colour of the icon's own field: the pixel just inside its top edge, in the middle."""
    return icon.getpixel((icon.width // 2, icon.height // 16))


def maskable(icon, size):
    canvas = Image.new("RGBA", (size, size), icon_field_colour(icon))
    inner = round(size * MASKABLE_SAFE_SHARE)
    scaled = resized(icon, inner)
    at = (size - inner) // 2
    canvas.alpha_composite(scaled, (at, at))
    return canvas


def banner_twice(banner_path, out_path):
    with Image.open(banner_path) as banner:
        picture = banner.convert("RGB")
    doubled = picture.resize((picture.width * 2, picture.height * 2), Image.Resampling.LANCZOS)
    # The banner is a photograph with film grain: at this quality the grain softens a little and
    # the slogans stay sharp, in two thirds of the bytes of the default.
    doubled.save(out_path, "WEBP", quality=65, method=6)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--icon", required=True, type=pathlib.Path)
    parser.add_argument("--banner", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    arguments = parser.parse_args()
    arguments.out.mkdir(parents=True, exist_ok=True)
    with Image.open(arguments.icon) as opened:
        icon = opened.convert("RGBA")
    for size in (192, 512):
        save_png(resized(icon, size), arguments.out / f"icon-{size}.png")
    save_png(maskable(icon, 512), arguments.out / "icon-maskable-512.png")
    banner_twice(arguments.banner, arguments.out / f"{arguments.banner.stem}-2x.webp")


if __name__ == "__main__":
    main()
