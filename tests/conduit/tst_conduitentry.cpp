// SPDX-License-Identifier: GPL-3.0-or-later
// The conduit's entry points other than the HotSync itself: its facts, the checks of the
// configuration call and the "Change HotSync Action" dialog driven as a user would.
#include "CiclaraC.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

// Builds a zeroed record with version 1, its own size, user 7 named "Ana", and syncNew equal to
// syncTemporary. Passing a creator of 0 gives the record without a user that
// noUserSettingsWithoutCreator needs.
CfgConduitInfo record(int permanent, int temporary, uint32_t creator = 0x43783036)
{
    CfgConduitInfo r;
    std::memset(&r, 0, sizeof r);
    r.dwVersion = 1;
    r.dwSize = sizeof r;
    r.dwCreatorId = creator;
    r.dwUserId = 7;
    std::strcpy(r.szUser, "Ana");
    r.syncPermanent = permanent;
    r.syncTemporary = temporary;
    r.syncNew = temporary;
    return r;
}

QString settingsFile()
{
    // GenericConfigLocation follows XDG_CONFIG_HOME on Linux, so once the test run sets that
    // variable this file lies in the test's own folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Veltrana/Ciclara.ini");
}

// What the dialog showed when it opened.
struct Seen
{
    QString checked; // object name of the checked option, empty for none
    QString title;
    QString userGroup; // empty when the dialog has no user settings
    QString defaultText;
    QString nextText;
    // Text of DesktopOverwritesRadio, with its '&' mnemonic included, used to tell which language
    // the dialog chose.
    QString desktopOption;
};

// If several radios are checked, the last one found wins. A missing group or label leaves its
// field empty, but a DesktopOverwritesRadio must exist because it is dereferenced.
Seen look(QDialog* d)
{
    Seen s;
    for (auto* r : d->findChildren<QRadioButton*>())
        if (r->isChecked())
            s.checked = r->objectName();
    s.title = d->windowTitle();
    if (auto* g = d->findChild<QGroupBox*>(QStringLiteral("UserSettingsGroup")))
        s.userGroup = g->title();
    if (auto* l = d->findChild<QLabel*>(QStringLiteral("DefaultActionLabel")))
        s.defaultText = l->text();
    if (auto* l = d->findChild<QLabel*>(QStringLiteral("NextActionLabel")))
        s.nextText = l->text();
    s.desktopOption = d->findChild<QRadioButton*>(QStringLiteral("DesktopOverwritesRadio"))->text();
    return s;
}

void click(QDialog* d, const QString& name)
{
    auto* w = d->findChild<QAbstractButton*>(name);
    QVERIFY2(w, qPrintable(name));
    // A real press and release at x = 4, at mid-height, so the button toggles and emits clicked as
    // it would for a user, rather than having its state set directly.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}

} // namespace

