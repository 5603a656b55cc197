// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

class CiclaraTable;

// Readings are stored in degrees Fahrenheit rounded to a tenth; the active scale
// (Globals::TemperatureScale) only decides how they are shown and entered.
namespace Temperature {

enum Scale
{
    Celsius = 0,
    Fahrenheit = 1
};

constexpr float MinCelsius = 35.0f;
constexpr float MaxCelsius = 42.0f;
constexpr float MinFahrenheit = 95.0f;
constexpr float MaxFahrenheit = 107.6f;
// The proposal when there is nothing to average: shows as 36.6 in Celsius.
constexpr float DefaultProposal = 97.9f;

float MinimumOf(int scale);
float MaximumOf(int scale);
bool InRange(double value, int scale);
double Clamp(double value, int scale);

// Computed in extended precision, rounded to single precision at the end.
float CelsiusToFahrenheit(float c);
float FahrenheitToCelsius(float f);
// The value's decimal expansion (15 significant digits) rounded to a tenth, halves away
// from zero: 36.55 gives 36.6, -0.25 gives -0.3.
double RoundToTenth(double x);

// A stored reading in the given or the active scale.
double DisplayTemperature(double stored, int scale);
double DisplayTemperature(double stored);
// The value to store for a value in the given or the active scale.
double StoredTemperature(float value, int scale);
double StoredTemperature(float value);

// "00.0": at least two integer digits and one decimal, always with ".".
QString FormatTenth(double value);
// The shortest text of a number (up to 15 significant digits, no trailing zeros),
// always with ".": 37, 36.5, 100.4.
QString ShortestText(double value);
// Reads a number written with "." and digits only; false for anything else.
bool ParseNumber(const QString& text, double* value);

// The single-precision mean of the readings of a table file in degrees Fahrenheit.
// Readings outside 95.0 .. 107.6 (a damaged file) are left out; without any reading the
// proposal is 97.9. The table's current record does not move.
float ProposedTemperature(const CiclaraTable& table);

enum class StoreResult
{
    Stored,
    DateExists,
    Failed
};
// Stores one reading (value in the active scale) for a day without one; the new record
// becomes the table's current record. A day that already has a reading shows
// TempExistsError, any other failure says why; in both cases nothing is stored.
StoreResult StoreNewTemperature(CiclaraTable& table, const QDate& date, float value);

// Writes the scale into the first record of the given System.dat. False and the reason
// when the file cannot be opened or written.
bool WriteScale(const QString& systemPath, int scale, QString* error);

} // namespace Temperature
