// SPDX-License-Identifier: GPL-3.0-or-later
// The link window's handlers on a real block buffer and temporary user folders: what goes
// to the handheld, what comes back, and that a refused or interrupted transfer leaves the
// user's data as it was.
#include "CiclaraTable.h"
#include "FileOps.h"
#include "Globals.h"
#include "LinkHandlers.h"
#include "ShareBlock.h"
#include "TestHome.h"
#include "UserBackup.h"
#include "UserStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

using namespace Link;
using ShareBlock::Payload;

namespace {

// Exercises LinkHandlers in-process on a heap buffer of the shared block's size: helpers write a
// user name or records into it through ShareBlock as the conduit side would, one handler is
// called, and the test reads back what it stored in the buffer or the rows it left in the user's
// table files. A handler object keeps the selected user across calls; selecting a user makes a
// backup, each set replaces one table, and close or LM_CLOSE ends the run and removes the backup,
// restoring from it first after a refusal, while a run never closed leaves it for a later restore.
// Each test starts in a fresh TestHome with a refilled block.
uint16_t day(int y, int m, int d)
{
    return *encodePackedDate(y, m, d);
}

// Runs statements on one of a user's tables in one transaction.
void exec(const QString& user, const QString& table, const QStringList& statements)
{
    // The transaction makes the seeding of one table file all or nothing; a failing statement
    // stops the test with the statement named in the message.
    const QString conn = Db::OpenConnection(UserStore::UserFile(user, table + ".dat"));
    QVERIFY(!conn.isEmpty());
    {
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        QVERIFY(db.transaction());
        for (const QString& s : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text() + " in " + s));
        }
        QVERIFY(db.commit());
    }
    Db::CloseConnection(conn);
}

// Every row of a table file, in key order, as text.
QStringList rowsOf(const QString& path, const QString& table)
{
    QStringList rows;
    // Takes a file path rather than a user, so the copies in a backup folder can be read the same
    // way; the error text in the marker row tells which read failed.
    const QString conn = Db::OpenConnection(path);
    if (conn.isEmpty())
        return {QStringLiteral("<cannot open>")};
    {
        QSqlQuery q(QSqlDatabase::database(conn, false));
        if (!q.exec("SELECT * FROM " + table + " ORDER BY 1"))
            rows << QStringLiteral("<cannot read: ") + q.lastError().text() + QLatin1Char('>');
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
            rows << fields.join('|');
        }
    }
    Db::CloseConnection(conn);
    return rows;
}

QStringList userRows(const QString& user, const char* table)
{
    // Each table lives in a file named after it, as table Cycle in Cycle.dat.
    return rowsOf(UserStore::UserFile(user, QString::fromLatin1(table) + ".dat"),
                  QString::fromLatin1(table));
}

// The diary of the tests: each table with a few records of its own.
void fillDiary(const QString& user)
{
    exec(user, "Temperatures",
         {"INSERT INTO Temperatures VALUES ('2024-03-01', 97.9)",
          "INSERT INTO Temperatures VALUES ('2024-03-02', 98.6)",
          "INSERT INTO Temperatures VALUES ('2024-02-29', 96.8)"});
    exec(user, "Cycle",
         {"INSERT INTO Cycle VALUES ('2024-01-05', 5, 28)",
          "INSERT INTO Cycle VALUES ('2024-02-02', 4, 30)",
          "INSERT INTO Cycle VALUES ('2024-03-03', 6, 0)"});
    // Five pill days picked for the export rules: roundTripOfAllKinds expects two pill records and
    // four note records from them, and they carry a CR LF note, a Cyrillic note and an empty note
    // for the text conversions.
    exec(user, "Pills",
         {"INSERT INTO Pills VALUES ('2024-03-01', '08:15:00', 1, 2, 'a\r\nb')",
          "INSERT INTO Pills VALUES ('2024-03-02', '21:05:00', 1, 0, NULL)",
          "INSERT INTO Pills VALUES ('2024-03-03', NULL, 0, 1, NULL)",
          "INSERT INTO Pills VALUES ('2024-03-04', NULL, 0, 0, 'Главоболие')",
          "INSERT INTO Pills VALUES ('2024-03-05', NULL, 0, 3, '')"});
}

// The block starts with its item count as a 32-bit integer in host order; memcpy reads it without
// an aliasing cast.
int32_t blockCount(const std::vector<unsigned char>& block)
{
    int32_t n;
    std::memcpy(&n, block.data(), 4);
    return n;
}

// Reads the log the handler writes to at this moment, which depends on whether a user is selected;
// a log not yet written gives an empty list.
QStringList logLines(const LinkHandlers& h)
{
    QFile f(h.logFile());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // Each line is "<date> <time> - <text>"; the texts are what the tests compare.
    for (QString& l : lines)
        l = l.mid(l.indexOf(QStringLiteral(" - ")) + 3);
    return lines;
}

} // namespace

