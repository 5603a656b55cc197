// SPDX-License-Identifier: GPL-3.0-or-later
// An installation into a temporary prefix with `cmake --install`: every file where a Linux
// desktop expects it, the program finding its libraries, language module and help in the
// prefix, a valid desktop entry and metainfo, and the first run of the installed copy.
#include "Globals.h"
#include "TestHome.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The build tree from the build system's definition: cmake installs from it, help pages are
// compared against it, and its own uninstaller is run in place.
const QString BuildDir = QStringLiteral(CICLARA_BUILD_DIR);
// The base name of the desktop entry, the metainfo file and every icon, and the value expected in
// the entry's Icon key.
const QString AppId = QStringLiteral("com.veltrana.Ciclara");
// One hicolor folder of the form NxN is expected for each of these sizes.
const int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// Expected under lib/ciclara and looked up by these exact names in ldd output; system libraries
// are not in the list and are ignored.
const QStringList OwnLibraries{QStringLiteral("libSynclet.so"),  QStringLiteral("libDockset.so"),
                               QStringLiteral("libCiclaraC.so"), QStringLiteral("libSyncMgr.so"),
                               QStringLiteral("libCondMgr.so"),  QStringLiteral("libHSAPI.so")};

struct Run
{
    // Stays -1 when the program cannot start or does not exit normally, so any check for 0 fails.
    int exitCode = -1;
    QString output;
};

// Runs a command to its end, its output and errors together.
Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(environment);
    // Merging the channels puts error messages into output, which every QVERIFY2 prints on
    // failure.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Run r;
    // No timeout; when a tool such as ldd or appstreamcli is absent, the start error becomes the
    // output and the exit code stays -1.
    if (!p.waitForStarted(-1)) {
        r.output = p.errorString();
        return r;
    }
    p.waitForFinished(-1);
    r.output = QString::fromLocal8Bit(p.readAll());
    // A crash reports -1 rather than whatever exit code QProcess would give.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array, so comparing it with a real file fails
    // instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys of a desktop entry's main group.
QMap<QString, QString> desktopEntry(const QString& path)
{
    QMap<QString, QString> keys;
    for (const QByteArray& line : readAll(path).split('\n')) {
        // Group headers and blank lines have no '=' and are skipped; keys from every group share
        // one map, and a repeated key keeps its last value.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && !line.startsWith('#'))
            keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return keys;
}

// Every file and link under folder, relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // Hidden files are included, so a stray dot file under the prefix also shows up when lists are
    // compared.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorted so the list can be compared directly with the sorted uninstaller list.
    files.sort();
    return files;
}

// The contents of every file under folder.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // Comparing two snapshots shows any file added, removed or changed between them.
    QMap<QString, QByteArray> s;
    for (const QString& file : filesUnder(folder))
        s.insert(file, readAll(folder + QLatin1Char('/') + file));
    return s;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first, since the foreign entry and icon go into folders that may
    // not exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // True only if every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QProcessEnvironment programEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the installed program run with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CICLARA_QUIT_ON_FIRST_PAINT"), QStringLiteral("1"));
    // The HotSync host works inside the test home, the same folder the uninstall test reads as
    // hostFolder.
    env.insert(QStringLiteral("HOTSYNC_HOME"), home + QStringLiteral("/hotsync"));
    return env;
}

