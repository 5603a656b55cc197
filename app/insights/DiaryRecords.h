// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CycleStatistics.h"
#include "TemperatureShift.h"

#include <QString>

class CiclaraTable;

// The records the evaluations work on, read from the user's open tables in one query each.
namespace Insights {

// Every reading of a Temperatures.dat table in date order; empty for a closed table.
// Records without a value are skipped.
QList<Reading> ReadReadings(const CiclaraTable& temperatures);
// Every cycle of a Cycle.dat table in date order; empty for a closed table.
QList<CycleEntry> ReadCycles(const CiclaraTable& cycles);

struct CycleShift
{
    QDate cycleStart; // invalid when the day lies before the first cycle
    QDate nextStart;  // invalid for the newest cycle
    ShiftResult shift;
};

// The shift of the cycle that holds `day`. `cycles` and `readings` are in date order.
CycleShift ShiftForDay(const QList<CycleEntry>& cycles, const QList<Reading>& readings,
                       const QDate& day);

// A date written out in the active language, e.g. "14 December 2026".
QString LongDate(const QDate& date);

} // namespace Insights
