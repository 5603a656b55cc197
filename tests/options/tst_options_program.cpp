// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog in the window the real start sequence builds: confirmed settings reach
// every date picker and the scale commands, and a change of language ends the program and
// starts it again, once, as the executable that is running.
//
// Started with CICLARA_RESTART_MARKER in its environment, this executable only records how
// it was started in that file and ends: it stands in for the restarted program.
#include "CiclaraMainU.h"
#include "ColorSpeedButton.h"
#include "Globals.h"
#include "ModalDriver.h"
#include "NiceCalendar.h"
#include "OptionsU.h"
#include "Startup.h"
#include "TestHome.h"
#include "UserStore.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>

namespace {

// The test executable also stands in for the restarted program. When MarkerVariable is set, main
// builds only a QCoreApplication, writes how it was started into the named file and ends.
// Otherwise each test runs the real start sequence through runProgram. That helper waits on a
// zero-interval timer for the main window to finish its first show, runs the checks on it and then
// closes it, so Startup::Run returns. init installs a restart launcher that only records requests
// in m_starts, and cleanup removes that launcher and the marker variable again.
const char* const MarkerVariable = "CICLARA_RESTART_MARKER";

// Windows whose FirstShowDone is false are skipped, so this returns null until the start sequence
// has shown the main window once.
TCiclaraMainForm* runningMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<TCiclaraMainForm*>(w); main && main->FirstShowDone())
            return main;
    }
    return nullptr;
}

// Runs the start sequence; once the main window has chosen its user, checks run on it,
// then the window is closed (if the checks left it open), which ends the start sequence.
int runProgram(const std::function<void(TCiclaraMainForm*)>& checks)
{
    // The timer is created and started before Startup::Run because Run blocks in the event loop.
    // Its zero interval makes it fire on every pass until the window appears. It stops and deletes
    // itself at the first hit, so the checks run once.
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, checks] {
        TCiclaraMainForm* main = runningMainWindow();
        if (!main)
            return;
        poll->stop();
        poll->deleteLater();
        checks(main);
        // The checks may already have closed the window, as a language change does, so it is
        // closed here only if still visible.
        if (main->isVisible())
            main->close();
    });
    poll->start();
    // This is the program's exit code, which every test expects to be 0.
    return Startup::Run(*qApp);
}

