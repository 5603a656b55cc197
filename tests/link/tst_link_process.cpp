// SPDX-License-Identifier: GPL-3.0-or-later
// A whole synchronisation between two processes: this test plays the conduit through the
// link library loaded by file name, and the library starts the real program in link mode.
#include "CiclaraTable.h"
#include "FileOps.h"
#include "Globals.h"
#include "LocalEndpoint.h"
#include "Synclet.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <csignal>
#include <dlfcn.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace Link;

namespace {

// Drives a whole synchronisation from outside the program: Api opens the link library with dlopen
// and binds its exported entry points, and each test calls them in the conduit's order of open,
// user name, a get or set per kind, and close, while the library runs the real program on Anna's
// files. init builds a fresh home, seeds Anna's tables and registers the program in the settings
// before the library is loaded. cleanup kills any link-mode program still answering on the link
// endpoint and unloads the library. waitForEnd separates a run's calls from the checks on its
// files, and EndTimeoutMs bounds every wait on the program.
constexpr int EndTimeoutMs = 30000;

// Function pointers typed from the library's own declarations through decltype, so a changed
// signature fails to compile here instead of misbehaving at a call; all stay null until load binds
// them.
struct Api
{
    void* handle = nullptr;
    decltype(&::OpenCiclara) open = nullptr;
    decltype(&::CloseCiclara) close = nullptr;
    decltype(&::SetUserName) setUserName = nullptr;
    decltype(&::GetSupportedVerData) versions = nullptr;
    decltype(&::SetTemperatureTypeData) setTemperatures = nullptr;
    decltype(&::GetTemperatureTypeData) getTemperatures = nullptr;
    decltype(&::SetCycleTypeData) setCycles = nullptr;
    decltype(&::GetCycleTypeData) getCycles = nullptr;
    decltype(&::SetPillTypeData) setPills = nullptr;
    decltype(&::GetPillTypeData) getPills = nullptr;
    decltype(&::SetNoteRecordTypeData) setNoteRecords = nullptr;
    decltype(&::GetNoteRecordTypeData) getNoteRecords = nullptr;
    decltype(&::SetNoteArrayData) setNoteArray = nullptr;
    decltype(&::GetNoteArrayData) getNoteArray = nullptr;

