// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

// The pixels of a screenshot, read in node with no package: Playwright hands over PNG files of 8
// bits per channel, grey, RGB or RGBA, not interlaced, which is all that is read here. And the
// contrast of two colours as the accessibility guidelines reckon it.

import { crc32, deflateSync, inflateSync } from "node:zlib";

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = { 0: 1, 2: 3, 4: 2, 6: 4 };

function chunksOf(png) {
  const chunks = [];
  for (let at = SIGNATURE.length; at < png.length;) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString("latin1", at + 4, at + 8),
      data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return chunks;
}

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Undoes each row's filter in place; `bytes` holds the rows, each led by its filter type.
function unfilter(bytes, width, height, step) {
  const stride = width * step;
  const out = Buffer.alloc(stride * height);
  for (let row = 0; row < height; ++row) {
    const type = bytes[row * (stride + 1)];
    const source = row * (stride + 1) + 1;
    const target = row * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= step ? out[target + x - step] : 0;
      const up = row > 0 ? out[target - stride + x] : 0;
      const upLeft = row > 0 && x >= step ? out[target - stride + x - step] : 0;
      const raw = bytes[source + x];
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][type];
      if (predicted === undefined) throw new Error(`PNG filter ${type} is unknown`);
      out[target + x] = (raw + predicted) & 0xff;
    }
  }
  return out;
}

// { width, height, at(x, y) -> [r, g, b] }
export function decodePng(png) {
  if (!png.subarray(0, SIGNATURE.length).equals(SIGNATURE)) throw new Error("not a PNG file");
  const chunks = chunksOf(png);
  const header = chunks.find((chunk) => chunk.type === "IHDR").data;
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const [depth, colourType, , , interlace] = header.subarray(8, 13);
  const step = CHANNELS[colourType];
  if (depth !== 8 || step === undefined || interlace !== 0) {
    throw new Error(`PNG of depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
  }
  const data = inflateSync(Buffer.concat(chunks.filter((chunk) => chunk.type === "IDAT")
    .map((chunk) => chunk.data)));
  const pixels = unfilter(data, width, height, step);
  const at = (x, y) => {
    const start = (y * width + x) * step;
    if (step < 3) return [pixels[start], pixels[start], pixels[start]];
    return [pixels[start], pixels[start + 1], pixels[start + 2]];
  };
  return { width, height, at };
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const named = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const check = Buffer.alloc(4);
  check.writeUInt32BE(crc32(named));
  return Buffer.concat([length, named, check]);
}

// An RGB PNG of a decoded picture, for an engine whose driver hands over pictures that a test
// cuts or puts together.
export function encodePng({ width, height, at }) {
  const rows = Buffer.alloc(height * (1 + 3 * width));
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) rows.set(at(x, y), y * (1 + 3 * width) + 1 + 3 * x);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([SIGNATURE, chunk("IHDR", header), chunk("IDAT", deflateSync(rows)),
    chunk("IEND", Buffer.alloc(0))]);
}

function luminance([red, green, blue]) {
  const linear = (channel) => {
    const c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// 1 for equal colours, 21 for black on white.
export function contrastRatio(one, other) {
  const [light, dark] = [luminance(one), luminance(other)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}