// The caller must pass a non-null output, which is filled whether or not the installation
// succeeds.
bool install(const QString& prefix, QString* output)
{
    const Run r = run(QStringLiteral(CICLARA_CMAKE),
                      {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), prefix});
    *output = r.output;
    return r.exitCode == 0;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
    QTemporaryDir m_prefixDir;
    // Set once in initTestCase; every test reads this one installation, while the uninstall test
    // installs into its own folder.
    QString m_prefix;
    // A fresh TestHome for each test function, made in init and dropped in cleanup.
    std::unique_ptr<TestHome> m_home;

    QString installed(const QString& relative) const
    {
        // The path is joined without cleaning, so relative must not start with a slash.
        return m_prefix + QLatin1Char('/') + relative;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefixDir.isValid());
        // A prefix with a blank in its name: every path the installation writes must cope.
        m_prefix = m_prefixDir.path() + QStringLiteral("/my prefix");
        const Run r = run(QStringLiteral(CICLARA_CMAKE), {QStringLiteral("--install"), BuildDir,
                                                          QStringLiteral("--prefix"), m_prefix});
        // If this fails, QtTest runs none of the test functions, and the cmake output is shown.
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    void placesEveryFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << "bin/Ciclara" << true;
        QTest::newRow("uninstaller") << "bin/CiclaraUninstall" << true;
        QTest::newRow("HotSync host") << "lib/ciclara/hotsync" << true;
        QTest::newRow("HotSync host on the path") << "bin/hotsync" << true;
        for (const QString& lib : OwnLibraries)
            QTest::newRow(qPrintable(lib)) << "lib/ciclara/" + lib << false;
        QTest::newRow("language module") << "share/ciclara/Ciclara.bgr" << false;
        QTest::newRow("English contents") << "share/ciclara/help/en/1001.html" << false;
        QTest::newRow("Bulgarian contents") << "share/ciclara/help/bg/1001.html" << false;
        QTest::newRow("help style") << "share/ciclara/help/ciclara.css" << false;
        QTest::newRow("desktop entry") << "share/applications/" + AppId + ".desktop" << false;
        QTest::newRow("metainfo") << "share/metainfo/" + AppId + ".metainfo.xml" << false;
    }
    void placesEveryFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo info(installed(path));
        // isFile also rejects folders, and the path is printed when the file is missing.
        QVERIFY2(info.isFile(), qPrintable(info.filePath()));
        // An empty file fails here as well.
        QVERIFY(info.size() > 0);
        if (executable)
            QVERIFY(info.isExecutable());
    }

    void iconsHaveTheirSizes()
    {
        for (int size : IconSizes) {
            // For a size of 48 this is share/icons/hicolor/48x48/apps/ followed by the AppId and
            // .png.
            const QString path =
                installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + AppId +
                          QStringLiteral(".png"));
            QImage icon;
            QVERIFY2(icon.load(path, "PNG"), qPrintable(path));
            QCOMPARE(icon.size(), QSize(size, size));
            // Drawn, with a transparent corner outside the rounded tile.
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
            QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) > 0);
        }
    }

    // The installed help is the built help, page for page.
    void helpIsTheBuiltHelp()
    {
        const QString built = BuildDir + QStringLiteral("/bin/help");
        QDirIterator it(built, QDir::Files, QDirIterator::Subdirectories);
        int pages = 0;
        while (it.hasNext()) {
            const QString file = it.next();
            const QString copy = installed(QStringLiteral("share/ciclara/help/") +
                                           QDir(built).relativeFilePath(file));
            QVERIFY2(QFileInfo::exists(copy), qPrintable(copy));
            QCOMPARE(readAll(copy), readAll(file));
            ++pages;
        }
        // Without this minimum, a missing or empty built help folder would pass with no
        // comparisons at all.
        QVERIFY(pages > 40);
    }

    // The program, the conduit and the host resolve the project's libraries inside the
    // prefix, never in the build folder.
    void librariesAreFoundInThePrefix_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::newRow("program") << "bin/Ciclara";
        QTest::newRow("conduit") << "lib/ciclara/libCiclaraC.so";
        QTest::newRow("HotSync host") << "lib/ciclara/hotsync";
    }
    void librariesAreFoundInThePrefix()
    {
        QFETCH(QString, binary);
        const Run r = run(QStringLiteral("ldd"), {installed(binary)});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // Any dependency ldd cannot resolve fails, not only the project's libraries.
        QVERIFY2(!r.output.contains(QLatin1String("not found")), qPrintable(r.output));
        const QString libs = QDir::cleanPath(installed(QStringLiteral("lib/ciclara")));
        int own = 0;
        for (const QString& line : r.output.split(QLatin1Char('\n'))) {
            // Lines that resolve a library read "name => path (address)"; other lines do not split
            // into two parts.
            const QStringList parts = line.trimmed().split(QStringLiteral(" => "));
            if (parts.size() != 2 || !OwnLibraries.contains(parts.at(0)))
                continue;
            ++own;
            // The path ends at " (", so the blank in "my prefix" stays part of it.
            const QString resolved = parts.at(1).section(QStringLiteral(" ("), 0, 0);
            // Canonical paths resolve symlinks and "..", so only a library reached inside the
            // prefix matches; one from the build folder gives a different path.
            QCOMPARE(QFileInfo(resolved).canonicalFilePath(),
                     QFileInfo(libs + QLatin1Char('/') + parts.at(0)).canonicalFilePath());
        }
        // Ensures the loop really checked at least one project library.
        QVERIFY2(own > 0, qPrintable(r.output));
    }

    void desktopEntryIsValid()
    {
        const QString entry =
            installed(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"));
        const Run r = run(QStringLiteral("desktop-file-validate"), {entry});
        // Warnings fail too, because any output from the validator counts as a failure.
        QVERIFY2(r.exitCode == 0 && r.output.trimmed().isEmpty(),
                 qPrintable(r.output + QStringLiteral("\n(scripts/setup-debian.sh installs "
                                                      "desktop-file-validate)")));
        const auto keys = desktopEntry(entry);
        // TryExec holds the plain path, unquoted even with the blank in it.
        QCOMPARE(keys.value(QStringLiteral("TryExec")), installed(QStringLiteral("bin/Ciclara")));
        // The blank in the prefix makes the program a quoted argument.
        QCOMPARE(keys.value(QStringLiteral("Exec")),
                 QLatin1Char('"') + installed(QStringLiteral("bin/Ciclara")) + QLatin1Char('"'));
        QCOMPARE(keys.value(QStringLiteral("Icon")), AppId);
    }

    void metainfoIsValid()
    {
        const Run r = run(QStringLiteral("appstreamcli"),
                          {QStringLiteral("validate"), QStringLiteral("--no-net"),
                           installed(QStringLiteral("share/metainfo/") + AppId +
                                     QStringLiteral(".metainfo.xml"))});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }

    // The first run of the installed copy: it finds the Bulgarian module in the prefix (the
    // menu group is the Bulgarian one), links the Bulgarian help from there, and records
    // the installed program for the link library.
    void firstRunOfTheInstalledCopy()
    {
        {
            // The block scope ends the QSettings object, which writes the file before the
            // installed program starts and reads it.
            QSettings ini(Globals::SettingsFilePath(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Program/Language"), QStringLiteral("2"));
        }
        const QProcessEnvironment env = programEnvironment(m_home->path());
        const QString program = installed(QStringLiteral("bin/Ciclara"));
        // With /CREATEICON the first run is expected to exit with 0 after creating the menu
        // entries.
        const Run r = run(program, {QStringLiteral("/CREATEICON")}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));

        const QString menu = qEnvironmentVariable("XDG_DATA_HOME") +
                             QStringLiteral("/applications/Quorventale/Ciclara/");
        const auto launcher = desktopEntry(menu + QStringLiteral("Ciclara.desktop"));
        // contains rather than an exact match, so quotes around the path do not matter.
        QVERIFY2(launcher.value(QStringLiteral("Exec")).contains(program),
                 qPrintable(launcher.value(QStringLiteral("Exec"))));
        const QUrl help(desktopEntry(menu + QStringLiteral("Ciclara Help.desktop"))
                            .value(QStringLiteral("URL")));
        const QString page = installed(QStringLiteral("share/ciclara/help/bg/1001.html"));
        // Canonical paths make the comparison hold however the URL reaches the page, while a page
        // in the build folder would still differ.
        QCOMPARE(QFileInfo(help.toLocalFile()).canonicalFilePath(),
                 QFileInfo(page).canonicalFilePath());
        const QUrl manual(desktopEntry(menu + QStringLiteral("Ciclara Manual.desktop"))
                              .value(QStringLiteral("URL")));
        QCOMPARE(QFileInfo(manual.toLocalFile()).canonicalFilePath(),
                 QFileInfo(installed(QStringLiteral("share/ciclara/help/bg/manual.html")))
                     .canonicalFilePath());

        QSettings ini(Globals::SettingsFilePath(), QSettings::IniFormat);
        // Read after the program has exited, so its write to the settings file is visible.
        QCOMPARE(ini.value(QStringLiteral("Program/Default")).toString(), program);
        // The first run created a default diary in the data root.
        QVERIFY(QFileInfo::exists(m_home->dataRoot() + QStringLiteral("Noname/Cycle.dat")));
    }
    // The list the uninstaller works from names exactly the files the installation placed.
    void listOfInstalledFilesIsComplete()
    {
        const QByteArray list = readAll(installed(QStringLiteral("share/ciclara/installed-files")));
        // One relative path per line; the list lies in the prefix itself, so it has to name itself
        // too.
        QStringList listed = QString::fromUtf8(list).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        listed.sort();
        // Equality means no placed file is missing from the list and the list names nothing that
        // was not placed.
        QCOMPARE(filesUnder(m_prefix), listed);
    }

    // The uninstaller of a copy that was never installed (the build folder) removes nothing.
    void uninstallerOfABuildFolderRemovesNothing()
    {
        const QString bin = BuildDir + QStringLiteral("/bin");
        const QStringList before = filesUnder(bin);
        const Run r = run(bin + QStringLiteral("/CiclaraUninstall"), {QStringLiteral("--yes")},
                          programEnvironment(m_home->path()));
        // Exit code 1 and the message are expected together with an unchanged build folder.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.output.contains(QLatin1String("Nothing was removed")), qPrintable(r.output));
        QCOMPARE(filesUnder(bin), before);
    }

    // After an installation, its first run with the HotSync host set up, and a diary: the
    // uninstaller removes every installed file, the first run's entries and the conduit's
    // registration, keeps what another copy or program placed, and leaves the data root
    // byte for byte as it was.
    void uninstallRemovesExactlyWhatWasPlaced()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A separate installation, so removing it leaves m_prefix intact for the other tests.
        const QString prefix = dir.path() + QStringLiteral("/usr");
        QString output;
        QVERIFY2(install(prefix, &output), qPrintable(output));
        const QProcessEnvironment env = programEnvironment(m_home->path());
        const QString hostFolder = m_home->path() + QStringLiteral("/hotsync");

        // Sets up the HotSync host in hostFolder, which the uninstaller must clean afterwards.
        Run r = run(prefix + QStringLiteral("/bin/hotsync"), {QStringLiteral("install")}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        {
            QSettings ini(Globals::SettingsFilePath(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Program/Language"), QStringLiteral("2"));
        }
        r = run(prefix + QStringLiteral("/bin/Ciclara"), {QStringLiteral("/CREATEICON")}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = run(hostFolder + QStringLiteral("/hotsync"), {QStringLiteral("list")}, env);
        // After the first run, the host list is expected to contain Cx06; after uninstalling it
        // must not.
        QVERIFY2(r.output.contains(QLatin1String("Cx06")), qPrintable(r.output));

        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const QString desktop =
            qEnvironmentVariable("HOME") + QStringLiteral("/Desktop/Ciclara.desktop");
        const QString menu = data + QStringLiteral("/applications/Quorventale/Ciclara/");
        QVERIFY(QFileInfo::exists(desktop));
        QVERIFY(QFileInfo::exists(menu + QStringLiteral("Uninstall Ciclara.desktop")));
        // Another copy's menu entry and another program's icon beside ours.
        const QString foreignEntry =
            data + QStringLiteral("/applications/Veltrana/Ciclara/Ciclara.desktop");
        QVERIFY(writeFile(foreignEntry, "[Desktop Entry]\nType=Application\nName=Ciclara\n"
                                        "Exec=\"/opt/other/Ciclara\"\n"));
        const QString foreignIcon =
            prefix + QStringLiteral("/share/icons/hicolor/48x48/apps/other.png");
        QVERIFY(writeFile(foreignIcon, "png"));
        // A file the user added to the data root; the snapshot taken next includes it.
        QVERIFY(writeFile(m_home->dataRoot() + QStringLiteral("Noname/notes.txt"), "kept"));
        const auto diary = snapshot(m_home->dataRoot());
        QVERIFY(diary.contains(QStringLiteral("Noname/Cycle.dat")));

        r = run(prefix + QStringLiteral("/bin/CiclaraUninstall"), {QStringLiteral("--yes")}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // In the language the program was used in, Bulgarian, from the installed module.
        QVERIFY2(r.output.contains(QStringLiteral("Дневниците ви остават в ") + m_home->dataRoot()),
                 qPrintable(r.output));

        // Only the foreign icon may remain, so every installed file is gone.
        QCOMPARE(filesUnder(prefix),
                 QStringList{QStringLiteral("share/icons/hicolor/48x48/apps/other.png")});
        // Empty folders are not listed by filesUnder, so the program's own folders are checked
        // separately.
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/lib/ciclara")));
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/share/ciclara")));
        QVERIFY(!QFileInfo::exists(desktop));
        // The whole vendor menu folder goes, including the Uninstall entry.
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/applications/Quorventale")));
        QVERIFY(QFileInfo::exists(foreignEntry));
        // The data root must match the snapshot byte for byte, with notes.txt included.
        QCOMPARE(snapshot(m_home->dataRoot()), diary);

        // The uninstaller also removes the conduit libraries copied into the host folder.
        QVERIFY(!QFileInfo::exists(hostFolder + QStringLiteral("/libCiclaraC.so")));
        QVERIFY(!QFileInfo::exists(hostFolder + QStringLiteral("/libSynclet.so")));
        r = run(hostFolder + QStringLiteral("/hotsync"), {QStringLiteral("list")}, env);
        QVERIFY2(!r.output.contains(QLatin1String("Cx06")), qPrintable(r.output));
    }
};

// The tests only run processes and read files, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
