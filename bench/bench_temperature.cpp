// SPDX-License-Identifier: GPL-3.0-or-later
// How long the temperature view takes on 15,000 readings (40 years): reopening the table
// to a filled grid with the latest reading selected, and the proposal of the add dialog.
//   ./build/bench/bench_temperature
#include "BenchFixture.h"
#include "Globals.h"
#include "TemperatureLogic.h"
#include "TemperatureU.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QTableView>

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
    constexpr int Readings = 15000;
    const QDate first(1985, 1, 1);
    const bool filled =
        Bench::Fill(dir + QStringLiteral("Temperatures.dat"),
                    QStringLiteral("INSERT INTO Temperatures (Date, Temperature) VALUES (?, ?)"),
                    Readings, [&first](QSqlQuery& q, int i) {
                        q.bindValue(0, first.addDays(i).toString(Qt::ISODate));
                        // Readings rise from 97.0 to 98.9 and repeat every 20 days.
                        q.bindValue(1, 97.0 + (i % 20) / 10.0);
                    });
    if (!filled)
        return 1;
    // The active user is "Bench", whose directory holds the filled table.
    Globals::SetActiveUser(QStringLiteral("Bench"));

    TTemperatureForm form;
    // A fixed size keeps the grid's layout, and so the work of each reload, the same from run to
    // run.
    form.resize(750, 421);
    form.show();
    std::printf("temperatures: %d readings\n", Readings);
    int rows = 0;
    // Each run reloads and then processes events, so the timing includes the work done in the
    // event loop. rows keeps the count from the last run.
    const double view = Bench::Measure("view reopened to a filled grid", 20, [&] {
        form.Reload();
        rows = form.DBTemperatureGrid->model()->rowCount();
        QCoreApplication::processEvents();
    });
    std::printf("grid rows: %d\n", rows);
    // A separate table object on the same file gives the proposal the same readings the form
    // shows.
    CiclaraTable table(Schema::Temperatures());
    table.setFileName(dir + QStringLiteral("Temperatures.dat"));
    if (!table.open())
        return 1;
    float proposal = 0;
    const double proposed = Bench::Measure("proposal over all readings", 20, [&] {
        proposal = Temperature::ProposedTemperature(table);
    });
    std::printf("proposal: %.1f F\n", double(proposal));
    // Both measured values divided by the 50 ms goal.
    std::printf("goal 50 ms: view %.2f, proposal %.2f of the goal\n", view / 50.0, proposed / 50.0);
    // The exit status reports whether the grid showed every reading.
    return rows == Readings ? 0 : 1;
}
