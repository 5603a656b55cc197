// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>

// How regular the cycles are, and where the next starts are likely to fall.
namespace Insights {

struct CycleEntry
{
    QDate start;
    int period = 0;
};

struct Summary
{
    int count = 0;
    double mean = 0;
    double median = 0;
    double deviation = 0; // the sample standard deviation; 0 for a single value
    int shortest = 0;
    int longest = 0;
};

// The summary of the values; all zero for none.
Summary Summarise(const QList<int>& values);

// How many of the newest cycles the recent figures cover.
constexpr int RecentCycles = 12;

struct CycleStatistics
{
    int cycles = 0;
    // Lengths of the completed cycles (the days from one start to the next); the newest
    // cycle has no length yet.
    Summary lengthAll;
    Summary lengthRecent;
    // Periods of all cycles.
    Summary periodAll;
    Summary periodRecent;
};

// The statistics of the cycles, given in any order.
CycleStatistics ComputeStatistics(QList<CycleEntry> cycles);

struct ExpectedStart
{
    QDate predicted; // the newest start plus k times the program's average cycle length
    QDate earliest;  // the likely range from the spread of the recent cycles; invalid
    QDate latest;    // with fewer than two completed cycles
};

// The next `count` cycle starts after the newest one. The range around the k-th is k times
// the recent mean length, widened by the square root of k times its standard deviation.
QList<ExpectedStart> NextStarts(QList<CycleEntry> cycles, int averageLength, int count = 3);

} // namespace Insights
