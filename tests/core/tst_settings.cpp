// SPDX-License-Identifier: GPL-3.0-or-later
#include "Globals.h"
#include "HotSincingTexts.h"
#include "TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

using namespace Globals;

class TestSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;

    // Opens the settings file at the path the code under test uses, in INI format. Each call opens
    // it afresh, so values written since the last call are seen.
    QSettings ini() { return QSettings(SettingsFilePath(), QSettings::IniFormat); }

private slots:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    void readActiveUserOnEmptyStoreWritesNone()
    {
        // Each test starts from a new home with no settings file.
        QVERIFY(!QFile::exists(SettingsFilePath()));
        // Reading with no stored user returns "None" and also writes it to the file.
        QCOMPARE(ReadActiveUser(), QStringLiteral("None"));
        QCOMPARE(ini().value("Users/ActiveUser").toString(), QStringLiteral("None"));
    }

    void setActiveUserWritesAndSetsCaption()
    {
        QString caption;
        // The handler receives the new window title, built as "Ciclara - " followed by the user.
        SetCaptionHandler([&](const QString& c) { caption = c; });
        QVERIFY(SetActiveUser("Maria"));
        QCOMPARE(ActiveUser(), QStringLiteral("Maria"));
        QCOMPARE(ReadActiveUser(), QStringLiteral("Maria"));
        QCOMPARE(caption, QStringLiteral("Ciclara - Maria"));
        SetCaptionHandler(nullptr);
    }

    void setActiveUserOnUnwritableStoreKeepsTheChoiceAndReportsOnce_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("folder in place of the file") << false;
        QTest::newRow("full disk") << true;
    }
    void setActiveUserOnUnwritableStoreKeepsTheChoiceAndReportsOnce()
    {
        QFETCH(bool, fullDisk);
        MessageAnswerer messages;
        QString caption;
        SetCaptionHandler([&](const QString& c) { caption = c; });
        // A first user is stored while the file is still writable.
        QVERIFY(SetActiveUser("Anna"));
        std::unique_ptr<FullDisk> full;
        if (fullDisk) {
            // FullDisk keeps the file in place but makes writing fail until it is reset.
            full = std::make_unique<FullDisk>();
        } else {
            QFile::remove(SettingsFilePath());
            // mkpath puts a folder where the file was, so the file cannot be written.
            QDir().mkpath(SettingsFilePath());
        }
        // Both attempts fail, but the error is reported only once, as the count of shown messages
        // below confirms.
        QVERIFY(!SetActiveUser("Eva"));
        QVERIFY(!SetActiveUser("Eva"));
        // The guard is dropped before the file is read back.
        full.reset();
        // The choice still takes effect in memory and in the title, even though it was not saved.
        QCOMPARE(caption, QStringLiteral("Ciclara - Eva"));
        QCOMPARE(ActiveUser(), QStringLiteral("Eva"));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, int(Msg::Error));
        // The error text names the settings file path.
        QVERIFY(messages.lastText().contains(SettingsFilePath()));
        if (fullDisk) {
            QFile file(SettingsFilePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The full disk left the earlier user in the file untouched.
            QVERIFY(file.readAll().contains("ActiveUser=Anna"));
        }
        SetCaptionHandler(nullptr);
    }

    // A value stored again unchanged leaves the file as it is (a comment put into it
    // survives, which a rewrite would drop); a changed value is written.
    void unchangedValuesAreNotWrittenAgain()
    {
        QVERIFY(SetActiveUser("Maria"));
        WriteSetting("Program", "Language", "2");
        QFile file(SettingsFilePath());
        QVERIFY(file.open(QIODevice::Append));
        // The marker is appended outside the settings code; it survives only while nothing
        // rewrites the file.
        file.write("; marker\n");
        file.close();
        auto hasMarker = [] {
            QFile f(SettingsFilePath());
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("; marker");
        };

        QVERIFY(SetActiveUser("Maria"));
        WriteSetting("Program", "Language", "2");
        QVERIFY(hasMarker());
        QCOMPARE(ActiveUser(), QStringLiteral("Maria"));

        WriteSetting("Program", "Language", "1");
        // A changed value rewrites the file, which drops the marker.
        QVERIFY(!hasMarker());
        QCOMPARE(ReadSetting("Program", "Language"), QStringLiteral("1"));
        QVERIFY(SetActiveUser("Anna"));
        QCOMPARE(ReadActiveUser(), QStringLiteral("Anna"));
    }

    void readAndWriteSetting()
    {
        // A missing key and a missing section both read as an empty string.
        QCOMPARE(ReadSetting("Program", "Language"), QString());
        WriteSetting("Program", "Language", "2");
        QCOMPARE(ReadSetting("Program", "Language"), QStringLiteral("2"));
        QCOMPARE(ReadSetting("Program", "LangChanged"), QString());
        QCOMPARE(ReadSetting("Missing", "Language"), QString());
    }

    void firstLoadWritesDefaults()
    {
        // The field is set to a non-default value first, so the load has to replace it.
        CalendarSettings().Style = 0; // whatever was in memory is replaced
        // With no settings file, loading writes the defaults under the section CalProparties and
        // fills memory with them.
        SyncCalendarSettings(SyncDirection::Load);
        QSettings s = ini();
        const QList<QPair<const char*, qlonglong>> expected = {
            {"NativeLanguage", 0},
            {"StartOfWeek", 1},
            {"Style", 3},
            {"Red2", 255},
            {"Red1", 0},
            {"Green2", 255},
            {"Green1", 150},
            {"Blue2", 255},
            {"Blue1", 200},
            {"CalendarDateFont", 16776960},
            {"CalendarDaysFont", 0},
            {"CalendarSelectedDaysFont", 0x80000008LL},
            {"CalendarTitleFont", 0},
            {"CalendarWeekDaysFont", 16777215},
        };
        // The stored values are compared as 64-bit numbers, because one of them does not fit a
        // signed 32-bit int.
        for (const auto& [name, value] : expected)
            QCOMPARE(s.value(QStringLiteral("CalProparties/") + QLatin1String(name)).toLongLong(),
                     value);
        QVERIFY(CalendarSettings() == DefaultCalendarSettings());
        // A second load reads back exactly the same record.
        CalendarSettings() = CalendarSettingsRecord();
        // Red1 is changed so that the second load must overwrite memory rather than leave it as
        // is.
        CalendarSettings().Red1 = 7;
        SyncCalendarSettings(SyncDirection::Load);
        QVERIFY(CalendarSettings() == DefaultCalendarSettings());
        // NativeLanguage is stored as 0 by default and loads as false.
        QCOMPARE(NativeLanguage(), false);
    }

    void loadTakesLowBitsAndFallsBackOnBadValues()
    {
        SyncCalendarSettings(SyncDirection::Load);
        {
            QSettings s = ini();
            // 260 does not fit a byte; the load keeps the low byte, 260 − 256 = 4.
            s.setValue("CalProparties/Style", 260);
            // A value that is not a number loads as 0.
            s.setValue("CalProparties/Red1", "not a number");
            // A missing key takes its default, which is 255 for Blue2.
            s.remove("CalProparties/Blue2");
            // 0 is kept as stored, even though the default is 1.
            s.setValue("CalProparties/StartOfWeek", 0);
            // A missing NativeLanguage overrides the true set in memory: it loads as false and is
            // written back as 0.
            s.remove("CalProparties/NativeLanguage");
        }
        SetNativeLanguage(true);
        SyncCalendarSettings(SyncDirection::Load);
        QCOMPARE(int(CalendarSettings().Style), 4);
        QCOMPARE(int(CalendarSettings().Red1), 0);
        QCOMPARE(int(CalendarSettings().Blue2), 255);
        QCOMPARE(int(CalendarSettings().StartOfWeek), 0);
        QCOMPARE(NativeLanguage(), false);
        QCOMPARE(ini().value("CalProparties/NativeLanguage").toInt(), 0);
    }

    void saveWritesMemoryAndVanishedKeyResetsToDefaults()
    {
        SyncCalendarSettings(SyncDirection::Load);
        CalendarSettings().StartOfWeek = 0;
        CalendarSettings().CalendarDaysFont = 0x123456;
        SetNativeLanguage(true);
        // Save writes what is in memory, including the native-language flag.
        SyncCalendarSettings(SyncDirection::Save);
        QCOMPARE(ini().value("CalProparties/StartOfWeek").toInt(), 0);
        QCOMPARE(ini().value("CalProparties/CalendarDaysFont").toInt(), 0x123456);
        QCOMPARE(ini().value("CalProparties/NativeLanguage").toInt(), 1);

        // The temporary QSettings removes the whole section and writes the change when it is
        // destroyed at the end of the statement.
        ini().remove("CalProparties");
        CalendarSettings().StartOfWeek = 5;
        // With the section gone, Save resets the record to defaults and writes them, so the 5 in
        // memory is lost and StartOfWeek is stored as 1. The native-language flag stays true.
        SyncCalendarSettings(SyncDirection::Save);
        QVERIFY(CalendarSettings() == DefaultCalendarSettings());
        QCOMPARE(ini().value("CalProparties/StartOfWeek").toInt(), 1);
        QCOMPARE(NativeLanguage(), true);
    }

    void formBoundsAreDecimalStrings()
    {
        // Bounds are stored as decimal text, for example 10 and 570 here.
        WriteFormBounds(10, 20, 755, 570);
        QSettings s = ini();
        QCOMPARE(s.value("FormBounds/Left").toString(), QStringLiteral("10"));
        QCOMPARE(s.value("FormBounds/Height").toString(), QStringLiteral("570"));
    }

    void dataRootComesFromEnvironment()
    {
        // The test home points the data root at its own folder; the user folder is Data/ inside
        // it.
        QCOMPARE(ProgramDir(), m_home->dataRoot());
        QCOMPARE(CurrentUserDir(), m_home->dataRoot() + QStringLiteral("Data/"));
    }

    void dataRootIsMadePrivate()
    {
        const QString root = m_home->path() + QStringLiteral("/fresh/root/");
        // Points the data root at a path that does not exist yet, two levels below the test home.
        qputenv("CICLARA_HOME", QFile::encodeName(root));
        QVERIFY(EnsureDataRoot());
        QVERIFY(QFileInfo(root).isDir());
        // A newly made root gives no read or search right to group or others.
        QCOMPARE(QFile::permissions(root) &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
        // An existing folder keeps its permissions.
        QFile::setPermissions(root, QFile::permissions(root) | QFile::ReadOther);
        // A second call on the now existing folder succeeds and leaves the added read right in
        // place.
        QVERIFY(EnsureDataRoot());
        QVERIFY(QFile::permissions(root) & QFile::ReadOther);
    }

    void textsAndFormatting()
    {
        QCOMPARE(Res::Text("CiclaraWarning"), QStringLiteral("Ciclara Error"));
        QCOMPARE(Res::Text("ExistingUserError", {"Maria"}),
                 QStringLiteral("The Maria already exists.\nPlease choose another name."));
        // %f prints two decimals, and %.1f and %.2f print the given count, so 2.26 becomes 2.3 and
        // 3.14159 becomes 3.14.
        QCOMPARE(Res::Format("a %f b %.1f c %.2f %s", {1.5, 2.26, 3.14159, "x"}),
                 QStringLiteral("a 1.50 b 2.3 c 3.14 x"));
        // With fewer arguments than placeholders, the extra %s stays in the text as written.
        QCOMPARE(Res::Format("%s and %s", {"one"}), QStringLiteral("one and %s"));
        // An unknown name gives an empty string.
        QCOMPARE(Res::Text("NoSuchLabel"), QString());
        // The list of forbidden characters ends with a space, which the check keeps.
        QVERIFY(Res::Text("NameDelimiterError").endsWith(QStringLiteral("\\ / : * ? \" < > | ")));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
