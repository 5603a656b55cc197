// SPDX-License-Identifier: GPL-3.0-or-later
// The hotsync command and the conduit-manager and HotSync API libraries it installs:
// installing, registering conduits, making images and running conduits by priority with
// the action chosen for the HotSync user.
#include "CondMgr.h"
#include "HsApi.h"
#include "Pdb.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

using namespace hotsync;

namespace {

// Outcome of one hotsync run; exitCode stays -1 if the process did not finish or did not exit
// normally.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class TestHostCli : public QObject
{
    Q_OBJECT

private:
    // Each test gets its own temporary folder holding the host folder and the handheld image,
    // removed in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_host;
    QString m_image;

    // Runs the hotsync command with HOTSYNC_HOME pointed at this test's host folder, waits without
    // a timeout, and returns its exit code and both output streams decoded as UTF-8.
    Run hotsync(const QStringList& arguments, const QByteArray& choice = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOTSYNC_HOME"), m_host);
        // The choice reaches the test conduit's settings entry through TEST_CONDUIT_CHOICE; an
        // empty choice leaves the variable as inherited.
        if (!choice.isEmpty())
            env.insert(QStringLiteral("TEST_CONDUIT_CHOICE"), QString::fromLatin1(choice));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(HOTSYNC_EXE), arguments);
        Run r;
        // A process that cannot start or finish gives the default result with -1.
        if (!p.waitForFinished(-1))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The host's log file; empty when it does not exist yet.
    QString log() const
    {
        QFile f(m_host + QStringLiteral("/HotSync.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Registers a conduit through the installed conduit-manager library, as installers do.
    void registerConduit(const char* creator, const QString& library, int priority,
                         const char* title)
    {
        // Loads the conduit-manager library from the host folder, so install must have run first;
        // the four entries are looked up by their unmangled names.
        void* cm = dlopen((m_host + QStringLiteral("/libCondMgr.so")).toUtf8().constData(),
                          RTLD_NOW | RTLD_LOCAL);
        QVERIFY(cm);
        auto install = reinterpret_cast<int (*)(const char*, int)>(dlsym(cm, "CmInstallCreator"));
        auto name =
            reinterpret_cast<int (*)(const char*, const char*)>(dlsym(cm, "CmSetCreatorName"));
        auto prio = reinterpret_cast<int (*)(const char*, int)>(dlsym(cm, "CmSetCreatorPriority"));
        auto ttl =
            reinterpret_cast<int (*)(const char*, const char*)>(dlsym(cm, "CmSetCreatorTitle"));
        QVERIFY(install && name && prio && ttl);
        // Installs the creator, then sets its library path, priority and title, each expected to
        // return 0.
        QCOMPARE(install(creator, 1), 0);
        QCOMPARE(name(creator, library.toUtf8().constData()), 0);
        QCOMPARE(prio(creator, priority), 0);
        QCOMPARE(ttl(creator, title), 0);
        // Unloaded only after the last call through its pointers.
        dlclose(cm);
    }

    void writeUsers(const QByteArray& text)
    {
        // Replaces the users file; its sections are named "<user>/<creator>" with PermanentAction
        // and TemporaryAction keys, as the data rows write them.
        QFile f(m_host + QStringLiteral("/Users.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Reads the first record of CiclarMdb from the image, or gives an empty array when the file
    // cannot be read or holds no records.
    QByteArray temperatureRecord0()
    {
        PdbDatabase db;
        PdbError error = PdbError::None;
        bool missing = false;
        if (!readPdbFile((m_image + QStringLiteral("/CiclarMdb.pdb")).toStdString(), db, error,
                         missing) ||
            db.records.empty())
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(db.records[0].data.data()),
                          int(db.records[0].data.size()));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The host folder is only named here, not created; installIsRepeatable checks that it does
        // not exist yet.
        m_host = m_dir->filePath(QStringLiteral("host"));
        m_image = m_dir->filePath(QStringLiteral("image"));
        // The libraries loaded into this process see the same host folder as the child processes;
        // conduitManagerWorksOnTheRegistry expects the executable path under m_host.
        qputenv("HOTSYNC_HOME", m_host.toUtf8());
    }

    void cleanup() { m_dir.reset(); }

    void helpDescribesTheCommands()
    {
        const Run r = hotsync({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        for (const char* word : {"install", "make-image", "sync", "configure", "list", "--user",
                                 "--action", "--version", "HOTSYNC_HOME"})
            QVERIFY2(r.out.contains(QLatin1String(word)), word);
        // An unknown command exits with 2, the code these tests expect for bad arguments, while
        // failures at run time exit with 1.
        QCOMPARE(hotsync({QStringLiteral("frobnicate")}).exitCode, 2);
    }

    void installIsRepeatable()
    {
        QVERIFY(!QFile::exists(m_host));
        // Installing twice into the same folder must succeed both times.
        for (int i = 0; i < 2; ++i) {
            const Run r = hotsync({QStringLiteral("install")});
            QCOMPARE(r.exitCode, 0);
        }
        for (const char* file :
             {"hotsync", "libSyncMgr.so", "libCondMgr.so", "libHSAPI.so", "Conduits.ini"})
            QVERIFY2(QFile::exists(m_host + QLatin1Char('/') + QLatin1String(file)), file);
        QVERIFY(QFileInfo(m_host + QStringLiteral("/hotsync")).isExecutable());
        // A fresh install has no conduits registered.
        QCOMPARE(hotsync({QStringLiteral("list")}).out,
                 QStringLiteral("No conduits are registered.\n"));
    }

    void conduitManagerWorksOnTheRegistry()
    {
        QCOMPARE(hotsync({QStringLiteral("install")}).exitCode, 0);
        void* cm = dlopen((m_host + QStringLiteral("/libCondMgr.so")).toUtf8().constData(),
                          RTLD_NOW | RTLD_LOCAL);
        void* hs = dlopen((m_host + QStringLiteral("/libHSAPI.so")).toUtf8().constData(),
                          RTLD_NOW | RTLD_LOCAL);
        QVERIFY(cm && hs);
        auto path =
            reinterpret_cast<decltype(&CmGetHotSyncExecPath)>(dlsym(cm, "CmGetHotSyncExecPath"));
        auto convert = reinterpret_cast<decltype(&CmConvertCreatorIDToString)>(
            dlsym(cm, "CmConvertCreatorIDToString"));
        auto install = reinterpret_cast<decltype(&CmInstallCreator)>(dlsym(cm, "CmInstallCreator"));
        auto setName = reinterpret_cast<decltype(&CmSetCreatorName)>(dlsym(cm, "CmSetCreatorName"));
        auto remove = reinterpret_cast<decltype(&CmRemoveConduitByCreatorID)>(
            dlsym(cm, "CmRemoveConduitByCreatorID"));
        auto status = reinterpret_cast<decltype(&HsCheckApiStatus)>(dlsym(hs, "HsCheckApiStatus"));
        auto restart = reinterpret_cast<decltype(&HsSetAppStatus)>(dlsym(hs, "HsSetAppStatus"));
        QVERIFY(path && convert && install && setName && remove && status && restart);

        QCOMPARE(status(), 0);
        QCOMPARE(restart(2, 0), 0);
        char one[1];
        int size = 1;
        // A one-byte buffer is too small; the call reports that and writes the size it needs, the
        // path length plus one for the terminating zero, e.g. 20 for a 19-byte path.
        QCOMPARE(path(one, &size), int(CONDERR_BUFFER_TOO_SMALL));
        const QByteArray expected = (m_host + QStringLiteral("/hotsync")).toUtf8();
        QCOMPARE(size, expected.size() + 1);
        QByteArray buffer(size, '\0');
        QCOMPARE(path(buffer.data(), &size), 0);
        QCOMPARE(QByteArray(buffer.constData()), expected);

        char creator[8] = {};
        // size is reset before each conversion because the call takes it by pointer.
        size = 8;
        // The 32-bit id is written out as four characters, here "Cx06".
        QCOMPARE(convert(0x43783036, creator, &size), 0);
        QCOMPARE(QByteArray(creator), QByteArray("Cx06"));
        size = 8;
        // A value the manager does not accept as a creator id is refused.
        QCOMPARE(convert(0x43780A36, creator, &size), int(CONDERR_INVALID_CREATOR));

        // Naming a creator before it is installed fails; installing it twice reports that it
        // exists, and "C[6]" is not a valid id.
        QCOMPARE(setName("Cx06", "/x.so"), int(CONDERR_CREATOR_NOT_FOUND));
        QCOMPARE(install("Cx06", 1), 0);
        QCOMPARE(install("Cx06", 1), int(CONDERR_CREATOR_EXISTS));
        QCOMPARE(install("C[6]", 1), int(CONDERR_INVALID_CREATOR));
        QCOMPARE(setName("Cx06", "/x.so"), 0);
        // With no priority set, the list shows priority 2 for the new creator.
        QVERIFY(hotsync({QStringLiteral("list")}).out.contains(QStringLiteral("Cx06  priority 2")));
        // Removing returns 1 when a creator was removed, then not-found on a second try.
        QCOMPARE(remove("Cx06"), 1);
        QCOMPARE(remove("Cx06"), int(CONDERR_CREATOR_NOT_FOUND));

        // Without the host executable the host counts as not installed.
        QVERIFY(QFile::remove(m_host + QStringLiteral("/hotsync")));
        QCOMPARE(status(), int(HSERR_NOT_INSTALLED));
        size = 1;
        QCOMPARE(path(one, &size), int(CONDERR_NO_HOTSYNC));
        QCOMPARE(install("Cx06", 1), int(CONDERR_NO_HOTSYNC));
        dlclose(cm);
        dlclose(hs);
    }

    void makeImage()
    {
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_image}).exitCode, 0);
        const Run dump = hotsync({QStringLiteral("dump"), m_image});
        QCOMPARE(dump.exitCode, 0);
        // The dump shows the application and four empty databases, each with creator Cx07 and
        // version 500 when no version is given.
        QVERIFY(dump.out.contains(QStringLiteral("Ciclara    type appl creator Cx07 version 500")));
        for (const char* line : {"CiclarMdb  type Temp creator Cx07 version 500 records 0",
                                 "CiclarCdb  type Data creator Cx07 version 500 records 0",
                                 "CiclarPdb  type Pill creator Cx07 version 500 records 0",
                                 "CiclarNdb  type Note creator Cx07 version 500 records 0"})
            QVERIFY2(dump.out.contains(QLatin1String(line)), line);
        // An image is not overwritten, and a version must be a 16-bit number.
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_image}).exitCode, 1);
        // 70000 exceeds 65535, the largest 16-bit number, so the argument is rejected with exit
        // code 2.
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_dir->filePath(QStringLiteral("b")),
                          QStringLiteral("--version"), QStringLiteral("70000")})
                     .exitCode,
                 2);
        const QString other = m_dir->filePath(QStringLiteral("c"));
        // A valid version is written into the image, as the dump of the new folder shows.
        QCOMPARE(hotsync({QStringLiteral("make-image"), other, QStringLiteral("--version"),
                          QStringLiteral("501")})
                     .exitCode,
                 0);
        QVERIFY(
            hotsync({QStringLiteral("dump"), other}).out.contains(QStringLiteral("version 501")));
    }

    void syncRunsConduitsByPriority()
    {
        QCOMPARE(hotsync({QStringLiteral("install")}).exitCode, 0);
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_image}).exitCode, 0);
        // Both creators load the same test library; Zz01 is registered first with priority 4 and
        // Aa01 second with priority 1, yet Aa01 must run first.
        registerConduit("Zz01", QStringLiteral(TEST_CONDUIT), 4, "Late");
        registerConduit("Aa01", QStringLiteral(TEST_CONDUIT), 1, "Early");
        // The Cyrillic user name checks that UTF-8 reaches the conduits, the log and the written
        // record intact.
        const Run r = hotsync({QStringLiteral("sync"), m_image, QStringLiteral("--user"),
                               QStringLiteral("Ана Петрова"), QStringLiteral("--action"),
                               QStringLiteral("3")});
        QCOMPARE(r.exitCode, 0);
        const int early = r.out.indexOf(QStringLiteral("Aa01 Early: action 3, result 0\n"));
        const int late = r.out.indexOf(QStringLiteral("Zz01 Late: action 3, result 0\n"));
        QVERIFY2(early >= 0 && late > early, qPrintable(r.out));
        // Progress text from a conduit is printed indented by two spaces.
        QVERIFY(r.out.contains(QStringLiteral("  test conduit running")));
        // The log holds exactly one line per conduit, in run order.
        QCOMPARE(log(), QStringLiteral("TestConduit Aa01 action 3 user Ана Петрова\n"
                                       "TestConduit Zz01 action 3 user Ана Петрова\n"));
        // Each conduit purges CiclarMdb and writes the name as its only record, so record 0 holds
        // it after the run.
        QCOMPARE(QString::fromUtf8(temperatureRecord0()), QStringLiteral("Ана Петрова"));
    }

    void syncChoosesTheAction_data()
    {
        QTest::addColumn<QByteArray>("users");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // Each row gives the action expected on the first and the second sync: with no users file
        // the conduit's default of 2; a TemporaryAction is used once, then PermanentAction;
        // --action overrides both; a section for another user is ignored.
        QTest::newRow("conduit default") << QByteArray() << QStringList() << 2 << 2;
        QTest::newRow("permanent")
            << QByteArray("[Ana/Cx06]\nPermanentAction=3\n") << QStringList() << 3 << 3;
        QTest::newRow("next HotSync only")
            << QByteArray("[Ana/Cx06]\nPermanentAction=3\nTemporaryAction=6\n") << QStringList()
            << 6 << 3;
        QTest::newRow("command line wins")
            << QByteArray("[Ana/Cx06]\nPermanentAction=3\nTemporaryAction=6\n")
            << QStringList{QStringLiteral("--action"), QStringLiteral("2")} << 2 << 2;
        QTest::newRow("another user's choice")
            << QByteArray("[Bob/Cx06]\nPermanentAction=3\n") << QStringList() << 2 << 2;
    }

    void syncChoosesTheAction()
    {
        QFETCH(QByteArray, users);
        QFETCH(QStringList, extra);
        QFETCH(int, first);
        QFETCH(int, second);
        QCOMPARE(hotsync({QStringLiteral("install")}).exitCode, 0);
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_image}).exitCode, 0);
        registerConduit("Cx06", QStringLiteral(TEST_CONDUIT), 2, "Ciclara");
        if (!users.isEmpty())
            writeUsers(users);
        const QStringList args = QStringList{QStringLiteral("sync"), m_image,
                                             QStringLiteral("--user"), QStringLiteral("Ana")} +
                                 extra;
        // The same arguments run twice, so a choice used up by the first run shows in the second.
        for (int expected : {first, second}) {
            const Run r = hotsync(args);
            QCOMPARE(r.exitCode, 0);
            QVERIFY2(
                r.out.contains(QStringLiteral("Cx06 Ciclara: action %1, result 0").arg(expected)),
                qPrintable(r.out));
        }
    }

    void failuresMakeTheRunFail()
    {
        QCOMPARE(hotsync({QStringLiteral("install")}).exitCode, 0);
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_image}).exitCode, 0);
        registerConduit("Cx06", QStringLiteral(TEST_CONDUIT), 2, "Ciclara");
        const QStringList base{QStringLiteral("sync"), m_image, QStringLiteral("--user"),
                               QStringLiteral("Ana"), QStringLiteral("--action")};
        // Action 0 makes the test conduit fail, which fails the run with 1; action 4 is rejected
        // as an argument with 2.
        Run r = hotsync(base + QStringList{QStringLiteral("0")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.contains(QStringLiteral("Cx06 Ciclara: action 0, result -1 (failed)")));
        QCOMPARE(hotsync(base + QStringList{QStringLiteral("4")}).exitCode, 2);

        // A conduit whose library does not exist: Cx06, with priority 2, still runs and succeeds,
        // but the failed load is reported and logged and the run exits with 1.
        registerConduit("Gone", m_dir->filePath(QStringLiteral("missing.so")), 3, "Gone");
        r = hotsync(base + QStringList{QStringLiteral("6")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.contains(QStringLiteral("Cx06 Ciclara: action 6, result 0")));
        QVERIFY(r.out.contains(QStringLiteral("Gone Gone: cannot load")));
        QVERIFY(log().contains(QStringLiteral("Gone: the conduit could not be loaded")));

        // A damaged database is refused and left as it was.
        QFile mdb(m_image + QStringLiteral("/CiclarMdb.pdb"));
        // The temperature database is overwritten with bytes that are not a database; a sync with
        // action 3 must fail and leave those bytes unchanged.
        QVERIFY(mdb.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mdb.write("not a database");
        mdb.close();
        r = hotsync(base + QStringList{QStringLiteral("3")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(mdb.open(QIODevice::ReadOnly));
        QCOMPARE(mdb.readAll(), QByteArray("not a database"));
    }

    void syncNeedsAnInstalledHostAndAnImage()
    {
        const QStringList args{QStringLiteral("sync"), m_image, QStringLiteral("--user"),
                               QStringLiteral("Ana")};
        // Before install the error tells the user to run "hotsync install"; after it, the image
        // that was never made is refused; leaving out --user is an argument error.
        Run r = hotsync(args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("hotsync install")));
        QCOMPARE(hotsync({QStringLiteral("install")}).exitCode, 0);
        r = hotsync(args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains(QStringLiteral("cannot use the handheld image")));
        QCOMPARE(hotsync({QStringLiteral("sync"), m_image}).exitCode, 2);
    }

    void configureKeepsTheChoice_data()
    {
        QTest::addColumn<QByteArray>("choice");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("nextSync");
        // Each row is the "action,preference" pair the test conduit's settings entry reads, what
        // the command prints for the conduit, and the action the next sync uses; "0,0" keeps the
        // default 2.
        QTest::newRow("as default") << QByteArray("3,1") << QStringLiteral("default action 3")
                                    << QStringLiteral("action 3,");
        QTest::newRow("next HotSync")
            << QByteArray("6,2") << QStringLiteral("next action 6") << QStringLiteral("action 6,");
        QTest::newRow("cancelled")
            << QByteArray("0,0") << QStringLiteral("unchanged") << QStringLiteral("action 2,");
    }

    void configureKeepsTheChoice()
    {
        QFETCH(QByteArray, choice);
        QFETCH(QString, printed);
        QFETCH(QString, nextSync);
        QCOMPARE(hotsync({QStringLiteral("install")}).exitCode, 0);
        QCOMPARE(hotsync({QStringLiteral("make-image"), m_image}).exitCode, 0);
        registerConduit("Cx06", QStringLiteral(TEST_CONDUIT), 2, "Ciclara");
        // The choice travels only in the environment of this configure run.
        const Run r = hotsync(
            {QStringLiteral("configure"), QStringLiteral("--user"), QStringLiteral("Ana")}, choice);
        QCOMPARE(r.exitCode, 0);
        // With no users file, the host hands the conduit 2 as both the default and the next
        // action.
        QVERIFY2(r.out.contains(QStringLiteral("shown for Ana: default 2 next 2")),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("Cx06 Ciclara: ") + printed), qPrintable(r.out));
        const Run s = hotsync(
            {QStringLiteral("sync"), m_image, QStringLiteral("--user"), QStringLiteral("Ana")});
        // The comma after the number keeps "action 3," from matching an action such as 30.
        QVERIFY2(s.out.contains(nextSync), qPrintable(s.out));
    }
};

QTEST_GUILESS_MAIN(TestHostCli)
#include "tst_hostcli.moc"
