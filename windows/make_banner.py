# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Prepares the Win32 window's banner picture: the JPEG's pixels, as the Windows Imaging
Component decodes them under Wine (windows/prepare_banner.sh runs the decoder and then this),
kept losslessly in a form the window unpacks in a fraction of a millisecond, so that the window
loads no image decoder at start. The result is resources/banner.pixels, which the tests compare
with the JPEG decoded afresh.

The form: the four bytes "MVB1", the width and the height as 16-bit little-endian numbers, then
every pixel from the top row down, left to right, its blue, green and red each as the difference
from what its neighbours predict (the median edge detector of lossless JPEG: left, above and
above left in the same channel), zigzagged (0, -1, 1, -2, ... as 0, 1, 2, 3, ...) and written as
an adaptive Rice code, most significant bit first: the quotient in ones ended by a zero, then k
low bits, where k is the least with count << k >= sum (both start at 1 and 4, the sum grows by
each value written, the count by one, and both are halved when the count reaches 32).
A worked example: a value of 9 with k = 2 is 1 1 0 0 1 (quotient 2, remainder 01).
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import ui_definition as ui_def  # noqa: E402

MAGIC = b"MVB1"


def predicted(left, above, above_left):
    """The median edge detector: the smaller neighbour over an edge above, the larger below one,
    else the plane through the three."""
    if above_left >= max(left, above):
        return min(left, above)
    if above_left <= min(left, above):
        return max(left, above)
    return left + above - above_left


class BitWriter:
    def __init__(self):
        self.bytes = bytearray()
        self.current = 0
        self.used = 0

    def bit(self, value):
        self.current = (self.current << 1) | value
        self.used += 1
        if self.used == 8:
            self.bytes.append(self.current)
            self.current = 0
            self.used = 0

    def finish(self):
        while self.used:
            self.bit(0)
        return bytes(self.bytes)


def encode(width, height, bgr):
    """The prepared form of width x height pixels given as blue, green, red bytes."""
    out = BitWriter()
    total, count = 4, 1

    def sample(x, y, channel):
        return bgr[(y * width + x) * 3 + channel]

    for y in range(height):
        for x in range(width):
            for channel in range(3):
                left = sample(x - 1, y, channel) if x > 0 else (
                    sample(x, y - 1, channel) if y > 0 else 0)
                above = sample(x, y - 1, channel) if y > 0 else left
                above_left = sample(x - 1, y - 1, channel) if x > 0 and y > 0 else above
                difference = (sample(x, y, channel) -
                              predicted(left, above, above_left)) & 0xFF
                if difference >= 128:
                    difference -= 256
                value = 2 * difference if difference >= 0 else -2 * difference - 1
                k = 0
                while (count << k) < total:
                    k += 1
                for _ in range(value >> k):
                    out.bit(1)
                out.bit(0)
                for shift in range(k - 1, -1, -1):
                    out.bit((value >> shift) & 1)
                total += value
                count += 1
                if count >= 32:
                    total //= 2
                    count //= 2
    return MAGIC + width.to_bytes(2, "little") + height.to_bytes(2, "little") + out.finish()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jpeg", required=True, type=pathlib.Path,
                        help="the banner's JPEG, for its size")
    parser.add_argument("--bgr", required=True, type=pathlib.Path,
                        help="its pixels as madvik_decode_banner.exe wrote them")
    parser.add_argument("--output", required=True, type=pathlib.Path)
    arguments = parser.parse_args()
    width, height = ui_def.jpeg_size(arguments.jpeg.read_bytes())
    bgr = arguments.bgr.read_bytes()
    if len(bgr) != width * height * 3:
        sys.exit(f"{arguments.bgr}: {len(bgr)} bytes of pixels for {width} x {height}")
    prepared = encode(width, height, bgr)
    if not arguments.output.exists() or arguments.output.read_bytes() != prepared:
        arguments.output.write_bytes(prepared)


if __name__ == "__main__":
    main()