    // Looks the symbol up in the open handle and stores it cast to the pointer's exact type; false
    // when dlsym finds nothing, and the pointer is then null.
    template <typename F> bool bind(F& f, const char* name)
    {
        f = reinterpret_cast<F>(::dlsym(handle, name));
        return f != nullptr;
    }
    // Binds in order and stops at the first failure through &&, so after a false return every
    // pointer after the missing symbol is still null; the caller prints dlerror, which describes
    // the last failed dlopen or dlsym.
    bool load()
    {
        // RTLD_NOW resolves all of the library's references while loading, so an unresolved one
        // fails here and not in the middle of a run.
        handle = ::dlopen(SYNCLET_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        return handle && bind(open, "OpenCiclara") && bind(close, "CloseCiclara") &&
               bind(setUserName, "SetUserName") && bind(versions, "GetSupportedVerData") &&
               bind(setTemperatures, "SetTemperatureTypeData") &&
               bind(getTemperatures, "GetTemperatureTypeData") &&
               bind(setCycles, "SetCycleTypeData") && bind(getCycles, "GetCycleTypeData") &&
               bind(setPills, "SetPillTypeData") && bind(getPills, "GetPillTypeData") &&
               bind(setNoteRecords, "SetNoteRecordTypeData") &&
               bind(getNoteRecords, "GetNoteRecordTypeData") &&
               bind(setNoteArray, "SetNoteArrayData") && bind(getNoteArray, "GetNoteArrayData");
    }
};

// Runs each statement on its own on one of the user's table files and stops the test at the first
// one that fails, with the database's error text.
void exec(const QString& user, const QString& table, const QStringList& statements)
{
    const QString conn = Db::OpenConnection(UserStore::UserFile(user, table + ".dat"));
    QVERIFY(!conn.isEmpty());
    {
        // The handle lives in an inner scope so that no QSqlDatabase or QSqlQuery still refers to
        // the connection when it is closed.
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        for (const QString& s : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
        }
    }
    Db::CloseConnection(conn);
}

// Every row of the table sorted by its first column, fields joined by '|', with SQL NULL written
// as null so it differs from an empty string; a file that cannot be opened or read gives a marker
// row, so an unreadable table does not look like an empty one.
QStringList userRows(const QString& user, const QString& table)
{
    QStringList rows;
    const QString conn = Db::OpenConnection(UserStore::UserFile(user, table + ".dat"));
    if (conn.isEmpty())
        return {QStringLiteral("<cannot open>")};
    {
        QSqlQuery q(QSqlDatabase::database(conn, false));
        if (!q.exec("SELECT * FROM " + table + " ORDER BY 1"))
            rows << QStringLiteral("<cannot read>");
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

// The process behind the link window's endpoint, from the peer credentials of a connection.
pid_t linkProgramPid()
{
    // The endpoint is a Unix socket file named LinkFormName inside the runtime folder.
    const QByteArray path = QFile::encodeName(LocalEndpoint::runtimeFolder() + QLatin1Char('/') +
                                              QString::fromLatin1(LinkFormName));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, so a path of exactly its size is already too
    // long; 0 stands for no process here, as on every other failure.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return 0;
    // Copies size + 1 bytes: the data of a QByteArray ends with a zero byte, which terminates the
    // path.
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()) + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ucred peer{};
    socklen_t size = sizeof peer;
    // Each step runs only if the one before succeeded; SO_PEERCRED on the connected socket gives
    // the pid of the process listening on the endpoint.
    const bool ok =
        fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    // The descriptor is closed whether or not the lookup succeeded.
    if (fd >= 0)
        ::close(fd);
    return ok ? peer.pid : 0;
}

// The four table files compared before and after a killed run; System is among them, so the
// restore of her settings is checked as well.
const QStringList Tables = {"Temperatures", "Cycle", "Pills", "System"};

} // namespace

class TestLinkProcess : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_answerer;
    Api m_api;

    // Records the built program as Program/Default in the INI settings of the test home and
    // flushes the file at once, so it holds the entry before any call into the library.
    void registerProgram()
    {
        QSettings settings(Globals::SettingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Program/Default"), QStringLiteral(CICLARA_EXECUTABLE));
        settings.sync();
    }

    // Polls until the link window's endpoint is gone, which the tests take as the end of the
    // link-mode program's run, and fails after EndTimeoutMs.
    void waitForEnd()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!LocalEndpoint::exists(Endpoints::LinkForm()), EndTimeoutMs);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_answerer = std::make_unique<MessageAnswerer>();
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        // Scale 1 is what makes the first exported temperature the code 726 that fullExchange
        // checks.
        exec("Anna", "System", {"UPDATE System SET TemperatureType = 1"});
        exec("Anna", "Temperatures",
             {"INSERT INTO Temperatures VALUES ('2024-03-01', 97.9)",
              "INSERT INTO Temperatures VALUES ('2024-03-02', 98.6)"});
        exec("Anna", "Cycle",
             {"INSERT INTO Cycle VALUES ('2024-01-05', 5, 28)",
              "INSERT INTO Cycle VALUES ('2024-02-02', 4, 0)"});
        // fullExchange expects one pill record and three note records from these rows, with the CR
        // LF note, the note y and an empty text for the day with bleeding and no note.
        exec("Anna", "Pills",
             {"INSERT INTO Pills VALUES ('2024-03-01', '08:15:00', 1, 2, 'a\r\nb')",
              "INSERT INTO Pills VALUES ('2024-03-02', NULL, NULL, 0, 'y')",
              "INSERT INTO Pills VALUES ('2024-03-03', NULL, NULL, 1, NULL)"});
        registerProgram();
        // Loaded inside the test's home: the library maps the block of its runtime folder
        // as it loads, and the program it starts resolves the same folder.
        QVERIFY2(m_api.load(), ::dlerror());
    }

