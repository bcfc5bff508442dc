// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "focus_mark.h"

#include <algorithm>
#include <cmath>

namespace madvik {
namespace {

double LinearChannel(int channel) {
  // Undoes the sRGB transfer curve, since WCAG weights linear light, not stored channel values.
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& colour) {
  return 0.2126 * LinearChannel(colour.red) + 0.7152 * LinearChannel(colour.green) +
         0.0722 * LinearChannel(colour.blue);
}

constexpr int kMixSteps = 32;

int MixedChannel(int from, int to, int step) {
  // Step 0 returns `from` exactly, because the added 16 / 32 truncates to 0.
  return from + ((to - from) * step + kMixSteps / 2) / kMixSteps;
}

Rgb Mixed(const Rgb& from, const Rgb& to, int step) {
  return {MixedChannel(from.red, to.red, step), MixedChannel(from.green, to.green, step),
          MixedChannel(from.blue, to.blue, step)};
}

}  // namespace

double ContrastRatio(const Rgb& a, const Rgb& b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  // The lighter colour goes on top, so argument order doesn't matter. The 0.05 also keeps the
  // divisor above zero for black.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Rgb FocusMarkColour(const Rgb& highlight, const Rgb& surface) {
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  // Away from the surface: towards whichever end it stands further from.
  const Rgb end = ContrastRatio(surface, black) >= ContrastRatio(surface, white) ? black : white;
  // Step 0 tries the plain highlight, and the first hit is the least mixing that suffices.
  for (int step = 0; step < kMixSteps; ++step) {
    const Rgb mark = Mixed(highlight, end, step);
    if (ContrastRatio(mark, surface) >= kFocusMarkContrast) return mark;
  }
  // The ratios against black and white multiply to 21, so the larger is at least 4.58 and `end`
  // passes.
  return end;
}

}  // namespace madvik
