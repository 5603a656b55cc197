// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer steps against handheld images: missing databases, deleted records, round
// trips of all four kinds, refusal of malformed records and of more records than the
// conduit's memory takes, with the memory and the handheld left as they were.
#include "HandheldImage.h"
#include "Pdb.h"
#include "SyncMgr.h"
#include "TransferSteps.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Conduit;
using hotsync::fourCC;
using hotsync::PdbDatabase;
using hotsync::PdbRecord;

// Each test starts from a fresh temporary home with an empty image directory and a conduit
// registered with the sync session. The ConduitMemory is shared across tests, so every test sets
// the counts and note texts it relies on.
class TestTransferSteps : public QObject
{
    Q_OBJECT

private:
    // Replaced in init and deleted in cleanup, so no database file outlives the test that wrote
    // it.
    std::unique_ptr<QTemporaryDir> m_home;
    // Directory under the home that holds one file per database, named after the database with a
    // .pdb suffix.
    QString m_image;
    // Handle filled by SyncRegisterConduit in init and handed back to SyncUnRegisterConduit in
    // cleanup.
    CONDHANDLE m_conduit = 0;
    // Created once in initTestCase and never reset, so values one test leaves behind are still
    // there in the next.
    std::unique_ptr<ConduitMemory> m_memory;

