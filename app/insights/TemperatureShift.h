// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>

// The rise of the basal temperature after ovulation, found in one cycle's readings by the
// established rule of three higher readings over a cover line. Every comparison is made on
// the stored values in tenths of a degree Fahrenheit, so the result does not depend on the
// scale the user reads them in.
namespace Insights {

struct Reading
{
    QDate date;
    int tenthsF = 0; // the stored Fahrenheit value times ten
};

// The stored value of a Temperatures.dat record in tenths of a degree Fahrenheit.
int TenthsF(double storedFahrenheit);

// The third higher reading must lie at least 0.2 °C above the cover line: 0.36 °F, which
// on stored tenths means 0.4 °F.
constexpr int MinimumRiseTenthsF = 4;
constexpr int LowReadings = 6;

struct ShiftResult
{
    enum class Rule
    {
        None,          // no run of readings meets the rule
        ThreeHigher,   // three higher readings, the third far enough above
        FourthReading, // the third too close to the line; a fourth higher one completes it
        OneLeftOut,    // one of the higher readings fell on or below the line and is left out
    };
    Rule rule = Rule::None;
    int coverTenthsF = 0;    // the highest of the six low readings
    QList<QDate> lowDays;    // the six readings under the cover line
    QList<QDate> higherDays; // the readings that made the shift, the first is the shift day
    QDate leftOut;           // the reading left out, when the rule needed it

    bool found() const { return rule != Rule::None; }
    QDate shiftDay() const { return higherDays.value(0); }
};

// Evaluates one cycle's readings, given in date order. A missing day is simply absent: it
// breaks neither the six low readings nor the higher ones. Fewer than nine readings give
// no shift.
ShiftResult EvaluateShift(const QList<Reading>& readings);

// The readings of the cycle that starts on `start`: from it up to the day before
// `nextStart`, or to the last reading when there is no next start. `all` is in date order.
QList<Reading> CycleReadings(const QList<Reading>& all, const QDate& start, const QDate& nextStart);

} // namespace Insights