class TestLinkHandlers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_answerer;
    // SharedBlockSize bytes that every handler and helper of one test reads and writes.
    std::vector<unsigned char> m_block;

    // The stored length counts the terminating zero, which the data of a QByteArray always has
    // after its last byte.
    void putName(const QByteArray& name)
    {
        int32_t length = int32_t(name.size() + 1);
        QVERIFY(ShareBlock::storeUserName(m_block.data(), name.constData(), &length));
    }

    // Writes the count and the records for kind into the block, the way the other side fills it
    // before a set call.
    template <typename Record> void put(Payload kind, const std::vector<Record>& records)
    {
        const int32_t count = int32_t(records.size());
        QVERIFY(ShareBlock::store(m_block.data(), kind, records.data(), &count));
    }

    // Fetches into a vector of the kind's full capacity and then cuts it to the count the block
    // holds; a failed fetch gives an empty vector, so the tests see no records instead of
    // stopping.
    template <typename Record> std::vector<Record> take(Payload kind)
    {
        std::vector<Record> records(std::size_t(ShareBlock::capacity(kind)));
        int32_t count = 0;
        if (!ShareBlock::fetch(m_block.data(), kind, records.data(), &count))
            return {};
        records.resize(std::size_t(count));
        return records;
    }

    // Each text followed by its own zero byte, the layout of a note array: {"x", "y"} gives
    // x\0y\0, 4 bytes.
    QByteArray noteBytes(std::initializer_list<const char*> texts)
    {
        QByteArray bytes;
        for (const char* t : texts) {
            bytes += t;
            bytes += '\0';
        }
        return bytes;
    }

    // For a note array the count is the number of bytes, not of texts.
    void putNotes(const QByteArray& bytes)
    {
        const int32_t count = int32_t(bytes.size());
        QVERIFY(ShareBlock::store(m_block.data(), Payload::NoteArray, bytes.constData(), &count));
    }

    // Sends the four kinds from the block's point of view of the handheld: what getAll
    // produced goes back into a handler of another user.
    struct Payloads
    {
        std::vector<LinkTemperatureRecord> temperatures;
        std::vector<LinkCycleRecord> cycles;
        std::vector<LinkPillRecord> pills;
        std::vector<LinkNoteRecord> noteRecords;
        std::vector<char> noteArray;
    };

    // A kind whose get answers anything but 1 stays empty, so a refusal shows up as missing
    // records in the later comparisons.
    Payloads getAll(LinkHandlers& h)
    {
        Payloads p;
        if (h.getTemperatures() == 1)
            p.temperatures = take<LinkTemperatureRecord>(Payload::Temperatures);
        if (h.getCycles() == 1)
            p.cycles = take<LinkCycleRecord>(Payload::Cycles);
        if (h.getPills() == 1)
            p.pills = take<LinkPillRecord>(Payload::Pills);
        if (h.getNoteRecords() == 1)
            p.noteRecords = take<LinkNoteRecord>(Payload::NoteRecords);
        if (h.getNoteArray() == 1)
            p.noteArray = take<char>(Payload::NoteArray);
        return p;
    }

    // The note array goes last, after the note records its texts belong to; each set must answer
    // 1.
    void setAll(LinkHandlers& h, const Payloads& p)
    {
        put(Payload::Temperatures, p.temperatures);
        QCOMPARE(h.setTemperatures(), 1);
        put(Payload::Cycles, p.cycles);
        QCOMPARE(h.setCycles(), 1);
        put(Payload::Pills, p.pills);
        QCOMPARE(h.setPills(), 1);
        put(Payload::NoteRecords, p.noteRecords);
        QCOMPARE(h.setNoteRecords(), 1);
        put(Payload::NoteArray, p.noteArray);
        QCOMPARE(h.setNoteArray(), 1);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_answerer = std::make_unique<MessageAnswerer>();
        // A fill byte that is not zero, so nothing read from the block before a handler writes it
        // comes out as zero.
        m_block.assign(SharedBlockSize, 0xA5);
    }
    void cleanup()
    {
        m_answerer.reset();
        // The home is removed last, after the answerer that may still use it.
        m_home.reset();
    }

    void packedDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("packed");
        // A packed date is (years since 1904 << 9) | (month << 5) | day, so 1 January 1904 is (0
        // << 9) | (1 << 5) | 1 = 0x0021.
        QTest::newRow("first day") << QDate(1904, 1, 1) << 0x0021;
        // The year field tops out at 127, which makes 2031 the last year: (127 << 9) | (12 << 5) |
        // 31 = 65024 + 384 + 31 = 0xFF9F.
        QTest::newRow("last day") << QDate(2031, 12, 31) << 0xFF9F;
        // (99 << 9) + (5 << 5) + 14 = 50688 + 160 + 14 = 50862.
        QTest::newRow("14 May 2003") << QDate(2003, 5, 14) << 50862;
        // 2024 is a leap year, so day 29 of month 2 must pack and unpack.
        QTest::newRow("29 February") << QDate(2024, 2, 29) << ((120 << 9) | (2 << 5) | 29);
    }
    void packedDates()
    {
        QFETCH(QDate, date);
        QFETCH(int, packed);
        // Both directions on each row, so every packed value decodes to the very date it came
        // from.
        QCOMPARE(EncodePackedDate(date), std::optional<quint16>(quint16(packed)));
        QCOMPARE(DecodePackedDate(quint16(packed)), date);
    }

    void unpackableDates()
    {
        // One day on either side of the range, and a null date, give no value.
        QVERIFY(!EncodePackedDate(QDate(1903, 12, 31)));
        QVERIFY(!EncodePackedDate(QDate(2032, 1, 1)));
        QVERIFY(!EncodePackedDate(QDate()));
        QVERIFY(!DecodePackedDate(0).isValid());                              // month 0
        QVERIFY(!DecodePackedDate((100 << 9) | (2 << 5) | 30).isValid());     // 30 February
        QVERIFY(!DecodePackedDate((100 << 9) | (13 << 5) | 1).isValid());     // month 13
        QVERIFY(!DecodePackedDate(quint16((100 << 9) | (1 << 5))).isValid()); // day 0
    }

    void noteLineEnds_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("handheld");
        QTest::addColumn<QString>("back");
        // Each row gives the desktop text, what the handheld gets, and what comes back: CR LF
        // becomes LF and back, while a lone CR or a zero character is dropped on the way out and
        // so cannot return.
        QTest::newRow("CR LF") << "a\r\nb"
                               << "a\nb"
                               << "a\r\nb";
        QTest::newRow("lone CR") << "a\rb"
                                 << "ab"
                                 << "ab";
        QTest::newRow("two lines") << "a\r\n\r\nb\r\n"
                                   << "a\n\nb\n"
                                   << "a\r\n\r\nb\r\n";
        QTest::newRow("zero char") << QString("a") + QChar(0) + "b"
                                   << "ab"
                                   << "ab";
    }
    void noteLineEnds()
    {
        QFETCH(QString, desktop);
        QFETCH(QString, handheld);
        QFETCH(QString, back);
        QCOMPARE(NoteForHandheld(desktop), handheld);
        QCOMPARE(NoteForDesktop(handheld), back);
        // On the way in a lone CR is also widened to CR LF.
        QCOMPARE(NoteForDesktop("x\ry"), QStringLiteral("x\r\ny"));
    }

    void knownAndNewUsers()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        {
            LinkHandlers h(m_block.data());
            putName("Anna");
            // 1 answers a known user, who also becomes the active user and gets a backup before
            // anything is replaced.
            QCOMPARE(h.setUserName(), 1);
            QCOMPARE(h.user(), QStringLiteral("Anna"));
            QCOMPARE(Globals::ActiveUser(), QStringLiteral("Anna"));
            QVERIFY(FileOps::BackupFolderExists("Anna"));
            QCOMPARE(logLines(h), QStringList{"Anna user data is ready"});
        }
        // A user the desktop does not know is made with default settings and answered 0,
        // which makes the conduit copy the handheld's data to her.
        LinkHandlers h(m_block.data());
        putName("Maria");
        QCOMPARE(h.setUserName(), 0);
        QCOMPARE(h.user(), QStringLiteral("Maria"));
        QVERIFY(UserStore::ListUsers().contains("Maria"));
        QVERIFY(UserStore::ReadSystemRecord("Maria").readable);
        QVERIFY(FileOps::BackupFolderExists("Maria"));
        // Even the new user has a backup, holding copies of her freshly made table files.
        QVERIFY(QFile::exists(UserStore::UserFile("Maria", "Backup/Cycle.dat")));
    }

    void emptyNameIsPalm3c()
    {
        LinkHandlers h(m_block.data());
        putName("");
        // An empty name selects the user Palm3c, created like any new user, hence the answer 0.
        QCOMPARE(h.setUserName(), 0);
        QCOMPARE(h.user(), QStringLiteral("Palm3c"));
        QVERIFY(UserStore::ListUsers().contains("Palm3c"));
    }

    void unsafeNamesSelectNobody_data()
    {
        // Each of these names must select no user and create nothing.
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent") << QByteArray("..");
        QTest::newRow("path") << QByteArray("../Anna");
        QTest::newRow("slash") << QByteArray("a/b");
        QTest::newRow("blank") << QByteArray("   ");
        QTest::newRow("Data") << QByteArray("Data");
    }
    void unsafeNamesSelectNobody()
    {
        QFETCH(QByteArray, name);
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        fillDiary("Anna");
        // Snapshot of the data root's entries, compared after the run with the log left out, since
        // a run without a user writes its log there.
        const QStringList before = QDir(Globals::ProgramDir()).entryList(QDir::AllEntries);
        const QStringList cycles = userRows("Anna", "Cycle");

        LinkHandlers h(m_block.data());
        putName(name);
        QCOMPARE(h.setUserName(), 0);
        QVERIFY(h.user().isEmpty());
        // Without a user every data message answers 0 and touches nothing, never the
        // data root itself.
        put(Payload::Cycles, std::vector<LinkCycleRecord>{{day(2024, 1, 1), 5, 28}});
        QCOMPARE(h.setCycles(), 0);
        QCOMPARE(h.getCycles(), 0);
        QCOMPARE(h.getTemperatures(), 0);
        QCOMPARE(h.getPills(), 0);
        QCOMPARE(h.getNoteRecords(), 0);
        QCOMPARE(h.getNoteArray(), 0);
        QCOMPARE(h.setNoteArray(), 0);
        // close with no user selected must leave the data root alone as well.
        h.close();
        QStringList after = QDir(Globals::ProgramDir()).entryList(QDir::AllEntries);
        after.removeAll("SincRpt.log");
        QCOMPARE(after, before);
        QCOMPARE(userRows("Anna", "Cycle"), cycles);
    }

    void oversizeNameRefused()
    {
        LinkHandlers h(m_block.data());
        // 101 bytes of name, plus the zero, are refused, and no user is created.
        putName(QByteArray(101, 'x'));
        QCOMPARE(h.setUserName(), 0);
        QVERIFY(h.user().isEmpty());
        QVERIFY(UserStore::ListUsers().isEmpty());
    }

    void temperatureCodesOut_data()
    {
        // The same stored 97.9 goes out as a different code on each scale; each row checks its own
        // code.
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("code");
        QTest::newRow("Celsius") << 0 << 366;
        QTest::newRow("Fahrenheit") << 1 << 719;
    }
    void temperatureCodesOut()
    {
        QFETCH(int, scale);
        QFETCH(int, code);
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        exec("Anna", "System", {QString("UPDATE System SET TemperatureType = %1").arg(scale)});
        exec("Anna", "Temperatures", {"INSERT INTO Temperatures VALUES ('2024-03-01', 97.9)"});
        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        // Selecting the user also loads her scale into the globals.
        QCOMPARE(Globals::TemperatureScale(), scale);
        QCOMPARE(h.getTemperatures(), 1);
        const auto records = take<LinkTemperatureRecord>(Payload::Temperatures);
        QCOMPARE(records.size(), std::size_t(1));
        QCOMPARE(int(records[0].temperature), code);
        QCOMPARE(records[0].date, day(2024, 3, 1));
    }

    void temperatureCodesIn_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("scale");
        // The code of the first record decides the scale that is stored; with no records the scale
        // ends at 0.
        QTest::newRow("Celsius first") << QList<int>{366, 719} << 0;
        QTest::newRow("Fahrenheit first") << QList<int>{719, 366} << 1;
        QTest::newRow("no records") << QList<int>{} << 0;
    }
    void temperatureCodesIn()
    {
        QFETCH(QList<int>, codes);
        QFETCH(int, scale);
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        // The opposite scale to start with, so the test sees it set.
        exec("Anna", "System", {QString("UPDATE System SET TemperatureType = %1").arg(1 - scale)});
        fillDiary("Anna");
        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        std::vector<LinkTemperatureRecord> records;
        for (int i = 0; i < codes.size(); ++i)
            records.push_back({day(2024, 5, 1 + i), int16_t(codes[i])});
        put(Payload::Temperatures, records);
        QCOMPARE(h.setTemperatures(), 1);
        QStringList expected;
        // Both codes turn back into 97.9 whichever scale they arrived on, so every row expects the
        // same value.
        for (int i = 0; i < codes.size(); ++i)
            expected << QString("2024-05-0%1|97.9").arg(1 + i);
        QCOMPARE(userRows("Anna", "Temperatures"), expected);
        // The scale is written both to her System table and to the globals.
        QCOMPARE(UserStore::ReadSystemRecord("Anna").temperatureType, scale);
        QCOMPARE(Globals::TemperatureScale(), scale);
    }

    void roundTripOfAllKinds()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        fillDiary("Anna");
        Payloads p;
        {
            LinkHandlers h(m_block.data());
            putName("Anna");
            QCOMPARE(h.setUserName(), 1);
            p = getAll(h);
            h.close();
        }
        QCOMPARE(p.temperatures.size(), std::size_t(3));
        // Newest first for temperatures and cycles, as the handheld expects them.
        QCOMPARE(p.temperatures.front().date, day(2024, 3, 2));
        QCOMPARE(p.cycles.size(), std::size_t(3));
        QCOMPARE(p.cycles.front().date, day(2024, 3, 3));
        QCOMPARE(p.pills.size(), std::size_t(2));
        QCOMPARE(int(p.pills[0].hour), 8);
        QCOMPARE(int(p.pills[0].minute), 15);
        // Days with bleeding or a note, ascending, bleeding codes reversed; a day with
        // bleeding and no note sends an empty text.
        QCOMPARE(p.noteRecords.size(), std::size_t(4));
        QCOMPARE(p.noteRecords[0].date, day(2024, 3, 1));
        // Bleeding 1 and 3 swap while 2 and 0 stay: the stored 2, 1, 0 and 3 of the four days go
        // out as 2, 3, 0 and 1.
        QCOMPARE(int(p.noteRecords[0].bleeding), 2);
        QCOMPARE(int(p.noteRecords[1].bleeding), 3);
        QCOMPARE(int(p.noteRecords[2].bleeding), 0);
        QCOMPARE(int(p.noteRecords[3].bleeding), 1);
        const QByteArray texts(p.noteArray.data(), qsizetype(p.noteArray.size()));
        // The texts in day order, each zero-terminated: a\nb, an empty one for the day with only
        // bleeding, the Cyrillic note as UTF-8, and an empty one for the day whose note is ''.
        QCOMPARE(texts, QByteArray("a\nb\0\0", 5) + QString("Главоболие").toUtf8() +
                            QByteArray("\0\0", 2));

        // Back into a user of another name: she ends with exactly Anna's diary.
        LinkHandlers h(m_block.data());
        putName("Maria");
        QCOMPARE(h.setUserName(), 0);
        // A row of Maria's own, which the set of pills must replace and not keep.
        exec("Maria", "Pills", {"INSERT INTO Pills VALUES ('2020-01-01', NULL, 1, 2, 'old')"});
        setAll(h, p);
        h.close();
        QCOMPARE(userRows("Maria", "Temperatures"), userRows("Anna", "Temperatures"));
        QCOMPARE(userRows("Maria", "Cycle"), userRows("Anna", "Cycle"));
        // These differ from Anna's rows only where the handheld keeps nothing: her 0 in the third
        // column and an empty note come back null, and so does a bleeding of 0 on a day without a
        // note.
        QCOMPARE(userRows("Maria", "Pills"),
                 QStringList({"2024-03-01|08:15:00|1|2|a\r\nb", "2024-03-02|21:05:00|1|null|null",
                              "2024-03-03|null|null|1|null", "2024-03-04|null|null|0|Главоболие",
                              "2024-03-05|null|null|3|null"}));
        QVERIFY(!FileOps::BackupFolderExists("Maria"));
        // The last log line shows close ran to its end.
        QCOMPARE(logLines(h).last(), QStringLiteral("Hotsync finished."));
    }

    void pillAndNoteDays()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        fillDiary("Anna");
        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        // Pill records set a time and a 1 in the third column; note records and their texts add
        // bleeding and a note to the same day or make a day of their own.
        put(Payload::Pills, std::vector<LinkPillRecord>{{day(2025, 1, 1), 7, 30},
                                                        {day(2025, 1, 2), 7, 45},
                                                        {day(2025, 1, 3), 23, 59}});
        QCOMPARE(h.setPills(), 1);
        put(Payload::NoteRecords,
            std::vector<LinkNoteRecord>{{day(2025, 1, 2), 1, 0}, {day(2025, 1, 9), 0, 0}});
        QCOMPARE(h.setNoteRecords(), 1);
        putNotes(noteBytes({"x", "y"}));
        QCOMPARE(h.setNoteArray(), 1);
        h.close();
        // 2 January gets bleeding 1 back as 3 and the first text; 9 January, with no pill, gets
        // only bleeding 0 and y.
        QCOMPARE(userRows("Anna", "Pills"),
                 QStringList({"2025-01-01|07:30:00|1|null|null", "2025-01-02|07:45:00|1|3|x",
                              "2025-01-03|23:59:00|1|null|null", "2025-01-09|null|null|0|y"}));
        const QStringList log = logLines(h);
        QVERIFY(log.contains("After Palm GetSharePillTypeData nItemsCount = 3"));
        QVERIFY(log.contains("After Palm GetShareNoteRecordTypeData g_NoteRecordItemsCount=2"));
        QVERIFY(log.contains("after Palm GetShareNoteArrayData nItemsCount=4"));
    }

    void storeOfNoRecords()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        // A user with empty tables still answers 1, with a count of 0 in the block, for records
        // and note bytes alike.
        QCOMPARE(h.getCycles(), 1);
        QCOMPARE(blockCount(m_block), 0);
        QCOMPARE(h.getNoteArray(), 1);
        QCOMPARE(blockCount(m_block), 0);
        QVERIFY(logLines(h).contains("After Palm SetShareCycleTypeData nItemsCount = 0"));
    }

    void malformedPayloadsRefused_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<QByteArray>("payload"); // count then items, as the block holds them
        // Builds the block image, the 4-byte count and then the records' raw bytes; the count need
        // not agree with the records given.
        auto block = [](int32_t count, const auto& records) {
            QByteArray b(reinterpret_cast<const char*>(&count), 4);
            b += QByteArray(reinterpret_cast<const char*>(records.data()),
                            qsizetype(records.size() * sizeof(records[0])));
            return b;
        };
        // Year 2024, month 2, day 30: the fields can hold it, but no calendar has the day.
        const uint16_t feb30 = (120 << 9) | (2 << 5) | 30;
        using T = std::vector<LinkTemperatureRecord>;
        using C = std::vector<LinkCycleRecord>;
        using P = std::vector<LinkPillRecord>;
        using N = std::vector<LinkNoteRecord>;
        QTest::newRow("temperature on 30 February")
            << LM_SETTEMPERATURES << block(2, T{{day(2024, 1, 1), 366}, {feb30, 366}});
        QTest::newRow("two temperatures on one day")
            << LM_SETTEMPERATURES << block(2, T{{day(2024, 1, 1), 366}, {day(2024, 1, 1), 367}});
        QTest::newRow("negative temperature code")
            << LM_SETTEMPERATURES << block(1, T{{day(2024, 1, 1), -5}});
        // 12500 is one more than the 12499 temperatures the block takes, as
        // oversizeTablesNotTruncated shows, so the count alone must be refused.
        QTest::newRow("more temperatures than fit") << LM_SETTEMPERATURES << block(12500, T{});
        QTest::newRow("negative count") << LM_SETCYCLES << block(-1, C{});
        QTest::newRow("cycle with negative length")
            << LM_SETCYCLES << block(1, C{{day(2024, 1, 1), 5, -28}});
        QTest::newRow("cycle longer than the table keeps")
            << LM_SETCYCLES << block(2, C{{day(2024, 1, 1), 5, 28}, {day(2024, 2, 1), 5, 70000}});
        QTest::newRow("pill at hour 24") << LM_SETPILLS << block(1, P{{day(2024, 1, 1), 24, 0}});
        QTest::newRow("note record on day 0")
            << LM_SETNOTERECORDS << block(1, N{{quint16((120 << 9) | (1 << 5)), 1, 0}});
        // Count 4 covers the two texts x and y, while this run sent no note records at all.
        QTest::newRow("more note texts than records")
            << LM_SETNOTEARRAY << QByteArray("\x04\0\0\0x\0y\0", 8);
        // Count 1 covers only the x, so the text has no terminating zero inside the count.
        QTest::newRow("note texts without their last zero")
            << LM_SETNOTEARRAY << QByteArray("\x01\0\0\0x", 5);
    }
    void malformedPayloadsRefused()
    {
        QFETCH(int, message);
        QFETCH(QByteArray, payload);
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        fillDiary("Anna");
        const QStringList before[] = {userRows("Anna", "Temperatures"), userRows("Anna", "Cycle"),
                                      userRows("Anna", "Pills"), userRows("Anna", "System")};

        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        // A first kind goes through; the refusal of a later one must undo it as well.
        put(Payload::Cycles, std::vector<LinkCycleRecord>{{day(2025, 6, 1), 5, 28}});
        // For a refused cycles payload the earlier set is left out, and Cycle then stays untouched
        // throughout.
        if (message != LM_SETCYCLES)
            QCOMPARE(h.setCycles(), 1);
        // The raw payload overwrites the start of the block, replacing whatever put wrote there.
        std::memcpy(m_block.data(), payload.constData(), std::size_t(payload.size()));
        // handle dispatches the message number to its handler; 0 is the refusal, and failed
        // records it.
        QCOMPARE(h.handle(quint32(message)), 0);
        QVERIFY(h.failed());
        QVERIFY(logLines(h).last().startsWith("Refused: "));
        // The refused table is exactly as it was.
        QCOMPARE(userRows("Anna", "Temperatures"), before[0]);
        QCOMPARE(userRows("Anna", "Pills"), before[2]);
        QCOMPARE(userRows("Anna", "System"), before[3]);

        // The end of the run puts back what was replaced before the refusal.
        h.close();
        QCOMPARE(userRows("Anna", "Cycle"), before[1]);
        QVERIFY(!FileOps::BackupFolderExists("Anna"));
        QCOMPARE(logLines(h).last(), QStringLiteral("Hotsync finished."));
    }

    void oversizeTablesNotTruncated()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        QStringList inserts;
        const QDate first(1990, 1, 1);
        // Max + 1 rows, one more than the block holds.
        for (int i = 0; i <= MaxTemperatureRecords; ++i)
            inserts << QString("INSERT INTO Temperatures VALUES ('%1', 97.9)")
                           .arg(first.addDays(i).toString(Qt::ISODate));
        exec("Anna", "Temperatures", inserts);
        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        // 5 is the count left by Anna's name, 4 letters and the zero.
        QCOMPARE(blockCount(m_block), 5); // the user name
        QCOMPARE(h.getTemperatures(), 0);
        // A refused get leaves the block as it was instead of sending a cut list.
        QCOMPARE(blockCount(m_block), 5);
        QCOMPARE(logLines(h).last(),
                 QStringLiteral("Refused: 12500 temperatures do not fit the block"));

        // One day fewer fits exactly.
        exec("Anna", "Temperatures", {"DELETE FROM Temperatures WHERE Date = '1990-01-01'"});
        QCOMPARE(h.getTemperatures(), 1);
        QCOMPARE(blockCount(m_block), MaxTemperatureRecords);
    }

    void desktopDayOutsideHandheldRange()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        exec("Anna", "Cycle",
             {"INSERT INTO Cycle VALUES ('2024-01-05', 5, 28)",
              "INSERT INTO Cycle VALUES ('2035-01-05', 5, 28)"});
        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        // 2035 is past 2031, the last year a packed date holds, so the whole get is refused and
        // the block keeps the name's count.
        QCOMPARE(h.getCycles(), 0);
        QCOMPARE(blockCount(m_block), 5);
    }

    void backupMadeAndRemoved()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        fillDiary("Anna");
        const QStringList cycles = userRows("Anna", "Cycle");
        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        const QString backup = UserStore::UserFile("Anna", "Backup");
        // The backup holds a copy of each of her four table files, made when she is selected.
        QCOMPARE(QDir(backup).entryList(QDir::Files),
                 QStringList({"Cycle.dat", "Pills.dat", "System.dat", "Temperatures.dat"}));
        QCOMPARE(rowsOf(backup + "/Cycle.dat", "Cycle"), cycles);

        // A second user name in the same run keeps the backup of her files as they were
        // before the first replacement.
        put(Payload::Cycles, std::vector<LinkCycleRecord>{{day(2025, 6, 1), 5, 28}});
        QCOMPARE(h.setCycles(), 1);
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        QCOMPARE(rowsOf(backup + "/Cycle.dat", "Cycle"), cycles);
        QCOMPARE(userRows("Anna", "Cycle"), QStringList{"2025-06-01|5|28"});

        h.handle(LM_CLOSE);
        QVERIFY(!FileOps::BackupFolderExists("Anna"));
        // With the backup removed, no folder at all is left inside her user folder.
        QCOMPARE(QDir(UserStore::UserFolder("Anna")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList());
        // close keeps the replaced rows; only a refusal or a run that never closes brings the old
        // ones back.
        QCOMPARE(userRows("Anna", "Cycle"), QStringList{"2025-06-01|5|28"});
    }

    // A run that turns to another user without finishing the first leaves the first user's
    // files as they were.
    void secondUserUndoesTheUnfinishedFirst()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        fillDiary("Anna");
        const QStringList cycles = userRows("Anna", "Cycle");
        LinkHandlers h(m_block.data());
        putName("Anna");
        QCOMPARE(h.setUserName(), 1);
        put(Payload::Cycles, std::vector<LinkCycleRecord>{{day(2025, 6, 1), 5, 28}});
        QCOMPARE(h.setCycles(), 1);
        putName("Maria");
        QCOMPARE(h.setUserName(), 0);
        // Her rows come back from her backup before Maria is selected, and that backup is then
        // removed.
        QCOMPARE(userRows("Anna", "Cycle"), cycles);
        QVERIFY(!FileOps::BackupFolderExists("Anna"));
        QVERIFY(FileOps::BackupFolderExists("Maria"));
        h.close();
        QVERIFY(!FileOps::BackupFolderExists("Maria"));
    }

    void interruptedRunRestored_data()
    {
        QTest::addColumn<bool>("byNextSync");
        QTest::newRow("next start") << false;
        QTest::newRow("next synchronisation") << true;
    }
    void interruptedRunRestored()
    {
        QFETCH(bool, byNextSync);
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        fillDiary("Anna");
        const QStringList before[] = {userRows("Anna", "Temperatures"), userRows("Anna", "Cycle"),
                                      userRows("Anna", "Pills")};
        {
            // A run that ends without LM_CLOSE, after two kinds were replaced.
            LinkHandlers h(m_block.data());
            putName("Anna");
            QCOMPARE(h.setUserName(), 1);
            // An empty temperature list empties her table, which the check below shows reached the
            // file.
            put(Payload::Temperatures, std::vector<LinkTemperatureRecord>{});
            QCOMPARE(h.setTemperatures(), 1);
            put(Payload::Pills, std::vector<LinkPillRecord>{{day(2025, 1, 1), 7, 30}});
            QCOMPARE(h.setPills(), 1);
        }
        QVERIFY(FileOps::BackupFolderExists("Anna"));
        QVERIFY(userRows("Anna", "Temperatures").isEmpty());
        // Selecting her again restores from the leftover backup and then keeps a backup for the
        // new run; a normal start's RecoverBackup restores and removes it.
        if (byNextSync) {
            LinkHandlers h(m_block.data());
            putName("Anna");
            QCOMPARE(h.setUserName(), 1);
            QVERIFY(FileOps::BackupFolderExists("Anna"));
        } else {
            QVERIFY(UserBackup::RecoverBackup("Anna"));
            QVERIFY(!FileOps::BackupFolderExists("Anna"));
        }
        QCOMPARE(userRows("Anna", "Temperatures"), before[0]);
        QCOMPARE(userRows("Anna", "Cycle"), before[1]);
        QCOMPARE(userRows("Anna", "Pills"), before[2]);
    }

    void logLinesOfOneRun()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        fillDiary("Anna");
        LinkHandlers h(m_block.data());
        QCOMPARE(h.handle(LM_GETSUPPORTEDVERSIONS), 1);
        // Versions go out as a count of 1 and the single value 500.
        QCOMPARE(blockCount(m_block), 1);
        QCOMPARE(take<int16_t>(Payload::Versions), std::vector<int16_t>{500});
        // Before a user is selected the line goes to the data root's log.
        QCOMPARE(h.logFile(), Globals::ProgramDir() + "SincRpt.log");
        QCOMPARE(logLines(h), QStringList{"Supported versions agreed"});
        putName("Anna");
        QCOMPARE(h.handle(LM_SETUSERNAME), 1);
        QVERIFY(h.handle(LM_GETTEMPERATURES) == 1 && h.handle(LM_GETCYCLES) == 1 &&
                h.handle(LM_GETPILLS) == 1 && h.handle(LM_GETNOTERECORDS) == 1 &&
                h.handle(LM_GETNOTEARRAY) == 1);
        h.handle(LM_CLOSE);
        // The exact sequence of log lines for one full export of fillDiary's diary up to the
        // close, with the counts of her three temperatures, three cycles, two pills, four note
        // records and the note bytes.
        QCOMPARE(
            logLines(h),
            QStringList(
                {"Anna user data is ready", "Palm SetShareTemperatureTypeData",
                 "Before prepare Palm SetShareTemperatureTypeData nItemsCount = 3",
                 "After Palm SetShareTemperatureTypeData nItemsCount = 3",
                 "Palm SetShareCycleTypeData",
                 "Before prepare Palm SetShareCycleTypeData nItemsCount = 3",
                 "After Palm SetShareCycleTypeData nItemsCount = 3", "Palm SetSharePillTypeData",
                 "Before prepare Palm SetSharePillTypeData nItemsCount = 0",
                 "After prepare Palm SetSharePillTypeData nItemsCount = 2",
                 "Palm SetShareNoteRecordTypeData",
                 "Before prepare Palm SetShareNoteRecordTypeData "
                 "g_NoteRecordItemsCount = 4",
                 "After prepare Palm SetShareNoteRecordTypeData "
                 "g_NoteRecordItemsCount = 4",
                 "Palm SetShareNoteArrayData", "Befor Palm SetShareNoteArrayData get memory",
                 "After Palm SetShareNoteArrayData strlen nItemsCount=28",
                 "Befor Palm SetShareNoteArrayData nItemsCount=27",
                 "after Palm SetShareNoteArrayData nItemsCount=27", "Hotsync finished."}));
        // A second run of hers replaces the log.
        LinkHandlers again(m_block.data());
        putName("Anna");
        QCOMPARE(again.setUserName(), 1);
        QCOMPARE(logLines(again), QStringList{"Anna user data is ready"});
    }

    void noBlock()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        // Without a block every handler answers 0 and no user is selected, even one that exists.
        LinkHandlers h(nullptr);
        QCOMPARE(h.setUserName(), 0);
        QVERIFY(h.user().isEmpty());
        QCOMPARE(h.getSupportedVersions(), 0);
        QCOMPARE(h.setTemperatures(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLinkHandlers)
#include "tst_linkhandlers.moc"
