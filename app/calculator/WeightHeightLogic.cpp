// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeightHeightLogic.h"

#include <QLocale>

#include <cmath>

namespace WeightHeight {

// Both tables are indexed by the unit lists' positions, so their order must match the unit names
// in the form; a value in a unit is the metric value times its factor.
const double HeightUnitFactors[UnitCount] = {3.2, 1.0, 9.84, 39.3, 237.106, 2849.27};
const double WeightUnitFactors[UnitCount] = {2.2, 1.0, 9.8, 32.15, 0.157, 35.27};

const double IdealWeightTable[TableSize] = {
    18.0, 18.1, 18.2, 18.3, 18.7, 19.4, 19.5, 19.8, 19.9, 20.1, 21.4, 21.6, 22.3, 22.7,
    23.7, 23.4, 24.5, 25.6, 26.7, 27.1, 28.5, 28.8, 29.7, 30.5, 30.9, 31.9, 32.3, 33.7,
    33.8, 34.2, 35.9, 36.0, 37.1, 37.7, 38.2, 38.8, 39.8, 40.7, 41.8, 42.2, 43.9, 44.3,
    44.6, 44.7, 45.0, 45.3, 45.6, 45.9, 46.6, 47.3, 47.7, 48.1, 48.6, 49.3, 50.0, 51.0,
    51.4, 52.3, 53.2, 53.6, 54.0, 54.5, 55.3, 56.1, 56.8, 57.7, 58.6, 59.2, 59.8, 60.5,
    61.4, 62.2, 62.8, 63.4, 64.1, 65.0, 65.9, 66.5, 67.1, 67.7, 68.6, 69.5, 70.1, 70.7};

namespace {

bool validUnit(int unit)
{
    return unit >= 0 && unit < UnitCount;
}

// Nearest integer, ties to the even one.
double roundHalfEven(double v)
{
    const double down = std::floor(v);
    const double rest = v - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

} // namespace

Answer IdealWeight(double x, int heightUnit, int weightUnit)
{
    if (!validUnit(heightUnit) || !validUnit(weightUnit))
        return {};
    const double f = HeightUnitFactors[heightUnit];
    // f is one metre in the chosen unit, so heights below one metre are refused with f as the
    // bound, and upper is 2.1 metres, which is 6.72 in feet.
    if (x < f)
        return {Outcome::HeightTooSmall, f};
    const double upper = f + f * 1.1;
    // The bound itself is refused as the message says, also where the factor's binary
    // rounding puts it a hair above the typed value (6.72 feet).
    if (x >= upper * (1 - 1e-12))
        return {Outcome::HeightTooLarge, upper};
    // overMetre is the height in centimetres over one metre: 1.5 metres gives 50 and entry 50 of
    // the table; 2 metres gives 100, past the table, so 100 - 11 = 89 kilograms.
    const double overMetre = x / f * 100 - 100;
    const double index = roundHalfEven(overMetre);
    double kilograms;
    if (overMetre >= 0 && overMetre <= TableSize - 1)
        kilograms = IdealWeightTable[static_cast<int>(index)];
    else
        kilograms = index - 11;
    return {Outcome::Ok, kilograms * WeightUnitFactors[weightUnit]};
}

Answer IdealHeight(double x, int weightUnit, int heightUnit)
{
    if (!validUnit(heightUnit) || !validUnit(weightUnit))
        return {};
    const double g = WeightUnitFactors[weightUnit];
    const double kilograms = x / g;
    if (kilograms < 18)
        return {Outcome::WeightTooSmall, 18 * g};
    if (kilograms >= 99)
        return {Outcome::WeightTooLarge, 99 * g};
    // Up to 70.4 kg the first table entry not below the weight gives the height 99 + i
    // centimetres; heavier weights give kilograms + 111 centimetres, so 80 kg gives 1.91 metres.
    double metres = (kilograms + 111) / 100;
    if (kilograms <= 70.4) {
        for (int i = 0; i < TableSize; ++i) {
            if (kilograms <= IdealWeightTable[i]) {
                metres = (99 + i) / 100.0;
                break;
            }
        }
    }
    return {Outcome::Ok, metres * HeightUnitFactors[heightUnit]};
}

bool ParseInput(const QString& text, double* value)
{
    bool ok = false;
    // The C locale takes only a full stop as the decimal mark; on failure *value is left
    // unchanged.
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool AcceptsCharacter(const QString& text, QChar c)
{
    // Digits are accepted anywhere; a second full stop is refused, so typing a full stop after
    // "1.7" gives false.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    return c == QLatin1Char('.') && !text.contains(QLatin1Char('.'));
}

} // namespace WeightHeight