class TestConduitEntry : public QObject
{
    Q_OBJECT

private slots:
    // The language test writes the program's settings: never those of a real home.
    void initTestCase()
    {
        // init() and cleanup() delete settingsFile(), so the whole run stops unless
        // XDG_CONFIG_HOME is set for it.
        QVERIFY2(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), "run through ctest");
    }
    // The file is removed on both sides of every test, so a language chosen in one test cannot
    // reach another.
    void init() { QFile::remove(settingsFile()); }
    void cleanup() { QFile::remove(settingsFile()); }

    void nameAndVersion()
    {
        char name[256];
        // QByteArray(name) reads up to the first zero byte. Because every byte is 'x' beforehand,
        // the result equals "Ciclara" only if the call wrote the zero right after the seven
        // letters.
        std::memset(name, 'x', sizeof name);
        QCOMPARE(GetConduitName(name, sizeof name), 0L);
        QCOMPARE(QByteArray(name), QByteArray("Ciclara"));
        // No room for the terminating zero: refused, nothing half-written left unterminated.
        char small[7];
        // The seven letters plus the zero need eight bytes, and this buffer holds seven.
        QCOMPARE(GetConduitName(small, sizeof small), -1L);
        QCOMPARE(GetConduitName(nullptr, 100), -1L);
        QCOMPARE(GetConduitVersion(), 0x0102u);
    }

    void conduitInfo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("request"); // 0 none, 1 valid, 2 wrong version, 3 wrong size
        QTest::addColumn<bool>("withOut");
        QTest::addColumn<int>("outSize"); // -1 for none
        QTest::addColumn<long>("result");
        QTest::addColumn<QByteArray>("out");
        // The output starts as eight 0xAA bytes, and `untouched` asserts that a refused call
        // changed none of them.
        const QByteArray untouched(8, '\xAA');
        // Puts v in host byte order into the first four bytes and leaves the last four at 0xAA, so
        // a call that writes past four bytes is caught.
        auto number = [](uint32_t v) {
            QByteArray b(8, '\xAA');
            std::memcpy(b.data(), &v, 4);
            return b;
        };
        // "out checked before the kind" pairs the unknown kind 9 with a missing output and still
        // expects the missing-output code 4209, not the unknown-kind code 4208, so the output
        // pointer is checked first.
        QTest::newRow("no out") << 0 << 1 << false << 8 << 4209L << untouched;
        QTest::newRow("no out size") << 0 << 1 << true << -1 << 4215L << untouched;
        QTest::newRow("out checked before the kind") << 9 << 1 << false << 4 << 4209L << untouched;
        QTest::newRow("name without request") << 0 << 0 << true << 8 << 4212L << untouched;
        QTest::newRow("name, request version 2") << 0 << 2 << true << 8 << 4213L << untouched;
        QTest::newRow("name, request size 81") << 0 << 3 << true << 8 << 4213L << untouched;
        // An outSize of 8 fits "Ciclara" and its zero exactly. The row below uses 4, which is too
        // short and gives 4214.
        QTest::newRow("name") << 0 << 1 << true << 8 << 0L << QByteArray("Ciclara\0", 8);
        QTest::newRow("name too long for the out") << 0 << 1 << true << 4 << 4214L << untouched;
        // Kinds 1 and 2 need no request and take exactly a four-byte output. The same kinds with
        // eight bytes are refused with 4211.
        QTest::newRow("library version") << 1 << 0 << true << 4 << 0L << number(0x10000000);
        QTest::newRow("library version, size 8") << 1 << 0 << true << 8 << 4211L << untouched;
        QTest::newRow("default action") << 2 << 0 << true << 4 << 0L << number(3);
        QTest::newRow("default action, size 8") << 2 << 0 << true << 8 << 4211L << untouched;
        QTest::newRow("unknown kind") << 3 << 1 << true << 4 << 4208L << untouched;
    }
    void conduitInfo()
    {
        QFETCH(int, kind);
        QFETCH(int, request);
        QFETCH(bool, withOut);
        QFETCH(int, outSize);
        QFETCH(long, result);
        QFETCH(QByteArray, out);
        ConduitRequestInfo r;
        std::memset(&r, 0, sizeof r);
        // A request value of 1 gives the valid header with version 1 and size 80. Values 2 and 3
        // each change one of those fields, and 0 passes a null request below.
        r.dwVersion = request == 2 ? 2 : 1;
        r.dwSize = request == 3 ? 81 : 80;
        QByteArray buffer(8, '\xAA');
        // With outSize -1 this converted value goes unused, because a null size pointer is passed
        // instead.
        uint32_t size = uint32_t(outSize);
        QCOMPARE(GetConduitInfo(kind, request ? &r : nullptr, withOut ? buffer.data() : nullptr,
                                outSize < 0 ? nullptr : &size),
                 result);
        // All eight bytes are compared, which checks both the part written and the bytes past it.
        QCOMPARE(buffer, out);
    }

    // Every refused call returns before any dialog is shown.
    void configurationChecks_data()
    {
        // Some rows pair two faults to show which one is reported first. Size 340 wins over kind
        // 1, and kind 1 wins over version 2.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<int>("size"); // -1 for none
        QTest::addColumn<uint32_t>("version");
        QTest::addColumn<long>("result");
        QTest::newRow("no record") << 0 << false << 352 << 1u << 4212L;
        QTest::newRow("no size") << 0 << true << -1 << 1u << 4216L;
        QTest::newRow("size 340") << 0 << true << 340 << 1u << 4218L;
        QTest::newRow("size before kind") << 1 << true << 340 << 1u << 4218L;
        QTest::newRow("kind 1") << 1 << true << 352 << 1u << 4217L;
        QTest::newRow("kind before version") << 1 << true << 352 << 2u << 4217L;
        QTest::newRow("version 2") << 0 << true << 352 << 2u << 4219L;
    }
    void configurationChecks()
    {
        QFETCH(int, kind);
        QFETCH(bool, withRecord);
        QFETCH(int, size);
        QFETCH(uint32_t, version);
        QFETCH(long, result);
        CfgConduitInfo r = record(3, 2);
        r.dwVersion = version;
        // This copy is for the byte comparison at the end, which proves that a refused call leaves
        // every field unchanged.
        const CfgConduitInfo before = r;
        // A watch of its own, gone with the test, so no later dialog is taken for this one.
        bool shown = false;
        QTimer watch;
        // An interval of 0 fires on every pass of the event loop. Rejecting a dialog that should
        // not have opened keeps the test from hanging inside it.
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&shown] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                d->reject();
            }
        });
        watch.start();
        uint32_t s = uint32_t(size);
        QCOMPARE(CfgConduit(kind, withRecord ? &r : nullptr, size < 0 ? nullptr : &s), result);
        // One more pass lets the watch catch a dialog that was shown without running a modal loop
        // of its own.
        QCoreApplication::processEvents();
        QVERIFY(!shown);
        QVERIFY(std::memcmp(&r, &before, sizeof r) == 0);
    }

    // permanent picks the default text, and temporary picks both the checked option and the next
    // text. For example, 3 and 2 give "Desktop overwrites…" as the default and
    // HandheldOverwritesRadio next. A temporary of 0 checks nothing, and the unknown 5 falls back
    // to DoNothingRadio with "Do Nothing.".
    void preselection_data()
    {
        QTest::addColumn<int>("permanent");
        QTest::addColumn<int>("temporary");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("nextText");
        QTest::newRow("next: handheld overwrites")
            << 3 << 2 << QStringLiteral("HandheldOverwritesRadio")
            << QStringLiteral("Desktop overwrites Palm organizer.")
            << QStringLiteral("Palm organizer overwrites Desktop.");
        QTest::newRow("next: desktop overwrites")
            << 2 << 3 << QStringLiteral("DesktopOverwritesRadio")
            << QStringLiteral("Palm organizer overwrites Desktop.")
            << QStringLiteral("Desktop overwrites Palm organizer.");
        QTest::newRow("next: synchronise")
            << 1 << 0 << QString() << QStringLiteral("Synchronize the files.")
            << QStringLiteral("Synchronize the files.");
        QTest::newRow("next: nothing")
            << 6 << 6 << QStringLiteral("DoNothingRadio") << QStringLiteral("Do Nothing.")
            << QStringLiteral("Do Nothing.");
        QTest::newRow("next: unknown") << 3 << 5 << QStringLiteral("DoNothingRadio")
                                       << QStringLiteral("Desktop overwrites Palm organizer.")
                                       << QStringLiteral("Do Nothing.");
    }
    void preselection()
    {
        QFETCH(int, permanent);
        QFETCH(int, temporary);
        QFETCH(QString, checked);
        QFETCH(QString, defaultText);
        QFETCH(QString, nextText);
        CfgConduitInfo r = record(permanent, temporary);
        Seen seen;
        // The action is registered before CfgConduit because that call blocks in the dialog until
        // it closes. The action reads the dialog and rejects it, and the call still returns 0.
        WhenModal<QDialog>([&seen](QDialog* d) {
            seen = look(d);
            d->reject();
        });
        // Passing the record's own size lets the size check pass, so the dialog is reached.
        uint32_t size = sizeof r;
        QCOMPARE(CfgConduit(0, &r, &size), 0L);
        QCOMPARE(seen.title, QStringLiteral("Ciclara"));
        QCOMPARE(seen.checked, checked);
        // The group title carries the record's user name, "Ana".
        QCOMPARE(seen.userGroup, QStringLiteral("Ana's Current Settings:"));
        QCOMPARE(seen.defaultText, defaultText);
        QCOMPARE(seen.nextText, nextText);
    }

    // After OK, syncNew takes the chosen action, and syncPref is 1 with the default box ticked and
    // 2 without it. For example, temporary 2 with DesktopOverwritesRadio and the default box gives
    // syncNew 3 and syncPref 1, while OK on the kept preselection of 2 gives syncNew 2 and
    // syncPref 2.
    void choice_data()
    {
        QTest::addColumn<int>("temporary");
        QTest::addColumn<QString>("option"); // empty: OK at once
        QTest::addColumn<bool>("asDefault");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("kind");
        // With no option checked, OK yields action 6, the same as choosing DoNothingRadio.
        QTest::newRow("synchronise, OK at once") << 0 << QString() << false << 6 << 2;
        QTest::newRow("handheld overwrites, next only")
            << 3 << QStringLiteral("HandheldOverwritesRadio") << false << 2 << 2;
        QTest::newRow("desktop overwrites as default")
            << 2 << QStringLiteral("DesktopOverwritesRadio") << true << 3 << 1;
        QTest::newRow("nothing as default")
            << 3 << QStringLiteral("DoNothingRadio") << true << 6 << 1;
        QTest::newRow("kept preselection") << 2 << QString() << false << 2 << 2;
    }
    void choice()
    {
        QFETCH(int, temporary);
        QFETCH(QString, option);
        QFETCH(bool, asDefault);
        QFETCH(int, action);
        QFETCH(int, kind);
        CfgConduitInfo r = record(3, temporary);
        int checkedOptions = -1;
        // Capturing by reference works because CfgConduit does not return until this action has
        // run inside its modal loop.
        WhenModal<QDialog>([&](QDialog* d) {
            if (!option.isEmpty())
                click(d, option);
            if (asDefault)
                click(d, QStringLiteral("SetAsDefaultCheck"));
            // The count is taken after the clicks. Any click must leave exactly one option
            // checked, and the count is zero only when temporary 0 preselects nothing and nothing
            // is clicked.
            checkedOptions = 0;
            for (auto* b : d->findChildren<QRadioButton*>())
                checkedOptions += b->isChecked() ? 1 : 0;
            click(d, QStringLiteral("OKBtn"));
        });
        uint32_t size = sizeof r;
        QCOMPARE(CfgConduit(0, &r, &size), 0L);
        QCOMPARE(checkedOptions, temporary == 0 && option.isEmpty() ? 0 : 1);
        QCOMPARE(r.syncNew, action);
        QCOMPARE(r.syncPref, kind);
        QCOMPARE(r.syncPermanent, 3);
        QCOMPARE(r.syncTemporary, temporary);
    }

    void cancelLeavesTheRecord()
    {
        CfgConduitInfo r = record(3, 2);
        // syncPref is set to 0 so that any write to it would show in the byte comparison. Cancel
        // must drop both the option and the default choice and still return 0.
        r.syncPref = 0;
        const CfgConduitInfo before = r;
        WhenModal<QDialog>([](QDialog* d) {
            click(d, QStringLiteral("DoNothingRadio"));
            click(d, QStringLiteral("SetAsDefaultCheck"));
            click(d, QStringLiteral("CancelBtn"));
        });
        uint32_t size = sizeof r;
        QCOMPARE(CfgConduit(0, &r, &size), 0L);
        QVERIFY(std::memcmp(&r, &before, sizeof r) == 0);
    }

    // Without a creator the record carries no user: the dialog shows no user settings.
    void noUserSettingsWithoutCreator()
    {
        // With creator 0 the user group disappears, but the option is still preselected from
        // temporary 2.
        CfgConduitInfo r = record(3, 2, 0);
        Seen seen;
        WhenModal<QDialog>([&seen](QDialog* d) {
            seen = look(d);
            d->reject();
        });
        uint32_t size = sizeof r;
        QCOMPARE(CfgConduit(0, &r, &size), 0L);
        QCOMPARE(seen.checked, QStringLiteral("HandheldOverwritesRadio"));
        QCOMPARE(seen.userGroup, QString());
    }

    void configureConduit()
    {
        CSyncPreference p;
        std::memset(&p, 0, sizeof p);
        // A type of 3 preselects DesktopOverwritesRadio. The value 9 is not one the dialog writes
        // here, so an unchanged 9 after Cancel proves nothing was written.
        p.m_SyncType = 3;
        p.m_SyncPref = 9;
        Seen seen;
        WhenModal<QDialog>([&seen](QDialog* d) {
            seen = look(d);
            click(d, QStringLiteral("HandheldOverwritesRadio"));
            click(d, QStringLiteral("CancelBtn"));
        });
        // Cancel here returns -1, unlike CfgConduit, and the dialog shows no user group for this
        // record.
        QCOMPARE(ConfigureConduit(&p), -1L);
        QCOMPARE(p.m_SyncType, 3);
        QCOMPARE(p.m_SyncPref, 9);
        QCOMPARE(seen.checked, QStringLiteral("DesktopOverwritesRadio"));
        QCOMPARE(seen.userGroup, QString());

        WhenModal<QDialog>([](QDialog* d) {
            click(d, QStringLiteral("HandheldOverwritesRadio"));
            click(d, QStringLiteral("SetAsDefaultCheck"));
            click(d, QStringLiteral("OKBtn"));
        });
        // Handheld-overwrites with the default box gives type 2 and pref 1.
        QCOMPARE(ConfigureConduit(&p), 0L);
        QCOMPARE(p.m_SyncType, 2);
        QCOMPARE(p.m_SyncPref, 1);

        // The next dialog starts from type 2, and OK alone keeps that type. Without the default
        // box, pref becomes 2.
        WhenModal<QDialog>([](QDialog* d) { click(d, QStringLiteral("OKBtn")); });
        QCOMPARE(ConfigureConduit(&p), 0L);
        QCOMPARE(p.m_SyncType, 2);
        QCOMPARE(p.m_SyncPref, 2);
        // No dialog action is pending here, so a null record must be refused without opening a
        // dialog.
        QCOMPARE(ConfigureConduit(nullptr), -1L);
    }

    // Three different pictures beside the options, redrawn in the theme's colours.
    void pictures()
    {
        CfgConduitInfo r = record(3, 2);
        QImage images[3];
        QImage redrawn;
        WhenModal<QDialog>([&](QDialog* d) {
            const char* names[] = {"ToHandheldPicture", "ToDesktopPicture", "NothingPicture"};
            // The pictures beside the three options are taken before anything is changed.
            for (int i = 0; i < 3; ++i)
                images[i] = d->findChild<QLabel*>(QLatin1String(names[i]))->pixmap().toImage();
            QPalette changed = d->palette();
            changed.setColor(QPalette::WindowText, QColor(0, 128, 0));
            // redrawn is read right after setPalette with no pass of the event loop, so the
            // picture must be rebuilt while the palette change is being delivered.
            d->setPalette(changed);
            redrawn =
                d->findChild<QLabel*>(QStringLiteral("ToHandheldPicture"))->pixmap().toImage();
            d->reject();
        });
        uint32_t size = sizeof r;
        QCOMPARE(CfgConduit(0, &r, &size), 0L);
        for (const QImage& image : images)
            QVERIFY(!image.isNull());
        QVERIFY(images[0] != images[1]);
        QVERIFY(images[1] != images[2]);
        QVERIFY(redrawn != images[0]);
        auto green = [](const QImage& image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Only fully opaque pixels of exactly (0, 128, 0) count, so pixels with
                    // partial alpha play no part in the check.
                    if (c.alpha() == 255 && c == QColor(0, 128, 0))
                        return true;
                }
            return false;
        };
        // The original picture must not contain that green already, otherwise the check on the
        // redrawn picture would prove nothing.
        QVERIFY(!green(images[0]));
        QVERIFY(green(redrawn));
    }

    // The desktop program's language choice holds for the dialog as well.
    void bulgarian()
    {
        {
            // Closing the block ends the QSettings object, which writes the file before the dialog
            // reads the language from it.
            QSettings s(settingsFile(), QSettings::IniFormat);
            s.setValue(QStringLiteral("Program/Language"), 2);
        }
        CfgConduitInfo r = record(3, 2);
        Seen seen;
        WhenModal<QDialog>([&seen](QDialog* d) {
            seen = look(d);
            d->reject();
        });
        uint32_t size = sizeof r;
        QCOMPARE(CfgConduit(0, &r, &size), 0L);
        QCOMPARE(seen.userGroup, QStringLiteral("Текущи настройки на Ana:"));
        QCOMPARE(seen.defaultText, QStringLiteral("Компютърът презаписва органайзера Palm."));
        // The option text keeps its '&' mnemonic in the translation.
        QCOMPARE(seen.desktopOption, QStringLiteral("&Компютърът презаписва джобното устройство"));

        // Back in English once the translation is no longer chosen.
        QFile::remove(settingsFile());
        // The same record and size are reused, so removing the file is the only change that must
        // bring back English.
        WhenModal<QDialog>([&seen](QDialog* d) {
            seen = look(d);
            d->reject();
        });
        QCOMPARE(CfgConduit(0, &r, &size), 0L);
        QCOMPARE(seen.desktopOption, QStringLiteral("&Desktop overwrites handheld"));
    }
};

// QTEST_MAIN creates a QApplication, which the dialogs need.
QTEST_MAIN(TestConduitEntry)
#include "tst_conduitentry.moc"
