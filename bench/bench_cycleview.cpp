// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the cycle view of a 40-year diary (and of a 2-year one) from the newest cycle to
// the oldest with "Prev cycle", each move painted, and prints the time per move.
//   bench_cycleview
#include "CiclaraTable.h"
#include "CyclesViewU.h"
#include "Globals.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Appends the given number of cycles inside one transaction, each one starting on the day the
// previous one ended. A failed post returns false without committing, and zero cycles commits an
// empty transaction.
bool fill(CiclaraTable& table, int cycles)
{
    if (!table.transaction())
        return false;
    QDate start(1986, 1, 5);
    for (int i = 0; i < cycles; ++i) {
        // The lengths repeat over six cycles from 27 to 32 days: i=0 gives 27, i=1 gives
        // 27+7%6=28, and i=2 gives 27+14%6=29.
        const int length = 27 + (i * 7) % 6;
        table.insert();
        table.setValue(QStringLiteral("Date"), start);
        table.setValue(QStringLiteral("MenzLength"), 4 + i % 3);
        table.setValue(QStringLiteral("CycleLength"), length);
        if (!table.post())
            return false;
        start = start.addDays(length);
    }
    return table.commit();
}

// Builds a fresh home with a diary of the given size, then clicks "Prev cycle" until the table
// reaches its first record. It prints the timings and returns true only if the walk ended on
// record 0.
bool walk(int cycles)
{
    TestHome home;
    const QString dir = Globals::ProgramDir() + QStringLiteral("Anna/");
    QDir().mkpath(dir);
    Globals::SetCurrentUserDir(dir);
    if (!UserStore::CreateMissingTables())
        return false;
    CiclaraTable table(Schema::Cycle());
    table.setFileName(dir + Schema::Cycle().fileName);
    if (!table.open() || !fill(table, cycles))
        return false;

    // The form works on this same table, so the loop below can watch its record number to know
    // when the oldest cycle is reached.
    TCycleViewForm form(&table);
    form.ConnectChangeNotification();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    form.FormShow();
    QCoreApplication::processEvents();

    std::vector<double> moves;
    QElapsedTimer total;
    total.start();
    while (table.recNo() > 0) {
        QElapsedTimer one;
        one.start();
        form.SBArrowPrev->click();
        form.repaint(); // the move is drawn before the next one
        QCoreApplication::processEvents();
        moves.push_back(double(one.nsecsElapsed()) / 1e6);
    }
    const double all = double(total.nsecsElapsed()) / 1e6;
    if (moves.empty())
        return false;
    // For an even count, index size/2 picks the upper of the two middle values.
    std::vector<double> sorted = moves;
    std::sort(sorted.begin(), sorted.end());
    printf("  %4d cycles: %zu moves in %8.1f ms, mean %.3f ms, median %.3f ms, max %.3f ms\n",
           cycles, moves.size(), all, all / double(moves.size()), sorted[sorted.size() / 2],
           sorted.back());
    return table.recNo() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when the caller has not chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    printf("cycle view, \"Prev cycle\" from the newest cycle to the oldest, each move painted\n");
    // The 26-cycle walk runs only if the 493-cycle walk succeeded.
    const bool ok = walk(493) && walk(26);
    return ok ? 0 : 1;
}
