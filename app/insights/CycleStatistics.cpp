// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleStatistics.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Insights {

namespace {

void sortByStart(QList<CycleEntry>& cycles)
{
    // Lengths and the newest cycle are both taken from this order of start dates.
    std::sort(cycles.begin(), cycles.end(),
              [](const CycleEntry& a, const CycleEntry& b) { return a.start < b.start; });
}

QList<int> completedLengths(const QList<CycleEntry>& sorted)
{
    QList<int> lengths;
    // n starts give n - 1 lengths; starts 28 and then 29 days apart give 28 and 29, and the newest
    // cycle adds none.
    for (int i = 0; i + 1 < sorted.size(); ++i)
        lengths << int(sorted[i].start.daysTo(sorted[i + 1].start));
    return lengths;
}

QList<int> newest(const QList<int>& values, int count)
{
    // Gives the last count values, or all of them when there are fewer; 15 lengths and count 12
    // give the last 12.
    return values.mid(std::max<qsizetype>(0, values.size() - count));
}

} // namespace

Summary Summarise(const QList<int>& values)
{
    Summary s;
    s.count = int(values.size());
    if (values.isEmpty())
        return s;
    QList<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    s.shortest = sorted.first();
    s.longest = sorted.last();
    const qsizetype n = sorted.size();
    // An even count averages the middle pair, so 28, 29, 30 and 31 give 29.5.
    s.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    // Sums in 64 bits: a long history of long cycles stays exact.
    qint64 sum = 0;
    for (int v : sorted)
        sum += v;
    s.mean = double(sum) / double(n);
    if (n > 1) {
        double squares = 0;
        for (int v : sorted)
            squares += (v - s.mean) * (v - s.mean);
        // Divides by n - 1 for the sample deviation; with one value this block is skipped and the
        // deviation stays 0.
        s.deviation = std::sqrt(squares / double(n - 1));
    }
    return s;
}

CycleStatistics ComputeStatistics(QList<CycleEntry> cycles)
{
    sortByStart(cycles);
    CycleStatistics st;
    st.cycles = int(cycles.size());
    const QList<int> lengths = completedLengths(cycles);
    QList<int> periods;
    for (const CycleEntry& c : cycles)
        periods << c.period;
    st.lengthAll = Summarise(lengths);
    st.lengthRecent = Summarise(newest(lengths, RecentCycles));
    st.periodAll = Summarise(periods);
    st.periodRecent = Summarise(newest(periods, RecentCycles));
    return st;
}

QList<ExpectedStart> NextStarts(QList<CycleEntry> cycles, int averageLength, int count)
{
    QList<ExpectedStart> out;
    if (cycles.isEmpty() || averageLength <= 0)
        return out;
    sortByStart(cycles);
    const QDate newestStart = cycles.last().start;
    const Summary recent = Summarise(newest(completedLengths(cycles), RecentCycles));
    for (int k = 1; k <= count; ++k) {
        ExpectedStart e;
        // The predicted date uses the caller's average; qint64 keeps k times the average from
        // overflowing int.
        e.predicted = newestStart.addDays(qint64(k) * averageLength);
        // Two recent lengths need at least three starts; with fewer, earliest and latest stay
        // invalid.
        if (recent.count >= 2) {
            const double centre = k * recent.mean;
            const double spread = std::sqrt(double(k)) * recent.deviation;
            // With mean 29, deviation 2 and k = 4, the centre is 116 and the spread 4, so the
            // range is 112 to 120 days after the newest start; floor and ceil round outward.
            e.earliest = newestStart.addDays(qint64(std::floor(centre - spread)));
            e.latest = newestStart.addDays(qint64(std::ceil(centre + spread)));
        }
        out << e;
    }
    return out;
}

} // namespace Insights
