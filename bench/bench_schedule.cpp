// SPDX-License-Identifier: GPL-3.0-or-later
// How long the schedule screen takes to switch months on a 40-year diary of 11,000 days:
// reading the month and handing its marks to the calendar.
//   ./build/bench/bench_schedule
#include "BenchFixture.h"
#include "Clock.h"
#include "Globals.h"
#include "SheduleEditU.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestHome home;
    MessageAnswerer messages;
    const QString dir = Globals::ProgramDir() + QStringLiteral("Bench/");
    QDir().mkpath(dir);
    Globals::SetCurrentUserDir(dir);
    if (!UserStore::CreateMissingTables())
        return 1;
    const QDate first(1981, 1, 1);
    constexpr int Days = 11000;
    const bool filled = Bench::Fill(
        dir + QStringLiteral("Pills.dat"),
        QStringLiteral("INSERT INTO Pills (Date, PillTime, Pill, Bleeding, Note) "
                       "VALUES (?, '08:30:00', ?, ?, ?)"),
        Days, [&first](QSqlQuery& q, int i) {
            // Spreads 11,000 rows over 14,600 days: i=1 lands on day 1 and i=3 on day 43800/11000
            // = 3, so some days get no row.
            q.bindValue(0, first.addDays(qint64(i) * 14600 / Days).toString(Qt::ISODate));
            q.bindValue(1, i % 2);
            q.bindValue(2, i % 4);
            q.bindValue(3, i % 3 ? QString() : QStringLiteral("note"));
        });
    if (!filled)
        return 1;
    // The active user "Bench" matches the Bench directory filled above.
    Globals::SetActiveUser(QStringLiteral("Bench"));
    // A fixed today keeps the loaded month and its marks the same on every run.
    Clock::SetToday(QDate(2001, 6, 15));

    TSheduleEditForm form;
    form.LoadMonth(false, QDate(2001, 6, 15));
    std::printf("schedule: %d diary days over 40 years\n", Days);
    // Alternating next and previous keeps the form between June and July 2001. Every timed switch
    // then reads one of two nearby months instead of walking away from them.
    bool forward = true;
    const double median = Bench::Measure("month switch (load and marks)", 400, [&] {
        forward ? form.NextSBClick() : form.PrevSBClick();
        forward = !forward;
    });
    // The measured value divided by the 2 ms goal, so 1.00 means exactly on the goal.
    std::printf("goal 2 ms: %.2f of the goal\n", median / 2.0);
    return 0;
}