    // Builds the file a transfer step reads and writes for a database name: for CiclarMdb, m_image
    // + "/CiclarMdb.pdb".
    std::string path(const char* name) const
    {
        return (m_image + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pdb"))
            .toStdString();
    }

    // Writes a database straight to the image, without going through the transfer steps. Records
    // get ids 1, 2, 3… in order and all share one attributes byte. Creator Cx07 and version 500
    // match what the round trip expects the steps to write. A failed QVERIFY here only leaves this
    // helper; the calling test carries on.
    void put(const char* name, uint32_t type, const std::vector<std::vector<uint8_t>>& records,
             uint8_t attributes = 0)
    {
        PdbDatabase db = hotsync::emptyDatabase(name, type, fourCC("Cx07"), 500);
        uint32_t id = 1;
        for (const auto& data : records)
            db.records.push_back(PdbRecord{attributes, id++, data});
        QVERIFY(hotsync::writePdbFile(path(name), db));
    }

    // The error and missing flags are thrown away, so an absent or unreadable file gives a
    // default-constructed database; callers check fields such as the name or the records.
    PdbDatabase read(const char* name) const
    {
        PdbDatabase db;
        hotsync::PdbError error = hotsync::PdbError::None;
        bool missing = false;
        hotsync::readPdbFile(path(name), db, error, missing);
        return db;
    }

    // Raw bytes let a test prove a refused write left the file byte for byte as it was; a missing
    // file reads as an empty array.
    QByteArray fileBytes(const char* name) const
    {
        QFile f(QString::fromStdString(path(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { m_memory = std::make_unique<ConduitMemory>(); }

    // Points HOTSYNC_HOME at the new temporary home, creates the image directory, then begins the
    // session on it before registering the conduit; both calls are expected to return 0.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("HOTSYNC_HOME", m_home->path().toUtf8());
        m_image = m_home->filePath(QStringLiteral("image"));
        QVERIFY(QDir().mkpath(m_image));
        QCOMPARE(SyncHostBeginSession(m_image.toUtf8().constData()), 0L);
        QCOMPARE(SyncRegisterConduit(&m_conduit), 0L);
    }

    // Undoes init in reverse order (unregister, end the session), then deletes the temporary home
    // with all its files.
    void cleanup()
    {
        SyncUnRegisterConduit(m_conduit);
        SyncHostEndSession();
        m_home.reset();
    }

    // The counts of 9 and the leftover "old" text show that reading an absent database clears
    // memory instead of keeping stale values. The final check shows that reading does not create
    // the file.
    void missingDatabasesAreEmpty()
    {
        ConduitMemory& m = *m_memory;
        m.temperatureCount = m.cycleCount = m.pillCount = m.noteCount = 9;
        QVERIFY(m.noteArray.append("old"));
        QVERIFY(GetTemperatureFromPalm(m));
        QVERIFY(GetCicleFromPalm(m));
        QVERIFY(GetPillFromPalm(m));
        QVERIFY(GetNoteFromPalm(m));
        QCOMPARE(m.temperatureCount, 0);
        QCOMPARE(m.cycleCount, 0);
        QCOMPARE(m.pillCount, 0);
        QCOMPARE(m.noteCount, 0);
        QCOMPARE(m.noteArray.length(), 0);
        QVERIFY(!QFile::exists(QString::fromStdString(path("CiclarPdb"))));
    }

    void readsAndSkipsDeletedRecords()
    {
        // A temperature record is 4 bytes: a big-endian date, then a big-endian value. 0x016E is
        // 366 and 0x02CD is 717. The 0x80 record is skipped, while the 0x40 record is still read.
        // So the count is 2, and index 1 holds the third record.
        PdbDatabase db = hotsync::emptyDatabase("CiclarMdb", fourCC("Temp"), fourCC("Cx07"), 500);
        db.records.push_back({0x00, 1, {0xBD, 0x8B, 0x01, 0x6E}});
        db.records.push_back({0x80, 2, {0xBD, 0x8C, 0x01, 0x70}}); // deleted
        db.records.push_back({0x40, 3, {0xBD, 0x8D, 0x02, 0xCD}});
        QVERIFY(hotsync::writePdbFile(path("CiclarMdb"), db));
        ConduitMemory& m = *m_memory;
        QVERIFY(GetTemperatureFromPalm(m));
        QCOMPARE(m.temperatureCount, 2);
        QCOMPARE(m.temperatures[0].date, uint16_t(0xBD8B));
        QCOMPARE(m.temperatures[0].temperature, int16_t(366));
        QCOMPARE(m.temperatures[1].temperature, int16_t(717));
    }

    // Writes all four kinds from memory and checks some raw records. It then clears the counts and
    // reads everything back into the same memory.
    void allKindsRoundTrip()
    {
        ConduitMemory& m = *m_memory;
        m.temperatureCount = 2;
        m.temperatures[0] = {0xBD8B, 366};
        m.temperatures[1] = {0xBD8C, 717};
        m.cycleCount = 1;
        m.cycles[0] = {0xBD81, 5, 28};
        m.pillCount = 1;
        m.pills[0] = {0xBD82, 21, 30};
        m.noteCount = 3;
        m.notes[0] = {0xBD83, 1, 0};
        m.notes[1] = {0xBD84, 0, 0};
        m.notes[2] = {0xBD85, 3, 0};
        m.noteArray.clear();
        // noteArray keeps each text followed by a zero byte, so these three texts, one of them
        // empty, are what the last comparison checks.
        for (const char* t : {"a", "", "bc"})
            QVERIFY(m.noteArray.append(t));
        QVERIFY(SetTemperatureToPalm(m));
        QVERIFY(SetCicleToPalm(m));
        QVERIFY(SetPillToPalm(m));
        QVERIFY(SetNoteToPalm(m));

        const PdbDatabase notes = read("CiclarNdb");
        QCOMPARE(notes.type, fourCC("Note"));
        QCOMPARE(notes.creator, fourCC("Cx07"));
        QCOMPARE(notes.version, uint16_t(500));
        QCOMPARE(notes.records.size(), size_t(3));
        // The second note has the date 0xBD84 followed by zero bytes. Its empty text adds only a
        // terminator, giving 5 bytes.
        QVERIFY(notes.records[1].data == std::vector<uint8_t>({0xBD, 0x84, 0, 0, 0}));
        QVERIFY(read("CiclarMdb").records[0].data ==
                std::vector<uint8_t>({0xBD, 0x8B, 0x01, 0x6E}));
        // Pill records are 12 bytes each, which is why a 4-byte pill record is refused further
        // down.
        QCOMPARE(read("CiclarPdb").records[0].data.size(), size_t(12));

        // back names the same object as m. Zeroing its counts and texts means every value found
        // afterwards can only have come from the files.
        ConduitMemory& back = *m_memory;
        back.temperatureCount = back.cycleCount = back.pillCount = back.noteCount = 0;
        back.noteArray.clear();
        QVERIFY(GetTemperatureFromPalm(back));
        QVERIFY(GetCicleFromPalm(back));
        QVERIFY(GetPillFromPalm(back));
        QVERIFY(GetNoteFromPalm(back));
        QCOMPARE(back.temperatureCount, 2);
        QCOMPARE(back.temperatures[1].temperature, int16_t(717));
        QCOMPARE(back.cycleCount, 1);
        QCOMPARE(back.cycles[0].cycleLength, 28);
        QCOMPARE(back.cycles[0].periodLength, int16_t(5));
        QCOMPARE(back.pills[0].hour, uint8_t(21));
        QCOMPARE(back.pills[0].minute, uint8_t(30));
        QCOMPARE(back.noteCount, 3);
        QCOMPARE(back.notes[2].bleeding, uint8_t(3));
        // The texts lie back to back, each zero-terminated: "a\0" + "\0" + "bc\0" = 6 bytes.
        QCOMPARE(QByteArray(back.noteArray.bytes().data(), back.noteArray.length()),
                 QByteArray("a\0\0bc\0", 6));
    }

    // With no file, writing zero cycles still creates a database named CiclarCdb; read() would
    // otherwise return a nameless default. With a one-record file present, writing zero records
    // empties it.
    void writingZeroRecordsEmptiesOrCreates()
    {
        ConduitMemory& m = *m_memory;
        m.cycleCount = 0;
        QVERIFY(SetCicleToPalm(m));
        QCOMPARE(read("CiclarCdb").name, std::string("CiclarCdb"));
        // A cycle record is 8 bytes, one more than the malformed 7-byte row below.
        put("CiclarCdb", fourCC("Data"), {{0, 1, 0, 5, 0, 0, 0, 28}});
        QVERIFY(SetCicleToPalm(m));
        QVERIFY(read("CiclarCdb").records.empty());
    }

    // Each row is one byte short of its kind (temperature 3 of 4, cycle 7 of 8, pill 4 of 12) or
    // is a note whose text lacks its terminating zero.
    void malformedRecordsFailTheStep_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("3-byte temperature") << 0 << QByteArray::fromHex("bd8b01");
        QTest::newRow("7-byte cycle") << 1 << QByteArray::fromHex("bd8b0005000000");
        QTest::newRow("4-byte pill") << 2 << QByteArray::fromHex("0000bd8b");
        QTest::newRow("unterminated note") << 3 << QByteArray::fromHex("bd8b016162");
    }

    // The bad record follows a good one. The step must refuse the whole database even after
    // reading a valid record, and it must leave memory as it was: four counts of 7 add up to 28,
    // and "kept" plus its terminator is 5 bytes.
    void malformedRecordsFailTheStep()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, record);
        const char* names[] = {"CiclarMdb", "CiclarCdb", "CiclarPdb", "CiclarNdb"};
        const std::vector<uint8_t> bad(record.begin(), record.end());
        const std::vector<uint8_t> good[] = {{0xBD, 0x8A, 1, 0x6E},
                                             {0xBD, 0x8A, 0, 5, 0, 0, 0, 28},
                                             std::vector<uint8_t>(12, 0),
                                             {0xBD, 0x8A, 1, 0, 0}};
        // All four databases are written with type Temp; only the failure and the unchanged memory
        // are checked.
        put(names[kind], fourCC("Temp"), {good[kind], bad});
        ConduitMemory& m = *m_memory;
        m.temperatureCount = m.cycleCount = m.pillCount = m.noteCount = 7;
        m.noteArray.clear();
        QVERIFY(m.noteArray.append("kept"));
        // Starts true, so a kind outside 0 to 3 would fail the check below.
        bool ok = true;
        switch (kind) {
        case 0:
            ok = GetTemperatureFromPalm(m);
            break;
        case 1:
            ok = GetCicleFromPalm(m);
            break;
        case 2:
            ok = GetPillFromPalm(m);
            break;
        case 3:
            ok = GetNoteFromPalm(m);
            break;
        }
        QVERIFY(!ok);
        QCOMPARE(m.temperatureCount + m.cycleCount + m.pillCount + m.noteCount, 28);
        QCOMPARE(m.noteArray.length(), 5);
    }

    void moreRecordsThanMemoryTakes()
    {
        // One record more than MaxTemperatureRecords, all of them valid, so the count alone is the
        // reason to refuse. The count still being 3 afterwards shows nothing was stored partway.
        std::vector<std::vector<uint8_t>> many(size_t(MaxTemperatureRecords) + 1,
                                               std::vector<uint8_t>{0xBD, 0x8B, 1, 0x6E});
        put("CiclarMdb", fourCC("Temp"), many);
        ConduitMemory& m = *m_memory;
        m.temperatureCount = 3;
        QVERIFY(!GetTemperatureFromPalm(m));
        QCOMPARE(m.temperatureCount, 3);
    }

    void noteTextsBeyondTheArrayFail()
    {
        // 17 notes of 60,000 characters exceed the 1,000,000-byte note-text array.
        std::vector<uint8_t> note = {0xBD, 0x8B, 1};
        // Each record is the 3 header bytes, 60,000 characters and a terminator. The texts with
        // their terminators take 17 × 60,001 = 1,020,017 bytes.
        note.insert(note.end(), 60000, 'x');
        note.push_back(0);
        put("CiclarNdb", fourCC("Note"), std::vector<std::vector<uint8_t>>(17, note));
        ConduitMemory& m = *m_memory;
        m.noteCount = 2;
        m.noteArray.clear();
        QVERIFY(!GetNoteFromPalm(m));
        // The failed read leaves the earlier count of 2 and the empty text array.
        QCOMPARE(m.noteCount, 2);
        QCOMPARE(m.noteArray.length(), 0);
    }

    // Three inconsistent memories: a count below zero, a count above MaxNoteRecords, and three
    // notes with only two texts.
    void badMemoryNeverReachesTheHandheld_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("texts");
        QTest::newRow("negative count") << -1 << 0;
        QTest::newRow("count beyond the array") << MaxNoteRecords + 1 << 0;
        QTest::newRow("fewer texts than notes") << 3 << 2;
    }

