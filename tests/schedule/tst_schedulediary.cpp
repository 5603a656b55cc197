// SPDX-License-Identifier: GPL-3.0-or-later
// A month of the diary on a real Pills.dat: reading marks, writing days, clearing a month.
#include "CiclaraTable.h"
#include "Globals.h"
#include "ScheduleDiary.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QTest>

#include <memory>

// Runs the diary against a real Pills.dat in a throwaway home: the bleeding code and marks of a
// day, month loading, writing, and clearing a month.
class TestScheduleDiary : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Maria's diary file under the test home, set again for every test.
    QString m_path;

    // A fresh diary loads the day's own month without clearing it, because writeDay refuses dates
    // outside the loaded month.
    bool put(const DiaryDay& day)
    {
        ScheduleDiary d;
        return d.loadMonth(m_path, day.date, false) && d.writeDay(day);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_path = Globals::ProgramDir() + QStringLiteral("Maria/Pills.dat");
    }
    void cleanup() { m_home.reset(); }

    void codeAndMarks()
    {
        // The first true flag wins: the first gives 3, the second 2, the third 1, and none gives
        // 0.
        QCOMPARE(BleedingCode(true, true, true), 3);
        QCOMPARE(BleedingCode(false, true, true), 2);
        QCOMPARE(BleedingCode(false, false, true), 1);
        QCOMPARE(BleedingCode(false, false, false), 0);
        DiaryDay day{QDate(2001, 6, 3), QTime(10, 15), true, 2, QStringLiteral("x")};
        const TDayMarks m = MarksOfDay(day);
        QCOMPARE(int(m.bleeding), 2);
        QVERIFY(m.hasNote && m.pill);
        // The pill time is joined to the day's date.
        QCOMPARE(m.pillTime, QDateTime(QDate(2001, 6, 3), QTime(10, 15)));
        day.bleeding = 7; // a code from elsewhere draws no drop
        QCOMPARE(int(MarksOfDay(day).bleeding), 0);
    }

    // A missing file is made; the month holds only its own days.
    void loadReadsOnlyTheMonth()
    {
        // Neighbours on 31 May and 1 July surround June so the load can be shown to leave them
        // out.
        QVERIFY(put({QDate(2001, 5, 31), QTime(0, 0), true, 3, QString()}));
        QVERIFY(put({QDate(2001, 6, 1), QTime(8, 0), true, 1, QString()}));
        QVERIFY(put({QDate(2001, 6, 30), QTime(0, 0), false, 0, QStringLiteral("last")}));
        QVERIFY(put({QDate(2001, 7, 1), QTime(0, 0), false, 2, QString()}));

        ScheduleDiary d;
        // Any date in the month loads the whole month, starting on its 1st.
        QVERIFY(d.loadMonth(m_path, QDate(2001, 6, 17), false));
        QCOMPARE(d.firstDay(), QDate(2001, 6, 1));
        // Marks are indexed by day minus one: index 0 is 1 June and index 29 is 30 June.
        QCOMPARE(int(d.marks()[0].bleeding), 1);
        QVERIFY(d.marks()[0].pill);
        QVERIFY(d.marks()[29].hasNote);
        QCOMPARE(int(d.marks()[30].bleeding), 0); // no 31 June, and 1 July is not day 31
        QVERIFY(!d.hasRecord(QDate(2001, 7, 1)));
        QCOMPARE(d.record(QDate(2001, 6, 1)).pillTime, QTime(8, 0));
    }

    // Written once as new, then edited: one record with the last values; the note comes
    // back exactly as typed.
    void writeInsertsThenEdits()
    {
        // Cyrillic text, both quote kinds, CR LF, a tab and a trailing space, padded with Cyrillic
        // letters to 10000 characters, must all survive the round trip.
        QString note = QStringLiteral("Първи ред\n\"quoted\" 'single'\r\n\ttab ");
        while (note.size() < 10000)
            note += QStringLiteral("Ж");
        ScheduleDiary d;
        QVERIFY(d.loadMonth(m_path, QDate(2001, 6, 1), false));
        QVERIFY(d.writeDay({QDate(2001, 6, 5), QTime(0, 0), false, 1, QString()}));
        // The second write to the same date replaces the first, so only one row remains and the
        // in-memory marks follow it.
        QVERIFY(d.writeDay({QDate(2001, 6, 5), QTime(10, 15), true, 3, note}));
        QCOMPARE(int(d.marks()[4].bleeding), 3);

        const QList<QVariantMap> rows =
            UserStore::SelectMonth(m_path, QDate(2001, 6, 1), QDate(2001, 6, 30));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("Note")).toString(), note);
        QCOMPARE(rows[0].value(QStringLiteral("PillTime")).toTime(), QTime(10, 15));
        QCOMPARE(rows[0].value(QStringLiteral("Bleeding")).toInt(), 3);
        QVERIFY(rows[0].value(QStringLiteral("Pill")).toBool());
    }

    // A day belongs to the month and the file it was loaded from.
    void writeStaysInItsMonthAndFile()
    {
        ScheduleDiary d;
        QVERIFY(d.loadMonth(m_path, QDate(2001, 6, 1), false));
        // 1 July lies outside the loaded June, so the write is refused and an error text is set.
        QVERIFY(!d.writeDay({QDate(2001, 7, 1), QTime(0, 0), false, 1, QString()}));
        QVERIFY(!d.errorString().isEmpty());

        const QString other = Globals::ProgramDir() + QStringLiteral("Elena/Pills.dat");
        ScheduleDiary e;
        QVERIFY(e.loadMonth(other, QDate(2001, 6, 1), false));
        // Pointing the current user at Maria does not move the write: it still goes to the file e
        // loaded, Elena's.
        Globals::SetCurrentUserDir(Globals::ProgramDir() + QStringLiteral("Maria/"));
        QVERIFY(e.writeDay({QDate(2001, 6, 2), QTime(0, 0), false, 2, QString()}));
        QCOMPARE(UserStore::SelectMonth(other, QDate(2001, 6, 1), QDate(2001, 6, 30)).size(), 1);
        QCOMPARE(UserStore::SelectMonth(m_path, QDate(2001, 6, 1), QDate(2001, 6, 30)).size(), 0);
    }

    // A vanished file is reported, not recreated behind the user's back.
    void writeToAVanishedFileFails()
    {
        ScheduleDiary d;
        QVERIFY(d.loadMonth(m_path, QDate(2001, 6, 1), false));
        // The file disappears after loading, so the next write has nothing to open.
        QVERIFY(QFile::remove(m_path));
        QVERIFY(!d.writeDay({QDate(2001, 6, 2), QTime(0, 0), false, 2, QString()}));
        // The failed write must not make a new file.
        QVERIFY(!QFile::exists(m_path));
    }

    void clearMonthLeavesItsNeighbours()
    {
        QVERIFY(put({QDate(2001, 5, 31), QTime(0, 0), false, 1, QString()}));
        // Every June day gets marks, so clearing can be shown to remove all thirty.
        for (int day = 1; day <= 30; ++day)
            QVERIFY(put({QDate(2001, 6, day), QTime(0, 0), true, 2, QStringLiteral("n")}));
        QVERIFY(put({QDate(2001, 7, 1), QTime(0, 0), false, 3, QString()}));

        ScheduleDiary d;
        // The true argument clears the month on load: every mark is empty, and June's rows are
        // deleted from the file.
        QVERIFY(d.loadMonth(m_path, QDate(2001, 6, 12), true));
        for (const TDayMarks& m : d.marks())
            QCOMPARE(m, TDayMarks{});
        QCOMPARE(UserStore::SelectMonth(m_path, QDate(2001, 6, 1), QDate(2001, 6, 30)).size(), 0);
        const QList<QVariantMap> around =
            UserStore::SelectMonth(m_path, QDate(2001, 5, 1), QDate(2001, 7, 31));
        // Only 31 May and 1 July survive. The second row is 1 July's, with its code 3 untouched.
        QCOMPARE(around.size(), 2);
        QCOMPARE(around[1].value(QStringLiteral("Date")).toDate(), QDate(2001, 7, 1));
        QCOMPARE(around[1].value(QStringLiteral("Bleeding")).toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TestScheduleDiary)
#include "tst_schedulediary.moc"
