// SPDX-License-Identifier: GPL-3.0-or-later
// Whole HotSyncs: the `hotsync` host loads the installed conduit, which binds the installed
// link library, which starts a stand-in desktop program in link mode. Each test gets its
// own host folder and handheld image; the desktop's data lives in a file the stand-in
// reads at its start and writes after every change.
#include "DesktopState.h"
#include "HandheldImage.h"
#include "HostConfig.h"
#include "LinkHeader.h"
#include "Pdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace hotsync;

namespace {

// Packs a calendar date with the link header's encoder and dereferences the result directly, so
// every date used in these tests must be one the encoder accepts.
uint16_t day(int y, int m, int d)
{
    return *Link::encodePackedDate(y, m, d);
}

// Most significant byte first, the order of the handheld records below: be16(5) gives {0x00,
// 0x05}.
std::vector<uint8_t> be16(uint16_t v)
{
    return {uint8_t(v >> 8), uint8_t(v)};
}

// Joins byte pieces in order so a record can be written field by field, e.g. cat({be16(5), {0, 0,
// 0, 28}}) gives the six bytes 00 05 00 00 00 1C.
std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Takes an explicit length so embedded and trailing zero bytes stay in the record; text("a\0", 2)
// keeps the terminator that a plain C string would drop.
std::vector<uint8_t> text(const char* s, size_t n)
{
    return std::vector<uint8_t>(s, s + n);
}

using Records = std::vector<std::vector<uint8_t>>;

// The handheld's side of one test: record bytes per database, as the handheld stores them.
struct Handheld
{
    // Temperature codes follow the date as big-endian 16-bit values: 0x016E is 366 and 0x02CD is
    // 717. Cycle records hold the date, a 16-bit period length and a 32-bit cycle length, so 00 00
    // 01 2C reads as 300. The note texts "a", "" and "bc" join into the desktop's text block
    // "a\0\0bc\0".
    Records temperatures{cat({be16(day(2003, 5, 14)), {0x01, 0x6E}}),
                         cat({be16(day(2003, 5, 15)), {0x02, 0xCD}})};
    Records cycles{cat({be16(day(2003, 4, 20)), be16(5), {0, 0, 0, 28}}),
                   cat({be16(day(2003, 5, 18)), be16(4), {0, 0, 0x01, 0x2C}})};
    // Bytes 0-1 and 6-11 belong to the handheld program alone.
    Records pills{cat({{0xAA, 0xBB}, be16(day(2003, 5, 14)), {8, 30}, {1, 2, 3, 4, 5, 6}})};
    // The second record comes without the spare byte, as the handheld may store it.
    Records notes{cat({be16(day(2003, 5, 14)), {1}, text("a\0", 2), {0}}),
                  cat({be16(day(2003, 5, 15)), {0}, text("\0", 1)}),
                  cat({be16(day(2003, 5, 16)), {3}, text("bc\0", 3), {0}})};
};

// What the desktop holds before a HotSync in the tests that keep the desktop's data.
DesktopState desktopData()
{
    // Dated 2010 so the checks can tell it from the handheld's 2003 records, and holding three
    // temperatures against the handheld's two, which is why later checks expect a size of 3 when
    // nothing reached the desktop. Its text block holds an empty text and "hello", one per note
    // record.
    DesktopState d;
    d.temperatures = {{day(2010, 1, 2), 365}, {day(2010, 1, 3), 717}, {day(2010, 1, 4), 368}};
    d.cycles = {{day(2010, 1, 1), 6, 29}};
    d.pills = {{day(2010, 1, 2), 7, 5}, {day(2010, 1, 3), 23, 59}};
    d.notes = {{day(2010, 1, 2), 2, 0}, {day(2010, 1, 3), 0, 0}};
    d.texts = QByteArray("\0hello\0", 7);
    return d;
}

// Kept in step with CiclaraImageDatabases and with the kinds in writeHandheld: temperatures,
// cycles, pills, notes.
const char* const DatabaseNames[] = {"CiclarMdb", "CiclarCdb", "CiclarPdb", "CiclarNdb"};

} // namespace

