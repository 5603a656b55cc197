// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraTable.h"
#include "FirstRun.h"
#include "Globals.h"
#include "LocalEndpoint.h"
#include "Startup.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using Startup::InstanceAction;
using Startup::Mode;

Q_DECLARE_METATYPE(Startup::Mode)
Q_DECLARE_METATYPE(Startup::InstanceAction)

namespace {

// Builds a fresh QSettings on the settings file in INI format on each call, so tests check what
// reached the file rather than values held in Globals.
QSettings ini()
{
    return QSettings(Globals::SettingsFilePath(), QSettings::IniFormat);
}

// An unopenable or missing file yields an empty array, so a missing file and an empty file compare
// the same; tests that need the difference use QFileInfo::exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are created first, so callers may write into Backup subfolders that do not exist
// yet. The result is true only when the open succeeded and every byte was written.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A user folder with complete tables and her System.dat record.
void makeUser(const QString& name, bool savedPassword, int temperatureType)
{
    // The current user folder is set to hers, with a trailing slash, before CreateMissingTables
    // runs; that call takes no folder argument. A failed QVERIFY here returns only from this
    // helper, but the failure is still recorded for the running test.
    QDir().mkpath(Globals::ProgramDir() + name);
    Globals::SetCurrentUserDir(Globals::ProgramDir() + name + QLatin1Char('/'));
    QVERIFY(UserStore::CreateMissingTables());
    CiclaraTable system(Schema::System());
    system.setFileName(UserStore::UserFile(name, QStringLiteral("System.dat")));
    QVERIFY(system.open());
    // Exactly one System record is written. The fixed password "secret" is stored, while
    // savedPassword decides whether ChooseActiveUser calls the asker for her.
    system.insert();
    system.setValue("Version", "1.1.1.0");
    system.setValue("Password", "secret");
    system.setValue("SavedPassword", savedPassword);
    system.setValue("FullRights", false);
    system.setValue("TemperatureType", temperatureType);
    QVERIFY(system.post());
    system.close();
}

// Appends one cycle with MenzLength 5 and CycleLength 28. The journal test relies on MenzLength 5
// to tell these rows apart from the ones it writes itself.
void addCycle(const QString& user, const QDate& date)
{
    CiclaraTable cycles(Schema::Cycle());
    cycles.setFileName(UserStore::UserFile(user, QStringLiteral("Cycle.dat")));
    QVERIFY(cycles.open());
    cycles.insert();
    cycles.setValue("Date", date);
    cycles.setValue("MenzLength", 5);
    cycles.setValue("CycleLength", 28);
    QVERIFY(cycles.post());
    cycles.close();
}

// Returns -1 when Cycle.dat cannot be opened, so a missing table (-1) differs from a table that
// exists but is empty (0).
int cycleCount(const QString& user)
{
    CiclaraTable cycles(Schema::Cycle());
    cycles.setFileName(UserStore::UserFile(user, QStringLiteral("Cycle.dat")));
    if (!cycles.open())
        return -1;
    return cycles.recordCount();
}

// Splits a desktop entry into key/value pairs at the first '='. Lines without '=', such as the
// group header, or starting with '=' are skipped. A later duplicate key replaces an earlier one,
// and the value keeps any further '=' characters: "URL=a=b" gives URL → "a=b".
QMap<QString, QString> desktopEntry(const QString& path)
{
    QMap<QString, QString> values;
    const QList<QByteArray> lines = readAll(path).split('\n');
    for (const QByteArray& line : lines) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return values;
}

} // namespace

