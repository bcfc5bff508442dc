// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "proportions.h"

#include "extended.h"
#include "number_printing.h"
#include "number_reading.h"

namespace madvik {

namespace {

constexpr const char* kWristPrefix = "At a wrist ";
constexpr const char* kChestPrefix = "The grasp of a breast will make about ";
constexpr const char* kChestSuffix = "cm.";  // no space: the line has always read this way
constexpr const char* kCentimetres = " cm.";

const Extended kChestPerWrist = Extended(13) / 2;

}  // namespace

ProportionLines CalculateProportions(std::string_view wrist_text, DecimalSeparator separator) {
  const double wrist = StoreValue(ParseNumberText(wrist_text, separator));
  const double chest = StoreValue(wrist * kChestPerWrist);

  // Every value exists before the first line is made, so a failure leaves no partial result.
  double girths[std::size(kGirths)];
  for (std::size_t i = 0; i < std::size(kGirths); ++i) {
    // The product stays extended; only the quotient is kept as a double.
    const Extended product = static_cast<Extended>(chest) * kGirths[i].percent_of_chest;
    girths[i] = StoreValue(product / 100);
  }

  ProportionLines lines;
  lines[0] = ResultLine(kWristPrefix, wrist, kCentimetres, separator);
  lines[1] = ResultLine(kChestPrefix, chest, kChestSuffix, separator);
  for (std::size_t i = 0; i < std::size(kGirths); ++i) {
    lines[i + 2] = ResultLine(kGirths[i].prefix, girths[i], kCentimetres, separator);
  }
  return lines;
}

}  // namespace madvik