// Chooses a language entry in the options dialog and confirms it.
void confirmLanguage(TCiclaraMainForm* main, const QString& module, int entry)
{
    // The dialog is found as a child of the main window; a failed QVERIFY returns from this helper
    // only, though the test is still marked failed.
    auto* form = main->findChild<TOptionsForm*>(QStringLiteral("OptionsForm"));
    QVERIFY(form);
    // Points the dialog at the empty module file made in init, so the language list is offered;
    // entry 0 is Bulgarian and 1 English.
    form->LanguageModulePath = module;
    // Registered before the command is triggered, because the dialog runs modally and the trigger
    // returns only after it has closed.
    WhenModal<TOptionsForm>([entry](TOptionsForm* f) {
        f->LanguageCB->setCurrentIndex(entry);
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    main->command(QStringLiteral("Options"))->trigger();
}

// One restart request as handed to the launcher: program, arguments and working folder.
struct Start
{
    QString program;
    QStringList arguments;
    QString folder;
};

// Writes three lines: executable path, current folder and the number of arguments after the
// program name. For a start with no arguments, arguments() holds one entry, so the third line is
// "0". QSaveFile makes the file appear only at commit, so the waiting test never reads it half
// written; 1 is returned if it cannot be opened or committed.
int recordRestart(const QString& marker)
{
    QSaveFile file(marker);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    const QStringList lines = {QCoreApplication::applicationFilePath(), QDir::currentPath(),
                               QString::number(QCoreApplication::arguments().size() - 1)};
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return file.commit() ? 0 : 1;
}

} // namespace

// Every test gets a fresh TestHome and MessageAnswerer, and restart requests are intercepted
// unless a test restores the real launcher.
class TestOptionsProgram : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_messages;
    // Restart requests seen by the intercepting launcher; empty means none was asked for.
    QList<Start> m_starts;
    // Path of the language module; init creates it as an empty file, so the dialog finds a module
    // present.
    QString m_module;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
        m_starts.clear();
        // The launcher records the request and reports success without starting anything, so
        // restarts can be counted within one process.
        Startup::SetRestartLauncher(
            [this](const QString& program, const QStringList& arguments, const QString& folder) {
                m_starts << Start{program, arguments, folder};
                return true;
            });
        m_module = m_home->path() + QStringLiteral("/Ciclara.bgr");
        QFile module(m_module);
        QVERIFY(module.open(QIODevice::WriteOnly));
    }
    void cleanup()
    {
        // Removing the launcher and the marker variable keeps the next test from inheriting a fake
        // launcher or turning a started process into a recorder.
        Startup::SetRestartLauncher(nullptr);
        qunsetenv(MarkerVariable);
        m_messages.reset();
        m_home.reset();
    }

    void confirmedOptionsReachEveryPickerAndTheScale()
    {
        QStringList names;
        QList<int> styles;
        QList<int> starts;
        bool fahrenheitChecked = false;
        bool windowShown = false;
        const int result = runProgram([&](TCiclaraMainForm* main) {
            WhenModal<TOptionsForm>([](TOptionsForm* f) {
                QTest::mouseClick(f->ColorSpeedButtons.at(2), Qt::LeftButton);
                f->DayNamesListBox->setCurrentRow(0);
                QTest::mouseClick(f->FahrenheitCB, Qt::LeftButton);
                QTest::mouseClick(f->OKBtn, Qt::LeftButton);
            });
            main->command(QStringLiteral("Options"))->trigger();
            const auto pickers = main->findChildren<TNiceCalendar*>();
            for (TNiceCalendar* picker : pickers) {
                // PatternCal is the dialog's preview, itself a child of the main window; it is
                // skipped so that only the program's own pickers are counted.
                if (picker->objectName() == QLatin1String("PatternCal"))
                    continue;
                names << picker->objectName();
                styles << picker->Style();
                starts << picker->StartOfWeek();
            }
            fahrenheitChecked = main->command(QStringLiteral("Farenheit1"))->isChecked();
            windowShown = main->isVisible();
        });
        QCOMPARE(result, 0);
        // The add-cycle dialog's two, the prediction screen's two, the add-temperature one.
        QCOMPARE(names.count(QStringLiteral("StartCal")), 2);
        QCOMPARE(names.count(QStringLiteral("EndCal")), 2);
        QCOMPARE(names.count(QStringLiteral("TemperatureCalendar")), 1);
        // Scheme button 2 gives fsSquare, and row 0 of the day list makes the week start at 0, on
        // every picker.
        QCOMPARE(styles, QList<int>(names.size(), int(fsSquare)));
        QCOMPARE(starts, QList<int>(names.size(), 0));
        QVERIFY(fahrenheitChecked);
        QVERIFY(windowShown);
        // The chosen scale reaches the user record, Fahrenheit as 1.
        QCOMPARE(UserStore::ReadSystemRecord(QStringLiteral("Noname")).temperatureType, 1);
        // The language was not touched, so no restart was requested.
        QVERIFY(m_starts.isEmpty());
    }

    void onlyAChangedLanguageRestartsOnce_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("restart");
        // Entry 1 is English, the language in force at start; entry 0 is Bulgarian.
        QTest::newRow("English kept") << 1 << false;
        QTest::newRow("Bulgarian chosen") << 0 << true;
    }
    void onlyAChangedLanguageRestartsOnce()
    {
        QFETCH(int, entry);
        QFETCH(bool, restart);
        bool closedByOk = false;
        const int result = runProgram([&](TCiclaraMainForm* main) {
            confirmLanguage(main, m_module, entry);
            // A changed language closes the main window while OK is being handled, so a window
            // hidden right after confirming marks the restart path.
            closedByOk = !main->isVisible();
        });
        QCOMPARE(result, 0);
        QCOMPARE(closedByOk, restart);
        QCOMPARE(m_starts.size(), restart ? 1 : 0);
        if (restart) {
            // The restart names the running executable, with no arguments, started in the
            // executable's own folder.
            QCOMPARE(m_starts.first().program, QCoreApplication::applicationFilePath());
            QVERIFY(m_starts.first().arguments.isEmpty());
            QCOMPARE(m_starts.first().folder, QCoreApplication::applicationDirPath());
            // The new language id "2" and the LangChanged flag are stored before the program ends,
            // for the restarted one to read.
            QCOMPARE(Globals::ReadSetting(QStringLiteral("Program"), QStringLiteral("Language")),
                     QStringLiteral("2"));
            QCOMPARE(Globals::ReadSetting(QStringLiteral("Program"), QStringLiteral("LangChanged")),
                     QStringLiteral("yes"));
        }
    }

    // The real launcher starts this very executable again, which records its start.
    void restartStartsTheRunningExecutable()
    {
        // Null brings back the real launcher, so a process is actually started.
        Startup::SetRestartLauncher(nullptr);
        const QString marker = m_home->path() + QStringLiteral("/restarted.txt");
        // The started process inherits this variable, which makes its main take the recording
        // path.
        qputenv(MarkerVariable, QFile::encodeName(marker));
        // The current folder holds other programs of the running one's name and of the
        // program's: neither may be started.
        const QString elsewhere = m_home->path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        const QString names[] = {QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                 QStringLiteral("Ciclara")};
        for (const QString& name : names) {
            const QString decoy = elsewhere + QLatin1Char('/') + name;
            QFile file(decoy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A decoy that is run would write "decoy" into the marker, which fails the three-line
            // check below.
            file.write("#!/bin/sh\necho decoy > \"$CICLARA_RESTART_MARKER\"\n");
            file.close();
            QVERIFY(QFile::setPermissions(decoy,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QString previous = QDir::currentPath();
        // Running from the decoy folder means a launcher that looked programs up by name in the
        // current folder would pick a decoy.
        QVERIFY(QDir::setCurrent(elsewhere));

        const int result =
            runProgram([this](TCiclaraMainForm* main) { confirmLanguage(main, m_module, 0); });
        // The folder is restored before any comparison, so a failing one cannot leave the current
        // folder changed.
        QDir::setCurrent(previous);
        QCOMPARE(result, 0);

        // The restarted process runs on its own, so the marker is polled for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 20000);
        QFile file(marker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QCoreApplication::applicationFilePath());
        // The recorded folder is the executable's own, not the decoy folder the program ran from.
        QCOMPARE(lines.at(1), QCoreApplication::applicationDirPath());
        QCOMPARE(lines.at(2), QStringLiteral("0"));
    }
};

int main(int argc, char** argv)
{
    // The marker is checked before any GUI application exists, so the recording copy needs no
    // display and exits with recordRestart's result.
    const QByteArray marker = qgetenv(MarkerVariable);
    if (!marker.isEmpty()) {
        QCoreApplication app(argc, argv);
        return recordRestart(QFile::decodeName(marker));
    }
    QApplication app(argc, argv);
    TestOptionsProgram test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_options_program.moc"