// init and cleanup run around every test function, so each one starts with its own TestHome and
// MessageAnswerer and sees no files, settings or messages from another test.
class TestStartup : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Collects the messages the code under test shows; tests read them through shown() and
    // lastText().
    std::unique_ptr<MessageAnswerer> m_messages;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
    }
    // The two objects are destroyed in the reverse order of their creation in init.
    void cleanup()
    {
        m_messages.reset();
        m_home.reset();
    }

    // Traced from the rows: only the parameter after the program name counts, and its case is
    // ignored. CreateIcon needs a leading '/' and Sync needs a leading backslash (the source
    // "\\SYNC" is one backslash). The word must match exactly, so "/CREATEICONS" and "/SYNC" fall
    // back to Normal.
    void modeComesFromTheFirstParameter_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Mode>("mode");
        QTest::newRow("none") << QStringList{"Ciclara"} << Mode::Normal;
        QTest::newRow("create icon") << QStringList{"Ciclara", "/CREATEICON"} << Mode::CreateIcon;
        QTest::newRow("create icon, lower case")
            << QStringList{"Ciclara", "/createicon"} << Mode::CreateIcon;
        QTest::newRow("create icon, mixed case")
            << QStringList{"Ciclara", "/CreateIcon"} << Mode::CreateIcon;
        QTest::newRow("sync") << QStringList{"Ciclara", "\\SYNC"} << Mode::Sync;
        QTest::newRow("sync, lower case") << QStringList{"Ciclara", "\\sync"} << Mode::Sync;
        QTest::newRow("sync with a slash is no sync")
            << QStringList{"Ciclara", "/SYNC"} << Mode::Normal;
        QTest::newRow("longer word") << QStringList{"Ciclara", "/CREATEICONS"} << Mode::Normal;
        QTest::newRow("only the first counts")
            << QStringList{"Ciclara", "file.txt", "\\SYNC"} << Mode::Normal;
    }
    void modeComesFromTheFirstParameter()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Mode, mode);
        // In the last row "file.txt" is the first parameter, so the later "\SYNC" is never looked
        // at and the mode stays Normal.
        QCOMPARE(Startup::ParseMode(Startup::FirstParameter(arguments)), mode);
    }

    // A running link window alone ends the new start silently. A running main window brings itself
    // to the front unless langChanged is exactly "yes"; "YES" and "no" do not count. With both
    // running and "yes", the start still ends silently, so "yes" lets a start past the main window
    // only.
    void singleInstanceDecision_data()
    {
        QTest::addColumn<bool>("mainRunning");
        QTest::addColumn<bool>("linkRunning");
        QTest::addColumn<QString>("langChanged");
        QTest::addColumn<InstanceAction>("action");
        QTest::newRow("alone") << false << false << "" << InstanceAction::Proceed;
        QTest::newRow("main runs") << true << false << "" << InstanceAction::BringRunningToFront;
        QTest::newRow("main runs, no change")
            << true << false << "no" << InstanceAction::BringRunningToFront;
        QTest::newRow("main runs, language changed")
            << true << false << "yes" << InstanceAction::Proceed;
        QTest::newRow("main runs, changed in capitals")
            << true << false << "YES" << InstanceAction::BringRunningToFront;
        QTest::newRow("link runs") << false << true << "" << InstanceAction::EndSilently;
        QTest::newRow("both run") << true << true << "" << InstanceAction::BringRunningToFront;
        QTest::newRow("both run, language changed")
            << true << true << "yes" << InstanceAction::EndSilently;
    }
    void singleInstanceDecision()
    {
        QFETCH(bool, mainRunning);
        QFETCH(bool, linkRunning);
        QFETCH(QString, langChanged);
        QFETCH(InstanceAction, action);
        QCOMPARE(Startup::DecideInstance(mainRunning, linkRunning, langChanged), action);
    }

    // With nothing listening the start proceeds. Once a LocalEndpoint listens on the link form's
    // name, the same check ends silently. The endpoint goes away when link leaves scope at the end
    // of the test.
    void runningLinkWindowIsFound()
    {
        QCOMPARE(Startup::CheckSingleInstance(QString()), InstanceAction::Proceed);
        LocalEndpoint link(Endpoints::LinkForm());
        QVERIFY(link.listen());
        QCOMPARE(Startup::CheckSingleInstance(QString()), InstanceAction::EndSilently);
    }

    // A main window whose socket file is gone still holds the instance lock: a start
    // does not run beside it, except the one a language change let through.
    void heldInstanceLockCountsAsARunningMainWindow()
    {
        QVERIFY(!Startup::InstanceLockHeld());
        // The caller owns the returned lock file; resetting the pointer below releases the lock,
        // and InstanceLockHeld turns false again.
        std::unique_ptr<QLockFile> held = Startup::ClaimInstance(QString());
        QVERIFY(held);
        QVERIFY(!LocalEndpoint::exists(Endpoints::MainForm()));
        QVERIFY(Startup::InstanceLockHeld());
        QCOMPARE(Startup::CheckSingleInstance(QString()), InstanceAction::BringRunningToFront);
        // "yes" is the language-change value that DecideInstance lets through past a running main
        // window, so the held lock alone does not stop this start.
        QCOMPARE(Startup::CheckSingleInstance("yes"), InstanceAction::Proceed);
        held.reset();
        QVERIFY(!Startup::InstanceLockHeld());
        QCOMPARE(Startup::CheckSingleInstance(QString()), InstanceAction::Proceed);
    }

    void langChangedIsConsumed()
    {
        // A pending "yes" is turned into "no" in the settings, so it lets only one start through.
        Globals::WriteSetting("Program", "LangChanged", "yes");
        Startup::ResetLangChanged("yes");
        QCOMPARE(Globals::ReadSetting("Program", "LangChanged"), QStringLiteral("no"));

        // Nothing pending: nothing is written.
        Startup::ResetLangChanged(QString());
        // ini() reads the file itself, which shows that the empty call also added no
        // Program/Language key.
        QVERIFY(!ini().contains("Program/Language"));
        QCOMPARE(Globals::ReadSetting("Program", "LangChanged"), QStringLiteral("no"));
    }

    // Only the files present in Backup are copied over their counterparts. SincRpt.log has no
    // backup and keeps its content, the Backup folder is removed, and the second call returns
    // false because no backup is left.
    void backupReplacesTheUsersFiles()
    {
        const QString user = Globals::ProgramDir() + "Anna/";
        QVERIFY(writeFile(user + "Cycle.dat", "half-written"));
        QVERIFY(writeFile(user + "Pills.dat", "old pills"));
        QVERIFY(writeFile(user + "SincRpt.log", "log of the broken run"));
        QVERIFY(writeFile(user + "Backup/Cycle.dat", "saved cycles"));
        QVERIFY(writeFile(user + "Backup/Pills.dat", "saved pills"));

        QVERIFY(Startup::RecoverBackup("Anna"));
        QCOMPARE(readAll(user + "Cycle.dat"), QByteArray("saved cycles"));
        QCOMPARE(readAll(user + "Pills.dat"), QByteArray("saved pills"));
        QCOMPARE(readAll(user + "SincRpt.log"), QByteArray("log of the broken run"));
        QVERIFY(!QFileInfo::exists(user + "Backup"));
        QVERIFY(!Startup::RecoverBackup("Anna"));
    }

    void backupIgnoresTheInterruptedRunsJournal()
    {
        QVERIFY(UserStore::CreateDefaultUser("Anna"));
        const QString user = Globals::ProgramDir() + "Anna/";
        // Sixty cycles, 28 days apart from 1990-01-01, all with MenzLength 5. They become the
        // backed-up state the test expects back.
        for (int i = 0; i < 60; ++i)
            addCycle("Anna", QDate(1990, 1, 1).addDays(28 * i));
        QVERIFY(QDir().mkpath(user + "Backup"));
        // Every table is copied into Backup before the journal is made, so the Backup copy of
        // Cycle.dat holds exactly the 60 rows.
        for (const TableDef* def : Schema::All())
            QVERIFY(QFile::copy(user + def->fileName, user + "Backup/" + def->fileName));

        // The synchronisation rewrote the table once, then was killed inside a second
        // rewrite: its rollback journal holds pages of the rewritten file.
        QByteArray journal;
        {
            // Works on Cycle.dat directly through a SQL connection, so the transactions below
            // leave their own journal file beside it.
            const QString conn = Db::OpenConnection(user + "Cycle.dat");
            QVERIFY(!conn.isEmpty());
            {
                QSqlDatabase db = QSqlDatabase::database(conn);
                QSqlQuery q(db);
                QVERIFY(db.transaction());
                // The first rewrite swaps the 60 rows for 3000 rows with MenzLength 4 and commits
                // them. This gives the file many pages for the next transaction to journal.
                QVERIFY(q.exec("DELETE FROM Cycle WHERE MenzLength = 5"));
                for (int i = 0; i < 3000; ++i)
                    QVERIFY(
                        q.exec(QStringLiteral("INSERT INTO Cycle VALUES ('%1', 4, 30)")
                                   .arg(QDate(2001, 1, 1).addDays(30 * i).toString("yyyy-MM-dd"))));
                QVERIFY(db.commit());
                // A tiny cache makes SQLite spill pages mid-transaction, which first seals the
                // journal: it is then a hot journal that a later open plays back.
                QVERIFY(q.exec("PRAGMA cache_size = 1"));
                QVERIFY(db.transaction());
                QVERIFY(q.exec("UPDATE Cycle SET MenzLength = 3"));
                // The journal is copied while the transaction is still open, because the rollback
                // below removes it from disk.
                journal = readAll(user + "Cycle.dat-journal");
                QVERIFY(!journal.isEmpty());
                QVERIFY(db.rollback());
            }
            Db::CloseConnection(conn);
        }
        // Writing the captured journal back beside the table leaves the state a process killed
        // mid-transaction would leave: a hot journal whose pages belong to the 3000-row file.
        QVERIFY(writeFile(user + "Cycle.dat-journal", journal));
        const QByteArray saved = readAll(user + "Backup/Cycle.dat");

        // After recovery the journal must be gone. If it stayed, the next open would play the
        // rewritten file's pages into the restored 60-row copy and corrupt it.
        QVERIFY(Startup::RecoverBackup("Anna"));
        QVERIFY(!QFileInfo::exists(user + "Cycle.dat-journal"));
        CiclaraTable cycles(Schema::Cycle());
        cycles.setFileName(user + "Cycle.dat");
        QVERIFY(cycles.open());
        QVERIFY2(cycles.quickCheck(), qPrintable(cycles.errorString()));
        // Sixty rows with MenzLength 5 prove that the content is the backup's: the journal's rows
        // had 4, and the rolled-back update would have given 3.
        QCOMPARE(cycles.recordCount(), 60);
        QCOMPARE(cycles.intValue("MenzLength"), 5);
        cycles.close();
        // Nothing was played into the restored copy.
        QCOMPARE(readAll(user + "Cycle.dat"), saved);
    }

    // The backup folder is found as "backup" in lower case as well, and it is removed after the
    // restore just like "Backup".
    void backupInAnyCaseIsRecovered()
    {
        const QString user = Globals::ProgramDir() + "Anna/";
        QVERIFY(writeFile(user + "Cycle.dat", "new"));
        QVERIFY(writeFile(user + "backup/Cycle.dat", "saved"));
        QVERIFY(Startup::RecoverBackup("Anna"));
        QCOMPARE(readAll(user + "Cycle.dat"), QByteArray("saved"));
        QVERIFY(!QFileInfo::exists(user + "backup"));
    }

    // Only Anna is the active user, yet Eva's and Mia's backups are restored too.
    // RecoverAllBackups goes over every user folder that has a backup, and Lea, without one, keeps
    // her file.
    void everyUsersBackupIsRecovered()
    {
        for (const QString name : {"Anna", "Eva", "Mia"}) {
            const QString user = Globals::ProgramDir() + name + "/";
            QVERIFY(writeFile(user + "Cycle.dat", "newer " + name.toUtf8()));
            QVERIFY(writeFile(user + "Backup/Cycle.dat", "saved " + name.toUtf8()));
        }
        QVERIFY(writeFile(Globals::ProgramDir() + "Lea/Cycle.dat", "no backup"));
        Globals::WriteSetting("Users", "ActiveUser", "Anna");
        Startup::RecoverAllBackups();
        for (const QString name : {"Anna", "Eva", "Mia"}) {
            const QString user = Globals::ProgramDir() + name + "/";
            QCOMPARE(readAll(user + "Cycle.dat"), "saved " + name.toUtf8());
            QVERIFY(!QFileInfo::exists(user + "Backup"));
        }
        QCOMPARE(readAll(Globals::ProgramDir() + "Lea/Cycle.dat"), QByteArray("no backup"));
    }

    // The directory named Cycle.dat makes the copy back fail. RecoverBackup then returns false and
    // leaves Backup/Cycle.dat in place.
    void backupIsKeptWhenItCannotBeCopiedBack()
    {
        const QString user = Globals::ProgramDir() + "Anna/";
        QVERIFY(writeFile(user + "Backup/Cycle.dat", "saved"));
        QVERIFY(writeFile(user + "Backup/Pills.dat", "saved pills"));
        // A folder where a table should go: that file cannot be put back.
        QVERIFY(QDir().mkpath(user + "Cycle.dat"));
        QVERIFY(!Startup::RecoverBackup("Anna"));
        QCOMPARE(readAll(user + "Backup/Cycle.dat"), QByteArray("saved"));
    }

    // None of these names may lead RecoverBackup to a folder: "None", the empty name, ".." and a
    // relative path that climbs out with "../".
    void backupOfAnInvalidNameIsIgnored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << "None";
        QTest::newRow("empty") << "";
        QTest::newRow("parent") << "..";
        QTest::newRow("path") << "../outside";
    }
    void backupOfAnInvalidNameIsIgnored()
    {
        QFETCH(QString, name);
        // A Backup is planted under the home's "outside" folder. After the call it must still
        // exist, and nothing may have been copied next to it.
        QVERIFY(writeFile(m_home->path() + "/outside/Backup/Cycle.dat", "foreign"));
        QVERIFY(!Startup::RecoverBackup(name));
        QVERIFY(QFileInfo::exists(m_home->path() + "/outside/Backup/Cycle.dat"));
        QVERIFY(!QFileInfo::exists(m_home->path() + "/outside/Cycle.dat"));
    }

    // RegisterProgramPath keeps a stored Program/Default only when it names a working program. An
    // absent value, a vanished path, or an existing plain file created empty below are all
    // replaced by the path the caller passes.
    void programPathIsRegistered_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("vanished program") << "/nonexistent/Ciclara" << false;
        QTest::newRow("not a program") << "plain file" << false;
        // The test binary itself exists and can run, so it is kept as it stands.
        QTest::newRow("working program") << QCoreApplication::applicationFilePath() << true;
    }
    void programPathIsRegistered()
    {
        QFETCH(QString, stored);
        QFETCH(bool, kept);
        if (stored == "plain file") {
            stored = Globals::ProgramDir() + "notes.txt";
            QFile plain(stored);
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        if (!stored.isEmpty())
            Globals::WriteSetting("Program", "Default", stored);
        const QString self =
            QDir(QCoreApplication::applicationDirPath()).filePath("../bin/Ciclara");
        Startup::RegisterProgramPath(self);
        QCOMPARE(Globals::ReadSetting("Program", "Default"), kept ? stored : self);
    }

    // Traced from the rows: without a stored value and without the module, the result is 1033 with
    // no question. With the module, the user is asked once; yes gives 2, stores it and marks it
    // native, while no stores 1033. A readable stored value is used as is, even 2 without the
    // module. The unreadable "x2" counts as no value, so the user is asked again.
    void languageDecision_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("module");
        QTest::addColumn<bool>("answerBulgarian");
        QTest::addColumn<int>("languageId");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("store");
        QTest::addColumn<bool>("native");
        QTest::newRow("English only") << "" << false << true << 1033 << false << false << false;
        QTest::newRow("Bulgarian chosen") << "" << true << true << 2 << true << true << true;
        QTest::newRow("English chosen") << "" << true << false << 1033 << true << true << false;
        QTest::newRow("stored Bulgarian") << "2" << true << false << 2 << false << false << false;
        QTest::newRow("stored English")
            << "1033" << true << true << 1033 << false << false << false;
        QTest::newRow("stored without module")
            << "2" << false << false << 2 << false << false << false;
        QTest::newRow("unreadable, asked again")
            << "x2" << true << true << 2 << true << true << true;
    }
    void languageDecision()
    {
        QFETCH(QString, stored);
        QFETCH(bool, module);
        QFETCH(bool, answerBulgarian);
        QFETCH(int, languageId);
        QFETCH(bool, asked);
        QFETCH(bool, store);
        QFETCH(bool, native);
        int questions = 0;
        // The asker counts its calls, so each row also proves it ran at most once and only when
        // asked is true.
        const auto d = Startup::DecideLanguage(stored, module, [&] {
            ++questions;
            return answerBulgarian;
        });
        QCOMPARE(d.languageId, languageId);
        QCOMPARE(d.asked, asked);
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(d.store, store);
        QCOMPARE(d.nativeLanguage, native);
    }

    void noLanguageAndNoModuleRunsInEnglishWithoutAsking()
    {
        QVERIFY(!Startup::BulgarianModuleExists());
        bool asked = false;
        // Language 2 is set beforehand, so the result 1033 shows that ChooseLanguage overwrote it
        // rather than kept it.
        Globals::SetLanguageId(2);
        Startup::ChooseLanguage([&] {
            asked = true;
            return true;
        });
        QVERIFY(!asked);
        QCOMPARE(Globals::LanguageId(), 1033);
        QCOMPARE(Globals::HelpFile(), QStringLiteral("Ciclara.hlp"));
        QVERIFY(!ini().contains("Program/Language"));
    }

    void storedLanguageChoosesTheHelp()
    {
        Globals::WriteSetting("Program", "Language", "2");
        // A null asker is passed because a readable stored value means no question is put.
        Startup::ChooseLanguage(nullptr);
        QCOMPARE(Globals::LanguageId(), 2);
        QCOMPARE(Globals::HelpFile(), QStringLiteral("Ciclara_bul.hlp"));
        // The language id picks the help folder (2 → bg, 1033 → en), and the page number becomes
        // the file name, as in 3003 → 3003.html.
        QVERIFY(Startup::HelpPagePath(2, 3003).endsWith("/help/bg/3003.html"));
        QVERIFY(Startup::HelpPagePath(1033, 1001).endsWith("/help/en/1001.html"));
        // Without the module Bulgarian falls back to the built-in English texts.
        QVERIFY(!Startup::LoadLanguageModule(2));
    }

    // With no users at all, Noname is created and made active without a password question or a
    // message. The name is also written to Users/ActiveUser so later starts find it.
    void firstStartEverCreatesNoname()
    {
        bool asked = false;
        const auto choice = Startup::ChooseActiveUser([&](const QString&) {
            asked = true;
            return false;
        });
        QCOMPARE(choice, Startup::UserChoice::Proceed);
        QVERIFY(!asked);
        QVERIFY(m_messages->shown().isEmpty());
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Noname"));
        QCOMPARE(ini().value("Users/ActiveUser").toString(), QStringLiteral("Noname"));
        QCOMPARE(Globals::CurrentUserDir(), Globals::ProgramDir() + "Noname/");
        QCOMPARE(UserStore::ListUsers(), QStringList{"Noname"});

        CiclaraTable system(Schema::System());
        system.setFileName(UserStore::UserFile("Noname", "System.dat"));
        QVERIFY(system.open());
        QCOMPARE(system.recordCount(), 1);
        // The new record's version is the product version followed by ".1.1.0". It has an empty
        // password, a saved password and full rights, which is why no question was asked.
        QCOMPARE(system.stringValue("Version"), UserStore::GetProductVersion() + ".1.1.0");
        QCOMPARE(system.stringValue("Password"), QString());
        QCOMPARE(system.boolValue("SavedPassword"), true);
        QCOMPARE(system.boolValue("FullRights"), true);
        QCOMPARE(system.intValue("TemperatureType"), 0);
        for (const TableDef* def : Schema::All())
            QVERIFY2(QFile::exists(Globals::ProgramDir() + "Noname/" + def->fileName),
                     qPrintable(def->fileName));
    }

    // A saved password skips the asker, and TemperatureScale takes the TemperatureType 1 from her
    // System record instead of the default 0.
    void savedPasswordLetsHerInWithHerScale()
    {
        makeUser("Anna", true, 1);
        Globals::SetActiveUser("Anna");
        Globals::ResetState();
        bool asked = false;
        QCOMPARE(Startup::ChooseActiveUser([&](const QString&) {
                     asked = true;
                     return false;
                 }),
                 Startup::UserChoice::Proceed);
        QVERIFY(!asked);
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Anna"));
        QCOMPARE(Globals::TemperatureScale(), 1);
        QCOMPARE(Globals::CurrentUserDir(), Globals::ProgramDir() + "Anna/");
    }

    void unsavedPasswordIsAsked_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    // The asker gets the active user's name. Its answer decides the result: true proceeds and
    // false terminates the program.
    void unsavedPasswordIsAsked()
    {
        QFETCH(bool, answer);
        makeUser("Anna", false, 0);
        Globals::SetActiveUser("Anna");
        QStringList askedFor;
        const auto choice = Startup::ChooseActiveUser([&](const QString& user) {
            askedFor << user;
            return answer;
        });
        QCOMPARE(askedFor, QStringList{"Anna"});
        QCOMPARE(choice, answer ? Startup::UserChoice::Proceed : Startup::UserChoice::Terminate);
    }

    // Her Cycle.dat is deleted before the start. Inside the asker the user list already holds
    // Anna, and afterwards her Cycle table opens empty (0 rather than the -1 of a missing file).
    void missingCycleTableIsCreatedBeforeHerPasswordIsAsked()
    {
        makeUser("Anna", false, 0);
        QVERIFY(QFile::remove(UserStore::UserFile("Anna", "Cycle.dat")));
        Globals::SetActiveUser("Anna");
        Globals::ResetState();
        QStringList offered;
        QCOMPARE(Startup::ChooseActiveUser([&](const QString&) {
                     offered = UserStore::ListUsers();
                     return true;
                 }),
                 Startup::UserChoice::Proceed);
        QCOMPARE(offered, QStringList{"Anna"});
        QCOMPARE(cycleCount("Anna"), 0);
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Anna"));
    }

    // Without a usable stored name the default user opens, and her unsaved password is
    // asked like anyone's.
    void protectedNonameIsAsked_data()
    {
        // A null value leaves the Users group unwritten. "../elsewhere" is written but cannot name
        // a folder, so both rows fall back to Noname.
        QTest::addColumn<QString>("stored");
        QTest::newRow("no Users group") << QString();
        QTest::newRow("name that cannot be a folder") << "../elsewhere";
    }
    void protectedNonameIsAsked()
    {
        QFETCH(QString, stored);
        makeUser("Noname", false, 1);
        if (!stored.isNull())
            Globals::WriteSetting("Users", "ActiveUser", stored);
        QStringList askedFor;
        QCOMPARE(Startup::ChooseActiveUser([&](const QString& user) {
                     askedFor << user;
                     return false;
                 }),
                 Startup::UserChoice::Terminate);
        QCOMPARE(askedFor, QStringList{"Noname"});
        // The scale is already set from Noname's record even though the user cancelled, so the
        // record is read before the question.
        QCOMPARE(Globals::TemperatureScale(), 1);
    }

    // With System.dat gone, one error message with an OK button names the user. The table is
    // rebuilt from defaults, and since the saved password is then set, no question is asked.
    void vanishedSystemTableIsReportedAndRecreated()
    {
        makeUser("Eva", false, 1);
        addCycle("Eva", QDate(2024, 3, 1));
        QVERIFY(QFile::remove(UserStore::UserFile("Eva", "System.dat")));
        Globals::SetActiveUser("Eva");

        bool asked = false;
        QCOMPARE(Startup::ChooseActiveUser([&](const QString&) {
                     asked = true;
                     return true;
                 }),
                 Startup::UserChoice::Proceed);
        QVERIFY(!asked);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, int(Msg::Error));
        QCOMPARE(m_messages->shown().first().buttons, Msg::OkSet);
        QVERIFY(m_messages->lastText().contains("The last active user Eva has been deleted"));
        // Her cycles stay; her settings start again from the defaults.
        QCOMPARE(cycleCount("Eva"), 1);
        CiclaraTable system(Schema::System());
        system.setFileName(UserStore::UserFile("Eva", "System.dat"));
        QVERIFY(system.open());
        QCOMPARE(system.recordCount(), 1);
        QCOMPARE(system.boolValue("SavedPassword"), true);
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));
        // The scale comes back to 0 from the rebuilt record, although her deleted record had 1.
        QCOMPARE(Globals::TemperatureScale(), 0);
    }

    // A stored user with no folder is reported once by name, and her folder is created, so she
    // becomes the only listed user. The null asker is never called here.
    void vanishedUserFolderIsRecreated()
    {
        Globals::WriteSetting("Users", "ActiveUser", "Maria");
        QCOMPARE(Startup::ChooseActiveUser(nullptr), Startup::UserChoice::Proceed);
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY(m_messages->lastText().contains("Maria"));
        QCOMPARE(UserStore::ListUsers(), QStringList{"Maria"});
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Maria"));
    }

    // The unusable stored name falls back to Noname, and no folder is created outside the data
    // root.
    void storedNameOutsideTheDataRootIsNotUsed()
    {
        Globals::WriteSetting("Users", "ActiveUser", "../elsewhere");
        QCOMPARE(Startup::ChooseActiveUser(nullptr), Startup::UserChoice::Proceed);
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Noname"));
        QVERIFY(!QFileInfo::exists(m_home->path() + "/elsewhere"));
    }

    // With false, the menu entries go under Veltrana/Ciclara and the help links use en pages. The
    // reinstall test passes true and finds Quorventale/Ciclara with bg pages.
    void firstRunWritesTheDesktopEntries()
    {
        const QString base = m_home->path();
        FirstRun::Locations where;
        where.programDir = base + "/opt/Ciclara";
        where.programPath = where.programDir + "/Ciclara";
        where.desktopDir = base + "/Desktop";
        where.applicationsDir = base + "/applications";
        FirstRun::Install(where, false);

        const auto launcher = desktopEntry(where.desktopDir + "/Ciclara.desktop");
        QCOMPARE(launcher.value("Type"), QStringLiteral("Application"));
        QCOMPARE(launcher.value("Name"), QStringLiteral("Ciclara"));
        // Exec holds the program path in double quotes, built by ExecArgument, whose escaping is
        // traced in the rows further down.
        QCOMPARE(launcher.value("Exec"), "\"" + where.programPath + "\"");
        QCOMPARE(launcher.value("Path"), where.programDir);

        const QString menu = where.applicationsDir + "/Veltrana/Ciclara/";
        QCOMPARE(desktopEntry(menu + "Ciclara.desktop").value("Exec"),
                 "\"" + where.programPath + "\"");
        const auto help = desktopEntry(menu + "Ciclara Help.desktop");
        QCOMPARE(help.value("Type"), QStringLiteral("Link"));
        // The Help URL is compared in its fully encoded form and the Manual URL in the default
        // form of QUrl::toString.
        QCOMPARE(help.value("URL"), QUrl::fromLocalFile(where.programDir + "/help/en/1001.html")
                                        .toString(QUrl::FullyEncoded));
        QCOMPARE(desktopEntry(menu + "Ciclara Manual.desktop").value("URL"),
                 QUrl::fromLocalFile(where.programDir + "/help/en/manual.html").toString());
        // There is no uninstaller beside the program, so there is no entry for it.
        QVERIFY(!QFile::exists(menu + "Uninstall Ciclara.desktop"));

        // Install also records the program path as Program/Default and the product version as
        // Ver/Default in the settings.
        QCOMPARE(ini().value("Program/Default").toString(), where.programPath);
        QCOMPARE(ini().value("Ver/Default").toString(), UserStore::GetProductVersion());
    }

    void reinstallationKeepsTheHelpAndManualEntries()
    {
        const QString base = m_home->path();
        // The aggregate order is programPath, programDir, desktopDir, applicationsDir, so the
        // program lives in base/p and its help under base/p/help.
        FirstRun::Locations where{base + "/p/Ciclara", base + "/p", base + "/Desktop",
                                  base + "/apps"};
        FirstRun::Install(where, true);
        const QString menu = base + "/apps/Quorventale/Ciclara/";
        QVERIFY(desktopEntry(menu + "Ciclara Help.desktop")
                    .value("URL")
                    .endsWith("/p/help/bg/1001.html"));
        QVERIFY(desktopEntry(menu + "Ciclara Manual.desktop")
                    .value("URL")
                    .endsWith("/p/help/bg/manual.html"));
        // An existing Help entry is edited and the Manual entry is deleted. The second Install
        // keeps the edited text and does not bring the Manual entry back.
        QVERIFY(writeFile(menu + "Ciclara Help.desktop", "edited by the user"));
        QVERIFY(QFile::remove(menu + "Ciclara Manual.desktop"));
        // Once an uninstaller file exists in the program folder, the second Install adds a menu
        // entry whose Exec quotes its path.
        QVERIFY(writeFile(base + "/p/CiclaraUninstall", "#!/bin/sh\n"));

        FirstRun::Install(where, true);
        QCOMPARE(readAll(menu + "Ciclara Help.desktop"), QByteArray("edited by the user"));
        QVERIFY(!QFile::exists(menu + "Ciclara Manual.desktop"));
        QCOMPARE(desktopEntry(menu + "Uninstall Ciclara.desktop").value("Exec"),
                 QStringLiteral("\"%1/p/CiclaraUninstall\"").arg(base));
    }

    void execArgumentIsQuotedAndEscaped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/Ciclara"
                               << "\"/opt/Ciclara\"";
        QTest::newRow("space") << "/home/a b/Ciclara"
                               << "\"/home/a b/Ciclara\"";
        // Inside quotes ", `, $ and \ take a backslash; the entry's string escaping then
        // doubles every backslash.
        QTest::newRow("quote") << "/x\"y"
                               << "\"/x\\\\\"y\"";
        QTest::newRow("dollar") << "/x$HOME"
                                << "\"/x\\\\$HOME\"";
        // The path /x\y gets one backslash escape, /x\\y, and the doubling then gives /x\\\\y
        // inside the quotes.
        QTest::newRow("backslash") << "/x\\y"
                                   << "\"/x\\\\\\\\y\"";
        // A percent sign is doubled to %% and needs no backslash.
        QTest::newRow("percent") << "/100%/Ciclara"
                                 << "\"/100%%/Ciclara\"";
    }
    void execArgumentIsQuotedAndEscaped()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(FirstRun::ExecArgument(path), exec);
    }
};

// Runs the tests under a QCoreApplication without a GUI, which also supplies the
// applicationFilePath and applicationDirPath used above.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
