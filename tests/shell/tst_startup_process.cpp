// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program in the test's temporary home and watches what it does.
#include "CiclaraTable.h"
#include "Globals.h"
#include "LinkHeader.h"
#include "LocalEndpoint.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTest>

namespace {

// StartTimeoutMs bounds every wait for a started program to come up: its main window, its user
// files, its link window or the reset of the language flag. EndTimeoutMs bounds every wait for a
// process to finish, including the wait for one of two racing starts to end.
constexpr int StartTimeoutMs = 20000;
constexpr int EndTimeoutMs = 15000;

// Builds a new QSettings on the settings file each time it is called, so a value is read after the
// program has written it, not from an earlier snapshot held by the test.
QSettings ini()
{
    return QSettings(Globals::SettingsFilePath(), QSettings::IniFormat);
}

// Returns -1 when the table cannot be opened, so a failed open never looks the same as an empty
// table (0). For example, the live Cycle.dat gives 0 before the restore and 1 after it.
int cycleCount(const QString& path)
{
    CiclaraTable cycles(Schema::Cycle());
    cycles.setFileName(path);
    return cycles.open() ? cycles.recordCount() : -1;
}

} // namespace

class TestStartupProcess : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Holds every process started in a test, so cleanup can stop and delete them even when a
    // QVERIFY has returned early.
    QList<QProcess*> m_processes;

    // Returns as soon as the start is requested, without waiting for the program to run.
    // ForwardedChannels sends the program's own output into the test log. The process is parented
    // to the test object but is deleted in cleanup.
    QProcess* start(const QStringList& arguments = {})
    {
        auto* p = new QProcess(this);
        p->setProgram(QStringLiteral(CICLARA_EXECUTABLE));
        p->setArguments(arguments);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start();
        m_processes << p;
        return p;
    }

    // Treats the main window as running exactly when its local endpoint can be found.
    static bool mainWindowRuns() { return LocalEndpoint::exists(Endpoints::MainForm()); }

    // A started program is ready once its main window answers and its user is open.
    static bool waitUntilReady()
    {
        return QTest::qWaitFor(
            [] {
                return mainWindowRuns() &&
                       QFile::exists(Globals::ProgramDir() + QStringLiteral("Noname/Cycle.dat"));
            },
            StartTimeoutMs);
    }

    // Does not wait, so it is only meaningful once the caller has seen the process reach
    // NotRunning. A crash or a nonzero code gives false.
    static bool exitedWithZero(QProcess* p)
    {
        return p->state() == QProcess::NotRunning && p->exitStatus() == QProcess::NormalExit &&
               p->exitCode() == 0;
    }

    static bool endedWithZero(QProcess* p)
    {
        return p->waitForFinished(EndTimeoutMs) && p->exitStatus() == QProcess::NormalExit &&
               p->exitCode() == 0;
    }

