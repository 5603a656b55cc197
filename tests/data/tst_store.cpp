// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraTable.h"
#include "Globals.h"
#include "HotSincingTexts.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace UserStore;

// Each test function starts from a new TestHome, made in init and destroyed in cleanup, so no test
// depends on files left by another.
class TestStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;

    // Every path in these tests is this folder with a name appended directly, so the returned path
    // is expected to end in a separator; the comparison of CurrentUserDir with root() + "Noname/"
    // depends on it.
    QString root() const { return Globals::ProgramDir(); }
    void touch(const QString& path)
    {
        // The parent folders are made first because opening a QFile for writing does not create
        // them; the file is left empty because only its presence matters to the tests that plant
        // it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failing QVERIFY returns only from this helper, so the calling test records the failure
        // but runs on.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QString cyclePath()
    {
        // The user folder is made current before the tables are created, because the argument-less
        // CreateMissingTables is expected to write into the current user's folder.
        Globals::SetCurrentUserDir(root() + QStringLiteral("Maria/"));
        QDir().mkpath(root() + QStringLiteral("Maria"));
        // QVERIFY expands to a plain return, which cannot compile in a function returning QString;
        // the void lambda gives the macro something to return from, and the path is still returned
        // if creation failed.
        [&] { QVERIFY(CreateMissingTables()); }();
        return root() + QStringLiteral("Maria/Cycle.dat");
    }
    void addCycle(CiclaraTable& t, const QDate& d, int menz, int len)
    {
        // insert opens a pending record that the setValue calls fill; post then stores it or
        // refuses it.
        t.insert();
        t.setValue("Date", d);
        t.setValue("MenzLength", menz);
        t.setValue("CycleLength", len);
        QVERIFY2(t.post(), qPrintable(t.errorString()));
    }

private slots:
    // QtTest calls init before and cleanup after every test function and every data row, so each
    // row of the data-driven tests also gets its own TestHome.
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    // Checks that CreateMissingTables only adds absent files: an existing Cycle.dat keeps its
    // timestamp and its record, and a second pass over a full set of tables leaves every record
    // count at 1.
    void createMissingTablesIsIdempotentAndFillsGaps()
    {
        const QString dir = root() + QStringLiteral("Eva/");
        QDir().mkpath(dir);
        Globals::SetCurrentUserDir(dir);
        // Only Cycle.dat, with one record in it.
        CiclaraTable cycle(Schema::Cycle());
        cycle.setFileName(dir + "Cycle.dat");
        QVERIFY(cycle.create());
        QVERIFY(cycle.open());
        addCycle(cycle, QDate(2002, 3, 1), 5, 28);
        cycle.close();
        // The modification time taken here later shows that Cycle.dat was not rewritten, not
        // merely that it still exists.
        const QDateTime before = QFileInfo(dir + "Cycle.dat").lastModified();

        CiclaraTable table;
        // Given a table, CreateMissingTables is expected to leave it pointing at System.dat in the
        // current user's folder.
        QVERIFY(CreateMissingTables(&table));
        for (const TableDef* def : Schema::All())
            QVERIFY2(QFileInfo(dir + def->fileName).isFile(), qPrintable(def->fileName));
        QCOMPARE(table.fileName(), dir + QStringLiteral("System.dat"));
        QCOMPARE(QFileInfo(dir + "Cycle.dat").lastModified(), before);
        QVERIFY(cycle.open());
        QCOMPARE(cycle.recordCount(), 1);
        cycle.close();

        // With a record in every table, another pass leaves each of them alone.
        cycle.close();
        // Cycle.dat already holds its record, so it is skipped to keep its count at one.
        for (const TableDef* def : Schema::All()) {
            if (def->fileName == QLatin1String("Cycle.dat"))
                continue;
            CiclaraTable t(*def);
            t.setFileName(dir + def->fileName);
            QVERIFY(t.open());
            t.insert();
            // Tables keyed on Date get a date and the others the string "1", so each table ends up
            // with exactly one keyed record.
            t.setValue(def->keyField, def->keyField == "Date" ? QVariant(QDate(2002, 3, 1))
                                                              : QVariant(QStringLiteral("1")));
            QVERIFY(t.post());
        }
        QVERIFY(CreateMissingTables());
        for (const TableDef* def : Schema::All()) {
            CiclaraTable t(*def);
            t.setFileName(dir + def->fileName);
            QVERIFY(t.open());
            QVERIFY2(t.recordCount() == 1, qPrintable(def->fileName));
        }
    }

    // Checks that an empty Date still counts as a key value in Temperatures: one record may leave
    // it empty, and a second empty-date record is refused as a duplicate.
    void aRecordWithoutKeyIsAKeyToo()
    {
        const QString dir = root() + QStringLiteral("Eva/");
        QDir().mkpath(dir);
        Globals::SetCurrentUserDir(dir);
        QVERIFY(CreateMissingTables());
        CiclaraTable t(Schema::Temperatures());
        t.setFileName(dir + "Temperatures.dat");
        QVERIFY(t.open());
        t.insert(); // the date of a temperature may be left empty, once
        t.setValue("Temperature", 97.7);
        QVERIFY(t.post());
        // Editing that record posts because it only meets its own key; only the new insert below
        // collides.
        t.edit();
        t.setValue("Temperature", 97.9);
        QVERIFY(t.post());
        t.insert();
        t.setValue("Temperature", 98.1);
        QVERIFY(!t.post());
        // cancel drops the refused pending record, after which the count shows that only the first
        // was stored.
        t.cancel();
        QCOMPARE(t.recordCount(), 1);
    }

    // One row per table file, so the duplicate test below runs once for each primary key.
    void eachPrimaryKeyRefusesADuplicate_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Cycle") << "Cycle.dat";
        QTest::newRow("Pills") << "Pills.dat";
        QTest::newRow("Temperatures") << "Temperatures.dat";
        QTest::newRow("System") << "System.dat";
    }
    void eachPrimaryKeyRefusesADuplicate()
    {
        QFETCH(QString, file);
        const QString dir = root() + QStringLiteral("Eva/");
        QDir().mkpath(dir);
        Globals::SetCurrentUserDir(dir);
        QVERIFY(CreateMissingTables());
        const TableDef* def = nullptr;
        for (const TableDef* d : Schema::All())
            if (d->fileName == file)
                def = d;
        CiclaraTable t(*def);
        t.setFileName(dir + file);
        QVERIFY(t.open());
        const QVariant key = def->keyField == "Date" ? QVariant(QDate(2002, 3, 1))
                                                     : QVariant(QStringLiteral("1.1.1.0"));
        t.insert();
        t.setValue(def->keyField, key);
        QVERIFY(t.post());
        t.insert();
        t.setValue(def->keyField, key);
        QVERIFY(!t.post());
        // A refused post must also leave a message in errorString, not just return false.
        QVERIFY(!t.errorString().isEmpty());
        t.cancel();
        QCOMPARE(t.recordCount(), 1);
    }

    // Checks the field rules applied at post: a required Date, a 16-bit unsigned CycleLength, a
    // Password of at most 20 characters, and how unset fields read back.
    void fieldsKeepTheirTypes()
    {
        CiclaraTable t(Schema::Cycle());
        t.setFileName(cyclePath());
        QVERIFY(t.open());
        t.insert(); // Date is required
        t.setValue("CycleLength", 28);
        // Without Date the post fails even though CycleLength is valid.
        QVERIFY(!t.post());
        t.cancel();
        t.insert(); // CycleLength is 16-bit unsigned
        t.setValue("Date", QDate(2002, 1, 1));
        // 70000 is above 65535, the largest 16-bit unsigned value, so the post is refused.
        t.setValue("CycleLength", 70000);
        QVERIFY(!t.post());
        t.cancel();

        CiclaraTable sys(Schema::System());
        sys.setFileName(root() + "Maria/System.dat");
        QVERIFY(sys.open());
        sys.insert();
        sys.setValue("Version", "1");
        sys.setValue("Password", QString(21, QLatin1Char('x')));
        // After this refused post the record stays pending, so the next setValue and post work on
        // it without a new insert.
        QVERIFY(!sys.post());
        sys.setValue("Password", QString(20, QLatin1Char('x')));
        // 20 characters are accepted where 21 were not, which puts the limit at exactly 20.
        QVERIFY(sys.post());
        QCOMPARE(sys.stringValue("Password").size(), 20);
        QCOMPARE(sys.boolValue("SavedPassword"), false); // empty reads as false
        // intValue turns the unset field into 0 while value still reports null, so only value
        // tells an unset field from a stored 0.
        QCOMPARE(sys.intValue("TemperatureType"), 0);
        QVERIFY(sys.value("TemperatureType").isNull());
    }

    void walksInKeyOrderWithCurrentRecordAndBookmarks()
    {
        CiclaraTable t(Schema::Cycle());
        t.setFileName(cyclePath());
        QVERIFY(t.open());
        // Inserted out of order, the records are kept in key order 1 Jan, 1 Feb, 1 Mar, so the
        // record just posted for 1 Feb sits at zero-based position 1.
        addCycle(t, QDate(2002, 3, 1), 5, 28);
        addCycle(t, QDate(2002, 1, 1), 5, 28);
        addCycle(t, QDate(2002, 2, 1), 4, 28);
        QCOMPARE(t.dateValue("Date"), QDate(2002, 2, 1)); // the new record is current
        QCOMPARE(t.recNo(), 1);

        QVERIFY(t.first());
        QCOMPARE(t.dateValue("Date"), QDate(2002, 1, 1));
        // Moving before the first record fails and sets bof; moving past the last fails and sets
        // eof, yet the cursor stays on 1 Mar, as checked below.
        QVERIFY(!t.prior());
        QVERIFY(t.bof());
        QVERIFY(t.next());
        QVERIFY(t.next());
        QVERIFY(!t.next());
        QVERIFY(t.eof());
        QCOMPARE(t.dateValue("Date"), QDate(2002, 3, 1));

        // The bookmark is taken before locate moves the cursor, and the failed locate is followed
        // by a return to the bookmark, so the test needs no rule for where a failed locate leaves
        // it.
        const auto bm = t.bookmark();
        QVERIFY(t.locate(QDate(2002, 2, 1)));
        QCOMPARE(t.intValue("MenzLength"), 4);
        QVERIFY(!t.locate(QDate(2002, 2, 2)));
        QVERIFY(t.gotoBookmark(bm));
        QCOMPARE(t.dateValue("Date"), QDate(2002, 3, 1));

        t.edit();
        t.setValue("CycleLength", 31);
        QVERIFY(t.post());
        QCOMPARE(t.intValue("CycleLength"), 31);

        // Deleting the middle makes the next current; deleting the newest, the new newest.
        QVERIFY(t.locate(QDate(2002, 2, 1)));
        // After the middle 1 Feb goes, 1 Mar becomes current; after 1 Mar, the last, the cursor
        // falls back to 1 Jan; deleting that empties the table and recNo reports -1.
        QVERIFY(t.deleteRecord());
        QCOMPARE(t.dateValue("Date"), QDate(2002, 3, 1));
        QVERIFY(t.deleteRecord());
        QCOMPARE(t.dateValue("Date"), QDate(2002, 1, 1));
        QVERIFY(t.deleteRecord());
        QVERIFY(t.isEmpty());
        QCOMPARE(t.recNo(), -1);
    }

    // Opening emits dataChanged once and each post once, so 1 + 2 gives 3; disableControls nests,
    // so two disables need two enables and only the outer enable emits, once.
    void changeNotificationAndSuspendedDisplays()
    {
        CiclaraTable t(Schema::Cycle());
        t.setFileName(cyclePath());
        QSignalSpy spy(&t, &CiclaraTable::dataChanged);
        QVERIFY(t.open());
        QCOMPARE(spy.count(), 1);
        addCycle(t, QDate(2002, 1, 1), 5, 28);
        addCycle(t, QDate(2002, 2, 1), 5, 28);
        QCOMPARE(spy.count(), 3);
        spy.clear();
        t.disableControls();
        t.first();
        t.next();
        t.disableControls();
        t.enableControls();
        QCOMPARE(spy.count(), 0);
        t.enableControls();
        QCOMPARE(spy.count(), 1);
    }

    void transactionRollsBackEveryRecord()
    {
        CiclaraTable t(Schema::Cycle());
        t.setFileName(cyclePath());
        QVERIFY(t.open());
        addCycle(t, QDate(2002, 1, 1), 5, 28);
        // The 1 Jan record is posted before the transaction starts, so it survives rollback with
        // its CycleLength back at 28.
        QVERIFY(t.transaction());
        addCycle(t, QDate(2002, 2, 1), 5, 28);
        t.first();
        t.edit();
        t.setValue("CycleLength", 31);
        QVERIFY(t.post());
        QVERIFY(t.rollback());
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.intValue("CycleLength"), 28);
        QVERIFY(t.emptyTable());
        QVERIFY(t.isEmpty());
        t.close();
        // Reopening shows that emptyTable emptied the file, not only the open cursor.
        QVERIFY(t.open());
        QVERIFY(t.isEmpty());
    }

    void defaultUserRecord()
    {
        // MessageAnswerer records the messages shown while it lives; a fresh default user is
        // expected to show none.
        MessageAnswerer answers;
        QVERIFY(CreateDefaultUser("Noname"));
        QVERIFY(answers.shown().isEmpty());
        // The product version is expected to be "303", the leading part of the Version stored in
        // System.dat below.
        QCOMPARE(GetProductVersion(), QStringLiteral("303"));
        CiclaraTable sys(Schema::System());
        sys.setFileName(root() + "Noname/System.dat");
        QVERIFY(sys.open());
        QCOMPARE(sys.recordCount(), 1);
        QCOMPARE(sys.stringValue("Version"), QStringLiteral("303.1.1.0"));
        QCOMPARE(sys.stringValue("Password"), QString());
        QCOMPARE(sys.boolValue("SavedPassword"), true);
        QCOMPARE(sys.boolValue("FullRights"), true);
        QCOMPARE(sys.intValue("TemperatureType"), 0);
        QCOMPARE(Globals::CurrentUserDir(), root() + QStringLiteral("Noname/"));
        QCOMPARE(ListUsers(), QStringList{"Noname"});
    }

    // Checks that ListUsers keeps only folders holding Cycle.dat, skipping an empty folder, the
    // Data folder and plain files, and that an existing folder blocks creating a user of that
    // name.
    void existingFolderRefusesUserAndIsNotListed()
    {
        QDir().mkpath(root() + "Ghost");
        touch(root() + "Data/Cycle.dat");
        touch(root() + "Real/Cycle.dat");
        touch(root() + "plainfile");
        QCOMPARE(ListUsers(), QStringList{"Real"});

        MessageAnswerer answers;
        // Ghost has a folder but no tables, yet creation is refused with one Information message
        // naming the user, and no System.dat is written into it.
        QVERIFY(!CreateDefaultUser("Ghost"));
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.lastText(), Res::Text("ExistingUserError", {"Ghost"}));
        QCOMPARE(answers.shown().first().kind, int(Msg::Information));
        QVERIFY(!QFile::exists(root() + "Ghost/System.dat"));
    }

    // Each name is paired with whether it may name a user; the refused ones cover empty or blank
    // names, dot names, the reserved Data, path separators and the characters colon, star,
    // question mark, quote, angle brackets, bar and newline.
    void invalidNamesNeverBecomePaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Maria" << true;
        QTest::newRow("spaces inside") << "Anna Maria" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("Data") << "Data" << false;
        QTest::newRow("slash") << "../x" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("star") << "a*" << false;
        QTest::newRow("question") << "a?" << false;
        QTest::newRow("quote") << "a\"" << false;
        QTest::newRow("less") << "a<" << false;
        QTest::newRow("greater") << "a>" << false;
        QTest::newRow("bar") << "a|" << false;
        QTest::newRow("newline") << "a\nb" << false;
    }
    void invalidNamesNeverBecomePaths()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(IsValidUserName(name), valid);
        // UserFolder gives an empty string for every refused name, so a refused name yields no
        // folder path at all.
        QCOMPARE(UserFolder(name).isEmpty(), !valid);
    }

    void deletingUserRemovesHerWholeFolder()
    {
        MessageAnswerer answers;
        QVERIFY(CreateDefaultUser("Eva"));
        QVERIFY(CreateDefaultUser("Mia"));
        touch(root() + "Eva/SincRpt.log");
        touch(root() + "Eva/Backup/Cycle.dat");
        touch(root() + "Eva/Backup/System.dat");
        // A link inside her folder is removed, never what it points to.
        QVERIFY(QFile::link(root() + "Mia", root() + "Eva/Backup/other"));
        QVERIFY(DeleteUserData("Eva"));
        QVERIFY(!QFileInfo::exists(root() + "Eva"));
        QVERIFY(QFile::exists(root() + "Mia/Cycle.dat"));
        QCOMPARE(ListUsers(), QStringList{"Mia"});

        QVERIFY(CreateDefaultUser("Lea"));
        QVERIFY(DeleteUserData("Lea"));
        QVERIFY(!QFileInfo::exists(root() + "Lea"));
        // A user with no folder counts as deleted, so the call returns true.
        QVERIFY(DeleteUserData("Nobody")); // nothing there: nothing to do
    }

    // SelectMonth with bounds 1 Mar and 1 Apr returns 1 Mar, 15 Mar and 1 Apr, so both bounds are
    // inclusive and 28 Feb and 2 Apr fall outside.
    void monthAndPillQueries()
    {
        const QString dir = root() + QStringLiteral("Eva/");
        QDir().mkpath(dir);
        Globals::SetCurrentUserDir(dir);
        QVERIFY(CreateMissingTables());
        CiclaraTable t(Schema::Pills());
        t.setFileName(dir + "Pills.dat");
        QVERIFY(t.open());
        const QList<QPair<QDate, bool>> days = {{QDate(2002, 2, 28), true},
                                                {QDate(2002, 3, 1), false},
                                                {QDate(2002, 3, 15), true},
                                                {QDate(2002, 4, 1), false},
                                                {QDate(2002, 4, 2), true}};
        for (const auto& [d, pill] : days) {
            t.insert();
            t.setValue("Date", d);
            t.setValue("Pill", pill);
            t.setValue("PillTime", QTime(8, 30));
            t.setValue("Note", "n");
            QVERIFY(t.post());
        }
        // The table is closed before the path-based functions open the same file, and reopened
        // afterwards to count what is left.
        t.close();
        const QString path = dir + "Pills.dat";
        const auto month = SelectMonth(path, QDate(2002, 3, 1), QDate(2002, 4, 1));
        QCOMPARE(month.size(), 3);
        QCOMPARE(month.first().value("Date").toDate(), QDate(2002, 3, 1));
        QCOMPARE(month.last().value("Date").toDate(), QDate(2002, 4, 1));
        QCOMPARE(month.at(1).value("PillTime").toTime(), QTime(8, 30));

        const auto pills = SelectPillDays(path);
        // Three of the five days have Pill set: 28 Feb, 15 Mar and 2 Apr.
        QCOMPARE(pills.size(), 3);

        QVERIFY(DeleteMonth(path, QDate(2002, 3, 1), QDate(2002, 4, 1)));
        QVERIFY(t.open());
        // DeleteMonth removes the three days inside the bounds, leaving 28 Feb and 2 Apr.
        QCOMPARE(t.recordCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