    void cleanup()
    {
        // A program left behind by a failed check must not outlive the test.
        if (const pid_t pid = linkProgramPid())
            ::kill(pid, SIGKILL);
        // The library is unloaded before the home goes, since it maps the block of a runtime
        // folder inside that home.
        if (m_api.handle)
            ::dlclose(m_api.handle);
        // A default Api clears the handle and every pointer, so the next init starts from nulls.
        m_api = Api();
        m_answerer.reset();
        // The home goes last, after everything that may still use its folders.
        m_home.reset();
    }

    // Desktop to handheld for Anna, then handheld to desktop for a user the desktop does not
    // know yet: she ends with Anna's diary, and neither run leaves a backup.
    void fullExchange()
    {
        // LinkProgramStarted means the library has started the program in link mode; every call up
        // to close goes to that process.
        QCOMPARE(m_api.open(), int32_t(Synclet::LinkProgramStarted));
        // Room for four versions, of which exactly one, 500, must come back.
        int16_t versions[4] = {};
        int32_t versionCount = 0;
        m_api.versions(versions, &versionCount);
        QCOMPARE(versionCount, 1);
        QCOMPARE(versions[0], int16_t(500));
        // The length counts the terminating zero: 4 letters of Anna plus 1 gives 5, and Maria's 5
        // plus 1 gives the 6 below.
        int32_t length = 5;
        // 1 because the desktop knows Anna, so her diary goes to the handheld.
        QCOMPARE(m_api.setUserName("Anna", &length), 1);

        // Each buffer has the full capacity of its kind, and every count starts at -1 so a get
        // that writes no count shows up.
        std::vector<LinkTemperatureRecord> temperatures(MaxTemperatureRecords);
        std::vector<LinkCycleRecord> cycles(MaxCycleRecords);
        std::vector<LinkPillRecord> pills(MaxPillRecords);
        std::vector<LinkNoteRecord> notes(MaxNoteRecords);
        std::vector<char> texts(MaxNoteArrayBytes);
        int32_t nT = -1, nC = -1, nP = -1, nN = -1, nX = -1;
        QVERIFY(m_api.getTemperatures(temperatures.data(), &nT));
        QVERIFY(m_api.getCycles(cycles.data(), &nC));
        QVERIFY(m_api.getPills(pills.data(), &nP));
        QVERIFY(m_api.getNoteRecords(notes.data(), &nN));
        QVERIFY(m_api.getNoteArray(texts.data(), &nX));
        // The counts are checked only after waitForEnd, when the program has finished with her
        // files.
        QVERIFY(m_api.close());
        waitForEnd();
        QCOMPARE(nT, 2);
        QCOMPARE(int(temperatures[0].temperature), 726); // 98.6 F on her Fahrenheit scale
        QCOMPARE(nC, 2);
        // One pill record and three note records from the three Pills rows seeded in init.
        QCOMPARE(nP, 1);
        QCOMPARE(nN, 3);
        // Three zero-terminated texts, 4 + 2 + 1 = 7 bytes: a\nb with its CR LF turned into LF, y,
        // and an empty one for the day with bleeding and no note.
        QCOMPARE(QByteArray(texts.data(), nX), QByteArray("a\nb\0y\0\0", 7));
        // A run that reached close leaves no backup behind.
        QVERIFY(!FileOps::BackupFolderExists("Anna"));

        QCOMPARE(m_api.open(), int32_t(Synclet::LinkProgramStarted));
        length = 6;
        // Maria is new, so the answer is 0, and the buffers and counts of the first run are sent
        // back to her unchanged.
        QCOMPARE(m_api.setUserName("Maria", &length), 0);
        QVERIFY(m_api.setTemperatures(temperatures.data(), &nT));
        QVERIFY(m_api.setCycles(cycles.data(), &nC));
        QVERIFY(m_api.setPills(pills.data(), &nP));
        QVERIFY(m_api.setNoteRecords(notes.data(), &nN));
        QVERIFY(m_api.setNoteArray(texts.data(), &nX));
        QVERIFY(m_api.close());
        waitForEnd();
        QVERIFY(!FileOps::BackupFolderExists("Maria"));
        // Her tables must hold exactly Anna's rows, compared in the order of their first column.
        QCOMPARE(userRows("Maria", "Temperatures"), userRows("Anna", "Temperatures"));
        QCOMPARE(userRows("Maria", "Cycle"), userRows("Anna", "Cycle"));
        QCOMPARE(userRows("Maria", "Pills"), userRows("Anna", "Pills"));
        // Only the five kinds of records cross over, so her scale of 1 comes from the temperature
        // codes alone.
        QCOMPARE(UserStore::ReadSystemRecord("Maria").temperatureType, 1);
        // The run's log is written into Maria's folder.
        QVERIFY(QFile(UserStore::UserFile("Maria", "SincRpt.log")).size() > 0);
    }

