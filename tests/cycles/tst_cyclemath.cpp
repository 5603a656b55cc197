// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraTable.h"
#include "CycleMath.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "PredictionLogic.h"
#include "TestHome.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace Cycles;

namespace {

// Parses a fixed ISO date for the data tables; a string that is not a valid ISO date gives an
// invalid QDate, which would make the comparisons that use it fail.
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Rows written as "yyyy-MM-dd menz length" and joined by ", ".
QString dump(const CiclaraTable& t)
{
    // Walks the records in the order recordAt() returns them. An empty table yields an empty
    // string, which is why rows for an empty table expect "".
    QStringList rows;
    for (int i = 0; i < t.recordCount(); ++i) {
        const QVariantMap r = t.recordAt(i);
        rows << QStringLiteral("%1 %2 %3")
                    .arg(r.value("Date").toDate().toString(Qt::ISODate))
                    .arg(r.value("MenzLength").toInt())
                    .arg(r.value("CycleLength").toInt());
    }
    // The same text form is used for m_table and for a second connection to the file, so the
    // cached and the committed state can be compared with one expected string.
    return rows.join(QStringLiteral(", "));
}

} // namespace

// init() and cleanup() run around every test function, so each test and each data row starts from
// a freshly created, open and empty Cycle.dat.
class TestCycleMath : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Records every message box the code under test asks for, instead of showing it. Tests check
    // how many there were, their kind, their text and their buttons.
    std::unique_ptr<MessageAnswerer> m_messages;
    std::unique_ptr<CiclaraTable> m_table;
    // Full path of the Cycle.dat file. It is kept so that dumpFromDisk() and addTrigger() can open
    // their own connections to the same file.
    QString m_path;

    // An open Cycle.dat holding the rows of the same form dump() writes.
    void fill(const QString& rows)
    {
        // SkipEmptyParts makes "" insert nothing. Each row needs exactly three space-separated
        // fields, because f.at() with a missing field is out of range.
        for (const QString& row : rows.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QStringList f = row.split(QLatin1Char(' '));
            m_table->insert();
            m_table->setValue("Date", QDate::fromString(f.at(0), Qt::ISODate));
            m_table->setValue("MenzLength", f.at(1).toInt());
            m_table->setValue("CycleLength", f.at(2).toInt());
            // A failed post() ends only this helper. QTest still records the failure, and the
            // calling test stops at its next check or when it returns.
            QVERIFY2(m_table->post(), qPrintable(m_table->errorString()));
        }
    }
    // What another connection reads from the file: the committed state.
    QString dumpFromDisk()
    {
        // A separate table object on the same file shows only what was committed. An insert that
        // is still pending in m_table, or one that was rolled back, does not appear here.
        CiclaraTable other(Schema::Cycle());
        other.setFileName(m_path);
        // Returning the error as text lets the caller's QCOMPARE show why the file could not be
        // read, rather than aborting.
        if (!other.open())
            return QStringLiteral("cannot open: ") + other.errorString();
        return dump(other);
    }
    // Makes the table engine refuse a statement, as a full disk or a lock would.
    void addTrigger(const QString& sql)
    {
        // Triggers are installed through a separate connection so that m_table keeps its own
        // connection and cursor unchanged.
        const QString conn = Db::OpenConnection(m_path);
        QVERIFY(!conn.isEmpty());
        {
            // The inner block destroys the query before the connection is closed, so no query
            // still uses the connection when CloseConnection runs.
            QSqlQuery q(QSqlDatabase::database(conn, false));
            QVERIFY(q.exec(sql));
        }
        Db::CloseConnection(conn);
    }
    // When the table has no current record, the Date value converts to an invalid QDate. The "only
    // one" delete row relies on this by expecting QDate().
    QDate currentDate() const { return m_table->dateValue("Date"); }