class TestConduitSync : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Folder handed to the host as HOTSYNC_HOME; it ends in a slash so file names are appended to
    // it directly.
    QString m_host;
    // Folder of .pdb files that make-image creates and that sync reads and rewrites.
    QString m_image;
    QString m_state;
    // Standard output of the last host run, searched for the conduit's result line.
    QString m_output;

    // Empty when the host wrote no log, which is how the tests assert a HotSync without failure
    // messages.
    QString log() const
    {
        QFile f(m_host + QStringLiteral("HotSync.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    int hotsync(const QStringList& arguments, int refuse = 0)
    {
        // Markers from an earlier run are deleted first, or a desktop started by the previous
        // HotSync would count as started by this one.
        QFile::remove(m_state + QStringLiteral(".started"));
        QFile::remove(m_state + QStringLiteral(".closed"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOTSYNC_HOME"), m_host);
        env.insert(QStringLiteral("FAKE_DESKTOP_STATE"), m_state);
        if (refuse)
            env.insert(QStringLiteral("FAKE_DESKTOP_REFUSE"), QString::number(refuse));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(HOTSYNC_EXE), arguments);
        // A timeout of -1 waits without limit, so a false result here means an error, such as a
        // process that never started.
        if (!p.waitForFinished(-1))
            return -100;
        // Read once the host has exited, before waiting for the desktop to close.
        m_output = QString::fromUtf8(p.readAllStandardOutput());
        // The desktop program is told to finish but not waited for; the next HotSync must
        // not meet it still running.
        if (QFile::exists(m_state + QStringLiteral(".started")) &&
            !QTest::qWaitFor([this] { return QFile::exists(m_state + QStringLiteral(".closed")); },
                             60000))
            return -101;
        return p.exitCode();
    }

    // Action numbers as these tests use them: 2 sends the handheld's data to the desktop, 3 the
    // desktop's to the handheld, 6 does nothing and 0 asks for record-by-record synchronising. The
    // user name is passed as given; "Newcomer" stands for a user the desktop does not know.
    int sync(int action, const char* user = "Known", int refuse = 0)
    {
        return hotsync({QStringLiteral("sync"), m_image, QStringLiteral("--user"),
                        QString::fromUtf8(user), QStringLiteral("--action"),
                        QString::number(action)},
                       refuse);
    }

    bool desktopStarted() const { return QFile::exists(m_state + QStringLiteral(".started")); }

    // Path of one database file in the image, in the local file name encoding the Pdb functions
    // take, e.g. <image>/CiclarMdb.pdb.
    std::string imagePath(const char* name) const
    {
        return QFile::encodeName(m_image).toStdString() + "/" + name + ".pdb";
    }

    // Writes all four databases from scratch, every record taking a fresh unique id from its own
    // database; a failed write is recorded as a test failure.
    void writeHandheld(const Handheld& h)
    {
        const Records* kinds[] = {&h.temperatures, &h.cycles, &h.pills, &h.notes};
        for (int i = 0; i < 4; ++i) {
            PdbDatabase db = emptyDatabase(DatabaseNames[i], CiclaraImageDatabases[i].type,
                                           CiclaraHandheldCreator, 500);
            for (const auto& bytes : *kinds[i]) {
                PdbRecord r;
                r.uniqueId = db.takeUniqueId();
                r.data = bytes;
                db.records.push_back(r);
            }
            QVERIFY(writePdbFile(imagePath(DatabaseNames[i]), db));
        }
    }

    // On a read failure it returns one record holding only 0xEE, which no expected record list
    // equals, so the comparison fails instead of passing on an empty list.
    Records handheldRecords(const char* name) const
    {
        PdbDatabase db;
        PdbError error = PdbError::None;
        bool missing = false;
        Records out;
        if (!readPdbFile(imagePath(name), db, error, missing))
            return {{0xEE}};
        for (const PdbRecord& r : db.records)
            out.push_back(r.data);
        return out;
    }

    // Raw file bytes, for checks that a file was not rewritten at all; a file that cannot be
    // opened gives an empty array.
    QByteArray imageFile(const char* name) const
    {
        QFile f(QString::fromStdString(imagePath(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    DesktopState desktop() const
    {
        DesktopState d;
        d.load(m_state);
        return d;
    }

    // Builds a fresh handheld image stamped with the given program version; 500 is the version the
    // conduit accepts, the "5.0" listed in the mismatch log.
    void makeImage(int version)
    {
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_image, QStringLiteral("--version"),
                          QString::number(version)}),
                 0);
    }

private slots:
    void initTestCase()
    {
        // The temporary folder holds every test's host, image and desktop data and is removed with
        // the test object.
        QVERIFY(m_dir.isValid());
        // The test registers its own desktop program: never in the settings of a real home.
        QVERIFY2(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), "run through ctest");
        // The desktop program the link library starts: registered as the program does it.
        const QString settings =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/Veltrana/Ciclara.ini");
        // Removed first so no keys from an earlier run stay in the file.
        QFile::remove(settings);
        QSettings s(settings, QSettings::IniFormat);
        s.setValue(QStringLiteral("Program/Default"), QStringLiteral(FAKE_DESKTOP));
        // Written out now, since the desktop program is started later by another process that
        // reads this file.
        s.sync();
        QCOMPARE(s.status(), QSettings::NoError);
    }

    // A host with the conduit and the link library installed as the installer leaves them.
    void init()
    {
        // init runs before every test function and data row, so each gets the next number as its
        // own folder and none sees another's host, image or desktop data.
        static int n = 0;
        const QString base = m_dir.filePath(QString::number(++n));
        m_host = base + QStringLiteral("/host/");
        m_image = base + QStringLiteral("/palm");
        m_state = base + QStringLiteral("/desktop.state");
        QVERIFY(QDir().mkpath(m_host));
        // The install command sets up the host folder before the libraries are copied into it.
        QCOMPARE(hotsync({QStringLiteral("install")}), 0);
        QVERIFY(
            QFile::copy(QStringLiteral(CONDUIT_LIB), m_host + QStringLiteral("libCiclaraC.so")));
        QVERIFY(QFile::copy(QStringLiteral(SYNCLET_LIB), m_host + QStringLiteral("libSynclet.so")));
        QFile registry(m_host + QStringLiteral("Conduits.ini"));
        QVERIFY(registry.open(QIODevice::WriteOnly));
        // Registers the conduit under the id Cx06, the name the host prints in its result line,
        // with the conduit library's absolute path.
        registry.write(("[Cx06]\nLibrary=" + m_host.toUtf8() +
                        "libCiclaraC.so\nTitle=Ciclara\nPriority=2\nKind=1\n"));
        registry.close();
        // Every test starts from an image at version 500; writeHandheld then fills its databases.
        makeImage(500);
    }

    void handheldOverwritesDesktop()
    {
        writeHandheld(Handheld());
        QVERIFY(desktopData().save(m_state));
        // Action 2: the handheld's records replace all of the desktop's.
        QCOMPARE(sync(2), 0);
        QVERIFY2(m_output.contains(QStringLiteral("Cx06 Ciclara: action 2, result 0")),
                 qPrintable(m_output));
        const DesktopState d = desktop();
        QCOMPARE(d.userName, QByteArray("Known"));
        QCOMPARE(d.temperatures.size(), size_t(2));
        QCOMPARE(d.temperatures[0].date, day(2003, 5, 14));
        // 0x016E from the first handheld temperature record.
        QCOMPARE(d.temperatures[0].temperature, int16_t(366));
        QCOMPARE(d.temperatures[1].temperature, int16_t(717));
        QCOMPARE(d.cycles.size(), size_t(2));
        QCOMPARE(d.cycles[0].date, day(2003, 4, 20));
        QCOMPARE(d.cycles[0].periodLength, int16_t(5));
        QCOMPARE(d.cycles[0].cycleLength, 28);
        // 00 00 01 2C read as a 32-bit cycle length.
        QCOMPARE(d.cycles[1].cycleLength, 300);
        QCOMPARE(d.pills.size(), size_t(1));
        QCOMPARE(d.pills[0].date, day(2003, 5, 14));
        QCOMPARE(d.pills[0].hour, uint8_t(8));
        QCOMPARE(d.pills[0].minute, uint8_t(30));
        QCOMPARE(d.notes.size(), size_t(3));
        QCOMPARE(d.notes[0].bleeding, uint8_t(1));
        // The second note had no spare byte on the handheld and still arrived.
        QCOMPARE(d.notes[1].date, day(2003, 5, 15));
        QCOMPARE(d.notes[2].bleeding, uint8_t(3));
        // Texts "a", "" and "bc", each followed by its zero byte.
        QCOMPARE(d.texts, QByteArray("a\0\0bc\0", 6));
        // A successful HotSync writes nothing to the log; the handheld keeps its data.
        QCOMPARE(log(), QString());
        // Sending to the desktop leaves the handheld's records exactly as written.
        QCOMPARE(handheldRecords("CiclarMdb"), Handheld().temperatures);
    }

    void desktopOverwritesHandheld()
    {
        writeHandheld(Handheld());
        QVERIFY(desktopData().save(m_state));
        // Action 3: the desktop's records replace the handheld's.
        QCOMPARE(sync(3), 0);
        QVERIFY2(m_output.contains(QStringLiteral("action 3, result 0")), qPrintable(m_output));
        const uint16_t d2 = day(2010, 1, 2), d3 = day(2010, 1, 3);
        // Desktop codes 365, 717 and 368 come back big-endian as 0x016D, 0x02CD and 0x0170 after
        // each date.
        QCOMPARE(handheldRecords("CiclarMdb"),
                 Records({cat({be16(d2), {0x01, 0x6D}}), cat({be16(d3), {0x02, 0xCD}}),
                          cat({be16(day(2010, 1, 4)), {0x01, 0x70}})}));
        QCOMPARE(handheldRecords("CiclarCdb"),
                 Records({cat({be16(day(2010, 1, 1)), be16(6), {0, 0, 0, 29}})}));
        // The handheld-only bytes 0-1 and 6-11 are written as zeros, since the desktop does not
        // hold them.
        QCOMPARE(handheldRecords("CiclarPdb"),
                 Records({cat({{0, 0}, be16(d2), {7, 5}, {0, 0, 0, 0, 0, 0}}),
                          cat({{0, 0}, be16(d3), {23, 59}, {0, 0, 0, 0, 0, 0}})}));
        // An empty note is five bytes: date, bleeding, the zero byte and the spare byte.
        QCOMPARE(handheldRecords("CiclarNdb"),
                 Records({cat({be16(d2), {2}, {0}, {0}}),
                          cat({be16(d3), {0}, text("hello\0", 6), {0}})}));
        // The user name reaches the desktop in this direction as well.
        QCOMPARE(desktop().userName, QByteArray("Known"));
        QCOMPARE(log(), QString());
    }

    // The user is new to the desktop program: it receives the handheld's data instead.
    void newDesktopUserReceivesTheHandheldsData()
    {
        writeHandheld(Handheld());
        QVERIFY(desktopData().save(m_state));
        // Action 3 for a user the desktop does not know ends like action 2: the handheld's data
        // goes to the desktop.
        QCOMPARE(sync(3, "Newcomer"), 0);
        const DesktopState d = desktop();
        QCOMPARE(d.userName, QByteArray("Newcomer"));
        QCOMPARE(d.temperatures.size(), size_t(2));
        QCOMPARE(d.temperatures[0].temperature, int16_t(366));
        QCOMPARE(d.texts, QByteArray("a\0\0bc\0", 6));
        // The handheld is not overwritten with the desktop's data.
        QCOMPARE(handheldRecords("CiclarMdb"), Handheld().temperatures);
    }

    void handheldWithoutDatabasesEmptiesTheDesktop()
    {
        // Deleting all four database files leaves the handheld with no data of any kind.
        for (const char* name : DatabaseNames)
            QVERIFY(QFile::remove(QString::fromStdString(imagePath(name))));
        QVERIFY(desktopData().save(m_state));
        // Action 2 with nothing on the handheld must clear every desktop kind, the text block
        // included.
        QCOMPARE(sync(2), 0);
        const DesktopState d = desktop();
        QVERIFY(d.temperatures.empty());
        QVERIFY(d.cycles.empty());
        QVERIFY(d.pills.empty());
        QVERIFY(d.notes.empty());
        QVERIFY(d.texts.isEmpty());
        QCOMPARE(log(), QString());
    }

    void versionMismatch_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("shown");
        // The version number maps to the shown text as in these rows: 501 gives "5.1", 50 gives
        // "50" and 510 gives "5.10".
        QTest::newRow("5.1") << 501 << QStringLiteral("5.1");
        QTest::newRow("50") << 50 << QStringLiteral("50");
        QTest::newRow("5.10") << 510 << QStringLiteral("5.10");
    }
    void versionMismatch()
    {
        QFETCH(int, version);
        QFETCH(QString, shown);
        // The image made in init is replaced by one at the row's version.
        QVERIFY(QDir(m_image).removeRecursively());
        makeImage(version);
        writeHandheld(Handheld());
        QVERIFY(desktopData().save(m_state));
        // The exit code is still 0; only the log reports the mismatch.
        QCOMPARE(sync(3), 0);
        QCOMPARE(log(), QStringLiteral("Ciclara PC DOES NOT SUPORT THIS PDA PROGRAM VERSION!\n"
                                       "Ciclara PDA Version is %1\n"
                                       "Ciclara PC supports the following PDA versions:\n"
                                       "5.0\n"
                                       "Please download new versions from "
                                       "https://www.veltrana.com/ciclara/\n")
                            .arg(shown));
        // The desktop program was started even though the run stopped at the version check.
        QVERIFY(desktopStarted());
        // Nothing was sent: no user, no records either way.
        QCOMPARE(desktop().userName, QByteArray());
        // Still the desktop's own three temperatures.
        QCOMPARE(desktop().temperatures.size(), size_t(3));
        QCOMPARE(handheldRecords("CiclarMdb"), Handheld().temperatures);
    }

    void doNothingStartsNothing()
    {
        writeHandheld(Handheld());
        // Raw bytes, so even a rewrite with equal records would be caught.
        const QByteArray before = imageFile("CiclarMdb");
        // Action 6 must neither start the desktop program nor touch the image.
        QCOMPARE(sync(6), 0);
        QVERIFY(!desktopStarted());
        QCOMPARE(log(), QString());
        QCOMPARE(imageFile("CiclarMdb"), before);
    }

    // Synchronising record by record is not offered: after the versions are agreed the run
    // ends as failed, with link mode ended and nothing sent.
    void synchroniseFailsAfterTheVersionAgreement()
    {
        writeHandheld(Handheld());
        QVERIFY(desktopData().save(m_state));
        // Exit code 1 goes with the "result -1 (failed)" line.
        QCOMPARE(sync(0), 1);
        QVERIFY2(m_output.contains(QStringLiteral("action 0, result -1 (failed)")),
                 qPrintable(m_output));
        QVERIFY(desktopStarted());
        // An empty user name shows nothing was sent after the versions were agreed.
        QCOMPARE(desktop().userName, QByteArray());
        QCOMPARE(desktop().temperatures.size(), size_t(3));
        QCOMPARE(handheldRecords("CiclarMdb"), Handheld().temperatures);
    }

    // A kind the desktop refuses ends the run: the kinds before it are replaced, the rest
    // keep their data on the receiving side.
    void refusedKindEndsTheRun_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("line");
        QTest::newRow("cycles to the desktop")
            << 2 << Link::LM_SETCYCLES << QStringLiteral("SetCycleTypeData failed!\n");
        QTest::newRow("cycles from the desktop")
            << 3 << Link::LM_GETCYCLES << QStringLiteral("GetCycleTypeData failed!\n");
        QTest::newRow("note texts to the desktop")
            << 2 << Link::LM_SETNOTEARRAY
            << QStringLiteral("SetNoteArrayData failes!\nSetNoteToPC failed!\n");
        QTest::newRow("note texts from the desktop")
            << 3 << Link::LM_GETNOTEARRAY
            << QStringLiteral("GetNoteArrayData failes!\nGetNoteFromPC failed!\n");
    }
    void refusedKindEndsTheRun()
    {
        QFETCH(int, action);
        QFETCH(int, refused);
        QFETCH(QString, line);
        const Handheld h;
        writeHandheld(h);
        const QByteArray cycles = imageFile("CiclarCdb");
        const QByteArray notes = imageFile("CiclarNdb");
        const DesktopState own = desktopData();
        QVERIFY(own.save(m_state));
        QCOMPARE(sync(action, "Known", refused), 1);
        QVERIFY2(m_output.contains(QStringLiteral("result -1 (failed)")), qPrintable(m_output));
        QCOMPARE(log(), line);
        const DesktopState d = desktop();
        // Sending to the desktop: temperatures were already replaced when the refusal came. The
        // desktop's note records are still its own only when cycles were refused; with the note
        // texts refused the note records were replaced first, and the text block stays the
        // desktop's in both rows.
        if (action == 2) {
            QCOMPARE(d.temperatures.size(), size_t(2));
            QCOMPARE(d.temperatures[0].temperature, int16_t(366));
            QCOMPARE(DesktopState::bytes(d.notes) == DesktopState::bytes(own.notes),
                     refused == Link::LM_SETCYCLES);
            QCOMPARE(d.texts, own.texts);
            QCOMPARE(handheldRecords("CiclarMdb"), h.temperatures);
        } else {
            // Receiving from the desktop: the handheld holds the desktop's three temperatures, its
            // note file is untouched, and its cycle file changed unless cycles were the refused
            // kind.
            QCOMPARE(handheldRecords("CiclarMdb").size(), size_t(3));
            QCOMPARE(imageFile("CiclarNdb"), notes);
            QCOMPARE(imageFile("CiclarCdb") == cycles, refused == Link::LM_GETCYCLES);
        }
        // After a refused cycle step the later kinds keep the desktop's data, pills included.
        if (refused == Link::LM_SETCYCLES) {
            QCOMPARE(DesktopState::bytes(d.cycles), DesktopState::bytes(own.cycles));
            QCOMPARE(DesktopState::bytes(d.pills), DesktopState::bytes(own.pills));
        }
    }

    void missingLinkLibrary()
    {
        writeHandheld(Handheld());
        // Without the link library the conduit fails before any desktop is started.
        QVERIFY(QFile::remove(m_host + QStringLiteral("libSynclet.so")));
        // Captured before the run so every database can be compared byte for byte afterwards.
        QByteArray before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = imageFile(DatabaseNames[i]);
        QCOMPARE(sync(3), 1);
        QCOMPARE(log(), QStringLiteral("Error loading dll!\n"));
        QVERIFY(!desktopStarted());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(imageFile(DatabaseNames[i]), before[i]);
    }

    // More temperatures than one link transfer carries: the desktop keeps its own and the
    // log says what failed.
    void moreRecordsThanTheLinkCarries()
    {
        Handheld h;
        h.temperatures.clear();
        // One record over the link's limit; the dates run through 28 consecutive days and then
        // repeat.
        for (int i = 0; i < Link::MaxTemperatureRecords + 1; ++i)
            h.temperatures.push_back(
                cat({be16(uint16_t(day(1990, 1, 1) + (i % 28))), {0x01, 0x6E}}));
        writeHandheld(h);
        QVERIFY(desktopData().save(m_state));
        QCOMPARE(sync(2), 1);
        QCOMPARE(log(), QStringLiteral("SetTemperatureTypeData failed!\n"));
        // The desktop keeps its own three temperatures.
        QCOMPARE(desktop().temperatures.size(), size_t(3));
    }

    // A damaged handheld database fails its step; nothing reaches the desktop.
    void damagedDatabase()
    {
        writeHandheld(Handheld());
        QVERIFY(desktopData().save(m_state));
        QFile f(QString::fromStdString(imagePath("CiclarCdb")));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Cutting three bytes off the end damages the cycles file.
        QVERIFY(f.resize(f.size() - 3));
        f.close();
        QCOMPARE(sync(2), 1);
        QCOMPARE(log(), QStringLiteral("GetCicleFromPalm failed!\n"));
        // Temperatures are sent before cycles, so the handheld's two had already replaced the
        // desktop's three.
        QCOMPARE(desktop().temperatures.size(), size_t(2));
        // The desktop's cycle records are left as they were.
        QCOMPARE(DesktopState::bytes(desktop().cycles), DesktopState::bytes(desktopData().cycles));
    }
};

QTEST_GUILESS_MAIN(TestConduitSync)
#include "tst_conduitsync.moc"
