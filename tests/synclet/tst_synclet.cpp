// SPDX-License-Identifier: GPL-3.0-or-later
// The link library as the conduit uses it: loaded by file name, bound by name, talking to a
// desktop side through the real shared block and the real endpoint. The desktop side is
// played in this process (on a thread of its own, since the conduit's requests block) or by
// a stand-in program that the library starts itself.
#include "Globals.h"
#include "LinkKeeper.h"
#include "LocalEndpoint.h"
#include "ShareBlock.h"
#include "Synclet.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Link;
using namespace Synclet;

namespace {

#define SYNCLET_OPERATIONS(X)                                                                      \
    X(OpenCiclara)                                                                                 \
    X(CloseCiclara)                                                                                \
    X(SetUserName)                                                                                 \
    X(GetSupportedVerData)                                                                         \
    X(SetTemperatureTypeData)                                                                      \
    X(GetTemperatureTypeData)                                                                      \
    X(SetCycleTypeData)                                                                            \
    X(GetCycleTypeData)                                                                            \
    X(SetPillTypeData)                                                                             \
    X(GetPillTypeData)                                                                             \
    X(SetNoteRecordTypeData)                                                                       \
    X(GetNoteRecordTypeData)                                                                       \
    X(SetNoteArrayData)                                                                            \
    X(GetNoteArrayData)                                                                            \
    X(FreeNoteArray)                                                                               \
    X(SetShareTemperatureTypeData)                                                                 \
    X(GetShareTemperatureTypeData)                                                                 \
    X(SetShareCycleTypeData)                                                                       \
    X(GetShareCycleTypeData)                                                                       \
    X(SetSharePillTypeData)                                                                        \
    X(GetSharePillTypeData)                                                                        \
    X(SetShareNoteRecordTypeData)                                                                  \
    X(GetShareNoteRecordTypeData)                                                                  \
    X(SetShareNoteArrayData)                                                                       \
    X(GetShareNoteArrayData)                                                                       \
    X(SetShareSupportedVerData)                                                                    \
    X(SetShareUserName)                                                                            \
    X(GetShareUserName)

// The library bound by name, as the conduit binds it.
struct Api
{
#define SYNCLET_MEMBER(name) decltype(&::name) name = nullptr;
    SYNCLET_OPERATIONS(SYNCLET_MEMBER)
#undef SYNCLET_MEMBER

    void* handle = nullptr;