private slots:
    // The Maria directory must exist before create() can make the file. create() has to succeed
    // before open().
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        QDir().mkpath(Globals::ProgramDir() + "Maria");
        m_path = Globals::ProgramDir() + "Maria/Cycle.dat";
        m_table = std::make_unique<CiclaraTable>(Schema::Cycle());
        m_table->setFileName(m_path);
        QVERIFY(m_table->create());
        QVERIFY(m_table->open());
    }
    // The table is released first, while the objects created before it still exist.
    void cleanup()
    {
        m_table.reset();
        m_messages.reset();
        m_home.reset();
    }

    // The expected ovulation starts are 28→13, 29→13, 30→14, 15→6 and 1→0. Length 1 checks that
    // the offset does not go below zero.
    void derivedDays_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("ovulationStart");
        QTest::newRow("28") << 28 << 13;
        QTest::newRow("29") << 29 << 13;
        QTest::newRow("30") << 30 << 14;
        QTest::newRow("15") << 15 << 6;
        QTest::newRow("1") << 1 << 0;
    }
    // For every row, the ovulation window is six days long. For length 28 it runs from start+13
    // (2002-03-14) to start+18. EndDate is the first day after the cycle, and LastCycleDay is the
    // day before that.
    void derivedDays()
    {
        QFETCH(int, length);
        QFETCH(int, ovulationStart);
        QCOMPARE(OvulationStartDay(length), ovulationStart);
        const QDate start = d("2002-03-01");
        QCOMPARE(EndDate(start, length), start.addDays(length));
        QCOMPARE(LastCycleDay(start, length), start.addDays(length - 1));
        QCOMPARE(OvulationFirstDay(start, length), start.addDays(ovulationStart));
        QCOMPARE(OvulationLastDay(start, length), start.addDays(ovulationStart + 5));
    }

    // Both window bounds are inclusive: 03-13 and 03-20 fall outside the window, while 03-14 and
    // 03-19 fall inside. A 5-day period starting 03-01 covers 03-01 through 03-05. A period of 0
    // days has no period day, not even on the start date.
    void windowsOfATwentyEightDayCycle()
    {
        const QDate start = d("2002-03-01");
        QCOMPARE(OvulationFirstDay(start, 28), d("2002-03-14"));
        QCOMPARE(OvulationLastDay(start, 28), d("2002-03-19"));
        QVERIFY(!IsOvulationDay(start, 28, d("2002-03-13")));
        QVERIFY(IsOvulationDay(start, 28, d("2002-03-14")));
        QVERIFY(IsOvulationDay(start, 28, d("2002-03-19")));
        QVERIFY(!IsOvulationDay(start, 28, d("2002-03-20")));
        QCOMPARE(LastPeriodDay(start, 5), d("2002-03-05"));
        QVERIFY(IsPeriodDay(start, 5, start));
        QVERIFY(IsPeriodDay(start, 5, d("2002-03-05")));
        QVERIFY(!IsPeriodDay(start, 5, d("2002-03-06")));
        QVERIFY(!IsPeriodDay(start, 5, d("2002-02-28")));
        QVERIFY(!IsPeriodDay(start, 0, start));
    }

    // The rows put the limit at half the cycle: 10 of 20 fits, while 11 of 21 and 15 of 28 do not.
    // The row with 2000000000 checks that a very large period is rejected and does not wrap around
    // into a fitting value.
    void periodRule_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("cycle");
        QTest::addColumn<bool>("fits");
        QTest::newRow("10 of 20") << 10 << 20 << true;
        QTest::newRow("11 of 21") << 11 << 21 << false;
        QTest::newRow("0 of 28") << 0 << 28 << true;
        QTest::newRow("15 of 28") << 15 << 28 << false;
        QTest::newRow("no overflow") << 2000000000 << 28 << false;
    }
    void periodRule()
    {
        QFETCH(int, period);
        QFETCH(int, cycle);
        QFETCH(bool, fits);
        QCOMPARE(PeriodFits(period, cycle), fits);
    }

    // Valid rows need a period of at least 0 and a cycle from 1 through 65535. 65536 and a cycle
    // of 0 are rejected. Period 32768 is refused even with the largest cycle.
    void validLengths_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("cycle");
        QTest::addColumn<bool>("valid");
        QTest::newRow("usual") << 5 << 28 << true;
        QTest::newRow("period 0") << 0 << 28 << true;
        QTest::newRow("negative period") << -1 << 28 << false;
        QTest::newRow("period beyond 16 bits") << 32768 << 65535 << false;
        QTest::newRow("cycle 0") << 0 << 0 << false;
        QTest::newRow("cycle 65535") << 5 << 65535 << true;
        QTest::newRow("cycle 65536") << 5 << 65536 << false;
    }
    void validLengths()
    {
        QFETCH(int, period);
        QFETCH(int, cycle);
        QFETCH(bool, valid);
        QCOMPARE(ValidLengths(period, cycle), valid);
    }

    // The rows show integer truncation: (28+29+30)/3 = 29 and (28+29)/2 = 28.5 truncated to 28. An
    // empty table gives the default of 28. Two lengths of 65535 average back to exactly 65535.
    void averageCycleLength_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("average");
        QTest::newRow("28 29 30") << "2001-01-01 5 28, 2001-01-29 5 29, 2001-02-27 5 30" << 29;
        QTest::newRow("28 29 truncates") << "2001-01-01 5 28, 2001-01-29 5 29" << 28;
        QTest::newRow("empty") << "" << 28;
        QTest::newRow("large lengths") << "1900-01-01 5 65535, 2080-06-08 5 65535" << 65535;
    }
    // The cursor is put on a known record so the test can check that computing the average leaves
    // recNo unchanged. Exactly one dataChanged signal is expected, even for an empty table.
    void averageCycleLength()
    {
        QFETCH(QString, rows);
        QFETCH(int, average);
        fill(rows);
        if (!m_table->isEmpty())
            QVERIFY(m_table->moveTo(0));
        const int before = m_table->recNo();
        QSignalSpy changes(m_table.get(), &CiclaraTable::dataChanged);
        QCOMPARE(AverageCycleLength(*m_table), average);
        QCOMPARE(m_table->recNo(), before);
        QCOMPARE(changes.count(), 1);
    }

    // The stored length of 30 is ignored once the table is closed, and the default of 28 comes
    // back instead.
    void averageOfAClosedTableIsTheDefault()
    {
        fill("2001-01-01 5 30");
        m_table->close();
        QCOMPARE(AverageCycleLength(*m_table), 28);
    }

    // Storing a cycle rewrites the lengths of its neighbours to the gaps in days. After the
    // newest, 2002-01-01 becomes 30 (01-01 to 01-31), while the new row keeps the 28 it was given.
    // Between two rows, 01-01 becomes 10 and the new row becomes 18 (01-11 to 01-29), overriding
    // the 28 it was given. Before the oldest, the new row gets 25 (12-07 to 01-01) instead of 30.
    // The date 2001-02-26 is 01-29+28, so no length changes.
    void storeNewCycle_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("storedLength");

        QTest::newRow("empty table") << "" << d("2002-03-01") << 5 << 28 << "2002-03-01 5 28" << 28;
        QTest::newRow("30 days after the newest") << "2002-01-01 5 28" << d("2002-01-31") << 5 << 28
                                                  << "2002-01-01 5 30, 2002-01-31 5 28" << 28;
        QTest::newRow("between two")
            << "2002-01-01 5 28, 2002-01-29 6 28" << d("2002-01-11") << 4 << 28
            << "2002-01-01 5 10, 2002-01-11 4 18, 2002-01-29 6 28" << 18;
        QTest::newRow("25 days before the oldest")
            << "2002-01-01 5 28" << d("2001-12-07") << 5 << 30 << "2001-12-07 5 25, 2002-01-01 5 28"
            << 25;
        QTest::newRow("predicted date after two")
            << "2001-01-01 5 28, 2001-01-29 5 28" << d("2001-02-26") << 5 << 28
            << "2001-01-01 5 28, 2001-01-29 5 28, 2001-02-26 5 28" << 28;
        QTest::newRow("period 0") << "" << d("2002-03-01") << 0 << 21 << "2002-03-01 0 21" << 21;
    }
    // Both dumps must match, so the change has to be committed and not only cached. The cursor
    // ends on the new record. A success sends exactly one dataChanged and shows no message.
    void storeNewCycle()
    {
        QFETCH(QString, before);
        QFETCH(QDate, start);
        QFETCH(int, period);
        QFETCH(int, length);
        QFETCH(QString, after);
        QFETCH(int, storedLength);
        fill(before);
        QSignalSpy changes(m_table.get(), &CiclaraTable::dataChanged);

        const StoreResult r = StoreNewCycle(*m_table, start, period, length, Msg::Warning);
        QVERIFY(r.stored());
        QCOMPARE(r.date, start);
        QCOMPARE(r.period, period);
        QCOMPARE(r.cycleLength, storedLength);
        QCOMPARE(dump(*m_table), after);
        QCOMPARE(dumpFromDisk(), after);
        QCOMPARE(currentDate(), start);
        QCOMPARE(m_table->intValue("CycleLength"), storedLength);
        QCOMPARE(changes.count(), 1);
        QVERIFY(m_messages->shown().isEmpty());
    }

    void existingDateIsRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("from the add dialog") << int(Msg::Warning);
        QTest::newRow("from a prediction") << int(Msg::Information);
    }
    // The start date 2001-01-29 already exists. The refusal writes nothing and leaves the cursor
    // on row 0. It shows a single message whose kind is the one the caller passed, with only an OK
    // button.
    void existingDateIsRefused()
    {
        QFETCH(int, kind);
        const QString rows = "2001-01-01 5 28, 2001-01-29 5 30";
        fill(rows);
        QVERIFY(m_table->moveTo(0));
        const StoreResult r = StoreNewCycle(*m_table, d("2001-01-29"), 4, 21, kind);
        QCOMPARE(r.status, StoreResult::Exists);
        QCOMPARE(dumpFromDisk(), rows);
        QCOMPARE(currentDate(), d("2001-01-01"));
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().text, Res::Text("CycleExistsError"));
        QCOMPARE(m_messages->shown().first().kind, kind);
        QCOMPARE(m_messages->shown().first().buttons, Msg::OkSet);
    }

    // Anything but a stored start date says what failed, not that the cycle exists.
    void recordRefusedByTheTable_data()
    {
        // Four ways to fail: a trigger that aborts the insert, a simulated full disk, and two
        // dates whose years lie outside 0 to 9999.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("refused by the table") << d("2001-01-29") << true << false;
        QTest::newRow("full disk") << d("2001-01-29") << false << true;
        QTest::newRow("year 10000") << QDate(10000, 1, 3) << false << false;
        QTest::newRow("year -1") << QDate(-1, 12, 1) << false << false;
    }
    void recordRefusedByTheTable()
    {
        QFETCH(QDate, start);
        QFETCH(bool, trigger);
        QFETCH(bool, fullDisk);
        const QString rows = "2001-01-01 5 28";
        fill(rows);
        if (trigger)
            addTrigger("CREATE TRIGGER refuse BEFORE INSERT ON Cycle "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // Declared outside the block so the result outlives the FullDisk guard. The checks below
        // then run after the simulated full disk has been removed.
        StoreResult r;
        {
            std::unique_ptr<FullDisk> full;
            if (fullDisk)
                full = std::make_unique<FullDisk>();
            r = StoreNewCycle(*m_table, start, 5, 28, Msg::Information);
        }
        // A refusal must leave both dumps as they were and put the table back in Browse state. It
        // shows one Error message that starts with the fixed prefix and adds a reason. For the
        // trigger row, that reason includes the trigger's 'refused' text.
        QCOMPARE(r.status, StoreResult::Refused);
        QCOMPARE(dump(*m_table), rows);
        QCOMPARE(dumpFromDisk(), rows);
        QCOMPARE(m_table->state(), CiclaraTable::State::Browse);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, int(Msg::Error));
        QVERIFY(m_messages->lastText() != Res::Text("CycleExistsError"));
        QVERIFY2(m_messages->lastText().startsWith("The cycle could not be stored:\n"),
                 qPrintable(m_messages->lastText()));
        QVERIFY(m_messages->lastText().size() > QString("The cycle could not be stored:\n").size());
        if (trigger)
            QVERIFY(m_messages->lastText().contains("refused"));
    }

    // Each row breaks one rule from validLengths: cycle 0, a cycle over 65535, or a negative
    // period.
    void invalidLengthsChangeNothing_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("length");
        QTest::newRow("cycle 0") << 5 << 0;
        QTest::newRow("cycle beyond 16 bits") << 5 << 70000;
        QTest::newRow("negative period") << -1 << 28;
    }
    // Lengths are checked before anything is touched. There is no message (kind 0), no dataChanged
    // signal, and the file stays unchanged.
    void invalidLengthsChangeNothing()
    {
        QFETCH(int, period);
        QFETCH(int, length);
        fill("2001-01-01 5 28");
        QSignalSpy changes(m_table.get(), &CiclaraTable::dataChanged);
        const StoreResult r = StoreNewCycle(*m_table, d("2001-02-01"), period, length, 0);
        QCOMPARE(r.status, StoreResult::InvalidLengths);
        QCOMPARE(dumpFromDisk(), QStringLiteral("2001-01-01 5 28"));
        QCOMPARE(changes.count(), 0);
        QVERIFY(m_messages->shown().isEmpty());
    }

    // The insert and the new record's length are written, then the earlier neighbour's
    // write fails: nothing of the change may remain.
    void failureHalfWayLeavesTheTableAsItWas()
    {
        // Inserting 01-11 between 01-01 and 01-29 gives the new record 18. It then has to rewrite
        // 01-01 to 10, and the trigger aborts that update. The expected result is Failed, both
        // dumps unchanged, and the cursor back on 01-29, where moveTo(1) put it.
        const QString rows = "2001-01-01 5 28, 2001-01-29 5 28";
        fill(rows);
        QVERIFY(m_table->moveTo(1));
        addTrigger("CREATE TRIGGER refuse BEFORE UPDATE ON Cycle WHEN OLD.Date = '2001-01-01' "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const StoreResult r = StoreNewCycle(*m_table, d("2001-01-11"), 5, 28, Msg::Warning);
        QCOMPARE(r.status, StoreResult::Failed);
        QVERIFY(!r.stored());
        QCOMPARE(dump(*m_table), rows);
        QCOMPARE(dumpFromDisk(), rows);
        QCOMPARE(currentDate(), d("2001-01-29"));
        QCOMPARE(m_table->state(), CiclaraTable::State::Browse);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, int(Msg::Error));
        QVERIFY(m_messages->lastText().contains("disk full"));
        // The table is still usable afterwards.
        m_messages->clear();
        // Dropping the trigger through a separate connection shows that the failed attempt left no
        // open transaction or edit state. The retry gives the lengths 10, 18 and 28.
        addTrigger("DROP TRIGGER refuse");
        QVERIFY(StoreNewCycle(*m_table, d("2001-01-11"), 5, 28, Msg::Warning).stored());
        QCOMPARE(dumpFromDisk(),
                 QStringLiteral("2001-01-01 5 10, 2001-01-11 5 18, 2001-01-29 5 28"));
    }

    // A cycle length is 16 bits unsigned: a neighbour further than 65535 days away
    // cannot be measured and must not be stored cut short.
    void neighbourTooFarIsRefused_data()
    {
        // 1900-01-01 to 2080-01-01 is about 180 years, or more than 65535 days. 2090 to 2100 is
        // only about 3650 days, but 1900 to 2090 is again too far.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QDate>("start");
        QTest::newRow("earlier neighbour") << "1900-01-01 5 28" << QDate(2080, 1, 1);
        QTest::newRow("later neighbour") << "2080-01-01 5 28" << QDate(1900, 1, 1);
        // The later write succeeds first; the earlier one is then out of range.
        QTest::newRow("earlier after later")
            << "1900-01-01 5 28, 2100-01-01 5 28" << QDate(2090, 1, 1);
    }
    // TooFar must undo any neighbour write that had already succeeded, so both dumps still equal
    // the input rows. One Error message is shown.
    void neighbourTooFarIsRefused()
    {
        QFETCH(QString, rows);
        QFETCH(QDate, start);
        fill(rows);
        const StoreResult r = StoreNewCycle(*m_table, start, 5, 28, Msg::Warning);
        QCOMPARE(r.status, StoreResult::TooFar);
        QCOMPARE(dump(*m_table), rows);
        QCOMPARE(dumpFromDisk(), rows);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, int(Msg::Error));
    }

    // init() created the file, so the second connection opens it and finds no rows, giving an
    // empty dump.
    void storeOnAClosedTableDoesNothing()
    {
        m_table->close();
        QCOMPARE(StoreNewCycle(*m_table, d("2001-01-01"), 5, 28, 0).status, StoreResult::NotOpen);
        QCOMPARE(dumpFromDisk(), QString());
    }

    void deleteCurrentCycle_data()
    {
        // When a record is deleted, its earlier neighbour takes over the gap. In the middle row,
        // 01-01 becomes 58 (01-01 to 02-28). Removing the newest record leaves the previous length
        // unchanged. The cursor moves to the next record, or to the previous one when the newest
        // was deleted. Deleting the only record leaves no current date.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QDate>("current");
        QTest::newRow("middle") << "2001-01-01 5 28, 2001-01-29 5 30, 2001-02-28 5 28" << 1
                                << "2001-01-01 5 58, 2001-02-28 5 28" << d("2001-02-28");
        QTest::newRow("newest of two")
            << "2001-01-01 5 28, 2001-01-29 5 31" << 1 << "2001-01-01 5 28" << d("2001-01-01");
        QTest::newRow("newest of three") << "2001-01-01 5 28, 2001-01-29 5 30, 2001-02-28 5 28" << 2
                                         << "2001-01-01 5 28, 2001-01-29 5 30" << d("2001-01-29");
        QTest::newRow("oldest") << "2001-01-01 5 28, 2001-01-29 5 30, 2001-02-28 5 28" << 0
                                << "2001-01-29 5 30, 2001-02-28 5 28" << d("2001-01-29");
        QTest::newRow("only one") << "2001-01-01 5 28" << 0 << "" << QDate();
    }
    // Besides the rows and the cursor, a successful delete emits one dataChanged and shows no
    // message.
    void deleteCurrentCycle()
    {
        QFETCH(QString, before);
        QFETCH(int, index);
        QFETCH(QString, after);
        QFETCH(QDate, current);
        fill(before);
        QVERIFY(m_table->moveTo(index));
        QSignalSpy changes(m_table.get(), &CiclaraTable::dataChanged);
        QVERIFY(DeleteCurrentCycle(*m_table));
        QCOMPARE(dump(*m_table), after);
        QCOMPARE(dumpFromDisk(), after);
        QCOMPARE(currentDate(), current);
        QCOMPARE(changes.count(), 1);
        QVERIFY(m_messages->shown().isEmpty());
    }

    void failedDeleteRestoresTheCycle()
    {
        // Deleting 01-29 means 01-01's length must become 58. The trigger blocks that update, so
        // the deleted row has to come back, both on disk and in the cache, with the cursor still
        // on it.
        const QString rows = "2001-01-01 5 28, 2001-01-29 5 30, 2001-02-28 5 28";
        fill(rows);
        QVERIFY(m_table->moveTo(1));
        addTrigger("CREATE TRIGGER refuse BEFORE UPDATE ON Cycle "
                   "BEGIN SELECT RAISE(ABORT, 'locked'); END");
        QVERIFY(!DeleteCurrentCycle(*m_table));
        QCOMPARE(dump(*m_table), rows);
        QCOMPARE(dumpFromDisk(), rows);
        QCOMPARE(currentDate(), d("2001-01-29"));
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, int(Msg::Error));
    }

    void deleteRefusesALengthBeyondSixteenBits()
    {
        // Deleting 2009-07-08 would make 1900-01-01's length the gap to 2119-01-01, which is about
        // 80000 days and too long for 16 bits. The delete is refused with one message, and the
        // stored 40000 values stay.
        const QString rows = "1900-01-01 5 40000, 2009-07-08 5 40000, 2119-01-01 5 28";
        fill(rows);
        QVERIFY(m_table->moveTo(1));
        QVERIFY(!DeleteCurrentCycle(*m_table));
        QCOMPARE(dumpFromDisk(), rows);
        QCOMPARE(currentDate(), d("2009-07-08"));
        QCOMPARE(m_messages->shown().size(), 1);
    }

    // On an empty table, both deletes return false without emitting a signal. On a closed table,
    // they return false, do not reopen it, and leave the file's row in place.
    void deletesDoNothingOnAClosedOrEmptyTable()
    {
        QSignalSpy changes(m_table.get(), &CiclaraTable::dataChanged);
        QVERIFY(!DeleteCurrentCycle(*m_table));
        QVERIFY(!DeleteAllCycles(*m_table));
        QCOMPARE(changes.count(), 0);
        fill("2001-01-01 5 28");
        m_table->close();
        QVERIFY(!DeleteCurrentCycle(*m_table));
        QVERIFY(!DeleteAllCycles(*m_table));
        QVERIFY(!m_table->isOpen());
        QCOMPARE(dumpFromDisk(), QStringLiteral("2001-01-01 5 28"));
    }

    // Deleting everything keeps the table open and empty, emits one signal, and writes the empty
    // state to disk.
    void deleteAllCycles()
    {
        fill("2001-01-01 5 28, 2001-01-29 5 30, 2001-02-28 5 28");
        QSignalSpy changes(m_table.get(), &CiclaraTable::dataChanged);
        QVERIFY(DeleteAllCycles(*m_table));
        QVERIFY(m_table->isOpen());
        QVERIFY(m_table->isEmpty());
        QCOMPARE(dumpFromDisk(), QString());
        QCOMPARE(changes.count(), 1);
        // Structure kept: a new cycle can be stored.
        QVERIFY(StoreNewCycle(*m_table, d("2002-01-01"), 5, 28, 0).stored());
    }

    // In each row, start is the newest stored date, or today when there are no cycles, and base is
    // the day before start. The third row's average is (29+31)/2 = 30. The end values are 03-29,
    // 07-08 and 04-01.
    void predictionOpening_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("average");
        QTest::addColumn<QDate>("base");
        QTest::addColumn<QDate>("end");
        QTest::newRow("two cycles") << "2001-01-01 5 28, 2001-01-29 5 28" << d("2001-06-01")
                                    << d("2001-01-29") << 28 << d("2001-01-28") << d("2001-03-29");
        QTest::newRow("no cycles")
            << "" << d("2002-05-10") << d("2002-05-10") << 28 << d("2002-05-09") << d("2002-07-08");
        QTest::newRow("average 30") << "2001-01-01 5 29, 2001-01-30 5 31" << d("2001-06-01")
                                    << d("2001-01-30") << 30 << d("2001-01-29") << d("2001-04-01");
    }
    // As with the average, computing the opening values must restore the cursor and emit
    // dataChanged exactly once.
    void predictionOpening()
    {
        QFETCH(QString, rows);
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QFETCH(int, average);
        QFETCH(QDate, base);
        QFETCH(QDate, end);
        fill(rows);
        if (!m_table->isEmpty())
            QVERIFY(m_table->moveTo(0));
        const int before = m_table->recNo();
        QSignalSpy changes(m_table.get(), &CiclaraTable::dataChanged);
        const Prediction::Opening o = Prediction::OpeningValues(*m_table, today);
        QCOMPARE(o.start, start);
        QCOMPARE(o.average, average);
        QCOMPARE(o.base, base);
        QCOMPARE(o.end, end);
        QCOMPARE(m_table->recNo(), before);
        QCOMPARE(changes.count(), 1);
    }

    // A closed table is treated like an empty one, so start falls back to the given today and
    // average to 28.
    void predictionOpeningOnAClosedTableUsesToday()
    {
        fill("2001-01-01 5 30");
        m_table->close();
        const Prediction::Opening o = Prediction::OpeningValues(*m_table, d("2002-05-10"));
        QCOMPARE(o.start, d("2002-05-10"));
        QCOMPARE(o.average, 28);
    }

    // In these rows, the series begins the day after base and steps by length: 01-29, 02-26,
    // 03-26. Only dates from start up to end are listed. With length 99, the next date after 01-29
    // is past end. A start before base does not list earlier dates. If end equals or precedes
    // start, or the length is 0 or less, the list is empty.
    void predictStarts_data()
    {
        QTest::addColumn<QDate>("base");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("dates");
        QTest::newRow("as opened after two cycles")
            << d("2001-01-28") << d("2001-01-29") << d("2001-03-29") << 28
            << "2001-01-29 2001-02-26 2001-03-26";
        QTest::newRow("as opened without cycles")
            << d("2002-05-09") << d("2002-05-10") << d("2002-07-08") << 28
            << "2002-05-10 2002-06-07 2002-07-05";
        QTest::newRow("start moved to 1 March")
            << d("2001-01-28") << d("2001-03-01") << d("2001-03-29") << 28 << "2001-03-26";
        QTest::newRow("start on a series date") << d("2001-01-28") << d("2001-02-26")
                                                << d("2001-03-26") << 28 << "2001-02-26 2001-03-26";
        QTest::newRow("nothing fits")
            << d("2001-01-28") << d("2001-03-01") << d("2001-03-20") << 28 << "";
        QTest::newRow("length 99 lists one")
            << d("2001-01-28") << d("2001-01-29") << d("2001-03-01") << 99 << "2001-01-29";
        QTest::newRow("length 99 lists none")
            << d("2001-01-28") << d("2001-02-02") << d("2001-03-05") << 99 << "";
        QTest::newRow("start before the base") << d("2001-01-28") << d("2001-01-01")
                                               << d("2001-02-27") << 28 << "2001-01-29 2001-02-26";
        QTest::newRow("end equals start")
            << d("2001-01-28") << d("2001-01-29") << d("2001-01-29") << 28 << "";
        QTest::newRow("end before start")
            << d("2001-01-28") << d("2001-03-01") << d("2001-02-01") << 28 << "";
        QTest::newRow("length 0") << d("2001-01-28") << d("2001-01-29") << d("2001-03-29") << 0
                                  << "";
        QTest::newRow("negative length")
            << d("2001-01-28") << d("2001-01-29") << d("2001-03-29") << -5 << "";
    }
    // The dates are joined with single spaces, so an empty result compares equal to "".
    void predictStarts()
    {
        QFETCH(QDate, base);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, length);
        QFETCH(QString, dates);
        QStringList got;
        for (const QDate& day : Prediction::PredictStarts(base, start, end, length))
            got << day.toString(Qt::ISODate);
        QCOMPARE(got.join(QLatin1Char(' ')), dates);
    }
};

// Runs the tests with a non-GUI application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCycleMath)
#include "tst_cyclemath.moc"