    // A link-mode program killed after two tables were replaced leaves the backup, and the
    // restore that the next start runs brings back every record as it was.
    // A link-mode program killed after it took the user, or after it had replaced two of her
    // tables: the next normal start of the program brings back every record as before.
    void killedRunRestoredByTheNextStart_data()
    {
        QTest::addColumn<bool>("replaceTables");
        QTest::newRow("after the user name") << false;
        QTest::newRow("after two table replacements") << true;
    }
    void killedRunRestoredByTheNextStart()
    {
        QFETCH(bool, replaceTables);
        // Snapshot of all four tables before the run, for the comparison after the restore.
        QStringList before;
        for (const QString& t : Tables)
            before << userRows("Anna", t);
        QCOMPARE(m_api.open(), int32_t(Synclet::LinkProgramStarted));
        int32_t length = 5;
        QCOMPARE(m_api.setUserName("Anna", &length), 1);
        // One record replaces each of two tables; the check on Cycle shows the program wrote it
        // into her file before the kill.
        if (replaceTables) {
            // 2025-01-01 lies within the packable range, so the optional from encodePackedDate
            // holds a value.
            const LinkTemperatureRecord temperatures[] = {{*encodePackedDate(2025, 1, 1), 366}};
            int32_t one = 1;
            QVERIFY(m_api.setTemperatures(temperatures, &one));
            const LinkCycleRecord cycles[] = {{*encodePackedDate(2025, 1, 1), 5, 28}};
            QVERIFY(m_api.setCycles(cycles, &one));
            QCOMPARE(userRows("Anna", "Cycle"), QStringList{"2025-01-01|5|28"});
        }

        // The program is still running in link mode, found as the peer of its endpoint.
        const pid_t pid = linkProgramPid();
        QVERIFY(pid > 0);
        // SIGKILL gives the program no chance to run its close steps, so the backup made when it
        // took the user stays behind.
        QCOMPARE(::kill(pid, SIGKILL), 0);
        waitForEnd();
        QVERIFY(FileOps::BackupFolderExists("Anna"));

        // A normal start, as the user would make it; English is chosen, so no question.
        {
            QSettings settings(Globals::SettingsFilePath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Program/Language"), QStringLiteral("1033"));
        }
        QProcess program;
        program.start(QStringLiteral(CICLARA_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        // The main window's endpoint shows the normal start has got that far before the close
        // request is sent.
        QTRY_VERIFY_WITH_TIMEOUT(LocalEndpoint::exists(Endpoints::MainForm()), EndTimeoutMs);
        QVERIFY(LocalEndpoint::send(Endpoints::MainForm(), Endpoints::CloseRequest));
        QVERIFY(program.waitForFinished(EndTimeoutMs));
        QCOMPARE(program.exitCode(), 0);

        QStringList after;
        for (const QString& t : Tables)
            after << userRows("Anna", t);
        // All four tables match the snapshot, and the backup is gone once the restore has used it.
        QCOMPARE(after, before);
        QVERIFY(!FileOps::BackupFolderExists("Anna"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLinkProcess)
#include "tst_link_process.moc"