    bool load()
    {
        handle = ::dlopen(SYNCLET_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return false;
        bool all = true;
#define SYNCLET_BIND(op)                                                                           \
    op = reinterpret_cast<decltype(op)>(::dlsym(handle, #op));                                     \
    all = all && op;
        SYNCLET_OPERATIONS(SYNCLET_BIND)
#undef SYNCLET_BIND
        return all;
    }
    void unload()
    {
        if (handle)
            ::dlclose(handle);
        handle = nullptr;
    }
    DesktopOps desktop() const
    {
        return DesktopOps{
            SetShareSupportedVerData,    GetShareUserName,      SetShareTemperatureTypeData,
            GetShareTemperatureTypeData, SetShareCycleTypeData, GetShareCycleTypeData,
            SetSharePillTypeData,        GetSharePillTypeData,  SetShareNoteRecordTypeData,
            GetShareNoteRecordTypeData,  SetShareNoteArrayData, GetShareNoteArrayData};
    }
};

// The shared memory object of this test's block, as the library names it.
QString blockFile()
{
    const QString base =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    const std::string name =
        ShareBlock::blockName(unsigned(::geteuid()), QFile::encodeName(base).toStdString());
    return QStringLiteral("/dev/shm") + QString::fromStdString(name);
}

// The block seen directly, as a misbehaving other process would write it.
class RawBlock
{
public:
    RawBlock()
    {
        const QByteArray name = QFile::encodeName(blockFile().mid(int(strlen("/dev/shm"))));
        m_fd = ::shm_open(name.constData(), O_RDWR, 0);
        if (m_fd >= 0) {
            void* view =
                ::mmap(nullptr, SharedBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
            m_data = view == MAP_FAILED ? nullptr : static_cast<unsigned char*>(view);
        }
    }
    ~RawBlock()
    {
        if (m_data)
            ::munmap(m_data, SharedBlockSize);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    unsigned char* data() const { return m_data; }
    QByteArray bytes() const
    {
        return QByteArray(reinterpret_cast<const char*>(m_data), SharedBlockSize);
    }
    void setCount(int32_t n) { std::memcpy(m_data, &n, 4); }

private:
    int m_fd = -1;
    unsigned char* m_data = nullptr;
};

// The desktop side played on a thread of this process, on the program's own endpoint.
class FakeDesktop : public QThread
{
public:
    using Handler = std::function<qint32(quint32 message, LocalEndpoint& endpoint)>;
    explicit FakeDesktop(Handler handler) : m_handler(std::move(handler)) {}
    ~FakeDesktop() override
    {
        while (!isFinished()) {
            quit();
            wait(50);
        }
    }

    bool ready() const
    {
        QMutexLocker lock(&m_mutex);
        return m_ready;
    }
    bool listening() const
    {
        QMutexLocker lock(&m_mutex);
        return m_listening;
    }
    QList<quint32> messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

protected:
    void run() override
    {
        LocalEndpoint endpoint(Endpoints::LinkForm());
        endpoint.setHandler([this, &endpoint](quint32 message) {
            {
                QMutexLocker lock(&m_mutex);
                m_messages << message;
            }
            return m_handler(message, endpoint);
        });
        const bool ok = endpoint.listen();
        {
            QMutexLocker lock(&m_mutex);
            m_listening = ok;
            m_ready = true;
        }
        if (ok)
            exec();
    }

private:
    Handler m_handler;
    mutable QMutex m_mutex;
    bool m_ready = false;
    bool m_listening = false;
    QList<quint32> m_messages;
};

void registerProgram(const QString& path)
{
    QSettings settings(Globals::SettingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Program/Default"), path);
    settings.sync();
}

uint16_t day(int y, int m, int d)
{
    return *encodePackedDate(y, m, d);
}

template <typename Record> QByteArray asBytes(const Record* records, int count)
{
    return QByteArray(reinterpret_cast<const char*>(records), int(sizeof(Record)) * count);
}

} // namespace

class TestSynclet : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<FakeDesktop> m_desktop;
    Api m_api;

    // Plays the desktop side on a thread; its handler gets each message.
    bool startDesktop(FakeDesktop::Handler handler)
    {
        m_desktop = std::make_unique<FakeDesktop>(std::move(handler));
        m_desktop->start();
        if (!QTest::qWaitFor([this] { return m_desktop->ready(); }))
            return false;
        return m_desktop->listening();
    }

    static bool blockExists() { return QFile::exists(blockFile()); }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        QVERIFY(m_home->isValid());
        // Loaded after the test's homes are set, as a conduit loads it within its session.
        QVERIFY2(m_api.load(), ::dlerror());
    }

    void cleanup()
    {
        m_desktop.reset();
        // A stand-in program started by the library is ended the way the conduit ends it.
        if (LocalEndpoint::exists(Endpoints::LinkForm())) {
            LocalEndpoint::post(Endpoints::LinkForm(), LM_CLOSE);
            QTRY_VERIFY(!LocalEndpoint::exists(Endpoints::LinkForm()));
        }
        m_api.unload();
        m_home.reset();
    }

    // Loading makes the block: this user's alone, exactly 50,000 bytes, gone after the
    // last unload.
    void blockMadeAtLoadAndRemovedAtLastUnload()
    {
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(blockFile()).constData(), &st) == 0);
        QCOMPARE(qint64(st.st_size), qint64(SharedBlockSize));
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(st.st_uid, ::geteuid());
        m_api.unload();
        QVERIFY(!blockExists());
    }

    // Another process holding the block keeps it; one that crashed does not, and the next
    // process to leave removes what the crash left.
    void blockReleaseWithOtherHolders()
    {
        QProcess program;
        program.setProgram(QStringLiteral(FAKE_LINK_PROGRAM));
        program.setArguments({QStringLiteral("\\SYNC")});
        program.setProcessChannelMode(QProcess::ForwardedChannels);

        program.start();
        QTRY_VERIFY(LocalEndpoint::exists(Endpoints::LinkForm()));
        m_api.unload();
        QVERIFY(blockExists());
        program.kill();
        QVERIFY(program.waitForFinished());
        QVERIFY(blockExists()); // nobody left to remove it
        QVERIFY(m_api.load());
        m_api.unload();
        QVERIFY(!blockExists());

        // A holder that leaves normally as the last one removes the block itself.
        QVERIFY(m_api.load());
        program.start();
        QTRY_VERIFY(LocalEndpoint::exists(Endpoints::LinkForm()));
        m_api.unload();
        QVERIFY(blockExists());
        QVERIFY(LocalEndpoint::post(Endpoints::LinkForm(), LM_CLOSE));
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!blockExists());
        QVERIFY(m_api.load());
    }

