// SPDX-License-Identifier: GPL-3.0-or-later
// How long a full block of each kind takes between the conduit's side (this process, through
// the link library loaded by file name) and the real program in link mode, both ways,
// against the floor of inserting the same rows into a table in one transaction.
#include "CiclaraTable.h"
#include "Globals.h"
#include "LocalEndpoint.h"
#include "MessageBox.h"
#include "Synclet.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <dlfcn.h>
#include <functional>
#include <vector>

using namespace Link;

namespace {

// Casts the symbol looked up in the loaded library to the pointer type of f. A missing symbol
// leaves f null, and this is not checked here.
template <typename F> void bind(void* handle, F& f, const char* name)
{
    f = reinterpret_cast<F>(::dlsym(handle, name));
}

// Milliseconds of one run of the function.
double timed(const std::function<bool()>& run, bool* ok)
{
    QElapsedTimer t;
    t.start();
    *ok = run();
    return double(t.nsecsElapsed()) / 1e6;
}

// Inserts the rows into a fresh copy of the table in one transaction: the floor a
// replacement of the table cannot go below.
double insertFloor(const TableDef& def, const QString& sql, const QList<QVariantList>& rows)
{
    const QString dir = Globals::ProgramDir() + QStringLiteral("Floor/");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    CiclaraTable table(def);
    table.setFileName(dir + def.fileName);
    if (!table.create())
        return -1;
    const QString conn = Db::OpenConnection(dir + def.fileName);
    QElapsedTimer t;
    t.start();
    {
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        db.transaction();
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i)
                q.bindValue(i, row.at(i));
            q.exec();
        }
        db.commit();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    Db::CloseConnection(conn);
    return ms;
}

// ISO date that is i days after 1 January 1990.
QString day(int i)
{
    return QDate(1990, 1, 1).addDays(i).toString(Qt::ISODate);
}

} // namespace

