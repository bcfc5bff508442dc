// SPDX-FileCopyrightText: 2026 The Madvik developers
// SPDX-License-Identifier: MIT

#include "energy.h"

#include "extended.h"
#include "number_printing.h"
#include "number_reading.h"

namespace madvik {

namespace {

// The program has always counted a pound as 0.45 kg and a gram of protein as 4 calories.
// One correctly rounded division: the extended number nearest 0.45.
const Extended kKilogramsPerPound = Extended(45) / 100;
constexpr int kCaloriesPerGramOfProtein = 4;

void MakeLines(const EnergyTexts& texts, DecimalSeparator separator, EnergyResult& result) {
  auto& lines = result.lines;
  const double weight = StoreValue(ParseNumberText(texts.weight, separator));
  const Extended factor = ParseNumberText(texts.factor, separator);
  const double norm = StoreValue(factor * (weight / kKilogramsPerPound));
  lines[0] = ResultLine("Your norm of calories per day ", norm, " calories", separator);

  const double protein = StoreValue(ParseNumberText(texts.coefficient, separator) * weight);
  lines[1] = ResultLine("Protein per day  ", protein, " gramme", separator);

  const double protein_energy =
      StoreValue(static_cast<Extended>(protein) * kCaloriesPerGramOfProtein);
  lines[2] = ResultLine("That will make   ", protein_energy, " calories", separator);

  const double new_norm = StoreValue(Sum(ParseNumberText(texts.offset, separator), norm));
  lines[3] = ResultLine("New norm of calories  ", new_norm, " calories", separator);
}

}  // namespace

EnergyResult CalculateEnergy(const EnergyTexts& texts, DecimalSeparator separator) {
  EnergyResult result;
  try {
    MakeLines(texts, separator, result);
  } catch (const Exception& error) {
    result.error = error;
  }
  return result;
}

}  // namespace madvik
