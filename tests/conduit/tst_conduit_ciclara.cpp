// SPDX-License-Identifier: GPL-3.0-or-later
// HotSyncs from end to end as a user would run them: the program's own start installs the
// conduit into the `hotsync` host, and each `hotsync sync` loads that conduit, whose link
// library starts the real program in link mode on the test's home.
#include "FileOps.h"
#include "Globals.h"
#include "HandheldImage.h"
#include "LinkHeader.h"
#include "LocalEndpoint.h"
#include "Pdb.h"
#include "TestHome.h"
#include "UserStore.h"
#include "UserTables.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Upper bound for each wait on a launched program: the main form appearing, the program ending,
// and the link-mode program giving up its endpoint.
constexpr int EndTimeoutMs = 60000;

// These tables are compared row by row between the user who sent the diary and the user who
// received it.
const QStringList DiaryTables = {"Temperatures", "Cycle", "Pills"};

} // namespace

// Each test gets a fresh home built by init(): Anna has a diary, the conduit is installed in a
// private HotSync host, and a handheld image exists.
class TestConduitCiclara : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_answerer;
    // This host folder is handed to every hotsync run, and to the program's own start, as
    // HOTSYNC_HOME.
    QString m_host;
    QString m_image;
    // Standard output followed by standard error of the last completed hotsync run. Tests check it
    // and show it when a check fails.
    QString m_output;

    int hotsync(const QStringList& arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOTSYNC_HOME"), m_host);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(HOTSYNC_EXE), arguments);
        // The wait has no time limit. A return of -100 stands for a run that could not be waited
        // for, such as one that never started, and m_output is then left as it was.
        if (!p.waitForFinished(-1))
            return -100;
        m_output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }

    int sync(const char* user, int action)
    {
        // Without the wait below, the next sync or the table comparison could run while the
        // link-mode program still holds the user's files. A return of -101 reports that the
        // program never went away.
        const int result =
            hotsync({QStringLiteral("sync"), m_image, QStringLiteral("--user"),
                     QString::fromUtf8(user), QStringLiteral("--action"), QString::number(action)});
        // The link-mode program is told to finish and not waited for by the conduit.
        if (!QTest::qWaitFor([] { return !LocalEndpoint::exists(Endpoints::LinkForm()); },
                             EndTimeoutMs))
            return -101;
        return result;
    }

    std::vector<std::vector<uint8_t>> handheldRecords(const char* name) const
    {
        hotsync::PdbDatabase db;
        hotsync::PdbError error = hotsync::PdbError::None;
        bool missing = false;
        std::vector<std::vector<uint8_t>> out;
        // A file that cannot be read becomes a single one-byte record, so each count check fails
        // with a visible size.
        if (!hotsync::readPdbFile(QFile::encodeName(m_image).toStdString() + "/" + name + ".pdb",
                                  db, error, missing))
            return {{0xEE}};
        for (const hotsync::PdbRecord& r : db.records)
            out.push_back(r.data);
        return out;
    }

