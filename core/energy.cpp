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

}  // namespace

void CalculateEnergy(const ReadEnergyField& read_field, const WriteEnergyLine& write_line,
                     DecimalSeparator separator) {
  const auto parse = [&](EnergyField field) {
    return ParseNumberText(read_field(field), separator);
  };

  const double weight = StoreValue(parse(EnergyField::kWeight));
  const Extended factor = parse(EnergyField::kBodyTypeFactor);
  const double norm = StoreValue(factor * (weight / kKilogramsPerPound));
  write_line(EnergyLine::kDailyCalories,
             ResultLine("Your norm of calories per day ", norm, " calories", separator));

  const double protein = StoreValue(parse(EnergyField::kProteinCoefficient) * weight);
  write_line(EnergyLine::kProtein, ResultLine("Protein per day  ", protein, " gramme", separator));

  const double protein_energy =
      StoreValue(static_cast<Extended>(protein) * kCaloriesPerGramOfProtein);
  write_line(EnergyLine::kProteinCalories,
             ResultLine("That will make   ", protein_energy, " calories", separator));

  const double new_norm = StoreValue(Sum(parse(EnergyField::kGoalOffset), norm));
  write_line(EnergyLine::kGoalCalories,
             ResultLine("New norm of calories  ", new_norm, " calories", separator));
}

}  // namespace madvik
