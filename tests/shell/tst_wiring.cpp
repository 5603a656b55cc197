// SPDX-License-Identifier: GPL-3.0-or-later
// The window the real start sequence builds: every command of the installed subsystems
// is enabled and opens its screen or dialog, and a user whose password is not saved is
// asked for it before her data opens.
#include "CiclaraMainU.h"
#include "CiclaraTable.h"
#include "Globals.h"
#include "ModalDriver.h"
#include "Startup.h"
#include "TestHome.h"
#include "UserAccounts.h"
#include "UserStore.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Returns the main window only after its first show has finished. A window that exists but has not
// yet chosen its user is passed over, and the poll tries again on the next pass.
TCiclaraMainForm* runningMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<TCiclaraMainForm*>(w); main && main->FirstShowDone())
            return main;
    }
    return nullptr;
}

// Runs the start sequence; once the main window has chosen its user, checks runs on it,
// then the window is closed, which ends the start sequence.
int runProgram(const std::function<void(TCiclaraMainForm*)>& checks)
{
    auto* poll = new QTimer;
    // An interval of zero fires on every pass of the event loop. The poll therefore keeps running
    // while Startup::Run sits in its own loop and while modal dialogs of the start sequence are
    // open.
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, checks] {
        TCiclaraMainForm* main = runningMainWindow();
        if (!main)
            return;
        // Stopped before checks runs, because checks may open modal dialogs whose nested event
        // loops would otherwise fire this slot again and run checks a second time.
        poll->stop();
        poll->deleteLater();
        checks(main);
        main->close();
    });
    poll->start();
    // Blocks until the main window is closed. The poll started above can only fire once this call
    // is inside the event loop, so checks always runs within Startup::Run.
    return Startup::Run(*qApp);
}

} // namespace

class TestWiring : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MessageAnswerer> m_messages;

private slots:
    // Each test function starts with new instances of both helpers, so state built by one test
    // does not reach the next.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_messages = std::make_unique<MessageAnswerer>();
    }
    void cleanup()
    {
        // The account hooks are emptied first, then the members are destroyed in the reverse order
        // of init.
        UserAccounts::SetHooks({});
        m_messages.reset();
        m_home.reset();
    }

    // What each command opens: a screen brought to the front, or a modal dialog.
    void everyCommandOpensItsScreenOrDialog()
    {
        struct Command
        {
            const char* action;
            const char* opens; // the form name of the screen or dialog
            bool modal;
        };
        // Each entry is checked on its own, and both export commands are expected to open the same
        // ExportSaveDialog.
        const Command commands[] = {
            {"CycleViewAction", "CycleViewForm", false},
            {"PredictionAction", "PredictionForm", false},
            {"StatisticsAction", "StatisticsForm", false},
            {"SchedulerAction", "SheduleEditForm", false},
            {"TempViewAction", "TemperatureForm", false},
            {"AddTempAction", "AddNewTempForm", true},
            {"AddCycleAction", "AddNewCycleForm", true},
            {"ChangeUser", "ChangeUserForm", true},
            {"AdministrateUsers1", "UsersForm", true},
            {"Calculateidealweightheight1", "WeightHeightForm", false},
            {"About1", "AboutForm", true},
            {"Options", "OptionsForm", true},
            {"MenuExportToExcelMenu", "ExportSaveDialog", true},
            {"ExportToWordMenu", "ExportSaveDialog", true},
        };
        // Problems are collected instead of failing at the first one, so one start of the program
        // reports every broken command; the verdict comes only after runProgram has returned.
        QStringList problems;
        const int result = runProgram([&](TCiclaraMainForm* main) {
            for (const Command& c : commands) {
                const QString name = QLatin1String(c.action);
                QAction* action = main->command(name);
                if (!action || !action->isEnabled()) {
                    problems << name + QStringLiteral(" is missing or disabled");
                    continue;
                }
                QString opened;
                if (c.modal) {
                    // The handler is set before trigger because the dialog's own event loop runs
                    // inside trigger. Rejecting the dialog lets trigger return, so the loop moves
                    // on to the next command.
                    WhenModal<QDialog>([&opened](QDialog* dialog) {
                        opened = dialog->objectName();
                        dialog->reject();
                    });
                    action->trigger();
                } else {
                    // Cleared first so a name left by the previous command cannot pass for this
                    // one. If the action sets nothing, opened stays empty and the comparison below
                    // reports it.
                    main->CurrentScreenName.clear();
                    action->trigger();
                    opened = main->CurrentScreenName;
                    // The screen must be a visible child of the client area under that object
                    // name, not merely recorded in CurrentScreenName.
                    QWidget* screen = main->ClientArea()->findChild<QWidget*>(opened);
                    if (!screen || !screen->isVisible())
                        problems << name + QStringLiteral(" shows no visible screen");
                }
                if (opened != QLatin1String(c.opens))
                    problems << name + QStringLiteral(" opened \"") + opened +
                                    QStringLiteral("\" instead of ") + QLatin1String(c.opens);
            }
        });
        QCOMPARE(result, 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Her password is asked over the main window; the right one opens her data.
    void passwordIsAskedForAUserWithoutSavedPassword()
    {
        CiclaraTable table;
        UserAccounts::UserInput input{QStringLiteral("Anna"), QStringLiteral("rose12"),
                                      QStringLiteral("rose12"), false, true};
        // Anna is created straight in the accounts table and made the active user, so the start
        // sequence picks her and must ask for her password.
        QVERIFY(UserAccounts::AddUser(input, table).ok);
        Globals::SetActiveUser(QStringLiteral("Anna"));

        QString askedFor;
        WhenModal<QDialog>([&askedFor](QDialog* dialog) {
            // Any other dialog shown during start is dismissed so it cannot hold up the run.
            if (dialog->objectName() != QLatin1String("ChangeUserForm"))
                return dialog->reject();
            // The title is kept only as proof that the password dialog appeared; its wording is
            // not checked.
            askedFor = dialog->windowTitle();
            auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("PasswordMaskEdit"));
            if (password)
                password->setText(QStringLiteral("rose12"));
            if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKBtn")))
                ok->click();
        });
        QString caption;
        const int result =
            runProgram([&caption](TCiclaraMainForm* main) { caption = main->windowTitle(); });
        QCOMPARE(result, 0);
        QVERIFY(!askedFor.isEmpty());
        // A caption carrying her name shows that the right password opened her data, rather than
        // the start sequence stopping at the dialog.
        QCOMPARE(caption, QStringLiteral("Ciclara - Anna"));
    }
};

QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
