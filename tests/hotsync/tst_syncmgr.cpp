// SPDX-License-Identifier: GPL-3.0-or-later
// The Sync Manager over a handheld image: opening, creating, reading, writing and purging
// databases, the result codes, byte order and the HotSync log.
#include "HandheldImage.h"
#include "Pdb.h"
#include "SyncMgr.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace hotsync;

class TestSyncMgr : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for every test, so each test gets its own HOTSYNC_HOME and image folder.
    // The reset in cleanup deletes them.
    std::unique_ptr<QTemporaryDir> m_home;
    // Folder of the handheld image from makeCiclaraImage; each database is one .pdb file inside
    // it.
    QString m_image;
    // Handle from SyncRegisterConduit in init, released in cleanup.
    CONDHANDLE m_conduit = 0;

    // Maps a database name to its file in the image: the folder, a slash, the name, then ".pdb".
    std::string dbPath(const char* name) const
    {
        return (m_image + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pdb"))
            .toStdString();
    }

    // A file that cannot be opened gives an empty array, so a missing file and an empty one look
    // the same here.
    QByteArray fileBytes(const char* name) const
    {
        QFile f(QString::fromStdString(dbPath(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Loads a database straight from disk, not through the Sync Manager. The success flag and
    // error are dropped, so callers judge by the contents.
    PdbDatabase readBack(const char* name) const
    {
        PdbDatabase db;
        PdbError error = PdbError::None;
        bool missing = false;
        readPdbFile(dbPath(name), db, error, missing);
        return db;
    }

    // Sends one record through SyncWriteRec. The struct is zeroed first, so the record id is zero,
    // and writeThenReadBack shows such a write gets a nonzero id. data is copied because m_pBytes
    // takes a non-const pointer.
    long writeRecord(uint8_t handle, const std::vector<uint8_t>& data, uint8_t attributes = 0)
    {
        std::vector<uint8_t> copy = data;
        CRawRecordInfo r;
        std::memset(&r, 0, sizeof r);
        r.m_FileHandle = handle;
        r.m_Attribs = attributes;
        r.m_RecSize = uint32_t(copy.size());
        r.m_TotalBytes = uint16_t(copy.size());
        r.m_pBytes = copy.data();
        return SyncWriteRec(&r);
    }

    // Puts a database with the given records (attributes, data) into the image.
    void putDatabase(const char* name, const std::vector<PdbRecord>& records)
    {
        // Uses type Temp, creator Cx07 and version 500. It overwrites any file of that name
        // directly, outside any open handle.
        PdbDatabase db = emptyDatabase(name, fourCC("Temp"), fourCC("Cx07"), 500);
        db.records = records;
        QVERIFY(writePdbFile(dbPath(name), db));
    }

private slots:
    void init()
    {
        // Runs before each test: a fresh home, then an image with version 501, then a session on
        // it and a registered conduit. needsSessionAndRegistration shows Sync Manager calls need
        // both.
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // HotSync.log is written under HOTSYNC_HOME, as logAppendsOneLinePerEntry checks.
        qputenv("HOTSYNC_HOME", m_home->path().toUtf8());
        m_image = m_home->filePath(QStringLiteral("image"));
        std::string error;
        QVERIFY(makeCiclaraImage(m_image.toStdString(), 501, error));
        QCOMPARE(SyncHostBeginSession(m_image.toUtf8().constData()), long(SYNCERR_NONE));
        QCOMPARE(SyncRegisterConduit(&m_conduit), long(SYNCERR_NONE));
    }

    void cleanup()
    {
        // Unregisters before ending the session, the reverse of init. The results are ignored
        // because some tests already did one or both. Ending the session also saves databases left
        // open, and it runs before the folder is deleted.
        SyncUnRegisterConduit(m_conduit);
        SyncHostEndSession();
        m_home.reset();
    }

    void needsSessionAndRegistration()
    {
        uint8_t handle = 0;
        // Once the conduit is unregistered, opens fail with NOT_REGISTERED and a second unregister
        // is refused.
        QCOMPARE(SyncUnRegisterConduit(m_conduit), long(SYNCERR_NONE));
        QCOMPARE(SyncOpenDB("CiclarMdb", 0, &handle, eDbRead), long(SYNCERR_NOT_REGISTERED));
        QCOMPARE(SyncUnRegisterConduit(m_conduit), long(SYNCERR_NOT_REGISTERED));
        QCOMPARE(SyncHostEndSession(), long(SYNCERR_NONE));
        CONDHANDLE other = 0;
        // With the session ended, both registering and opening report NO_SESSION.
        QCOMPARE(SyncRegisterConduit(&other), long(SYNCERR_NO_SESSION));
        QCOMPARE(SyncOpenDB("CiclarMdb", 0, &handle, eDbRead), long(SYNCERR_NO_SESSION));
    }

    void openRefusesWhatIsNotThere_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("card");
        QTest::addColumn<long>("expected");
        // 0x4003 is the result expected for a database the image does not hold. Card 1 finds
        // nothing either.
        QTest::newRow("no such database") << QByteArray("CiclarXdb") << 0 << long(0x4003);
        QTest::newRow("card 1") << QByteArray("CiclarMdb") << 1 << long(0x4003);
        // Names that reach outside the image folder through ".." are refused as bad arguments
        // instead of being looked up.
        QTest::newRow("name leaving the image")
            << QByteArray("../image/CiclarMdb") << 0 << long(SYNCERR_BAD_ARGUMENT);
        QTest::newRow("parent folder") << QByteArray("..") << 0 << long(SYNCERR_BAD_ARGUMENT);
        QTest::newRow("empty name") << QByteArray("") << 0 << long(SYNCERR_BAD_ARGUMENT);
        // A name must leave room for its terminating zero in a 32-byte name field, so 32
        // characters are one too many.
        QTest::newRow("name of 32 characters")
            << QByteArray(32, 'a') << 0 << long(SYNCERR_BAD_ARGUMENT);
    }

    void openRefusesWhatIsNotThere()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, card);
        QFETCH(long, expected);
        // Set to 0xEE first so the check after the call proves a failed open leaves the handle
        // untouched.
        uint8_t handle = 0xEE;
        QCOMPARE(SyncOpenDB(name.constData(), card, &handle, eDbRead), expected);
        QCOMPARE(handle, uint8_t(0xEE));
    }

    void createAnswersExistsOrMakesTheFile()
    {
        CDbCreateDB create;
        // Zeroed so the name stays terminated and every field not set below is zero.
        std::memset(&create, 0, sizeof create);
        create.m_Creator = fourCC("Cx07");
        create.m_Type = fourCC("Data");
        create.m_Version = 500;
        std::strcpy(create.m_Name, "CiclarCdb");
        // CiclarCdb is already in the image, so the create answers 0x400B.
        QCOMPARE(SyncCreateDB(&create), long(0x400B));

        std::strcpy(create.m_Name, "Fresh");
        // A new name succeeds and hands back a nonzero handle. The file is written at once, so
        // readBack sees it before the close.
        QCOMPARE(SyncCreateDB(&create), long(SYNCERR_NONE));
        QVERIFY(create.m_FileHandle != 0);
        const PdbDatabase made = readBack("Fresh");
        QCOMPARE(made.name, std::string("Fresh"));
        QCOMPARE(made.type, fourCC("Data"));
        QCOMPARE(made.creator, fourCC("Cx07"));
        QCOMPARE(made.version, uint16_t(500));
        QCOMPARE(SyncCloseDB(create.m_FileHandle), long(SYNCERR_NONE));
        // A closed handle is no longer valid, so closing it again gives BAD_HANDLE.
        QCOMPARE(SyncCloseDB(create.m_FileHandle), long(SYNCERR_BAD_HANDLE));
    }

    void writeThenReadBack()
    {
        uint8_t h = 0;
        QCOMPARE(SyncOpenDB("CiclarNdb", 0, &h, eDbWrite), long(SYNCERR_NONE));
        QCOMPARE(writeRecord(h, {0xBD, 0x8B, 0x02, 'h', 'i', 0, 0}), long(SYNCERR_NONE));
        QCOMPARE(writeRecord(h, {0xBD, 0x8C, 0x00, 0, 0}), long(SYNCERR_NONE));
        QCOMPARE(SyncCloseDB(h), long(SYNCERR_NONE));

        QCOMPARE(SyncOpenDB("CiclarNdb", 0, &h, eDbRead), long(SYNCERR_NONE));
        uint16_t count = 0;
        QCOMPARE(SyncGetDBRecordCount(h, &count), long(SYNCERR_NONE));
        QCOMPARE(count, uint16_t(2));

        // A read with no buffer only tells the size.
        CRawRecordInfo r;
        std::memset(&r, 0, sizeof r);
        r.m_FileHandle = h;
        r.m_RecIndex = 0;
        // With m_pBytes null, the call fills in only the size (7) and the record id, copying
        // nothing.
        QCOMPARE(SyncReadRecordByIndex(&r), long(SYNCERR_NONE));
        QCOMPARE(r.m_RecSize, uint32_t(7));
        QVERIFY(r.m_RecId != 0);

        uint8_t buffer[16];
        std::memset(buffer, 0x55, sizeof buffer);
        r.m_pBytes = buffer;
        r.m_TotalBytes = 6;
        // 6 is one byte short of 7, so the read fails before copying.
        QCOMPARE(SyncReadRecordByIndex(&r), long(SYNCERR_BUFFER_TOO_SMALL));
        QCOMPARE(buffer[0], uint8_t(0x55)); // nothing copied
        r.m_TotalBytes = sizeof buffer;
        // With room for 16, exactly 7 bytes are copied, and byte 7 keeps its 0x55 fill.
        QCOMPARE(SyncReadRecordByIndex(&r), long(SYNCERR_NONE));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), 7),
                 QByteArray("\xBD\x8B\x02hi\0\0", 7));
        QCOMPARE(buffer[7], uint8_t(0x55));

        r.m_RecIndex = 1;
        QCOMPARE(SyncReadRecordByIndex(&r), long(SYNCERR_NONE));
        QCOMPARE(r.m_RecSize, uint32_t(5));
        r.m_RecIndex = 2;
        // Index 2 equals the count, one past the last record.
        QCOMPARE(SyncReadRecordByIndex(&r), long(SYNCERR_RECORD_NOT_FOUND));

        // A handle opened with eDbRead refuses both writes and purging all records.
        QCOMPARE(writeRecord(h, {1, 2, 3, 4}), long(SYNCERR_READ_ONLY));
        QCOMPARE(SyncPurgeAllRecs(h), long(SYNCERR_READ_ONLY));
        QCOMPARE(SyncCloseDB(h), long(SYNCERR_NONE));
        // The file still holds the two records committed by the write-mode close; the refused
        // calls changed nothing.
        QCOMPARE(readBack("CiclarNdb").records.size(), size_t(2));
    }

    void changesReachTheFileAtCloseOnly()
    {
        putDatabase("CiclarMdb", {{0, 1, {0xBD, 0x8B, 0x01, 0x6E}}});
        const QByteArray before = fileBytes("CiclarMdb");
        uint8_t h = 0;
        QCOMPARE(SyncOpenDB("CiclarMdb", 0, &h, eDbWrite), long(SYNCERR_NONE));
        QCOMPARE(SyncPurgeAllRecs(h), long(SYNCERR_NONE));
        // The purge and the write act only on the open copy.
        QCOMPARE(writeRecord(h, {0xBD, 0x8C, 0x02, 0xCD}), long(SYNCERR_NONE));
        // A host killed now leaves the old database whole.
        QCOMPARE(fileBytes("CiclarMdb"), before);
        QCOMPARE(SyncCloseDB(h), long(SYNCERR_NONE));
        const PdbDatabase after = readBack("CiclarMdb");
        QCOMPARE(after.records.size(), size_t(1));
        QVERIFY(after.records[0].data == std::vector<uint8_t>({0xBD, 0x8C, 0x02, 0xCD}));
        // After the close the file holds only the new record, and no file matching *.tmp* is left
        // in the image folder.
        QCOMPARE(QDir(m_image).entryList({QStringLiteral("*.tmp*")}, QDir::Files), QStringList());
    }

    void endOfSessionSavesWhatWasLeftOpen()
    {
        uint8_t h = 0;
        QCOMPARE(SyncOpenDB("CiclarPdb", 0, &h, eDbWrite), long(SYNCERR_NONE));
        QCOMPARE(writeRecord(h, std::vector<uint8_t>(12, 1)), long(SYNCERR_NONE));
        // Ending the session without a close still writes the pending record to disk.
        QCOMPARE(SyncHostEndSession(), long(SYNCERR_NONE));
        QCOMPARE(readBack("CiclarPdb").records.size(), size_t(1));
    }

    void purgeDeletedKeepsTheOthers()
    {
        // The records with attributes 0x80 and 0x88 both have the top bit set, and they are the
        // two the purge removes. 0x00 and 0x40 stay.
        putDatabase("CiclarMdb", {{0x00, 1, {1, 1, 1, 1}},
                                  {0x80, 2, {2, 2, 2, 2}},
                                  {0x40, 3, {3, 3, 3, 3}},
                                  {0x88, 4, {}}});
        uint8_t h = 0;
        // The handle is read-only, yet this purge is allowed and is saved on close, unlike
        // SyncPurgeAllRecs on a read handle.
        QCOMPARE(SyncOpenDB("CiclarMdb", 0, &h, eDbRead), long(SYNCERR_NONE));
        QCOMPARE(SyncPurgeDeletedRecs(h), long(SYNCERR_NONE));
        uint16_t count = 0;
        QCOMPARE(SyncGetDBRecordCount(h, &count), long(SYNCERR_NONE));
        QCOMPARE(count, uint16_t(2));
        uint8_t buffer[4] = {};
        CRawRecordInfo r;
        std::memset(&r, 0, sizeof r);
        r.m_FileHandle = h;
        // After the purge, index 1 is the former third record: id 3, bytes of 3 and attribute 0x40
        // kept.
        r.m_RecIndex = 1;
        r.m_pBytes = buffer;
        r.m_TotalBytes = sizeof buffer;
        QCOMPARE(SyncReadRecordByIndex(&r), long(SYNCERR_NONE));
        QCOMPARE(buffer[0], uint8_t(3));
        QCOMPARE(r.m_Attribs, uint8_t(0x40));
        QCOMPARE(SyncCloseDB(h), long(SYNCERR_NONE));
        const PdbDatabase after = readBack("CiclarMdb");
        QCOMPARE(after.records.size(), size_t(2));
        // The records that remain keep their order and unique ids.
        QCOMPARE(after.records[0].uniqueId, uint32_t(1));
        QCOMPARE(after.records[1].uniqueId, uint32_t(3));
    }

    void damagedDatabasesAreRefused_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("truncated header") << 0;
        QTest::newRow("record count larger than the file") << 1;
        QTest::newRow("record offset past the end") << 2;
    }

    void damagedDatabasesAreRefused()
    {
        QFETCH(int, damage);
        putDatabase("CiclarMdb", {{0, 1, {1, 2, 3, 4}}, {0, 2, {5, 6, 7, 8}}});
        QByteArray file = fileBytes("CiclarMdb");
        // Truncating at 60 cuts the 78-byte header. A count high byte of 0x7F asks for 0x7F02
        // entries. The second entry's offset is below 256, so its third byte was zero and setting
        // it adds 0x7F00.
        if (damage == 0)
            file.truncate(60);
        else if (damage == 1)
            file[76] = char(0x7F);
        else
            file[78 + 8 + 2] = char(0x7F); // second record's offset far past the end
        QFile f(QString::fromStdString(dbPath("CiclarMdb")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
        f.close();

        uint8_t h = 0;
        // Both open modes report DAMAGED. The file is not rewritten, and a create reports the name
        // as taken instead of replacing it.
        QCOMPARE(SyncOpenDB("CiclarMdb", 0, &h, eDbRead), long(SYNCERR_DATABASE_DAMAGED));
        QCOMPARE(SyncOpenDB("CiclarMdb", 0, &h, eDbWrite), long(SYNCERR_DATABASE_DAMAGED));
        QCOMPARE(fileBytes("CiclarMdb"), file); // left as it was
        CDbCreateDB create;
        std::memset(&create, 0, sizeof create);
        std::strcpy(create.m_Name, "CiclarMdb");
        QCOMPARE(SyncCreateDB(&create), long(0x400B)); // and not replaced by a create
    }

    void openDatabaseInfoCarriesTheVersion()
    {
        uint8_t h = 0;
        QCOMPARE(SyncOpenDB("Ciclara", 0, &h, eDbRead), long(SYNCERR_NONE));
        // 0xE0 is passed as it stands; the second field is the open handle.
        CReadOpenDbInfoParams params = {0xE0, h};
        CDbList info;
        // Filled with 0xFF so a field the call leaves unset cannot pass as zero.
        std::memset(&info, 0xFF, sizeof info);
        QCOMPARE(SyncReadOpenDbInfo(&params, &info), long(SYNCERR_NONE));
        uint16_t atByte46 = 0;
        // Bytes 46 and 47 of CDbList must hold the version in host byte order: 501, as built by
        // makeCiclaraImage.
        std::memcpy(&atByte46, reinterpret_cast<const uint8_t*>(&info) + 46, 2);
        QCOMPARE(atByte46, uint16_t(501));
        QCOMPARE(info.m_DbType, fourCC("appl"));
        QCOMPARE(info.m_Creator, fourCC("Cx07"));
        QCOMPARE(QByteArray(info.m_Name), QByteArray("Ciclara"));
        uint16_t count = 0;
        // Ciclara is a resource database (type appl), so asking for its record count is refused.
        QCOMPARE(SyncGetDBRecordCount(h, &count), long(SYNCERR_NOT_RECORD_DB));
        QCOMPARE(SyncCloseDB(h), long(SYNCERR_NONE));
        params.m_FileHandle = h;
        // Once closed, the handle is refused for info too.
        QCOMPARE(SyncReadOpenDbInfo(&params, &info), long(SYNCERR_BAD_HANDLE));
    }

    void byteOrderConversions()
    {
        const uint8_t word[2] = {0x01, 0x6E};
        uint16_t w = 0;
        // Handheld order puts the most significant byte first. The bytes 01 6E loaded as they are
        // must convert to 0x016E on any host, and converting back restores them.
        std::memcpy(&w, word, 2);
        QCOMPARE(SyncHHToHostWord(w), uint16_t(0x016E));
        QCOMPARE(SyncHostToHHWord(SyncHHToHostWord(w)), w);
        const uint8_t dword[4] = {0x00, 0x00, 0x00, 0x1C};
        uint32_t d = 0;
        std::memcpy(&d, dword, 4);
        QCOMPARE(SyncHHToHostDWord(d), uint32_t(28));
        const uint32_t back = SyncHostToHHDWord(28);
        // 28 converted to handheld order lies in memory as 00 00 00 1C.
        QCOMPARE(std::memcmp(&back, dword, 4), 0);
    }

    void logAppendsOneLinePerEntry()
    {
        // Each entry becomes one line, and a newline inside the text becomes a space. A nonzero
        // last argument prefixes "YYYY-MM-DD HH:MM:SS ".
        QCOMPARE(LogAddEntry("Cannot open application!", 6, 0), long(SYNCERR_NONE));
        QCOMPARE(LogAddEntry("two\nlines", 6, 0), long(SYNCERR_NONE));
        QCOMPARE(LogAddEntry("stamped", 6, 1), long(SYNCERR_NONE));
        QFile log(m_home->filePath(QStringLiteral("HotSync.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Every line ends with a newline, so the split gives the three entries and an empty fourth
        // element.
        const QList<QByteArray> lines = log.readAll().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QByteArray("Cannot open application!"));
        QCOMPARE(lines[1], QByteArray("two lines"));
        QVERIFY(QRegularExpression(
                    QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d stamped$"))
                    .match(QString::fromUtf8(lines[2]))
                    .hasMatch());
        QCOMPARE(lines[3], QByteArray());

        // HOTSYNC_HOME is read for each entry. Pointing it at a missing folder gives SYNCERR_IO,
        // and the folder is not created.
        qputenv("HOTSYNC_HOME", m_home->filePath(QStringLiteral("nowhere")).toUtf8());
        QCOMPARE(LogAddEntry("lost", 6, 0), long(SYNCERR_IO));
        QVERIFY(!QFile::exists(m_home->filePath(QStringLiteral("nowhere"))));
    }
};

QTEST_GUILESS_MAIN(TestSyncMgr)
#include "tst_syncmgr.moc"
