// SPDX-License-Identifier: GPL-3.0-or-later
#include "CiclaraTable.h"
#include "Globals.h"
#include "MessageBox.h"
#include "TestHome.h"
#include "UserAccounts.h"
#include "UserStore.h"

#include <QDir>
#include <QTest>

using namespace UserAccounts;

// Lets UserAccounts::Field be used as a data-table column and read back with QFETCH.
Q_DECLARE_METATYPE(UserAccounts::Field)

class TestUserAccounts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    // Hook calls in the order they happened, each tagged with the active user at that moment, for
    // example "close:Eva".
    QStringList m_events;

    QString root() const { return Globals::ProgramDir(); }
    // Includes hidden entries so that any leftover from a refused or undone step shows up; a root
    // that does not exist lists as empty.
    QStringList rootEntries() const
    {
        return QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // Outcome::message is a Latin-1 C string key; a null key becomes an empty string, which is how
    // accepted rows with an empty message column compare equal.
    static QString label(const Outcome& o) { return QString::fromLatin1(o.message); }

    // Creates an account through AddUser with the retype equal to the password, and reports the
    // outcome's text if it fails.
    void makeUser(const QString& name, const QString& password, bool saved, bool full)
    {
        CiclaraTable table;
        const Outcome o = AddUser({name, password, password, saved, full}, table);
        QVERIFY2(o.ok, qPrintable(o.text()));
    }
    // The records of a user's System.dat.
    QList<QVariantMap> systemRecords(const QString& name)
    {
        // Returns an empty list when System.dat cannot be opened, so callers using value(0) then
        // get an empty map and null fields.
        QList<QVariantMap> rows;
        CiclaraTable t(Schema::System());
        t.setFileName(root() + name + QStringLiteral("/System.dat"));
        if (!t.open())
            return rows;
        for (int i = 0; i < t.recordCount(); ++i)
            rows << t.recordAt(i);
        return rows;
    }
    // Hooks that log each call with the active user at that moment; the move can fail.
    void installLoggingHooks(bool moveSucceeds)
    {
        // Each hook only appends to m_events; moveFolder logs the folder names, such as
        // "move:Eva>Maria", and renames on disk only when moveSucceeds is true, otherwise it
        // returns false without touching the disk.
        Hooks h;
        h.storePendingScheduleDay = [this] { m_events << "store:" + Globals::ActiveUser(); };
        h.closeActiveUserTables = [this] { m_events << "close:" + Globals::ActiveUser(); };
        h.reopenActiveUserTables = [this] { m_events << "reopen:" + Globals::ActiveUser(); };
        h.moveFolder = [this, moveSucceeds](const QString& from, const QString& to) {
            m_events << "move:" + QFileInfo(from).fileName() + ">" + QFileInfo(to).fileName();
            return moveSucceeds && QDir().rename(from, to);
        };
        SetHooks(h);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_events.clear();
        // Empty hooks, so a test that installs none runs without the logging ones left by an
        // earlier test.
        SetHooks(Hooks());
    }
    void cleanup()
    {
        SetHooks(Hooks());
        m_home.reset();
    }

    // kind is an int because the Msg values are compared as ints with Outcome::kind; focus names
    // the field the dialog should return to.
    void inputRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<bool>("refusedOnExit");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<int>("kind");
        QTest::addColumn<UserAccounts::Field>("focus");

        const QString forbidden = UserStore::ForbiddenNameCharacters();
        // One row per forbidden character, each put inside "Eva", for example "Ev" + c + "a".
        // These names are refused already by the exit check, with an Error and focus on the name.
        for (const QChar c : forbidden)
            QTest::addRow("forbidden %c", c.toLatin1())
                << QStringLiteral("Ev") + c + QStringLiteral("a") << ""
                << "" << true << "NameDelimiterError" << int(Msg::Error) << Field::Name;
        // The passwords differ too, yet the name error is reported, so the name is checked before
        // the passwords and a path such as "../Bob" is never built.
        QTest::newRow("forbidden before password check")
            << "../Bob"
            << "a"
            << "b" << true << "NameDelimiterError" << int(Msg::Error) << Field::Name;
        // These names pass the exit check and are refused only when the user is saved, as
        // Information.
        for (const char* bad : {"", "   ", ".", "..", "Data"})
            QTest::addRow("unusable '%s'", bad)
                << QString::fromLatin1(bad) << ""
                << "" << false << "UserNameError" << int(Msg::Information) << Field::Name;
        QTest::newRow("passwords differ")
            << "Eva"
            << "x"
            << "y" << false << "RetypePasswordError" << int(Msg::Warning) << Field::RePassword;
        // The retype is compared case-sensitively: "Secret" against "secret" is refused.
        QTest::newRow("passwords differ in case")
            << "Eva"
            << "Secret"
            << "secret" << false << "RetypePasswordError" << int(Msg::Warning) << Field::RePassword;
        QTest::newRow("no password") << "Eva"
                                     << ""
                                     << "" << false << "" << 0 << Field::None;
        // Inner and trailing blanks are kept and accepted, and lower-case "data" passes while
        // "Data" is refused, so the reserved-name test matches the exact case.
        QTest::newRow("blanks inside and after") << "Eva Maria "
                                                 << "pw"
                                                 << "pw" << false << "" << 0 << Field::None;
        QTest::newRow("a lower-case data") << "data"
                                           << "pw"
                                           << "pw" << false << "" << 0 << Field::None;
    }
    void inputRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, retyped);
        QFETCH(bool, refusedOnExit);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(UserAccounts::Field, focus);

        // The exit check refuses only the forbidden-character rows; every other row passes it,
        // even the names that AddUser refuses later.
        const Outcome exit = CheckNameOnExit(name);
        QCOMPARE(!exit.ok, refusedOnExit);
        if (refusedOnExit) {
            QCOMPARE(label(exit), QStringLiteral("NameDelimiterError"));
            QCOMPARE(exit.kind, int(Msg::Error));
            QCOMPARE(exit.focus, Field::Name);
        }

        // Taken before AddUser so that a name escaping the data root, such as "../Bob", would show
        // up as a new entry beside it.
        const QStringList parentBefore =
            QDir(root() + QStringLiteral("..")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        CiclaraTable table;
        const Outcome ok = AddUser({name, password, retyped, true, true}, table);
        QCOMPARE(label(ok), message);
        if (message.isEmpty()) {
            QVERIFY(ok.ok);
            // The accepted name is listed exactly as typed, including "Eva Maria " with its
            // trailing blank.
            QVERIFY(UserStore::ListUsers().contains(name));
            return;
        }
        QVERIFY(!ok.ok);
        QCOMPARE(ok.kind, kind);
        QCOMPARE(ok.focus, focus);
        // A refused name builds no path: nothing appears in the data root or beside it.
        QCOMPARE(rootEntries(), QStringList());
        QCOMPARE(
            QDir(root() + QStringLiteral("..")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            parentBefore);
    }

    // CurrentUserDir points at "Ann/", which is never created. AddUser must leave the table
    // closed, create every schema file and write a single System record whose TemperatureType is
    // left null.
    void addUserWritesOneCompleteRecord()
    {
        Globals::SetCurrentUserDir(root() + QStringLiteral("Ann/"));
        CiclaraTable table;
        QVERIFY(AddUser({"Eva", "s3cret", "s3cret", true, false}, table).ok);
        QVERIFY(!table.isOpen());
        // Each table file named in Schema::All() must exist as a file in the new folder.
        for (const TableDef* def : Schema::All())
            QVERIFY2(QFileInfo(root() + "Eva/" + def->fileName).isFile(),
                     qPrintable(def->fileName));
        const QList<QVariantMap> rows = systemRecords("Eva");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["Version"].toString(), QStringLiteral("1.1.1.0"));
        QCOMPARE(rows[0]["Password"].toString(), QStringLiteral("s3cret"));
        QCOMPARE(rows[0]["SavedPassword"].toBool(), true);
        QCOMPARE(rows[0]["FullRights"].toBool(), false);
        QVERIFY(rows[0]["TemperatureType"].isNull());
        // Building the new folder does not leave CurrentUserDir on it.
        QCOMPARE(Globals::CurrentUserDir(), root() + QStringLiteral("Ann/"));
        QCOMPARE(UserStore::ListUsers(), QStringList{"Eva"});
    }

    void addUserRefusesAnExistingEntry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder without Cycle.dat") << "folder";
        QTest::newRow("plain file") << "file";
        QTest::newRow("existing user") << "user";
    }
    // probe is a file that must come through the refused AddUser byte for byte: note.txt inside a
    // bare folder, the plain file "Eva" itself, or an existing user's System.dat.
    void addUserRefusesAnExistingEntry()
    {
        QFETCH(QString, kind);
        QDir().mkpath(root());
        QString probe = root() + "Eva";
        if (kind == "folder") {
            QDir().mkpath(probe);
            probe += "/note.txt";
        } else if (kind == "user") {
            makeUser("Eva", "old", false, true);
            probe += "/System.dat";
        }
        // The "user" case already has a System.dat written by makeUser, so only the other two
        // cases write their own content.
        if (kind != "user") {
            QFile f(probe);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep me");
        }
        QFile before(probe);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray content = before.readAll();
        before.close();

        CiclaraTable table;
        const Outcome o = AddUser({"Eva", "new", "new", true, true}, table);
        QVERIFY(!o.ok);
        QCOMPARE(label(o), QStringLiteral("ExistingUserError"));
        QCOMPARE(o.kind, int(Msg::Information));
        QCOMPARE(o.focus, Field::Name);
        // The text puts the refused name into the message.
        QCOMPARE(o.text(), QStringLiteral("The Eva already exists.\nPlease choose another name."));
        QFile after(probe);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), content);
        if (kind == "folder")
            QCOMPARE(QDir(root() + "Eva").entryList(QDir::Files), QStringList{"note.txt"});
    }

    // The too-long password is MaxPasswordLength + 1 characters. After the refusal there must be
    // no Eva folder, no listed user and no change to CurrentUserDir, so everything made so far is
    // removed again.
    void addUserFailingHalfWayLeavesNothing()
    {
        // The boxes hold 20 characters; the table refuses a longer password after the
        // folder and the tables were made.
        const QString tooLong(MaxPasswordLength + 1, QLatin1Char('p'));
        Globals::SetCurrentUserDir(root() + QStringLiteral("Ann/"));
        CiclaraTable table;
        const Outcome o = AddUser({"Eva", tooLong, tooLong, true, true}, table);
        QVERIFY(!o.ok);
        QCOMPARE(label(o), QStringLiteral("ChangeUserError"));
        QVERIFY(!QFileInfo::exists(root() + "Eva"));
        QCOMPARE(UserStore::ListUsers(), QStringList());
        QCOMPARE(Globals::CurrentUserDir(), root() + QStringLiteral("Ann/"));
        // A 20-character password goes in.
        const QString longest(MaxPasswordLength, QLatin1Char('p'));
        // The same table object is reused for the second AddUser, so the refused attempt must not
        // leave it unusable.
        QVERIFY(AddUser({"Eva", longest, longest, true, true}, table).ok);
        QCOMPARE(systemRecords("Eva").value(0)["Password"].toString(), longest);
    }

    // Editing without a rename rewrites the one System record in place and reports the unchanged
    // name back through the last argument.
    void editUserStoresIntoTheOneRecord()
    {
        makeUser("Eva", "a", false, false);
        CiclaraTable table;
        QString current;
        QVERIFY(EditUser("Eva", {"Eva", "b", "b", true, true}, table, &current).ok);
        QCOMPARE(current, QStringLiteral("Eva"));
        const QList<QVariantMap> rows = systemRecords("Eva");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["Version"].toString(), QStringLiteral("1.1.1.0"));
        QCOMPARE(rows[0]["Password"].toString(), QStringLiteral("b"));
        QCOMPARE(rows[0]["SavedPassword"].toBool(), true);
        QCOMPARE(rows[0]["FullRights"].toBool(), true);

        // Without System.dat nothing is stored and nothing is created.
        QVERIFY(QFile::remove(root() + "Eva/System.dat"));
        // With System.dat removed the edit still reports success, but it does not create the file
        // again.
        QVERIFY(EditUser("Eva", {"Eva", "c", "c", false, false}, table).ok);
        QVERIFY(!QFileInfo::exists(root() + "Eva/System.dat"));
    }

    void renameOntoExistingFolderIsRefused_data()
    {
        QTest::addColumn<bool>("targetIsUser");
        QTest::newRow("another user") << true;
        QTest::newRow("folder without Cycle.dat") << false;
    }
    // A rename onto an existing folder, whether or not it holds a user, must be refused before any
    // hook runs. Neither Eva's record nor the target folder may change, and the target keeps its
    // own contents.
    void renameOntoExistingFolderIsRefused()
    {
        QFETCH(bool, targetIsUser);
        makeUser("Eva", "eva", true, true);
        if (targetIsUser)
            makeUser("Bob", "bob", false, false);
        else
            QVERIFY(QDir().mkpath(root() + "Bob"));
        QVERIFY(Globals::SetActiveUser("Eva"));
        installLoggingHooks(true);

        CiclaraTable table;
        QString current;
        const Outcome o = EditUser("Eva", {"Bob", "new", "new", true, true}, table, &current);
        QVERIFY(!o.ok);
        QCOMPARE(label(o), QStringLiteral("ExistingUserError"));
        QCOMPARE(o.argument, QStringLiteral("Bob"));
        QCOMPARE(o.focus, Field::Name);
        QCOMPARE(current, QStringLiteral("Eva"));
        QCOMPARE(m_events, QStringList()); // no table closed, no folder moved
        QCOMPARE(systemRecords("Eva").value(0)["Password"].toString(), QStringLiteral("eva"));
        if (targetIsUser) {
            const QList<QVariantMap> bob = systemRecords("Bob");
            QCOMPARE(bob.size(), 1);
            QCOMPARE(bob[0]["Password"].toString(), QStringLiteral("bob"));
            QCOMPARE(bob[0]["FullRights"].toBool(), false);
        } else {
            QCOMPARE(QDir(root() + "Bob").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList());
        }
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));
    }

    // The rename must run its hooks in this order: store the pending day and close the tables
    // while Eva is still active, move the folder, then reopen under Maria. The active user, the
    // stored setting, CurrentUserDir and Maria's record all follow the new name.
    void renameActiveUserClosesMovesAndReopens()
    {
        makeUser("Eva", "eva", true, true);
        QVERIFY(Globals::SetActiveUser("Eva"));
        Globals::SetCurrentUserDir(root() + "Eva/");
        installLoggingHooks(true);

        CiclaraTable table;
        QString current;
        QVERIFY(EditUser("Eva", {"Maria", "new", "new", false, true}, table, &current).ok);
        QCOMPARE(m_events,
                 (QStringList{"store:Eva", "close:Eva", "move:Eva>Maria", "reopen:Maria"}));
        QCOMPARE(current, QStringLiteral("Maria"));
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Maria"));
        QCOMPARE(Globals::ReadActiveUser(), QStringLiteral("Maria"));
        QCOMPARE(Globals::CurrentUserDir(), root() + QStringLiteral("Maria/"));
        QVERIFY(!QFileInfo::exists(root() + "Eva"));
        QCOMPARE(UserStore::ListUsers(), QStringList{"Maria"});
        QCOMPARE(systemRecords("Maria").value(0)["Password"].toString(), QStringLiteral("new"));
    }

    // When moveFolder fails, the tables are reopened under the old name, an Error with focus on
    // the name is returned and the new password is not stored.
    void failingMoveKeepsTheOldName()
    {
        makeUser("Eva", "eva", true, true);
        QVERIFY(Globals::SetActiveUser("Eva"));
        installLoggingHooks(false);

        CiclaraTable table;
        QString current;
        const Outcome o = EditUser("Eva", {"Maria", "new", "new", false, true}, table, &current);
        QVERIFY(!o.ok);
        QCOMPARE(label(o), QStringLiteral("ChangeUserError"));
        QCOMPARE(o.kind, int(Msg::Error));
        QCOMPARE(o.focus, Field::Name);
        QCOMPARE(m_events, (QStringList{"store:Eva", "close:Eva", "move:Eva>Maria", "reopen:Eva"}));
        QCOMPARE(current, QStringLiteral("Eva"));
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));
        QCOMPARE(Globals::ReadActiveUser(), QStringLiteral("Eva"));
        QVERIFY(!QFileInfo::exists(root() + "Maria"));
        // Nothing of the edit is stored when the rename is refused.
        QCOMPARE(systemRecords("Eva").value(0)["Password"].toString(), QStringLiteral("eva"));
    }

    // Renaming a user who is not active only moves her folder: no pending day is stored and no
    // table is closed or reopened.
    void renameOtherUserLeavesTheActiveOneAlone()
    {
        makeUser("Ann", "", true, true);
        makeUser("Bob", "bob", false, false);
        QVERIFY(Globals::SetActiveUser("Ann"));
        Globals::SetCurrentUserDir(root() + "Ann/");
        installLoggingHooks(true);

        CiclaraTable table;
        QVERIFY(EditUser("Bob", {"Robert", "bob", "bob", false, false}, table).ok);
        // A single "move" entry here also proves that no store, close or reopen hook ran for the
        // inactive user.
        QCOMPARE(m_events, QStringList{"move:Bob>Robert"});
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Ann"));
        QCOMPARE(Globals::CurrentUserDir(), root() + QStringLiteral("Ann/"));
        QStringList users = UserStore::ListUsers();
        users.sort();
        QCOMPARE(users, (QStringList{"Ann", "Robert"}));
    }

    // The typed password must equal the stored one exactly: a case difference, an empty entry
    // against a stored password, or a blank against an empty password are each refused.
    void changeUser_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty matches empty") << "" << false << "" << true;
        QTest::newRow("same password") << "Secret" << true << "Secret" << true;
        QTest::newRow("other case") << "Secret" << false << "secret" << false;
        QTest::newRow("nothing typed") << "Secret" << true << "" << false;
        QTest::newRow("blank against empty") << "" << true << " " << false;
    }
    void changeUser()
    {
        QFETCH(QString, stored);
        QFETCH(bool, saved);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        makeUser("Ann", "", true, true);
        makeUser("Eva", stored, saved, false);
        QVERIFY(Globals::SetActiveUser("Ann"));
        installLoggingHooks(true);

        CiclaraTable table;
        // The third argument is passed as !saved; after an accepted change, SavedPassword holds
        // that new value, while a refused change leaves the old one.
        const Outcome o = ChangeUser("Eva", typed, !saved, table);
        QCOMPARE(o.ok, accepted);
        // The table passed in is closed again whether the change is accepted or refused.
        QVERIFY(!table.isOpen());
        const bool savedNow = systemRecords("Eva").value(0)["SavedPassword"].toBool();
        if (accepted) {
            // The pending day is written while its owner is still the active user.
            QCOMPARE(m_events, QStringList{"store:Ann"});
            QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));
            QCOMPARE(Globals::ReadActiveUser(), QStringLiteral("Eva"));
            QCOMPARE(savedNow, !saved);
        } else {
            QCOMPARE(label(o), QStringLiteral("WrongPasswordError"));
            QCOMPARE(o.kind, int(Msg::Error));
            QCOMPARE(o.focus, Field::Password);
            QCOMPARE(m_events, QStringList());
            QCOMPARE(Globals::ActiveUser(), QStringLiteral("Ann"));
            QCOMPARE(savedNow, saved);
        }
    }

    // A settings file that cannot be written: she still gets in, and a rename of the active
    // user is put back so that the next start finds her under the recorded name.
    void unwritableSettingsKeepHerActive()
    {
        // The settings path is replaced by a directory of the same name, so writing the settings
        // cannot succeed.
        makeUser("Ann", "", true, true);
        makeUser("Eva", "eva", false, false);
        QVERIFY(Globals::SetActiveUser("Ann"));
        installLoggingHooks(true);
        MessageAnswerer messages;
        QFile::remove(Globals::SettingsFilePath());
        QVERIFY(QDir().mkpath(Globals::SettingsFilePath()));

        CiclaraTable table;
        // The change still succeeds: Eva becomes active, her saved flag is stored, and a single
        // message naming the settings path is shown.
        const Outcome o = ChangeUser("Eva", "eva", true, table);
        QVERIFY2(o.ok, qPrintable(o.text()));
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));
        QVERIFY(systemRecords("Eva").value(0)["SavedPassword"].toBool());
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.lastText().contains(Globals::SettingsFilePath()));

        m_events.clear();
        // With the new name impossible to record in the settings, the rename is undone: the Eva
        // folder and her Cycle.dat stay, no Eve folder exists, and the last hook reopens Eva's
        // tables.
        const Outcome renamed = EditUser("Eva", {"Eve", "eva", "eva", true, false}, table);
        QVERIFY(!renamed.ok);
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Eva"));
        QVERIFY(QFileInfo::exists(root() + "Eva/Cycle.dat"));
        QVERIFY(!QFileInfo::exists(root() + "Eve"));
        QCOMPARE(m_events.last(), QStringLiteral("reopen:Eva"));
        QCOMPARE(messages.shown().size(), 1); // reported once in a run
    }

    // System.dat is overwritten with 2048 'x' bytes. ChangeUser must refuse with
    // DamagedTableError, name the file's path both in argument and in the text, and leave the
    // bytes untouched.
    void changeUserNamesHerDamagedSystemTable()
    {
        makeUser("Eva", "eva", false, false);
        const QString path = root() + "Eva/System.dat";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(2048, 'x'));
        }
        CiclaraTable table;
        const Outcome o = ChangeUser("Eva", "eva", true, table);
        QVERIFY(!o.ok);
        QCOMPARE(label(o), QStringLiteral("DamagedTableError"));
        QCOMPARE(o.kind, int(Msg::Error));
        QCOMPARE(o.argument, path);
        QVERIFY(o.text().contains(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(2048, 'x'));
    }

    // before and after are the TemperatureScale values around the change; a null stored value
    // leaves her TemperatureType field empty.
    void changeUserTakesHerTemperatureScale_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QVariant>("stored"); // her TemperatureType; null: left empty
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("after");
        QTest::newRow("to a Fahrenheit user") << 0 << QVariant(1) << "pw" << 1;
        QTest::newRow("to a Celsius user") << 1 << QVariant(0) << "pw" << 0;
        QTest::newRow("empty field is Celsius") << 1 << QVariant() << "pw" << 0;
        QTest::newRow("refused keeps the scale") << 1 << QVariant(0) << "PW" << 1;
    }
    void changeUserTakesHerTemperatureScale()
    {
        QFETCH(int, before);
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(int, after);
        makeUser("Ann", "", true, true);
        makeUser("Eva", "pw", false, false);
        // Writes TemperatureType into the record made by makeUser, through edit and post on the
        // first row.
        if (!stored.isNull()) {
            CiclaraTable t(Schema::System());
            t.setFileName(root() + "Eva/System.dat");
            QVERIFY(t.open() && t.first());
            t.edit();
            t.setValue("TemperatureType", stored);
            QVERIFY(t.post());
        }
        QVERIFY(Globals::SetActiveUser("Ann"));
        Globals::SetTemperatureScale(before);

        CiclaraTable table;
        // The outcome is ignored; only the scale counts, and the "PW" row is refused by case so
        // the old scale must remain.
        ChangeUser("Eva", typed, false, table);
        QCOMPARE(Globals::TemperatureScale(), after);
    }

    // Eva's folder holds an empty Cycle.dat but no System.dat.
    void changeUserRefusals()
    {
        QDir().mkpath(root() + "Eva");
        QFile f(root() + "Eva/Cycle.dat");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(Globals::SetActiveUser("Ann"));
        CiclaraTable table;

        // With no user selected, the refusal carries a null message and sends the focus to the
        // user list.
        const Outcome none = ChangeUser(QString(), QString(), false, table);
        QVERIFY(!none.ok);
        QCOMPARE(none.message, nullptr);
        QCOMPARE(none.focus, Field::UserList);

        // Without System.dat the change is refused as an Error, Ann stays active and no System.dat
        // is created.
        const Outcome noSystem = ChangeUser("Eva", QString(), false, table);
        QVERIFY(!noSystem.ok);
        QCOMPARE(label(noSystem), QStringLiteral("ChangeUserError"));
        QCOMPARE(noSystem.kind, int(Msg::Error));
        QCOMPARE(Globals::ActiveUser(), QStringLiteral("Ann"));
        QVERIFY(!QFileInfo::exists(root() + "Eva/System.dat"));
    }

    // Without full rights a user may edit only herself. Deleting the active user is refused with
    // or without rights, while deleting another user is allowed either way.
    void editAndDeleteRules_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("fullRights");
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<QString>("deleteMessage"); // "-": allowed
        QTest::newRow("herself without rights")
            << "Ann" << false << true << "DeleteActiveUserError";
        QTest::newRow("herself with rights") << "Ann" << true << true << "DeleteActiveUserError";
        QTest::newRow("other without rights") << "Bob" << false << false << "-";
        QTest::newRow("other with rights") << "Bob" << true << true << "-";
        // An empty selection cannot be edited, and its delete refusal carries a null message,
        // which label turns into the empty string.
        QTest::newRow("nothing selected") << "" << true << false << "";
    }
    void editAndDeleteRules()
    {
        QFETCH(QString, selected);
        QFETCH(bool, fullRights);
        QFETCH(bool, canEdit);
        QFETCH(QString, deleteMessage);
        QCOMPARE(CanEditUser(selected, "Ann", fullRights), canEdit);
        const Outcome d = CheckDelete(selected, "Ann");
        QCOMPARE(d.ok, deleteMessage == "-");
        if (!d.ok)
            QCOMPARE(label(d), deleteMessage);
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, because these tests call UserAccounts
// directly and open no window.
QTEST_GUILESS_MAIN(TestUserAccounts)
#include "tst_useraccounts.moc"
