// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaryRecords.h"

#include "CiclaraTable.h"
#include "Globals.h"

#include <QLocale>

namespace Insights {

QList<Reading> ReadReadings(const CiclaraTable& temperatures)
{
    QList<Reading> out;
    for (const QVariantMap& r : temperatures.allRecords()) {
        const QVariant value = r.value(QStringLiteral("Temperature"));
        const QDate date = r.value(QStringLiteral("Date")).toDate();
        // Records without a temperature or a valid date are skipped.
        if (value.isNull() || !date.isValid())
            continue;
        out << Reading{date, TenthsF(value.toDouble())};
    }
    return out;
}

QList<CycleEntry> ReadCycles(const CiclaraTable& cycles)
{
    QList<CycleEntry> out;
    for (const QVariantMap& r : cycles.allRecords()) {
        const QDate date = r.value(QStringLiteral("Date")).toDate();
        // A record without a valid date is skipped, and a missing MenzLength gives period 0.
        if (date.isValid())
            out << CycleEntry{date, r.value(QStringLiteral("MenzLength")).toInt()};
    }
    return out;
}

CycleShift ShiftForDay(const QList<CycleEntry>& cycles, const QList<Reading>& readings,
                       const QDate& day)
{
    CycleShift out;
    // Expects cycles sorted by start: the loop stops at the first start after day and keeps the
    // last start on or before it, along with the following start, which is invalid for the newest
    // cycle.
    for (int i = 0; i < cycles.size() && cycles[i].start <= day; ++i) {
        out.cycleStart = cycles[i].start;
        out.nextStart = i + 1 < cycles.size() ? cycles[i + 1].start : QDate();
    }
    // A day before the first start leaves cycleStart invalid and shift at its default value.
    if (out.cycleStart.isValid())
        out.shift = EvaluateShift(CycleReadings(readings, out.cycleStart, out.nextStart));
    return out;
}

QString LongDate(const QDate& date)
{
    // Language id 2 gives Bulgarian month names; any other id gives English.
    const QLocale locale(Globals::LanguageId() == 2 ? QLocale::Bulgarian : QLocale::English);
    return locale.toString(date, QStringLiteral("d MMMM yyyy"));
}

} // namespace Insights
