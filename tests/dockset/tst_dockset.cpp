// SPDX-License-Identifier: GPL-3.0-or-later
// The conduit installer against the HotSync host: nothing done without a host, the two
// libraries copied and the conduit registered with one, copies replaced at every start, and
// removal. The installer is loaded from a program folder of the test's own, beside stand-ins
// for the link library and the conduit.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

namespace {

using InstallFn = int (*)();
using UninstallFn = int (*)(const char*);
using PathFn = int (*)(const char*, char*, int*);

// A file that cannot be opened reads as an empty array, so a missing copy compares unequal to any
// expected content and registry() reads as empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates any earlier content and succeeds only if every byte was written.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// Each test gets a new temporary folder holding a host folder and a program folder, loads its own
// copy of libDockset.so from the program folder and looks up three exported functions by name;
// cleanup unloads the library before the folder is deleted.
class TestDockset : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_host;
    QString m_program;
    void* m_dockset = nullptr;
    InstallFn m_install = nullptr;
    UninstallFn m_uninstall = nullptr;
    PathFn m_path = nullptr;

    // Runs the HOTSYNC_EXE program with HOTSYNC_HOME pointing at this test's host folder; a run
    // that cannot finish or exits non-zero yields the word "failed", otherwise its standard
    // output.
    QString hotsync(const QStringList& arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOTSYNC_HOME"), m_host);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(HOTSYNC_EXE), arguments);
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return QStringLiteral("failed");
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString registry() const { return QString::fromUtf8(readAll(m_host + "/Conduits.ini")); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_host = m_dir->filePath(QStringLiteral("host"));
        m_program = m_dir->filePath(QStringLiteral("program"));
        // The same HOTSYNC_HOME is set in this process, where the loaded library runs, as in the
        // hotsync child processes.
        qputenv("HOTSYNC_HOME", m_host.toUtf8());
        QVERIFY(QDir().mkpath(m_program));
        const QString dockset = m_program + QStringLiteral("/libDockset.so");
        QVERIFY(QFile::copy(QStringLiteral(DOCKSET_LIB), dockset));
        QVERIFY(writeAll(m_program + "/libSynclet.so", "synclet 1"));
        QVERIFY(writeAll(m_program + "/libCiclaraC.so", "conduit 1"));
        // RTLD_NOW resolves every symbol at load time, so an unresolved one fails here with
        // dlerror's message; RTLD_LOCAL keeps its symbols from resolving libraries loaded later.
        m_dockset = dlopen(dockset.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(m_dockset, dlerror());
        m_install = reinterpret_cast<InstallFn>(dlsym(m_dockset, "ConduitInstall"));
        m_uninstall = reinterpret_cast<UninstallFn>(dlsym(m_dockset, "ConduitUninstall"));
        m_path = reinterpret_cast<PathFn>(dlsym(m_dockset, "GetHotSyncPath"));
        QVERIFY(m_install && m_uninstall && m_path);
    }

    void cleanup()
    {
        // Unloading happens before the reset, which deletes the folder holding the loaded file.
        if (m_dockset)
            dlclose(m_dockset);
        m_dockset = nullptr;
        m_dir.reset();
    }

    // No hotsync install has run, so the host folder does not exist: install reports 0 without
    // creating it, uninstall reports 0, and the path lookup returns -1000.
    void withoutHostNothingHappens()
    {
        QCOMPARE(m_install(), 0);
        QVERIFY(!QFileInfo::exists(m_host));
        QCOMPARE(m_uninstall(""), 0);
        char buffer[256];
        // size carries the buffer's capacity in through the pointer.
        int size = sizeof buffer;
        QCOMPARE(m_path("", buffer, &size), -1000);
    }

    void hostWithoutItsExecutableCountsAsAbsent()
    {
        QVERIFY(hotsync({QStringLiteral("install")}) != QLatin1String("failed"));
        // Removing the host's executable after a real install makes the host count as absent, so
        // nothing is copied or registered.
        QVERIFY(QFile::remove(m_host + "/hotsync"));
        QCOMPARE(m_install(), 0);
        QVERIFY(!QFileInfo::exists(m_host + "/libSynclet.so"));
        QVERIFY(!registry().contains(QStringLiteral("Cx06")));
    }

    void installCopiesAndRegisters()
    {
        QVERIFY(hotsync({QStringLiteral("install")}) != QLatin1String("failed"));
        QCOMPARE(m_install(), 1);
        QCOMPARE(readAll(m_host + "/libSynclet.so"), QByteArray("synclet 1"));
        QCOMPARE(readAll(m_host + "/libCiclaraC.so"), QByteArray("conduit 1"));
        QCOMPARE(hotsync({QStringLiteral("list")}),
                 QStringLiteral("Cx06  priority 2  Ciclara  %1/libCiclaraC.so\n").arg(m_host));
        QVERIFY(registry().contains(QStringLiteral("Kind=1")));

        char buffer[256];
        int size = sizeof buffer;
        // An empty folder argument or the host folder succeeds and fills the buffer with the path
        // of the host's hotsync program, while the program folder gives -1000.
        QCOMPARE(m_path("", buffer, &size), 0);
        QCOMPARE(QString::fromUtf8(buffer), m_host + QStringLiteral("/hotsync"));
        // size is reset before each call because the function may write through the pointer.
        size = sizeof buffer;
        QCOMPARE(m_path(m_host.toUtf8().constData(), buffer, &size), 0);
        size = sizeof buffer;
        QCOMPARE(m_path(m_program.toUtf8().constData(), buffer, &size), -1000);
    }

    void everyStartReplacesTheCopies()
    {
        QVERIFY(hotsync({QStringLiteral("install")}) != QLatin1String("failed"));
        QCOMPARE(m_install(), 1);
        // A registration that exists already is left as it is.
        const QString changed =
            registry().replace(QStringLiteral("Priority=2"), QStringLiteral("Priority=3"));
        // Raising the registered priority from 2 to 3 and finding 3 after the second install shows
        // that the registration is not rewritten, while both copies are.
        QVERIFY(writeAll(m_host + "/Conduits.ini", changed.toUtf8()));
        QVERIFY(writeAll(m_program + "/libSynclet.so", "synclet 2"));
        QVERIFY(writeAll(m_program + "/libCiclaraC.so", "conduit 2"));
        QCOMPARE(m_install(), 1);
        QCOMPARE(readAll(m_host + "/libSynclet.so"), QByteArray("synclet 2"));
        QCOMPARE(readAll(m_host + "/libCiclaraC.so"), QByteArray("conduit 2"));
        QVERIFY(hotsync({QStringLiteral("list")}).startsWith(QStringLiteral("Cx06  priority 3")));
        // No *.tmp files may be left in the host folder after the copies are replaced.
        QCOMPARE(QDir(m_host).entryList({QStringLiteral("*.tmp*")}, QDir::Files), QStringList());
    }

    void missingConduitRegistersNothing()
    {
        QVERIFY(hotsync({QStringLiteral("install")}) != QLatin1String("failed"));
        // Without the conduit library in the program folder, install reports 0 and registers
        // nothing even though a host exists.
        QVERIFY(QFile::remove(m_program + "/libCiclaraC.so"));
        QCOMPARE(m_install(), 0);
        QVERIFY(!registry().contains(QStringLiteral("Cx06")));
    }

    void uninstallRemovesEverything()
    {
        QVERIFY(hotsync({QStringLiteral("install")}) != QLatin1String("failed"));
        QCOMPARE(m_install(), 1);
        QCOMPARE(m_uninstall(m_host.toUtf8().constData()), 1);
        QVERIFY(!QFileInfo::exists(m_host + "/libSynclet.so"));
        QVERIFY(!QFileInfo::exists(m_host + "/libCiclaraC.so"));
        QCOMPARE(hotsync({QStringLiteral("list")}),
                 QStringLiteral("No conduits are registered.\n"));
        // With nothing left, uninstall reports 0, and a later install registers again with the
        // default priority 2.
        QCOMPARE(m_uninstall(""), 0); // nothing left to remove
        QCOMPARE(m_install(), 1);     // and a later start installs afresh
        QVERIFY(hotsync({QStringLiteral("list")}).startsWith(QStringLiteral("Cx06  priority 2")));
    }
};

QTEST_GUILESS_MAIN(TestDockset)
#include "tst_dockset.moc"