private slots:
    // Each test gets a fresh temporary home, so settings and user folders never carry over between
    // tests.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        // The language is settled, so no question waits for an answer.
        Globals::WriteSetting("Program", "Language", "1033");
    }
    void cleanup()
    {
        // Processes are killed and reaped before m_home is reset, so no program is still writing
        // into the home while it is torn down.
        for (QProcess* p : std::as_const(m_processes)) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        m_processes.clear();
        m_home.reset();
    }

    void secondStartOnlyBringsTheFirstToTheFront()
    {
        QProcess* first = start();
        QVERIFY(waitUntilReady());
        // A leftover backup that only a real start would restore.
        const QString backup = Globals::ProgramDir() + "Noname/Backup/";
        // The backup is made only after the first program is ready, so only a second real start
        // could restore it.
        QVERIFY(QDir().mkpath(backup));
        QVERIFY(QFile::copy(Globals::ProgramDir() + "Noname/Cycle.dat", backup + "Cycle.dat"));

        QProcess* second = start();
        QVERIFY(endedWithZero(second));
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(mainWindowRuns());
        // The backup surviving shows that the second start did not run the startup restore.
        QVERIFY(QFile::exists(backup + "Cycle.dat"));

        QVERIFY(LocalEndpoint::send(Endpoints::MainForm(), Endpoints::CloseRequest));
        QVERIFY(endedWithZero(first));
        // A window bounds value written on close shows that the first program ended through its
        // normal close path.
        QVERIFY(!ini().value("FormBounds/Width").toString().isEmpty());
    }

    void secondStartAsksTheRunningWindowToComeToTheFront()
    {
        // The test stands in for the running main window and records what it is asked.
        LocalEndpoint running(Endpoints::MainForm());
        QList<quint32> received;
        running.setHandler([&](quint32 message) {
            received << message;
            return 0;
        });
        // The endpoint must be listening before the start, or the second program would find no
        // running window and start fully.
        QVERIFY(running.listen());
        QProcess* second = start();
        // The event loop keeps running here, so this stand-in can answer.
        QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, EndTimeoutMs);
        QVERIFY(exitedWithZero(second));
        // Exactly one message must arrive, and it must be BringToFront, nothing more.
        QCOMPARE(received, QList<quint32>{Endpoints::BringToFront});
        // No default user folder appears, so the second start never opened a user.
        QVERIFY(!QFileInfo::exists(Globals::ProgramDir() + "Noname"));
    }

    void twoStartsAtOnceLeaveOneProgram()
    {
        QProcess* a = start();
        QProcess* b = start();
        QVERIFY(waitUntilReady());
        // One of them ends by itself; the other keeps the user's files.
        QTRY_VERIFY_WITH_TIMEOUT(
            a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning, EndTimeoutMs);
        // Whichever process has stopped is the one that yielded; the other must keep running.
        QProcess* ended = a->state() == QProcess::NotRunning ? a : b;
        QProcess* kept = ended == a ? b : a;
        QVERIFY(exitedWithZero(ended));
        QCOMPARE(kept->state(), QProcess::Running);
        QVERIFY(LocalEndpoint::send(Endpoints::MainForm(), Endpoints::CloseRequest));
        QVERIFY(endedWithZero(kept));
    }

    void startDuringASynchronisationEndsSilently()
    {
        // Listening on the link form's endpoint makes the program believe a synchronisation is
        // under way.
        LocalEndpoint link(Endpoints::LinkForm());
        QVERIFY(link.listen());
        QProcess* p = start();
        QVERIFY(endedWithZero(p));
        QVERIFY(!mainWindowRuns());
        // An empty program folder and no ActiveUser setting show that the program created and
        // chose nothing before ending.
        QVERIFY(QDir(Globals::ProgramDir()).isEmpty());
        QVERIFY(!ini().contains("Users/ActiveUser"));
    }

    void leftoverBackupReplacesTheUsersFiles()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        const QString folder = Globals::ProgramDir() + "Anna/";
        QVERIFY(QDir().mkpath(folder + "Backup"));
        // Copies every table file, so the backup is a complete user set and not just Cycle.dat.
        for (const TableDef* def : Schema::All())
            QVERIFY(QFile::copy(folder + def->fileName, folder + "Backup/" + def->fileName));
        {
            // The backup holds a cycle the interrupted synchronisation had not yet lost.
            CiclaraTable cycles(Schema::Cycle());
            cycles.setFileName(folder + "Backup/Cycle.dat");
            QVERIFY(cycles.open());
            cycles.insert();
            cycles.setValue("Date", QDate(2024, 5, 2));
            cycles.setValue("MenzLength", 4);
            cycles.setValue("CycleLength", 29);
            QVERIFY(cycles.post());
        }
        // The live table is empty before the start, so a count of 1 afterwards can only come from
        // the backup.
        QCOMPARE(cycleCount(folder + "Cycle.dat"), 0);
        Globals::WriteSetting("Users", "ActiveUser", "Anna");

        QProcess* p = start();
        // Waits only for the main window, because Anna's folder is not the Noname folder that
        // waitUntilReady looks for.
        QVERIFY(QTest::qWaitFor([] { return mainWindowRuns(); }, StartTimeoutMs));
        QVERIFY(LocalEndpoint::send(Endpoints::MainForm(), Endpoints::CloseRequest));
        QVERIFY(endedWithZero(p));
        QCOMPARE(cycleCount(folder + "Cycle.dat"), 1);
        // The backup folder is removed once it has been restored.
        QVERIFY(!QFileInfo::exists(folder + "Backup"));
        QCOMPARE(ini().value("Users/ActiveUser").toString(), QStringLiteral("Anna"));
    }

    void linkModeClosesTheMainWindowFirst()
    {
        QProcess* normal = start();
        QVERIFY(waitUntilReady());
        // The argument is a backslash followed by SYNC, and it starts link mode.
        QProcess* link = start({"\\SYNC"});
        // The normal program ending with code zero shows that the link start closed it.
        QVERIFY(endedWithZero(normal));
        QVERIFY(QTest::qWaitFor([] { return LocalEndpoint::exists(Endpoints::LinkForm()); },
                                StartTimeoutMs));
        QCOMPARE(link->state(), QProcess::Running);
        QVERIFY(!mainWindowRuns());

        // The link library ends link mode by posting LM_CLOSE.
        QVERIFY(LocalEndpoint::post(Endpoints::LinkForm(), Link::LM_CLOSE));
        QVERIFY(endedWithZero(link));
    }

    // The running window's socket file is removed: a second start still ends beside it,
    // and link mode still closes it before the link window opens.
    void runningWindowIsFoundWithoutItsSocketFile()
    {
        QProcess* normal = start();
        QVERIFY(waitUntilReady());
        // Deleting the socket file makes the running window's endpoint harder to find by its file
        // alone.
        const QString socket = LocalEndpoint::socketPath(Endpoints::MainForm());
        QVERIFY(QFile::remove(socket));
        QProcess* second = start();
        QVERIFY(endedWithZero(second));
        QCOMPARE(normal->state(), QProcess::Running);

        // Waits with QTRY's default timeout until the socket file is there again, then removes it,
        // so the link start also faces a missing file.
        QTRY_VERIFY(QFileInfo::exists(socket));
        QVERIFY(QFile::remove(socket));
        QProcess* link = start({"\\SYNC"});
        QVERIFY(endedWithZero(normal));
        QVERIFY(QTest::qWaitFor([] { return LocalEndpoint::exists(Endpoints::LinkForm()); },
                                StartTimeoutMs));
        QCOMPARE(link->state(), QProcess::Running);
        QVERIFY(LocalEndpoint::post(Endpoints::LinkForm(), Link::LM_CLOSE));
        QVERIFY(endedWithZero(link));
    }

    void restartAfterALanguageChangeRunsBesideTheClosingWindow()
    {
        QProcess* old = start();
        QVERIFY(waitUntilReady());
        // The flag is set while the old window still runs, as a language change would leave it.
        Globals::WriteSetting("Program", "LangChanged", "yes");

        QProcess* restarted = start();
        // The restarted program resets the flag to "no", which is the sign that it has taken the
        // restart path.
        QTRY_COMPARE_WITH_TIMEOUT(Globals::ReadSetting("Program", "LangChanged"),
                                  QStringLiteral("no"), StartTimeoutMs);
        // Unlike a plain second start, the restarted program keeps running beside the old one.
        QCOMPARE(restarted->state(), QProcess::Running);

        // Once the old window is gone, the new one answers in its place.
        QVERIFY(LocalEndpoint::send(Endpoints::MainForm(), Endpoints::CloseRequest));
        QVERIFY(endedWithZero(old));
        QVERIFY(QTest::qWaitFor([] { return mainWindowRuns(); }, StartTimeoutMs));
        QCOMPARE(restarted->state(), QProcess::Running);
        QVERIFY(LocalEndpoint::send(Endpoints::MainForm(), Endpoints::CloseRequest));
        QVERIFY(endedWithZero(restarted));
    }
};

// Runs the tests under a non-GUI application whose event loop lets the QTRY and qWaitFor waits
// process events.
QTEST_GUILESS_MAIN(TestStartupProcess)
#include "tst_startup_process.moc"