    // The handheld holds one note beforehand. Comparing raw bytes shows that a refused write
    // leaves the file untouched, not even rewritten with the same content.
    void badMemoryNeverReachesTheHandheld()
    {
        QFETCH(int, count);
        QFETCH(int, texts);
        put("CiclarNdb", fourCC("Note"), {{0xBD, 0x8A, 1, 'z', 0, 0}});
        const QByteArray before = fileBytes("CiclarNdb");
        ConduitMemory& m = *m_memory;
        m.noteCount = count;
        m.noteArray.clear();
        for (int i = 0; i < texts; ++i)
            QVERIFY(m.noteArray.append("t"));
        QVERIFY(!SetNoteToPalm(m));
        QCOMPARE(fileBytes("CiclarNdb"), before);
    }

    // Both counts, -1 and MaxTemperatureRecords + 1, are set on all three fixed-size kinds, and
    // each write must fail.
    void fixedKindsRefuseCountsOutOfRange()
    {
        ConduitMemory& m = *m_memory;
        for (int32_t count : {-1, MaxTemperatureRecords + 1}) {
            m.temperatureCount = count;
            m.cycleCount = count;
            m.pillCount = count;
            QVERIFY(!SetTemperatureToPalm(m));
            QVERIFY(!SetCicleToPalm(m));
            QVERIFY(!SetPillToPalm(m));
        }
        // None of the refused writes created a file, so the image directory is still empty.
        QCOMPARE(QDir(m_image).entryList(QDir::Files), QStringList());
    }

    // A file that does not parse as a database makes both reading and writing fail. Its bytes show
    // the write did not replace it.
    void damagedDatabaseIsLeftAlone()
    {
        QFile f(QString::fromStdString(path("CiclarMdb")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("garbage that is no database");
        f.close();
        ConduitMemory& m = *m_memory;
        m.temperatureCount = 1;
        QVERIFY(!GetTemperatureFromPalm(m));
        QVERIFY(!SetTemperatureToPalm(m));
        QCOMPARE(fileBytes("CiclarMdb"), QByteArray("garbage that is no database"));
    }
};

// Runs without a GUI application, since nothing here draws.
QTEST_GUILESS_MAIN(TestTransferSteps)
#include "tst_transfersteps.moc"