private slots:
    // Order matters here. TestHome sets the environment before any path is read, the host folder
    // must exist before `install`, and the tables are filled before the start and before the image
    // is made.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_answerer = std::make_unique<MessageAnswerer>();
        m_host = m_home->path() + QStringLiteral("/HotSync/");
        m_image = m_home->path() + QStringLiteral("/palm");
        QVERIFY(QDir().mkpath(m_host));
        QCOMPARE(hotsync({QStringLiteral("install")}), 0);

        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        // This is her Fahrenheit scale, which the encoding check in
        // diaryTravelsToTheHandheldAndBack relies on.
        UserTables::Exec("Anna", "System", {"UPDATE System SET TemperatureType = 1"});
        UserTables::Exec("Anna", "Temperatures",
                         {"INSERT INTO Temperatures VALUES ('2024-03-01', 97.9)",
                          "INSERT INTO Temperatures VALUES ('2024-03-02', 98.6)",
                          "INSERT INTO Temperatures VALUES ('1985-07-14', 96.8)"});
        UserTables::Exec("Anna", "Cycle",
                         {"INSERT INTO Cycle VALUES ('1985-06-30', 6, 29)",
                          "INSERT INTO Cycle VALUES ('2024-01-05', 5, 28)",
                          "INSERT INTO Cycle VALUES ('2024-02-02', 4, 0)"});
        // The texts carry CR LF, a tab, quotes and Cyrillic letters, and the second row has two
        // NULL fields, so text encoding and missing values are both tested on the round trip.
        UserTables::Exec("Anna", "Pills",
                         {"INSERT INTO Pills VALUES ('2024-03-01', '08:15:00', 1, 2, "
                          "'Krämpfe\r\n\t\"Spaziergang\"')",
                          "INSERT INTO Pills VALUES ('2024-03-02', NULL, NULL, 0, 'Болки')",
                          "INSERT INTO Pills VALUES ('2024-03-03', '23:59:00', 1, 1, NULL)"});

        // One normal start with the host present installs the conduit, as on her machine.
        {
            QSettings settings(Globals::SettingsFilePath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Program/Language"), QStringLiteral("1033"));
        }
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOTSYNC_HOME"), m_host);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(CICLARA_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        // The main form's endpoint appearing shows that the start is complete. Asking the program
        // to close through that endpoint lets it end normally with 0.
        QTRY_VERIFY_WITH_TIMEOUT(LocalEndpoint::exists(Endpoints::MainForm()), EndTimeoutMs);
        QVERIFY(LocalEndpoint::send(Endpoints::MainForm(), Endpoints::CloseRequest));
        QVERIFY(program.waitForFinished(EndTimeoutMs));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(hotsync({QStringLiteral("list")}), 0);
        // The list must name the conduit entry Cx06 that the start registered.
        QVERIFY2(m_output.contains(QStringLiteral("Cx06")), qPrintable(m_output));

        // This is the image folder that every sync in these tests reads and writes.
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_image}), 0);
    }

    void cleanup()
    {
        // Teardown runs in reverse order of creation: the previous message handler returns before
        // the home restores the environment and removes the folder.
        m_answerer.reset();
        m_home.reset();
    }

    // Her diary goes to the handheld, and from there to a user the desktop does not know:
    // the newcomer's tables then hold every record of hers, field by field.
    void diaryTravelsToTheHandheldAndBack()
    {
        // Action 3 copies Anna's diary to the handheld. Each of the four databases is then checked
        // for its record count.
        QCOMPARE(sync("Anna", 3), 0);
        QVERIFY2(m_output.contains(QStringLiteral("result 0")), qPrintable(m_output));
        QCOMPARE(handheldRecords("CiclarMdb").size(), size_t(3));
        QCOMPARE(handheldRecords("CiclarCdb").size(), size_t(3));
        QCOMPARE(handheldRecords("CiclarPdb").size(), size_t(2));
        QCOMPARE(handheldRecords("CiclarNdb").size(), size_t(3));
        // 96.8 °F of 14 July 1985 travels in her Fahrenheit scale: 968 - 260 = 708.
        const uint16_t day = *Link::encodePackedDate(1985, 7, 14);
        // The record holds the packed date big-endian, then the value big-endian. For example, 708
        // is 0x02C4, which gives the bytes 2 and 196.
        const std::vector<uint8_t> reading = {uint8_t(day >> 8), uint8_t(day), 708 >> 8,
                                              708 & 0xFF};
        const auto temperatures = handheldRecords("CiclarMdb");
        QVERIFY(std::find(temperatures.begin(), temperatures.end(), reading) != temperatures.end());

        // Eva is unknown to the desktop, so action 2 creates her from the handheld data. Her
        // temperature scale must arrive too, and no backup folder may be made for her.
        QCOMPARE(sync("Eva", 2), 0);
        QVERIFY2(m_output.contains(QStringLiteral("result 0")), qPrintable(m_output));
        for (const QString& table : DiaryTables)
            QCOMPARE(UserTables::Rows("Eva", table), UserTables::Rows("Anna", table));
        QCOMPARE(UserStore::ReadSystemRecord("Eva").temperatureType, 1);
        QVERIFY(!FileOps::BackupFolderExists("Eva"));
    }

    // The handheld's data replaces what she has on the desktop; nothing of the old remains.
    void handheldReplacesTheDesktop()
    {
        QVERIFY(UserStore::CreateDefaultUser("Lena"));
        // This is a row that Anna lacks, so the comparison below fails if it survives action 2.
        UserTables::Exec("Lena", "Temperatures",
                         {"INSERT INTO Temperatures VALUES ('2020-01-01', 36.6)"});
        QCOMPARE(sync("Anna", 3), 0);
        QCOMPARE(sync("Lena", 2), 0);
        for (const QString& table : DiaryTables)
            QCOMPARE(UserTables::Rows("Lena", table), UserTables::Rows("Anna", table));
    }
};

// The test runs on a QCoreApplication, because it only drives other programs and shows no widgets
// of its own.
QTEST_GUILESS_MAIN(TestConduitCiclara)
#include "tst_conduit_ciclara.moc"