class BenchLink : public QObject
{
    Q_OBJECT

private slots:
    void fullBlocksBothWays()
    {
        TestHome home;
        MessageAnswerer answerer;
        // RTLD_NOW resolves every symbol when the library loads, and RTLD_LOCAL keeps its symbols
        // out of the global namespace.
        void* handle = ::dlopen(SYNCLET_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(handle, ::dlerror());
        // decltype of the declarations gives each pointer exactly the signature of the exported
        // function.
        decltype(&::OpenCiclara) open;
        decltype(&::CloseCiclara) close;
        decltype(&::SetUserName) setUserName;
        decltype(&::GetTemperatureTypeData) getT;
        decltype(&::SetTemperatureTypeData) setT;
        decltype(&::GetCycleTypeData) getC;
        decltype(&::SetCycleTypeData) setC;
        decltype(&::GetPillTypeData) getP;
        decltype(&::SetPillTypeData) setP;
        decltype(&::GetNoteRecordTypeData) getN;
        decltype(&::SetNoteRecordTypeData) setN;
        decltype(&::GetNoteArrayData) getX;
        decltype(&::SetNoteArrayData) setX;
        bind(handle, open, "OpenCiclara");
        bind(handle, close, "CloseCiclara");
        bind(handle, setUserName, "SetUserName");
        bind(handle, getT, "GetTemperatureTypeData");
        bind(handle, setT, "SetTemperatureTypeData");
        bind(handle, getC, "GetCycleTypeData");
        bind(handle, setC, "SetCycleTypeData");
        bind(handle, getP, "GetPillTypeData");
        bind(handle, setP, "SetPillTypeData");
        bind(handle, getN, "GetNoteRecordTypeData");
        bind(handle, setN, "SetNoteRecordTypeData");
        bind(handle, getX, "GetNoteArrayData");
        bind(handle, setX, "SetNoteArrayData");

        // A diary that fills the block with every kind: each day a reading, a pill, a
        // bleeding day with a two-letter note.
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        QList<QVariantList> temps, cycles, pills;
        for (int i = 0; i < MaxTemperatureRecords; ++i)
            temps.append({day(i), 97.9});
        for (int i = 0; i < MaxCycleRecords; ++i)
            cycles.append({day(i * 2), 5, 2});
        for (int i = 0; i < MaxPillRecords; ++i)
            pills.append({day(i), QStringLiteral("08:15:00"), 1, 2, QStringLiteral("ab")});
        const auto fill = [](const QString& table, const QString& sql,
                             const QList<QVariantList>& rows) {
            // Writes straight into Anna's table files with SQL, bypassing the link, so the first
            // open() finds the diary already filled.
            const QString conn = Db::OpenConnection(UserStore::UserFile("Anna", table));
            {
                QSqlDatabase db = QSqlDatabase::database(conn, false);
                db.transaction();
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariantList& row : rows) {
                    for (int i = 0; i < row.size(); ++i)
                        q.bindValue(i, row.at(i));
                    q.exec();
                }
                db.commit();
            }
            Db::CloseConnection(conn);
        };
        const QString tSql = QStringLiteral("INSERT INTO Temperatures VALUES (?, ?)");
        const QString cSql = QStringLiteral("INSERT INTO Cycle VALUES (?, ?, ?)");
        const QString pSql = QStringLiteral("INSERT INTO Pills VALUES (?, ?, ?, ?, ?)");
        fill(QStringLiteral("Temperatures.dat"), tSql, temps);
        fill(QStringLiteral("Cycle.dat"), cSql, cycles);
        fill(QStringLiteral("Pills.dat"), pSql, pills);
        {
            // The settings object lives in its own scope, so it is destroyed and its value written
            // to the file before open() runs.
            QSettings settings(Globals::SettingsFilePath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Program/Default"),
                              QStringLiteral(CICLARA_EXECUTABLE));
        }

        std::vector<LinkTemperatureRecord> t(MaxTemperatureRecords);
        std::vector<LinkCycleRecord> c(MaxCycleRecords);
        std::vector<LinkPillRecord> p(MaxPillRecords);
        std::vector<LinkNoteRecord> n(MaxNoteRecords);
        std::vector<char> x(MaxNoteArrayBytes);
        // The getters fill these counts, and the setters then take them back as the number of
        // records to send.
        int32_t nt = 0, nc = 0, np = 0, nn = 0, nx = 0;
        bool ok = false;
        // Milliseconds per kind: out[] for reading from the program, in[] for writing to it.
        double out[5], in[5];

        QCOMPARE(open(), int32_t(Synclet::LinkProgramStarted));
        int32_t length = 5;
        QCOMPARE(setUserName("Anna", &length), 1);
        out[0] = timed([&] { return getT(t.data(), &nt); }, &ok);
        QVERIFY(ok);
        out[1] = timed([&] { return getC(c.data(), &nc); }, &ok);
        QVERIFY(ok);
        out[2] = timed([&] { return getP(p.data(), &np); }, &ok);
        QVERIFY(ok);
        out[3] = timed([&] { return getN(n.data(), &nn); }, &ok);
        QVERIFY(ok);
        out[4] = timed([&] { return getX(x.data(), &nx); }, &ok);
        QVERIFY(ok);
        close();
        // Waits up to 30 seconds for the program's link endpoint to disappear, so the second
        // open() finds no earlier instance still running.
        QTRY_VERIFY_WITH_TIMEOUT(!LocalEndpoint::exists(Endpoints::LinkForm()), 30000);
        // Each table was filled to the block limit, so a full block must come back. No count is
        // checked for the note texts.
        QCOMPARE(nt, MaxTemperatureRecords);
        QCOMPARE(nc, MaxCycleRecords);
        QCOMPARE(np, MaxPillRecords);
        QCOMPARE(nn, MaxNoteRecords);

        QCOMPARE(open(), int32_t(Synclet::LinkProgramStarted));
        // length is passed by pointer, so it is reset before the second call.
        length = 5;
        QCOMPARE(setUserName("Anna", &length), 1);
        // The setters send back exactly what the getters read, so the write run replaces the same
        // rows.
        in[0] = timed([&] { return setT(t.data(), &nt); }, &ok);
        QVERIFY(ok);
        in[1] = timed([&] { return setC(c.data(), &nc); }, &ok);
        QVERIFY(ok);
        in[2] = timed([&] { return setP(p.data(), &np); }, &ok);
        QVERIFY(ok);
        in[3] = timed([&] { return setN(n.data(), &nn); }, &ok);
        QVERIFY(ok);
        in[4] = timed([&] { return setX(x.data(), &nx); }, &ok);
        QVERIFY(ok);
        close();
        QTRY_VERIFY_WITH_TIMEOUT(!LocalEndpoint::exists(Endpoints::LinkForm()), 30000);

        // The baselines are measured after both link runs, in the separate Floor directory, so
        // Anna's files are untouched.
        const double floors[3] = {insertFloor(Schema::Temperatures(), tSql, temps),
                                  insertFloor(Schema::Cycle(), cSql, cycles),
                                  insertFloor(Schema::Pills(), pSql, pills)};
        const char* names[5] = {"temperatures", "cycles", "pills", "note records", "note texts"};
        qInfo("%-14s %10s %10s %10s %8s", "kind", "out ms", "in ms", "floor ms", "in/floor");
        for (int i = 0; i < 5; ++i) {
            // The notes land in Pills.dat, whose floor is that of the pill rows.
            const double floor = floors[i < 3 ? i : 2];
            qInfo("%-14s %10.1f %10.1f %10.1f %8.2f", names[i], out[i], in[i], floor,
                  in[i] / floor);
        }
        ::dlclose(handle);
    }
};

QTEST_GUILESS_MAIN(BenchLink)
#include "bench_link.moc"