    // A present link window is found at once: nothing is started (the settings name no
    // program, so a start would answer 4) and no message is sent.
    void openFindsThePresentWindow()
    {
        QVERIFY(startDesktop([](quint32, LocalEndpoint&) { return 1; }));
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkWindowPresent));
        QVERIFY(m_desktop->messages().isEmpty());
    }

    void openWithoutRegisteredProgram()
    {
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkNotRegistered));
        // Settings that hold other values of the group but no program path.
        QSettings settings(Globals::SettingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Program/Language"), 2);
        settings.sync();
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkNotRegistered));

        // Unconnected, a store reports false and leaves the block as it was.
        const LinkTemperatureRecord before[] = {{day(2003, 5, 14), 366}, {day(2003, 5, 15), 367}};
        int32_t two = 2;
        QVERIFY(m_api.SetShareTemperatureTypeData(before, &two));
        const LinkTemperatureRecord other[] = {{day(2004, 1, 1), 370}};
        int32_t one = 1;
        QVERIFY(!m_api.SetTemperatureTypeData(other, &one));
        LinkTemperatureRecord out[4] = {};
        int32_t got = 0;
        QVERIFY(m_api.GetShareTemperatureTypeData(out, &got));
        QCOMPARE(got, 2);
        QCOMPARE(asBytes(out, 2), asBytes(before, 2));
        int32_t length = 5;
        QCOMPARE(m_api.SetUserName("Anna", &length), 0);
        QVERIFY(!m_api.GetCycleTypeData(nullptr, &got));
    }

    void openProgramThatCannotStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/Ciclara");
        QTest::newRow("not executable") << QStringLiteral("settings");
    }
    void openProgramThatCannotStart()
    {
        QFETCH(QString, program);
        if (program == QLatin1String("settings")) {
            registerProgram(QString()); // makes the file
            program = Globals::SettingsFilePath();
        }
        registerProgram(program);
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkProgramFailed));
    }

    // A program that starts but shows its link window only after 6 s is too late: the
    // library gives up after 11 looks 500 ms apart. The window does appear afterwards, so
    // the program was started and only too slow.
    void openProgramWhoseWindowComesTooLate()
    {
        registerProgram(QStringLiteral(FAKE_LINK_PROGRAM));
        qputenv("FAKE_LINK_DELAY_MS", "6000");
        const auto unset = qScopeGuard([] { qunsetenv("FAKE_LINK_DELAY_MS"); });
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkProgramFailed));
        // No window was found, so CloseCiclara has nothing to post to and the late program
        // keeps running.
        QVERIFY(m_api.CloseCiclara());
        QTRY_VERIFY_WITH_TIMEOUT(LocalEndpoint::exists(Endpoints::LinkForm()), 10000);
    }

    // Every kind travels to the desktop side and back unchanged, through the block and the
    // endpoint; the versions and the user name too.
    void recordsTravelBothWays()
    {
        LinkKeeper keeper(m_api.desktop());
        QVERIFY(startDesktop([&](quint32 m, LocalEndpoint&) { return keeper.answer(m); }));

        int16_t versions[4] = {0, 0, 0, 0};
        int32_t versionCount = 0;
        QCOMPARE(m_api.GetSupportedVerData(versions, &versionCount), 0);
        QCOMPARE(versionCount, 1);
        QCOMPARE(versions[0], int16_t(500));

        int32_t length = 6;
        QCOMPARE(m_api.SetUserName("Known", &length), 1);
        QCOMPARE(length, 5);
        QCOMPARE(keeper.userName, QByteArray("Known"));
        length = 9;
        QCOMPARE(m_api.SetUserName("Newcomer", &length), 0);
        QCOMPARE(keeper.userName, QByteArray("Newcomer"));

        const LinkTemperatureRecord temperatures[] = {{day(2003, 5, 14), 366},
                                                      {day(2003, 5, 13), 719}};
        const LinkCycleRecord cycles[] = {{day(2003, 4, 16), 5, 28}, {day(2003, 5, 14), 4, 0}};
        const LinkPillRecord pills[] = {{day(2003, 5, 1), 8, 30}, {day(2003, 5, 2), 23, 59}};
        const LinkNoteRecord notes[] = {{day(2003, 5, 1), 1, 0}, {day(2003, 5, 3), 0, 0}};
        const char texts[] = "x\0a\nb"; // two texts with their zero bytes
        int32_t n = 2;
        QVERIFY(m_api.SetTemperatureTypeData(temperatures, &n));
        QVERIFY(m_api.SetCycleTypeData(cycles, &n));
        QVERIFY(m_api.SetPillTypeData(pills, &n));
        QVERIFY(m_api.SetNoteRecordTypeData(notes, &n));
        int32_t textBytes = sizeof texts;
        QVERIFY(m_api.SetNoteArrayData(texts, &textBytes));
        QCOMPARE(keeper.temperatureCount, 2);
        QCOMPARE(asBytes(keeper.temperatures.data(), 2), asBytes(temperatures, 2));
        QCOMPARE(QByteArray(keeper.texts.data(), keeper.textCount), QByteArray(texts, 6));

        LinkTemperatureRecord t[MaxTemperatureRecords];
        LinkCycleRecord c[MaxCycleRecords];
        LinkPillRecord p[MaxPillRecords];
        LinkNoteRecord nr[MaxNoteRecords] = {};
        char bytes[MaxNoteArrayBytes];
        int32_t counts[5] = {};
        QVERIFY(m_api.GetTemperatureTypeData(t, &counts[0]));
        QVERIFY(m_api.GetCycleTypeData(c, &counts[1]));
        QVERIFY(m_api.GetPillTypeData(p, &counts[2]));
        QVERIFY(m_api.GetNoteRecordTypeData(nr, &counts[3]));
        QVERIFY(m_api.GetNoteArrayData(bytes, &counts[4]));
        QCOMPARE(asBytes(t, counts[0]), asBytes(temperatures, 2));
        QCOMPARE(asBytes(c, counts[1]), asBytes(cycles, 2));
        QCOMPARE(asBytes(p, counts[2]), asBytes(pills, 2));
        QCOMPARE(asBytes(nr, counts[3]), asBytes(notes, 2));
        QCOMPARE(QByteArray(bytes, counts[4]), QByteArray(texts, 6));

        const QList<quint32> expected = {LM_GETSUPPORTEDVERSIONS,
                                         LM_SETUSERNAME,
                                         LM_SETUSERNAME,
                                         LM_SETTEMPERATURES,
                                         LM_SETCYCLES,
                                         LM_SETPILLS,
                                         LM_SETNOTERECORDS,
                                         LM_SETNOTEARRAY,
                                         LM_GETTEMPERATURES,
                                         LM_GETCYCLES,
                                         LM_GETPILLS,
                                         LM_GETNOTERECORDS,
                                         LM_GETNOTEARRAY};
        QCOMPARE(m_desktop->messages(), expected);
    }

    // What the desktop side did not deliver properly never reaches the caller: its array
    // and count stay as they were, and the fetch reports false.
    void refusedAnswerLeavesCallerData_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("blockCount");
        QTest::addColumn<bool>("badDate");
        QTest::newRow("answer 0") << 0 << 1 << false;
        QTest::newRow("answer 2") << 2 << 1 << false;
        QTest::newRow("count beyond the block") << 1 << 6250 << false;
        QTest::newRow("negative count") << 1 << -3 << false;
        QTest::newRow("a day that does not exist") << 1 << 2 << true;
    }
    void refusedAnswerLeavesCallerData()
    {
        QFETCH(int, answer);
        QFETCH(int, blockCount);
        QFETCH(bool, badDate);
        RawBlock raw;
        QVERIFY(raw.data());
        QVERIFY(startDesktop([&](quint32, LocalEndpoint&) {
            const LinkCycleRecord stored[] = {{day(2003, 5, 14), 5, 28},
                                              {badDate ? uint16_t(0) : day(2003, 6, 11), 5, 28}};
            std::memcpy(raw.data() + PayloadOffset, stored, sizeof stored);
            raw.setCount(blockCount);
            return qint32(answer);
        }));
        LinkCycleRecord mine[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
        const QByteArray before = asBytes(mine, 3);
        int32_t count = 3;
        QVERIFY(!m_api.GetCycleTypeData(mine, &count));
        QCOMPARE(count, 3);
        QCOMPARE(asBytes(mine, 3), before);
        QCOMPARE(m_desktop->messages(), QList<quint32>{LM_GETCYCLES});
    }

    // A store that is refused neither touches the block nor asks the desktop program.
    void refusedStoreSendsNothing()
    {
        QVERIFY(startDesktop([](quint32, LocalEndpoint&) { return 1; }));
        RawBlock raw;
        QVERIFY(raw.data());
        const QByteArray before = raw.bytes();

        std::vector<LinkTemperatureRecord> many(MaxTemperatureRecords + 1,
                                                LinkTemperatureRecord{day(2003, 5, 14), 366});
        int32_t n = int32_t(many.size());
        QVERIFY(!m_api.SetTemperatureTypeData(many.data(), &n));
        std::vector<char> texts(MaxNoteArrayBytes + 1, 0);
        n = int32_t(texts.size());
        QVERIFY(!m_api.SetNoteArrayData(texts.data(), &n));
        n = -1;
        QVERIFY(!m_api.SetPillTypeData(nullptr, &n));
        int32_t length = 4; // "Anna" needs 5
        QCOMPARE(m_api.SetUserName("Anna", &length), 0);
        length = -1;
        QCOMPARE(m_api.SetUserName("Anna", &length), 0);

        QVERIFY(m_desktop->messages().isEmpty());
        QVERIFY(raw.bytes() == before);
    }

    // A desktop program that goes away instead of answering is a failure, not a success.
    void desktopGoneBeforeAnswering()
    {
        QVERIFY(startDesktop([](quint32, LocalEndpoint& endpoint) {
            endpoint.close();
            return 1;
        }));
        const LinkCycleRecord cycle{day(2003, 5, 14), 5, 28};
        int32_t one = 1;
        QVERIFY(!m_api.SetCycleTypeData(&cycle, &one));
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkNotRegistered));
    }

    // LM_CLOSE goes only to a window found before, and is posted: CloseCiclara returns
    // while the desktop side is still handling it.
    void closePostsToTheWindowFoundLast()
    {
        QSemaphore handling;
        QSemaphore release;
        QVERIFY(startDesktop([&](quint32 message, LocalEndpoint&) {
            if (message == quint32(LM_CLOSE)) {
                handling.release();
                release.acquire();
            }
            return 1;
        }));
        // However this test ends, the handler is let go and the thread joined while the
        // semaphores it uses still exist.
        const auto letGo = qScopeGuard([&] {
            release.release();
            m_desktop.reset();
        });
        QVERIFY(m_api.CloseCiclara()); // nothing found yet
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkWindowPresent));
        QVERIFY(m_api.CloseCiclara());
        QTRY_COMPARE(handling.available(), 1);
        QCOMPARE(m_desktop->messages(), QList<quint32>{LM_CLOSE});
        QVERIFY(m_api.FreeNoteArray());
    }

    // The whole exchange with a program the library starts itself in link mode: full
    // blocks of every kind go there and come back, and LM_CLOSE ends the program.
    void exchangeWithStartedProgram()
    {
        registerProgram(QStringLiteral(FAKE_LINK_PROGRAM));
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkProgramStarted));
        QCOMPARE(m_api.OpenCiclara(), int32_t(LinkWindowPresent));

        int16_t versions[MaxVersions];
        int32_t versionCount = 0;
        QCOMPARE(m_api.GetSupportedVerData(versions, &versionCount), 0);
        QCOMPARE(versionCount, 1);
        QCOMPARE(versions[0], SupportedVersion);
        int32_t length = 6;
        QCOMPARE(m_api.SetUserName("Known", &length), 1);

        std::vector<LinkTemperatureRecord> temperatures(MaxTemperatureRecords);
        std::vector<LinkPillRecord> pills(MaxPillRecords);
        std::vector<LinkCycleRecord> cycles(MaxCycleRecords);
        QDate d(1904, 1, 1);
        for (int i = 0; i < MaxTemperatureRecords; ++i, d = d.addDays(1)) {
            const uint16_t packed = *encodePackedDate(d.year(), d.month(), d.day());
            temperatures[i] = {packed, int16_t(350 + i % 467)};
            pills[i] = {packed, uint8_t(i % 24), uint8_t(i % 60)};
            if (i < MaxCycleRecords)
                cycles[i] = {packed, int16_t(i % 10), 20 + i % 30};
        }
        int32_t n = MaxTemperatureRecords;
        QVERIFY(m_api.SetTemperatureTypeData(temperatures.data(), &n));
        n = MaxPillRecords;
        QVERIFY(m_api.SetPillTypeData(pills.data(), &n));
        n = MaxCycleRecords;
        QVERIFY(m_api.SetCycleTypeData(cycles.data(), &n));
        std::vector<char> texts(MaxNoteArrayBytes);
        for (int i = 0; i < MaxNoteArrayBytes; ++i)
            texts[i] = i % 5 == 4 ? '\0' : char('a' + i % 26);
        // Texts whose last one lacks its zero byte are refused by the receiving side.
        n = MaxNoteArrayBytes;
        QVERIFY(!m_api.SetNoteArrayData(texts.data(), &n));
        texts.back() = '\0';
        QVERIFY(m_api.SetNoteArrayData(texts.data(), &n));

        std::vector<LinkTemperatureRecord> t(MaxTemperatureRecords);
        std::vector<LinkPillRecord> p(MaxPillRecords);
        std::vector<LinkCycleRecord> c(MaxCycleRecords);
        std::vector<char> bytes(MaxNoteArrayBytes);
        int32_t counts[4] = {};
        QVERIFY(m_api.GetTemperatureTypeData(t.data(), &counts[0]));
        QVERIFY(m_api.GetPillTypeData(p.data(), &counts[1]));
        QVERIFY(m_api.GetCycleTypeData(c.data(), &counts[2]));
        QVERIFY(m_api.GetNoteArrayData(bytes.data(), &counts[3]));
        QCOMPARE(counts[0], MaxTemperatureRecords);
        QCOMPARE(asBytes(t.data(), counts[0]), asBytes(temperatures.data(), MaxTemperatureRecords));
        QCOMPARE(asBytes(p.data(), counts[1]), asBytes(pills.data(), MaxPillRecords));
        QCOMPARE(asBytes(c.data(), counts[2]), asBytes(cycles.data(), MaxCycleRecords));
        QVERIFY(bytes == texts);

        QVERIFY(m_api.CloseCiclara());
        QTRY_VERIFY(!LocalEndpoint::exists(Endpoints::LinkForm()));
    }
};

QTEST_GUILESS_MAIN(TestSynclet)
#include "tst_synclet.moc"
