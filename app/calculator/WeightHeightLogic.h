// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

// Ideal weight from a height and ideal height from a weight, in the calculator's units.
namespace WeightHeight {

constexpr int UnitCount = 6;
// Value of one metre in each height unit: feet, metres, hands, inches, pica, points.
extern const double HeightUnitFactors[UnitCount];
// Value of one kilogram in each weight unit: pounds, kilograms, newtons, troy ounces,
// stones, ounces.
extern const double WeightUnitFactors[UnitCount];
constexpr int TableSize = 84;
// Ideal weight in kilograms for the heights 100..183 cm.
extern const double IdealWeightTable[TableSize];

enum class Outcome
{
    Ok,
    HeightTooSmall, // bound: the least height accepted
    HeightTooLarge, // bound: the height from which on heights are refused
    WeightTooSmall,
    WeightTooLarge,
};

struct Answer
{
    Outcome outcome = Outcome::Ok;
    double value = 0; // the proposal in the result's unit, or the refused bound
};

// x in the height unit; the proposed weight in the weight unit.
Answer IdealWeight(double x, int heightUnit, int weightUnit);
// x in the weight unit; the proposed height in the height unit.
Answer IdealHeight(double x, int weightUnit, int heightUnit);

// The input read as a decimal number with a full stop; false for text that is none
// (empty or a lone full stop).
bool ParseInput(const QString& text, double* value);
// Whether a typed character may join the text: digits, and one full stop.
bool AcceptsCharacter(const QString& text, QChar c);

} // namespace WeightHeight
