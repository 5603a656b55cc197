// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemperatureShift.h"

#include <QtMath>

#include <algorithm>

namespace Insights {

int TenthsF(double storedFahrenheit)
{
    return qRound(storedFahrenheit * 10.0);
}

namespace {

// Tries the rule with the first higher reading at `first`, over the cover line `cover`.
// Fills the higher days and the rule when a shift is found there.
bool shiftFrom(const QList<Reading>& r, int first, int cover, ShiftResult& out)
{
    const int n = int(r.size());
    auto above = [&](int i) { return i < n && r[i].tenthsF > cover; };
    auto farAbove = [&](int i) { return i < n && r[i].tenthsF - cover >= MinimumRiseTenthsF; };
    auto days = [&](std::initializer_list<int> indices) {
        QList<QDate> d;
        for (int i : indices)
            d << r[i].date;
        return d;
    };
    const int a = first, b = first + 1, c = first + 2, d = first + 3;
    if (above(b) && above(c)) {
        if (farAbove(c)) {
            out.rule = ShiftResult::Rule::ThreeHigher;
            out.higherDays = days({a, b, c});
            return true;
        }
        if (above(d)) {
            out.rule = ShiftResult::Rule::FourthReading;
            out.higherDays = days({a, b, c, d});
            return true;
        }
        return false;
    }
    // One reading after the first higher one falls on or below the line: it is left out,
    // and the two that follow it above the line must end far enough above, without the
    // help of a fourth reading.
    for (int dropped : {b, c}) {
        if (dropped >= n || above(dropped))
            continue;
        QList<int> rest;
        for (int i = first + 1; i <= d && i < n; ++i)
            if (i != dropped)
                rest << i;
        if (rest.size() < 2 || !above(rest[0]) || !above(rest[1]) || !farAbove(rest[1]))
            return false;
        out.rule = ShiftResult::Rule::OneLeftOut;
        out.higherDays = days({a, rest[0], rest[1]});
        out.leftOut = r[dropped].date;
        return true;
    }
    return false;
}

} // namespace

ShiftResult EvaluateShift(const QList<Reading>& readings)
{
    ShiftResult result;
    const int n = int(readings.size());
    if (n < LowReadings + 3)
        return result;
    for (int first = LowReadings; first < n; ++first) {
        int cover = readings[first - LowReadings].tenthsF;
        for (int i = first - LowReadings + 1; i < first; ++i)
            cover = std::max(cover, readings[i].tenthsF);
        if (readings[first].tenthsF <= cover)
            continue;
        ShiftResult candidate;
        if (!shiftFrom(readings, first, cover, candidate))
            continue;
        candidate.coverTenthsF = cover;
        for (int i = first - LowReadings; i < first; ++i)
            candidate.lowDays << readings[i].date;
        return candidate;
    }
    return result;
}

QList<Reading> CycleReadings(const QList<Reading>& all, const QDate& start, const QDate& nextStart)
{
    QList<Reading> out;
    for (const Reading& r : all) {
        if (r.date < start)
            continue;
        if (nextStart.isValid() && r.date >= nextStart)
            break;
        out << r;
    }
    return out;
}

} // namespace Insights
